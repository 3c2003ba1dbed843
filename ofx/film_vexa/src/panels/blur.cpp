/*
 * Offers a radius for each colour channel and can move the three together. controls() declares the
 * sliders and the gang switch; changed_param() reads that switch back by name and moves the gang
 * after an edit, unless the radii already agree.
 */
#include "panels/blur.h"

#include <algorithm>
#include <functional>

namespace vantorel::ofx {
namespace {

constexpr char gang_switch[] = "blurGang";

}  // namespace

// Blur starts on only when it is the sole effect in default_on; a mask with a second bit leaves it
// off.
Controls BlurContext::controls(State& state) {
  states::Blur& blur = state.blur;
  return {
      group("blurGroup", "Blur", "Blur", /*open=*/true),
      slider("blurRRadius", "Red Radius", "Apply Blur Red Channel", blur.red_radius).with(trait::ganged),
      slider("blurGRadius", "Green Radius", "Apply Blur Green Channel", blur.green_radius)
          .with(trait::ganged),
      slider("blurBRadius", "Blue Radius", "Apply Blur Blue Channel", blur.blue_radius).with(trait::ganged),
      toggle(gang_switch, "Gang", blur.gang),
      toggle("blurEnabled", "Enabled", blur.enabled, edition().default_on == feature::blur),
      toggle("blurLegacy", "Legacy", blur.legacy),
  };
}

void BlurContext::changed_param(State& /*state*/, const OFX::InstanceChangedArgs& args,
                                const std::string& name) {
  // The values that a gang move sets come back as plug-in edits, and this test keeps them from
  // starting another move.
  if (args.reason != OFX::eChangeUserEdit || !parameters().get<OFX::BooleanParam>(gang_switch)) return;
  if (radii_differ(args.time)) move_gang(name, args.time);
}

bool BlurContext::radii_differ(OfxTime time) {
  std::vector<double> radii;
  for (const Control& control : default_controls()) {
    if (const auto* radius = parameters().find<OFX::DoubleParam>(control.name))
      radii.push_back(radius->getValueAtTime(time));
  }
  // Comparing neighbours is enough: 2, 2, 3 differs at the last pair, and only equal radii have no
  // such pair.
  return std::ranges::adjacent_find(radii, std::not_equal_to()) != radii.end();
}

}  // namespace vantorel::ofx
