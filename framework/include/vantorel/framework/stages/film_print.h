#pragma once

#include "vantorel/framework/stages/stage.h"

namespace vantorel {

/// Prints the negative: printer lights, tonal contrast and colour density, baked into one table.
class FilmPrintKernel : public Stage {
 public:
  FilmPrintKernel(const LaunchContext& context, const State& state);

 private:
  void run() override;
};

}  // namespace vantorel
