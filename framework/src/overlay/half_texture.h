#pragma once

#include "vantorel/gpu/texture.h"
#include "vantorel/resources/image_tables.h"

namespace vantorel {

/// Decodes an 8-bit image into half floats, which hold each sample's s / 256 exactly in half the memory.
/// The error is the decoder's; a device without room throws `texture::memory_exception`.
Expected<Texture> load_half_texture(CommandQueue queue, EncodedImage encoded);

}  // namespace vantorel
