#pragma once

#include <vector>

#include "vantorel/core/states/grain.h"
#include "vantorel/framework/stages/masked_stage.h"

namespace vantorel {

/// Rows of the picture, the rows of the scan that their grain is read from, the rows of the picture whose
/// luma that grain follows, and of those the rows whose luma this band takes from the picture: the ones that
/// the band before it in the run has not taken already. There may be none.
struct GrainBand {
  std::size_t first_row;
  std::size_t rows;
  std::size_t first_scan_row;
  std::size_t scan_rows;
  std::size_t first_luma_row;
  std::size_t luma_rows;
  std::size_t first_taken_luma_row;
  std::size_t taken_luma_rows;
};

/// The bands, from the top down, in which the grain of a picture is generated and laid over it, the rows of
/// the texture that holds them, and the rows of the buffer that holds the luma.
///
/// The stage runs in place, and the output rests on one rule: no band takes the luma of a row over which
/// grain has been laid. Each row's luma is taken once, by the first band in the run that follows it, into
/// the row of the buffer that its index modulo the buffer's rows gives; the buffer holds every luma row of
/// any one band, and the later bands that follow a row read what the first one took.
struct GrainBands {
  std::vector<GrainBand> bands;
  /// Whether they run from the bottom band up, or else from the top down.
  bool bottom_up;
  std::size_t texture_rows;
  std::size_t luma_rows;
};

/// Bands whose scan rows fit in `band_rows` each, or of one row of the picture where that does not fit.
/// `picture` and `scan` are sizes in pixels, `source_rows` are the rows of the picture whose luma the grain
/// follows, and `size_scale` is the grain's size as the resampler reads it.
GrainBands film_grain_bands(const CommandEncoder::Size& picture, std::size_t source_rows,
                            const CommandEncoder::Size& scan, float size_scale, std::size_t band_rows);

/// The rows of a band of a scan, as the stage takes them for the grain of a picture whose luma is that of
/// `source`, so that what the bands hold at once, with the luma, stays within the stage's budget of 32 MB.
std::size_t film_grain_band_rows(const CommandEncoder::Size& source, const CommandEncoder::Size& scan);

/// Writes into `scan` the grain of the texels that the grain's resampling reads for `picture`: the taps about
/// each pixel's centre, and where that centre lies within a rounding of a texel's edge, the taps about the
/// centre on the edge's other side too, for a device that rounds it otherwise; and no others. `source` is the
/// picture whose luma the grain follows, and `timer` chooses the pattern.
void generate_film_grain(const LaunchContext& context, const states::Grain& grain, const Texture& source,
                         const Texture& picture, const Texture& scan, float timer);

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
