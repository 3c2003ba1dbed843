/*
 * Declares the switches for two monitor displays and turns one off when the user changes the
 * other.
 */
#include "panels/monitor_colors.h"

namespace vantorel::ofx {
namespace {

constexpr char false_colors[] = "falseColorEnabled";
constexpr char clipping_colors[] = "clippingColorsEnabled";

}  // namespace

Controls MonitorColorsContext::controls(State& state) {
  // The group starts open only in an edition whose default feature is this one; both switches
  // start off in any case.
  return {
      group("falseColorGroup", "Monitor", "Monitor Group", edition().default_on == feature::monitor_colors),
      effect_switch(false_colors, state.output.false_colors.enabled, false,
                    {"False Color IRE, 16 zones", "Check False Colors", "Check False Colors"}),
      effect_switch(clipping_colors, state.output.clipping_colors.enabled, false, "Clipping Indication"),
  };
}

void MonitorColorsContext::changed_param(State& /*state*/, const OFX::InstanceChangedArgs& args,
                                         const std::string& name) {
  // The write below comes back as a change not made by the user, so it ends here.
  if (args.reason != OFX::eChangeUserEdit || (name != false_colors && name != clipping_colors)) return;
  const char* other = name == false_colors ? clipping_colors : false_colors;
  if (parameters().get<OFX::BooleanParam>(other)) parameters().set<OFX::BooleanParam>(other, false);
}

}  // namespace vantorel::ofx
