#include "panels/color_checker.h"

#include "vantorel/core/option_lists.h"

namespace vantorel::ofx {

Controls ColorCheckerContext::controls(State& state) {
  return {
      group("cc_Group", "Color Checker Generator", "Color Checker Group", /*open=*/true),
      choice("cc_Selector", "CC Type", "CC Type", state.color_checker.chart, color_chart_names)
          .with(trait::off_when_absent),
      toggle("cc_Enabled", "Enabled", state.color_checker.enabled),
  };
}

}  // namespace vantorel::ofx
