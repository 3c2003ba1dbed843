#pragma once

#include "vantorel/framework/stages/stage.h"

namespace vantorel {

/// Rolls the highlights off as the shoulder of a negative does.
class FilmCompression : public Stage {
 public:
  FilmCompression(const LaunchContext& context, const State& state);

 private:
  void setup(CommandEncoder& encoder) override;
};

}  // namespace vantorel
