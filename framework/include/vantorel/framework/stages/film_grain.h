#pragma once

#include <vector>

#include "vantorel/core/states/grain.h"
#include "vantorel/framework/stages/masked_stage.h"

namespace vantorel {

/// Rows of the picture, and the rows of the scan that their grain is read from.
struct GrainBand {
  std::size_t first_row;
  std::size_t rows;
  std::size_t first_scan_row;
  std::size_t scan_rows;
};

/// The bands, from the top down, in which the grain of a picture is generated and laid over it, and the rows
/// of the texture that holds them.
struct GrainBands {
  std::vector<GrainBand> bands;
  std::size_t texture_rows;
};

/// Bands whose scan rows fit in `band_rows` each, or else a single band. `picture` and `scan` are sizes in
/// pixels, and `size_scale` is the grain's size as the resampler reads it.
GrainBands film_grain_bands(const CommandEncoder::Size& picture, const CommandEncoder::Size& scan,
                            float size_scale, std::size_t band_rows);

/// The rows of a band of a scan of this width, as the stage takes them.
std::size_t film_grain_band_rows(std::size_t scan_width);

/// Writes into `scan` the grain of the texels that the grain's resampling reads for a picture of `picture`'s
/// size, and no others. `source` is the picture whose luma the grain follows, and `timer` chooses the
/// pattern.
void generate_film_grain(const LaunchContext& context, const states::Grain& grain, const Texture& source,
                         const CommandEncoder::Size& picture, const Texture& scan, float timer);

/// Generates the grain of a scan of `scan`'s size, band by band in bands of `band_rows`, and lays it over
/// `picture`, where `mask` leaves film. The grain follows the luma of `source`, which may be `picture`
/// itself.
void lay_film_grain(const LaunchContext& context, const states::Grain& grain, const Texture& source,
                    const Texture& picture, const Texture& mask, const CommandEncoder::Size& scan,
                    std::size_t band_rows, float timer);

/// Softens the picture to what the emulsion resolves, then lays over it grain that is generated at the
/// resolution of a film scan. The grain is new at every run.
class FilmGrainKernel : public MaskedStage {
 public:
  FilmGrainKernel(const LaunchContext& context, const State& state);

 private:
  void run() override;
  CommandEncoder::Size scan_size(float canvas_factor) const;
};

}  // namespace vantorel
