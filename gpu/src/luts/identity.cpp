/*
 * Makes lookup tables that map colours to themselves, by launching a generating kernel over a
 * texture. generate allocates that texture from a descriptor, while generate_into fills one that
 * exists. The constructors differ in the texture's shape and in the kernel.
 */
#include <cmath>

#include "vantorel/gpu/clut.h"
#include "vantorel/gpu/function.h"

namespace vantorel {
namespace {

/// A gain of 1 and an offset of 0.
constexpr math::float2 no_compression{1, 0};

template <class... Arguments>
Texture generate_into(const LaunchContext& context, const char* kernel_name, Texture table,
                      const Arguments&... own) {
  // The kernel takes its arguments by position: the table, the compression, then the caller's own.
  Function(context, kernel_name).launch(CommandEncoder::Size::of(table), table, no_compression, own...);
  return table;
}

template <class... Arguments>
Texture generate(const LaunchContext& context, const char* kernel_name, const TextureDesc& desc,
                 const Arguments&... own) {
  return generate_into(context, kernel_name, desc.make(context.queue), own...);
}

}  // namespace

CLut1DIdentity::CLut1DIdentity(const LaunchContext& context, std::size_t size)
    : CLut(Type::lut_1d, size,
           generate(context, "kernel_make1DLut",
                    {.width = size, .height = 1, .type = TextureDesc::Type::i1d})) {}

CLut2DIdentity::CLut2DIdentity(const LaunchContext& context, const Options& options) : CLut(Type::lut_2d) {
  // For a size of 64 the level is 8 and the side is 8 * 8 * 8 = 512, so the 512 * 512 pixels hold
  // exactly 64 * 64 * 64 entries.
  const auto level = static_cast<std::uint32_t>(std::sqrt(static_cast<float>(options.size)));
  const std::size_t side = std::size_t{level} * level * level;
  hold(options.size, generate(context, "kernel_make2DLut",
                              {.width = side, .height = side, .pixel_format = options.pixel_format}, level));
}

TextureDesc CLut3DIdentity::desc(const Options& options) {
  return {.width = options.size,
          .height = options.size,
          .depth = options.size,
          .pixel_format = options.pixel_format,
          .type = TextureDesc::Type::i3d};
}

CLut3DIdentity::CLut3DIdentity(const LaunchContext& context, const Options& options)
    : CLut(Type::lut_3d, options.size, generate(context, "kernel_make3DLut", desc(options))) {}

CLut3DIdentity::CLut3DIdentity(const LaunchContext& context, Texture table) : CLut(Type::lut_3d) {
  // The width has to be read before the move below empties the handle.
  const std::size_t size = table->get_width();
  hold(size, generate_into(context, "kernel_make3DLut", std::move(table)));
}

}  // namespace vantorel
