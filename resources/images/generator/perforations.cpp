#include "perforations.h"

#include <vector>

#include "noise.h"

namespace vantorel::artwork {
namespace {

/// How the scanner sees a hole: its own colour, the light on its cut edge, and the halo around that.
struct Look {
  Color hole;
  Color rim;
  Color halo;
  float halo_opacity;
};

// The lamp shines straight through a hole. A positive shows that as white; a negative's scan is inverted, so
// the hole turns black and its cut edge, which bends the light away, turns bright.
constexpr Look negative_look{{1, 1, 1}, {126, 112, 98}, {84, 56, 40}, 0.45f};
constexpr Look positive_look{{253, 251, 246}, {204, 122, 88}, {150, 66, 32}, 0.6f};

// In pixels.
constexpr float halo_reach = 54;
constexpr float rim_reach = 13;
constexpr float edge_softness = 2.5f;
constexpr float largest_stray = 4;

class Hole {
 public:
  Hole(const Punch& punch, float pixels_per_mm, const Look& look, Random& random)
      : half_size_(Point{punch.width, punch.height} * (pixels_per_mm / 2)),
        corner_radius_(punch.corner_radius * pixels_per_mm),
        barrel_(punch.barrel),
        look_(look),
        shift_{random.uniform(-1.2f, 1.2f), random.uniform(-1.2f, 1.2f)},
        wear_(random, 46, 3),
        shine_(random, 1.3f * half_size_.x, 2) {}

  Pixel pixel_at(Point offset) const {
    const float cut = distance(offset - shift_);
    if (cut > halo_reach + largest_stray) return to_pixel(look_.halo, 0);
    if (cut < -edge_softness - largest_stray) return to_pixel(look_.hole, 1);

    const float worn = cut + 1.8f * wear_(offset);
    // The lamp stands a little to one side, so the same edge catches most light in every frame.
    const float facing = (0.5f * offset.x / half_size_.x + offset.y / half_size_.y) / 1.5f;
    const float light = smoothstep(-1.3f, 1.1f, 0.7f * shine_(offset) + 0.6f * facing);
    const float rim = light * falloff(worn - edge_softness, rim_reach);
    const float halo = look_.halo_opacity * mix(0.45f, 1, light) * falloff(cut, halo_reach);
    const float inside = smoothstep(edge_softness, -edge_softness, worn);

    const float surround = mix(halo, 1, rim);
    const Color around = surround > 0 ? mix(look_.halo, look_.rim, rim / surround) : look_.halo;
    const float opacity = mix(surround, 1, inside);
    return to_pixel(inside > 0 ? mix(around, look_.hole, inside / opacity) : around, opacity);
  }

 private:
  float distance(Point offset) const {
    const float beyond_end = (barrel_ ? length(offset) : std::abs(offset.x)) - half_size_.x;
    return rounded_box_distance({beyond_end, std::abs(offset.y) - half_size_.y}, corner_radius_);
  }

  Point half_size_;
  float corner_radius_;
  bool barrel_;
  Look look_;
  Point shift_;
  Noise wear_;
  Noise shine_;
};

}  // namespace

Png draw_perforations(const GateFormat& format, const Gauge& gauge, Polarity polarity, Random& random) {
  const bool negative = polarity == Polarity::negative;
  const float pitch = static_cast<float>(format.frame_height) / gauge.holes_per_frame;
  std::vector<Hole> holes;
  holes.reserve(gauge.holes_per_frame);
  for (int index = 0; index < gauge.holes_per_frame; ++index) {
    holes.emplace_back(negative ? gauge.negative : gauge.positive, pitch / gauge.pitch,
                       negative ? negative_look : positive_look, random);
  }

  const float first_centre = gauge.on_frame_line ? 0 : pitch / 2;
  return encode_png(format.perforation_width, format.frame_height, PixelLayout::rgba,
                    [&](int y, std::span<Pixel> row) {
                      const auto nearest = std::lround((pixel_centre(0, y).y - first_centre) / pitch);
                      const Point centre{gauge.centre_x, first_centre + nearest * pitch};
                      const Hole& hole = holes[nearest % holes.size()];
                      for (int x = 0; x < format.perforation_width; ++x)
                        row[x] = hole.pixel_at(pixel_centre(x, y) - centre);
                    });
}

}  // namespace vantorel::artwork
