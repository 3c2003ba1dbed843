#include "vantorel/looks/looks.h"

#include <algorithm>
#include <stdexcept>

namespace vantorel::looks {
namespace {

using enum Look::Nature;

/// Each of these would replace an effect that comes before it, or the footage's encoding.
bool is_alternative(const Look& look) {
  constexpr std::string_view names[] = {"Monochrome stock", "Noise grain", "Super 8 gate", "Camera profile"};
  return std::ranges::find(names, look.name) != std::end(names);
}

}  // namespace

const std::vector<Look>& effects() {
  // clang-format off
  static const std::vector<Look> looks{
      {"Exposure and white balance", {{"cameraExposureComp", 0.5}, {"inputTemperature", 35}, {"inputTint", -10}}},
      {"Camera profile", {{"inputSource", "Choose Camera"}, {"inputVendor", 1}, {"inputModel", 1}, {"inputFormat", 1}}},
      {"Defringe", {{"inputEnabled", true}, {"cameraCAReductionAmount", 100}}},
      {"Developer", {{"developerEnabled", true}, {"developerContrastGain", 30}, {"developerColorBoost", 30}}},
      {"Film compression", {{"filmCompressionGroupEnabled", true}, {"compressionLevel", 90}, {"compressionToneRange", 60}}},
      {"Negative stock", {{"profileEnabled", true}, {"profileList", "Amberline 200D"}}},
      {"Monochrome stock", {{"profileEnabled", true}, {"profileList", "Slate 320 Mono"}, {"indexISO", 1}}},
      {"Print stock", {{"printCorrectionEnabled", true}, {"printProfileList", "Lantern Release Print"}}},
      {"Print correction", {{"printCorrectionEnabled", true}, {"printCorrectionExposure", -0.3},
                            {"printCorrectionContrast", 15}, {"printCorrectionSaturation", 75}}},
      {"Colour head", {{"colorHeadEnabled", true}, {"slideColorHeadYellow", -6}, {"colorHeadShadowsHue", -40},
                       {"colorHeadHighlightsHue", 30}}},
      {"Expand", {{"expandEnabled", true}, {"blackPoint", 8}, {"whitePoint", 85}}},
      {"Halation", {{"halationEnabled", true}, {"halationProfileSelector", "16 mm"}}},
      {"Bloom", {{"bloomCorrectionEnabled", true}}},
      {"Vignette", {{"vignetteEnabled", true}, {"vignetteExposure", -1.5}, {"vignetteGradientFeather", 45}}},
      {"Analogue grain", {{"grainEnabled", true}}, random},
      {"Noise grain", {{"grainEnabled", true}, {"grainProfileSelector", "Custom"}, {"grainTypeGenerator", 1}}, random},
      {"Film damage", {{"filmDamageEnabled", true}, {"filmDamageGlobalPresetSelector", "8 mm"}}, random},
      {"Film breath", {{"filmBreathEnabled", true}}, random},
      {"Gate weave", {{"gateWeaveEnabled", true}}, random},
      {"Super 35 gate", {{"overscanEnabled", true}, {"overscanGateSelector", "Super 35mm 1.37:1"}}, random},
      {"Super 8 gate", {{"overscanEnabled", true}, {"overscanGateSelector", "Super 8mm 1.33:1"}}, random},
      {"False colours", {{"falseColorEnabled", true}}, monitor},
      {"Clipping", {{"clippingColorsEnabled", true}}, monitor},
  };
  // clang-format on
  return looks;
}

const Look& effect(const std::string& name) {
  const auto found = std::ranges::find(effects(), name, &Look::name);
  if (found == effects().end()) throw std::out_of_range("There is no look named " + name);
  return *found;
}

void apply(host::Instance& instance, const Settings& settings) {
  for (const auto& [name, value] : settings) instance.set(name, value);
}

void switch_everything_on(host::Instance& instance, bool with_random) {
  for (const Look& look : effects()) {
    const bool wanted = look.nature == steady || (look.nature == random && with_random);
    if (wanted && !is_alternative(look)) apply(instance, look.settings);
  }
}

void hold_cache_filling_choices(host::Instance& instance) {
  constexpr int perforations_off = 2;
  apply(instance, {{"filmDamageEnabled", false},
                   {"overscanGateChangingOn", true},
                   {"overscanPerforationType", perforations_off}});
}

}  // namespace vantorel::looks
