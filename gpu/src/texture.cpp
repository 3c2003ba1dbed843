/*
 * Creates textures and copies their texels out. Creation runs from TextureDesc::make through
 * TextureHolder::Make to make_once, which calls the backend, logs a failure and settles which
 * exception type the caller sees.
 */
#include "vantorel/gpu/texture.h"

#include "backend_interface.h"
#include "vantorel/core/log.h"

namespace vantorel {

// The label is left out, so ScratchPool can answer a request with an idle texture that differs
// only in its label. The pool sets the new label as it lends the texture.
bool TextureDesc::operator==(const TextureDesc& other) const {
  return width == other.width && height == other.height && depth == other.depth &&
         channels == other.channels && pixel_format == other.pixel_format && type == other.type &&
         mem_flags == other.mem_flags;
}

Texture TextureDesc::make(CommandQueue queue, const void* from_memory) const {
  return TextureHolder::Make(queue, *this, from_memory);
}

std::size_t bytes_per_channel(TextureDesc::PixelFormat format) {
  using enum TextureDesc::PixelFormat;
  if (format == rgba8uint) return 1;
  return format == rgba16float || format == rgba16uint ? 2 : 4;
}

namespace {

Texture make_once(CommandQueue queue, const TextureDesc& desc, const void* from_memory,
                  bool is_device_buffer) {
  try {
    // Devices store four channels whatever the description says, so a copy sized by it would overrun.
    if (desc.channels != 4) throw std::runtime_error("A texture must have 4 channels");
    return impl::make_texture(queue, desc, from_memory, is_device_buffer);
  } catch (const texture::memory_exception& error) {
    log_message("TextureHolder::Make: memory error: %s", error.what());
    throw;
  } catch (const texture::refusal& error) {
    log_message("TextureHolder::Make: %s", error.what());
    throw;
  } catch (const std::runtime_error& error) {
    // The channel check above ends here too, so a wrong channel count reaches the caller as a
    // memory_exception.
    log_message("TextureHolder::Make: %s", error.what());
    throw texture::memory_exception(error.what());
  } catch (...) {
    log_message("TextureHolder::Make: unknown error");
    throw texture::memory_exception("Texture GPU memory allocation error");
  }
}

}  // namespace

Texture TextureHolder::Make(CommandQueue queue, const TextureDesc& desc, const void* from_memory,
                            bool is_device_buffer) {
  return impl::make_with_spare_memory<texture::memory_exception>(
      [&] { return make_once(queue, desc, from_memory, is_device_buffer); });
}

std::size_t TextureHolder::get_length() const {
  // A 4 x 4 x 1 rgba16float texture with 4 channels takes 4 * 4 * 1 * 4 * 2 = 128 bytes.
  // ScratchPool adds up this figure for its byte counts.
  return desc_.width * desc_.height * desc_.depth * desc_.channels * bytes_per_channel(desc_.pixel_format);
}

Error TextureHolder::get_bytes(void* buffer, std::size_t length) const {
  // A longer buffer is accepted. download is not told the length, so a short buffer has to be
  // refused before the call.
  if (length < get_length())
    return Error(error_code::copy_refused, "Texture length greater then buffer length");
  return download(buffer);
}

Error TextureHolder::get_bytes(std::vector<std::uint8_t>& bytes) const {
  bytes.resize(get_length());
  return download(bytes.data());
}

}  // namespace vantorel
