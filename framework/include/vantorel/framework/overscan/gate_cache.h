#pragma once

#include <map>
#include <random>

#include "vantorel/framework/overscan/gate_definition.h"
#include "vantorel/framework/overscan/layer_store.h"
#include "vantorel/gpu/fast_blur.h"

namespace vantorel {

/// The outer quarters of a gate's frame; its middle is clear. A frame too small to cut lacks some.
struct OverscanSplit {
  TextureDesc desc;  ///< Of the whole frame.
  Texture left;
  Texture right;
  Texture top;  ///< Between the left and the right strip, as the bottom one is.
  Texture bottom;
};

struct PerfSplit {
  Texture texture;
};

/// Prepares the images of gates and perforations for a picture, and keeps those in use.
///
/// Any thread may ask for any gate: an answer follows from its own request alone. It is empty when the image
/// is missing or damaged. Image tables must outlive the cache.
class GateCache {
 public:
  static GateCache& instance();

  /// For the gates, and again for the perforations. Ten variants of a UHD gate take about 500 MB.
  static constexpr LayerLimits default_limits{
      .spare_bytes = std::size_t{128} << 20U, .live_recipes = 4, .most_bytes = std::size_t{1536} << 20U};

  explicit GateCache(LayerLimits limits = default_limits);

  /// Frees every layer. Static gates keep their variant, as other instances may be showing them.
  void reset();

  /// A frame as wide as the picture times the scale. A static gate always gives the same variant of a shape,
  /// any other never the same twice running. Also empty when a kernel fails.
  std::shared_ptr<const OverscanSplit> get_gate_layers(CommandQueue queue,
                                                       const OverscanBundleDefinition& gate,
                                                       const states::Overscan& options, ImageSize picture);

  /// A strip for the left edge, as high as the frame, and never the same variant twice running.
  std::shared_ptr<const PerfSplit> get_perforation_layer(CommandQueue queue,
                                                         const OverscanBundleDefinition& gate,
                                                         const states::Overscan& options, ImageSize frame);

 private:
  /// All that decides a layer's pixels but its variant. The other options cost no new layer.
  struct Recipe {
    const ImageTable* images = nullptr;
    std::size_t width = 0;
    std::size_t height = 0;
    bool flip = false;
    float blur_radius = 0;
    FastBlur::Mode blur_mode = FastBlur::Mode::gaussian;

    bool operator==(const Recipe&) const = default;
  };

  template <class Layer>
  std::shared_ptr<const Layer> find_or_prepare(LayerStore<Recipe, Layer>& store, CommandQueue queue,
                                               const Recipe& recipe, bool is_static);
  std::size_t choose_variant(const ImageTable& images, bool is_static);
  static Texture prepare(CommandQueue queue, const Recipe& recipe, std::size_t variant);

  LayerStore<Recipe, OverscanSplit> gate_layers_;
  LayerStore<Recipe, PerfSplit> perforation_layers_;

  std::mutex variant_mutex_;
  std::mt19937_64 engine_;
  std::map<const ImageTable*, std::size_t> static_variants_;
  std::map<const ImageTable*, std::size_t> last_variants_;
};

}  // namespace vantorel
