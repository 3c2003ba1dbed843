/*
 * Moves pictures between host memory and textures on one device context that all the helpers
 * share. The first call to device() builds that context, and the other functions reach its queue
 * through device(), so callers need no set-up of their own. Pictures go up as they lie in memory
 * and come back as float pixels.
 */
#include "vantorel/testing/device.h"

#include <stdexcept>

#include "vantorel/core/bundle.h"
#include "vantorel/gpu/backend.h"
#include "vantorel/gpu/device_cache.h"

namespace vantorel::testing {
namespace {

TextureDesc picture_desc(int width, int height) {
  return {.width = static_cast<std::size_t>(width), .height = static_cast<std::size_t>(height)};
}

}  // namespace

const LaunchContext& device() {
  static const QueueLease lease(gpu_device_cache::instance().get_default_device());
  // If this throws, the static stays unset, so the next call tries again and fails its own test
  // too.
  static const LaunchContext context = [] {
    if (lease.get() == nullptr) throw std::runtime_error("There is no compute device to test on");
    set_deliverable({.kernel_library = backend::kernel_library_file()});
    return LaunchContext{lease.get()};
  }();
  return context;
}

Texture upload(const Picture& picture) {
  return picture_desc(picture.width, picture.height).make(device().queue, picture.pixels.data());
}

Texture blank_texture(int width, int height) { return picture_desc(width, height).make(device().queue); }

Picture download(const Texture& texture) {
  // A 33 x 33 x 33 texture gives a picture 33 wide and 1089 high.
  Picture picture(static_cast<int>(texture->get_width()),
                  static_cast<int>(texture->get_height() * texture->get_depth()));
  Texture floats = texture;
  if (texture->get_pixel_format() != TextureDesc::PixelFormat::rgba32float) {
    // The bytes are read straight into float pixels, so any other format is first drawn into a
    // float texture.
    floats = blank_texture(picture.width, picture.height);
    PassKernel(device()).process(texture, floats);
  }
  if (const Error error = floats->get_bytes(picture.pixels.data(), picture.pixels.size() * sizeof(Pixel))) {
    throw std::runtime_error(error.message());
  }
  return picture;
}

Picture render_in_place(Kernel& kernel, const Picture& picture) {
  const Texture texture = upload(picture);
  kernel.process(texture, texture);
  return download(texture);
}

}  // namespace vantorel::testing
