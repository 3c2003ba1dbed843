/*
 * Converts a lookup table to another layout or size. An identity table of the wanted shape is made
 * first, then a kernel looks its entries up in the source and writes the results over them. A Hald
 * source has no row in the kernel table, so it is first copied through host memory into a 3D one.
 */
#include <array>
#include <stdexcept>

#include "vantorel/gpu/clut.h"
#include "vantorel/gpu/function.h"

namespace vantorel {
namespace {

/// By the source's type, then by the target's.
constexpr std::array<std::array<const char*, 3>, 3> kernel_names{{
    {"kernel_resample1DLut_to_1DLut", "kernel_convert1DLut_to_2DLut", "kernel_convert1DLut_to_3DLut"},
    {"kernel_convert2DLut_to_1DLut", "kernel_resample2DLut_to_2DLut", "kernel_convert2DLut_to_3DLut"},
    {"kernel_convert3DLut_to_1DLut", "kernel_convert3DLut_to_2DLut", "kernel_resample3DLut_to_3DLut"},
}};

const Texture& loaded_texture(const CLut& table) {
  if (!table.get_texture()) throw std::runtime_error("The lookup table is not loaded");
  return table.get_texture();
}

Texture identity_texture(const LaunchContext& context, CLut::Type type, std::size_t size) {
  if (type == CLut::Type::lut_1d) return CLut1DIdentity(context, size).get_texture();
  if (type == CLut::Type::lut_2d) return CLut2DIdentity(context, {size}).get_texture();
  if (type == CLut::Type::lut_3d) return CLut3DIdentity(context, size).get_texture();
  throw std::runtime_error("A lookup table cannot be converted to this layout");
}

/// Sends an identity table through the source, in place.
Texture resample(LaunchContext context, const CLut& source, CLut::Type type, std::size_t size) {
  const Texture& table = loaded_texture(source);
  Texture target = identity_texture(context, type, size);
  // context is a copy, so the caller's own setting stays as it was. With the wait, the kernel is
  // done before the source can go, which matters for the temporary made from a Hald table.
  context.wait_until_completed = true;
  const auto& names = kernel_names.at(static_cast<std::size_t>(source.get_lut_type()));
  Function(context, names.at(static_cast<std::size_t>(type))).apply(target, target, table);
  return target;
}

}  // namespace

CLutHaldTo3DTransform::CLutHaldTo3DTransform(CommandQueue queue, const CLut& source) : CLut(Type::lut_3d) {
  std::vector<std::uint8_t> bytes;
  if (const Error error = loaded_texture(source)->get_bytes(bytes)) throw std::runtime_error(error.message());
  const std::size_t size = source.get_lut_size();
  // A size of 64 needs 64 * 64 * 64 * 16 = 4194304 bytes, as a 512 * 512 image of four floats a
  // pixel has. With fewer, make would read past the end of the vector.
  if (bytes.size() < size * size * size * sizeof(math::float4)) {
    throw std::runtime_error("The Hald image is too small for its lookup table");
  }
  const TextureDesc cube{.width = size, .height = size, .depth = size, .type = TextureDesc::Type::i3d};
  hold(size, cube.make(queue, bytes.data()));
}

CLutTransform::CLutTransform(const LaunchContext& context, const CLut& source, Type type, std::size_t size)
    : CLut(type) {
  // Zero stands for the source's own size.
  if (size == 0) size = source.get_lut_size();
  hold(size, source.get_lut_type() == Type::lut_hald
                 ? resample(context, CLutHaldTo3DTransform(context.queue, source), type, size)
                 : resample(context, source, type, size));
}

}  // namespace vantorel
