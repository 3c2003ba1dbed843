#pragma once

#include "vantorel/framework/stages/stage.h"

namespace vantorel {

/// Applies a stock's tables, blended for its push or pull. Without all three it changes nothing.
class FilmBaseProfileKernel : public Stage {
 protected:
  FilmBaseProfileKernel(const LaunchContext& context, const State& state);

  void apply_stock(const states::FilmProfile& stock, bool compression_enabled);
};

/// The negative.
class FilmProfileKernel : public FilmBaseProfileKernel {
 public:
  FilmProfileKernel(const LaunchContext& context, const State& state)
      : FilmBaseProfileKernel(context, state) {}

 private:
  void run() override;
};

/// The print medium, which never takes the compression curve.
class FilmPrintProfileKernel : public FilmBaseProfileKernel {
 public:
  FilmPrintProfileKernel(const LaunchContext& context, const State& state)
      : FilmBaseProfileKernel(context, state) {}

 private:
  void run() override;
};

}  // namespace vantorel
