/*
 * Converts a picture into or out of a stream space with a 3-D table, curve parameters and a pair
 * of matrices, all handed to one kernel with flags for the parts that apply. The table for the
 * wanted direction comes from a cache that all transforms share, and is uploaded when the cache
 * has none. A disabled table is replaced by the identity one, so the kernel has a texture to bind
 * in either case.
 */
#include "vantorel/framework/stages/stream_transform.h"

#include "vantorel/gpu/resource_cache.h"

namespace vantorel {
namespace {

/// A frame needs at most three tables and a placeholder on its queue.
constexpr std::size_t cached_tables = 64;

constexpr char space_with_compressed_shadows[] = "aces_cct_ap1";

const StreamSpaceLut& table_of(const StreamSpace& space, VNTL_TransformDirection direction) {
  const StreamSpace::TransformLut& tables = space.transform_lut;
  const StreamSpaceLut& table = direction == VNTL_Forward ? tables.forward : tables.inverse;
  return table.enabled ? table : StreamSpace::identity_lut;
}

/// A kernel's 3-D parameter takes no other kind of texture, so even the one-point placeholder must be 3-D.
std::shared_ptr<const CLut> upload(CommandQueue queue, const StreamSpaceLut& table) {
  const TextureDesc cube{
      .width = table.size, .height = table.size, .depth = table.size, .type = TextureDesc::Type::i3d};
  return std::make_shared<CLut>(CLut::Type::lut_3d, table.size, cube.make(queue, table.data));
}

}  // namespace

std::shared_ptr<const CLut> stream_lut_texture_cache_get(CommandQueue queue, const StreamSpace& space,
                                                         VNTL_TransformDirection direction) {
  static ResourceCache<StreamSpaceLut, const CLut> cache(cached_tables);
  // The key is the table after substitution, so spaces whose table is disabled ask for the same
  // identity entry instead of one each.
  const StreamSpaceLut& table = table_of(space, direction);
  return cache.get(queue, table, [&] { return upload(queue, table); });
}

StreamTransform::StreamTransform(const LaunchContext& context, StreamSpace space,
                                 VNTL_TransformDirection direction, float impact)
    : Kernel(context, "kernel_stream_transform_ext"),
      space_(std::move(space)),
      direction_(direction),
      impact_(impact) {}

void StreamTransform::run() {
  // The local pointer keeps the texture alive through apply, even if the cache lets go of its
  // entry.
  const auto table = stream_lut_texture_cache_get(get_command_queue(), space_, direction_);
  const StreamSpace::TransformFunc& curves = space_.transform_func;
  apply(get_source(), get_destination(), table->get_texture(), curves.cs_params.gamma, curves.cs_params.log,
        math::float4x4{curves.cs_forward_matrix}, math::float4x4{curves.cs_inverse_matrix}, direction_,
        table_of(space_, direction_).enabled, !curves.is_identity, space_.id == space_with_compressed_shadows,
        impact_);
}

}  // namespace vantorel
