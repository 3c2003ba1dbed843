#include "stocks.h"

#include <algorithm>
#include <cmath>

namespace vantorel::tools {
namespace {

constexpr float display_gamma = 2.4f;
/// Where a grey card arrives at a negative's table, after the stage has lifted black to 0.1.
constexpr float grey_signal = 0.515f;

/// Each row holds the shares of red, green and blue that make up one channel, and sums to 1.
using Mix = std::array<Rgb, 3>;

/// Three layers, each with a characteristic curve through its own black, grey and white. The differences
/// between the layers tint the shadows and the highlights. Levels are display signals.
struct Emulsion {
  Mix sensitivity;  ///< The layers' spectral overlap, in linear light.
  float contrast;   ///< The slope of the toe, in logarithms; the shoulder follows from grey and white.
  Rgb black;
  Rgb grey;
  Rgb white;
  Mix dyes;  ///< What the layers do to each other in development, on the signal.
};

constexpr Emulsion amberline{
    .sensitivity = {{{0.88f, 0.11f, 0.01f}, {0.05f, 0.89f, 0.06f}, {0.02f, 0.12f, 0.86f}}},
    .contrast = 1.55f,
    .black = {0.045f, 0.065f, 0.075f},
    .grey = {0.505f, 0.495f, 0.478f},
    .white = {0.975f, 0.955f, 0.915f},
    .dyes = {{{1.10f, -0.02f, -0.08f}, {-0.02f, 1.00f, 0.02f}, {-0.03f, -0.03f, 1.06f}}},
};

constexpr Emulsion harbour{
    .sensitivity = {{{0.84f, 0.13f, 0.03f}, {0.05f, 0.84f, 0.11f}, {0.02f, 0.13f, 0.85f}}},
    .contrast = 1.45f,
    .black = {0.045f, 0.08f, 0.105f},
    .grey = {0.47f, 0.495f, 0.51f},
    .white = {0.955f, 0.95f, 0.93f},
    .dyes = {{{1.12f, -0.05f, -0.07f}, {-0.04f, 1.00f, 0.04f}, {-0.07f, 0.05f, 1.02f}}},
};

constexpr Emulsion meadow{
    .sensitivity = {{{0.93f, 0.06f, 0.01f}, {0.03f, 0.93f, 0.04f}, {0.01f, 0.07f, 0.92f}}},
    .contrast = 1.75f,
    .black = {0.04f, 0.04f, 0.05f},
    .grey = {0.495f, 0.497f, 0.48f},
    .white = {0.975f, 0.965f, 0.94f},
    .dyes = {{{1.10f, -0.07f, -0.03f}, {-0.04f, 1.08f, -0.04f}, {-0.02f, -0.07f, 1.09f}}},
};

constexpr Rgb panchromatic{0.34f, 0.48f, 0.18f};
constexpr Emulsion slate{
    .sensitivity = {panchromatic, panchromatic, panchromatic},
    .contrast = 1.75f,
    .black = {0.05f, 0.05f, 0.05f},
    .grey = {0.49f, 0.49f, 0.49f},
    .white = {0.965f, 0.965f, 0.965f},
    .dyes = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
};

// A print receives a picture that the negative's stage has flattened for it.
constexpr Emulsion lantern{
    .sensitivity = {{{0.95f, 0.04f, 0.01f}, {0.02f, 0.95f, 0.03f}, {0.01f, 0.05f, 0.94f}}},
    .contrast = 1.55f,
    .black = {0.015f, 0.025f, 0.03f},
    .grey = {0.575f, 0.58f, 0.58f},
    .white = {0.985f, 0.975f, 0.955f},
    .dyes = {{{1.06f, -0.02f, -0.04f}, {-0.02f, 1.02f, 0}, {-0.03f, 0, 1.03f}}},
};

Rgb mixed(const Mix& mix, const Rgb& color) {
  Rgb result{};
  for (std::size_t i = 0; i < 3; ++i) {
    result[i] = mix[i][0] * color[0] + mix[i][1] * color[1] + mix[i][2] * color[2];
  }
  return result;
}

float to_light(float signal) { return std::pow(signal, display_gamma); }
float to_signal(float light) { return std::pow(light, 1 / display_gamma); }

/// A logistic curve over the logarithm of the light, standing on the fog of the film base.
float develop(const Emulsion& emulsion, std::size_t layer, float light) {
  const float fog = to_light(emulsion.black[layer]);
  const float grey = to_light(emulsion.grey[layer]) - fog;
  const float white = to_light(emulsion.white[layer]) - fog;
  const float grey_response = std::pow(to_light(grey_signal), emulsion.contrast);
  const float half_way = grey_response * (white - grey) / (grey - grey_response * white);

  const float response = std::pow(light, emulsion.contrast);
  return to_signal(fog + white * (1 + half_way) * response / (response + half_way));
}

ColorFunction look_of(const Emulsion& emulsion) {
  return [emulsion](Rgb color) {
    for (float& channel : color) channel = to_light(channel);
    color = mixed(emulsion.sensitivity, color);
    for (std::size_t layer = 0; layer < 3; ++layer) color[layer] = develop(emulsion, layer, color[layer]);
    return mixed(emulsion.dyes, color);
  };
}

Exposures tables_of(const Emulsion& under, const Emulsion& normal, const Emulsion& over) {
  Exposures tables;
  tables.under = look_of(under);
  tables.normal = look_of(normal);
  tables.over = look_of(over);
  return tables;
}

/// Warms grey and white, or cools them for a negative amount.
Emulsion warmed(Emulsion emulsion, float amount) {
  for (Rgb* level : {&emulsion.grey, &emulsion.white}) {
    (*level)[0] *= 1 + amount / 2;
    (*level)[2] *= 1 - amount;
  }
  return emulsion;
}

/// The scanner restores the brightness of every exposure. A thin negative is left with smoky shadows and
/// cooler colours, a dense one with clean shadows, a longer shoulder and warmer colours.
Exposures negative(const Emulsion& emulsion, float color_shift = 0.03f) {
  Emulsion thin = warmed(emulsion, -color_shift);
  Emulsion dense = warmed(emulsion, color_shift);
  thin.contrast -= 0.15f;
  dense.contrast += 0.15f;
  for (std::size_t layer = 0; layer < 3; ++layer) {
    thin.black[layer] += 0.08f;
    thin.grey[layer] -= 0.02f;
    dense.black[layer] /= 2;
    dense.grey[layer] += 0.035f;
  }
  return tables_of(thin, emulsion, dense);
}

/// A print's three tables are its target whites.
Exposures print(const Emulsion& emulsion) {
  constexpr float shift = 0.04f;
  return tables_of(warmed(emulsion, -shift), emulsion, warmed(emulsion, shift));
}

/// From a wide-gamut logarithmic recording, whose top is eight times diffuse white, to a display signal.
Rgb log_camera(Rgb color) {
  constexpr float top = 8;
  constexpr float steepness = 800;
  constexpr Mix to_display_primaries{
      {{1.25f, -0.2f, -0.05f}, {-0.06f, 1.14f, -0.08f}, {-0.02f, -0.16f, 1.18f}}};
  for (float& channel : color) channel = top * (std::pow(1 + steepness, channel) - 1) / steepness;
  color = mixed(to_display_primaries, color);
  for (float& channel : color) {
    const float light = std::max(channel, 0.0f);
    channel = to_signal(light * (1 + 1 / top) / (1 + light));
  }
  return color;
}

}  // namespace

void install_synthetic_profiles(ProfileInstaller& installer) {
  installer.install_film({"amberline-200d", "Amberline 200D"}, negative(amberline));
  installer.install_film({"harbour-640t", "Harbour 640T"}, negative(harbour));
  installer.install_film({"meadow-64d", "Meadow 64D"}, negative(meadow));
  installer.install_film({"slate-320-mono", "Slate 320 Mono"}, negative(slate, 0));
  installer.install_print({"lantern-release-print", "Lantern Release Print"}, print(lantern));
  installer.install_camera({"quillon", "Quillon"}, {"quillon-q1", "Q1"}, {"quillon-q1-log", "Wide Log"},
                           log_camera);
}

}  // namespace vantorel::tools
