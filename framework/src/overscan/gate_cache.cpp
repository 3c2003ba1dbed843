/*
 * Prepares the textures of film gates and perforations and keeps them for reuse. A request becomes
 * a recipe of image table, size, flip and blur; find_or_prepare() picks a variant of the table,
 * looks the layer up by recipe, variant and queue, and on a miss decodes, resizes, flips and blurs
 * the image before storing it. A gate is stored as four strips, a perforation as one texture.
 * Callers get null when an image cannot be read or decoded.
 */
#include "vantorel/framework/overscan/gate_cache.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "overlay/half_texture.h"
#include "vantorel/core/log.h"
#include "vantorel/gpu/resample.h"

namespace vantorel {
namespace {

constexpr float perforation_blur_radius = 1.3f;

/// What is cut off a frame to leave one of its outer quarters.
constexpr float strip_cut = 0.75f;

/// The variants of a table have one size, so a header gives it before anything is decoded. An image that is
/// as high as the target already is used as it is.
std::optional<ImageSize> prepared_size(const PatchPreset& preset, const OverscanBundleDefinition& gate,
                                       const states::Overscan& options, ImageSize target, bool fit_height) {
  if (preset.images == nullptr || preset.images->empty()) return std::nullopt;
  const std::optional<ImageSize> natural = read_png_size(preset.images->front());
  if (!natural || natural->height == target.height) return natural;
  return gate.layer_size(options, target, *natural, fit_height);
}

// The slider's blur is scaled by the layer's shorter side over the reference width: a mapped value
// of 2 with a reference of 1000 gives 4 for a 3000x2000 layer. A radius of 0 makes prepare() skip
// the blur.
float defocus_radius(const PatchPreset& shape, const states::Overscan& options, ImageSize size) {
  if (options.gate_defocus.value <= 0) return 0;
  return map_range(options.gate_defocus) * static_cast<float>(std::min(size.width, size.height)) /
         static_cast<float>(shape.state.reference_width);
}

// These two make a layer of a prepared image, and return the bytes that it holds.

std::size_t fill_layer(OverscanSplit& split, const Texture& frame) {
  const auto width = static_cast<float>(frame->get_width());
  // Rounded down to a whole pixel, so that the strips meet without a gap or an overlap: at a width
  // of 1001 the cut is 750 pixels, which leaves 251 for each side strip and 499 for the top and
  // bottom between them.
  const float cut = std::floor(strip_cut * width) / width;
  split = {.desc = frame->get_desc(),
           .left = TextureHolder::Crop(frame, 0, cut, 0, 0),
           .right = TextureHolder::Crop(frame, cut, 0, 0, 0),
           .top = TextureHolder::Crop(frame, 1 - cut, 1 - cut, 0, strip_cut),
           .bottom = TextureHolder::Crop(frame, 1 - cut, 1 - cut, strip_cut, 0)};
  std::size_t bytes = 0;
  for (const Texture& strip : {split.left, split.right, split.top, split.bottom}) {
    if (strip) bytes += strip->get_length();
  }
  return bytes;
}

std::size_t fill_layer(PerfSplit& split, const Texture& strip) {
  split.texture = strip;
  return strip->get_length();
}

}  // namespace

GateCache& GateCache::instance() {
  static GateCache cache;
  return cache;
}

GateCache::GateCache(LayerLimits limits)
    : gate_layers_(limits), perforation_layers_(limits), engine_(std::random_device()()) {}

// The chosen variants stay, so a static gate keeps its look when its layers are prepared again.
void GateCache::reset() {
  gate_layers_.clear();
  perforation_layers_.clear();
}

std::shared_ptr<const OverscanSplit> GateCache::get_gate_layers(CommandQueue queue,
                                                                const OverscanBundleDefinition& gate,
                                                                const states::Overscan& options,
                                                                ImageSize picture) {
  try {
    // find_shape() throws for an unknown id, and the handler below turns that into a log line and
    // null.
    const PatchPreset& shape = gate.find_shape(options.gate_shape_id);
    const std::optional<ImageSize> size = prepared_size(shape, gate, options, picture, /*fit_height=*/false);
    if (!size) return nullptr;
    const Recipe recipe{.images = shape.images,
                        .width = size->width,
                        .height = size->height,
                        .flip = options.flip,
                        .blur_radius = defocus_radius(shape, options, *size),
                        .blur_mode = FastBlur::Mode::quadratic_spline};
    return find_or_prepare(gate_layers_, queue, recipe, options.static_gate);
  } catch (const std::runtime_error& error) {
    log_message("GateCache exception: %s", error.what());
    return nullptr;
  }
}

std::shared_ptr<const PerfSplit> GateCache::get_perforation_layer(CommandQueue queue,
                                                                  const OverscanBundleDefinition& gate,
                                                                  const states::Overscan& options,
                                                                  ImageSize frame) {
  const PatchPreset& preset = options.perforation_mode == states::Overscan::perforation_negative
                                  ? gate.perforation_negative
                                  : gate.perforation_positive;
  const std::optional<ImageSize> size = prepared_size(preset, gate, options, frame, /*fit_height=*/true);
  if (!size) return nullptr;
  const Recipe recipe{.images = preset.images,
                      .width = size->width,
                      .height = size->height,
                      .blur_radius = perforation_blur_radius};
  // Perforations draw a variant for each request, whatever static_gate says.
  return find_or_prepare(perforation_layers_, queue, recipe, /*is_static=*/false);
}

template <class Layer>
std::shared_ptr<const Layer> GateCache::find_or_prepare(LayerStore<Recipe, Layer>& store, CommandQueue queue,
                                                        const Recipe& recipe, bool is_static) {
  // The variant is chosen before the lookup, so a stored layer is a hit only when its own variant
  // comes up again. choose_variant() needs a table with images, and prepared_size() has already
  // turned down a null or empty one.
  const typename LayerStore<Recipe, Layer>::Key key{recipe, choose_variant(*recipe.images, is_static),
                                                    backend::key_of(queue)};
  if (auto known = store.find(key)) return known;

  // No lock is held here, so one instance's decoding holds up no other.
  const Texture texture = prepare(queue, recipe, key.variant);
  if (!texture) return nullptr;
  auto layer = std::make_shared<Layer>();
  const std::size_t bytes = fill_layer(*layer, texture);
  store.insert(key, layer, bytes);
  return layer;
}

std::size_t GateCache::choose_variant(const ImageTable& images, bool is_static) {
  // The lock guards the random engine and both maps of variants, which all callers share.
  const std::lock_guard lock(variant_mutex_);
  const std::size_t drawn = std::uniform_int_distribution<std::size_t>(0, images.size() - 1)(engine_);
  // try_emplace() stores the draw for a table seen for the first time and otherwise leaves the
  // earlier variant, which is all that a static gate needs.
  const auto [held, is_first] = (is_static ? static_variants_ : last_variants_).try_emplace(&images, drawn);
  std::size_t& variant = held->second;
  // A repeat moves on to the next image: with three images, 2 drawn after 2 gives (2 + 1) % 3 = 0.
  // A table of one image gives 0 again.
  if (!is_static && !is_first) variant = drawn == variant ? (drawn + 1) % images.size() : drawn;
  return variant;
}

Texture GateCache::prepare(CommandQueue queue, const Recipe& recipe, std::size_t variant) {
  Expected<Texture> decoded = load_half_texture(queue, recipe.images->at(variant));
  if (!decoded) {
    log_message(" **** Gate patch cache error: image buffer is not VALID. message = %s",
                decoded.error().message().c_str());
    return nullptr;
  }

  // Each step lets go of the texture before it, which keeps the peak low.
  Texture texture = std::move(*decoded);
  const LaunchContext context{queue};
  TextureDesc desc = texture->get_desc();
  desc.width = recipe.width;
  desc.height = recipe.height;
  if (desc != texture->get_desc()) {
    // The exchange moves the unscaled texture into this block, so this reference to it is gone
    // before the flip and the blur.
    const Texture natural = std::exchange(texture, desc.make(queue));
    ResampleKernel(context).process(natural, texture);
  }
  // The flip comes before the split into strips, so the left strip is cut from the mirrored image.
  if (recipe.flip) texture = TextureHolder::Flip(texture, FlipMode::horizontal);
  if (recipe.blur_radius > 0)
    FastBlur(context, recipe.blur_radius, recipe.blur_mode).process(texture, texture);
  return texture;
}

}  // namespace vantorel
