#include <cmath>

#include "vantorel/gpu/function.h"
#include "vantorel/gpu/scratch.h"

namespace vantorel {
namespace {

using OptionalFormat = std::optional<TextureDesc::PixelFormat>;

/// How long a copy may be kept. One that outlasts its frame, as the gate cache keeps its crops, is a texture
/// of its own: a loan of the scratch pool that is never given back would keep its queue from ever counting as
/// stopped, and so keep the pool's idle objects of a host thread that has stopped.
enum class Lasting { frame, kept };

template <class... Arguments>
Texture copy_with(const char* kernel_name, Lasting lasting, const Texture& source, TextureDesc desc,
                  OptionalFormat format, const Arguments&... own) {
  desc.pixel_format = format.value_or(desc.pixel_format);
  const LaunchContext context{source->get_command_queue()};
  Texture result = lasting == Lasting::kept ? desc.make(context.queue) : make_scratch(context.queue, desc);
  Function(context, kernel_name).apply(source, result, own...);
  return result;
}

}  // namespace

Texture TextureHolder::Crop(const Texture& source, float left, float right, float top, float bottom,
                            OptionalFormat format) {
  TextureDesc desc = source->get_desc();
  const auto width = static_cast<float>(desc.width);
  const auto height = static_cast<float>(desc.height);
  const math::float2 origin{std::floor(width * left), std::floor(height * top)};
  const math::float2 kept{width - origin.x - std::floor(width * right),
                          height - origin.y - std::floor(height * bottom)};
  if (!std::isfinite(kept.x + kept.y) || kept.x < 1 || kept.y < 1) return nullptr;
  desc.width = static_cast<std::size_t>(kept.x);
  desc.height = static_cast<std::size_t>(kept.y);
  return copy_with("kernel_crop", Lasting::kept, source, desc, format, static_cast<int>(origin.x),
                   static_cast<int>(origin.y));
}

Texture TextureHolder::Flip(const Texture& source, FlipMode mode, OptionalFormat format) {
  using enum FlipMode;
  return copy_with("kernel_flip", Lasting::kept, source, source->get_desc(), format,
                   mode == horizontal || mode == both, mode == vertical || mode == both);
}

Texture TextureHolder::Rotate90(const Texture& source, Rotate90Mode mode, OptionalFormat format) {
  TextureDesc desc = source->get_desc();
  if (mode == Rotate90Mode::up || mode == Rotate90Mode::down) std::swap(desc.width, desc.height);
  return copy_with("kernel_rotate90", Lasting::frame, source, desc, format, mode);
}

}  // namespace vantorel
