#include "panels/film_compression.h"

namespace vantorel::ofx {

Controls FilmCompressionContext::controls(State& state) {
  constexpr float step = 0.1f;
  states::FilmCompression& compression = state.film_compression;
  return {
      group("filmCompressionGroup", {"Film Compression", "Film Compression", "Processing Film Compression"},
            "Film Compression", /*open=*/false),
      slider("compressionLevel", "Impact", "Impact", compression.impact, step),
      slider("compressionWhitePoint", "White Point", "White Point", compression.white_point, step),
      slider("compressionToneRange", "Tonal Range", "Tonal Range", compression.range, step),
      slider("compressionPreserveSaturation", "Color Density", "Color Density", compression.color_density,
             step),
      effect_switch("filmCompressionGroupEnabled", compression.enabled).with(trait::off_when_absent),
  };
}

}  // namespace vantorel::ofx
