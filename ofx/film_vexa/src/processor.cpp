#include "processor.h"

#include "render_devices.h"
#include "vantorel/core/log.h"
#include "vantorel/framework/chains/film.h"
#include "vantorel/gpu/backend.h"
#include "vantorel/gpu/scratch.h"
#include "vantorel/gpu/transfer.h"

namespace vantorel::ofx {
namespace {

OFX::Image fetch_image(const OFX::Clip& clip, OfxTime time, const char* role) {
  if (std::optional<OFX::Image> image = clip.fetchImage(time)) {
    const OfxRectI bounds = image->getBounds();
    if (bounds.x2 > bounds.x1 && bounds.y2 > bounds.y1) return std::move(*image);
  }
  throw std::runtime_error(format_error_message("The host has no %s image for this frame", role));
}

bool have_same_format(const OFX::Image& image, const OFX::Clip& clip) {
  return image.getPixelDepth() == clip.getPixelDepth() &&
         image.getPixelComponents() == clip.getPixelComponents();
}

/// As the user's message names it, such as "8-bit RGBA".
template <class Pixels>
std::string format_name(const Pixels& pixels) {
  static constexpr const char* depths[] = {"unknown", "8-bit", "16-bit", "half float", "32-bit float"};
  static constexpr const char* components[] = {"unknown", "RGBA", "RGB", "alpha"};
  const auto name = [](const auto& names, int index) {
    return index >= 0 && index < std::ssize(names) ? names[index] : names[0];
  };
  return std::string(name(depths, pixels.getPixelDepth())) + ' ' +
         name(components, pixels.getPixelComponents());
}

/// The host converts neither, and the transfers read and write both alike.
void require_output_format(const OFX::Image& image, const OFX::Clip& output, const char* role) {
  if (have_same_format(image, output)) return;
  log_message(" *** Processor::Processor depth failed...");
  throw std::runtime_error(format_error_message(
      "The %s image is %s and the output clip %s: both must have the same depth and components", role,
      format_name(image).c_str(), format_name(output).c_str()));
}

/// A driver that is unfit fails on whatever queue it runs, the host's too; and it would fail in ways that
/// point elsewhere, such as at the device's memory.
void require_fit_driver() {
  if (const std::string shortcoming = backend::driver_shortcoming(); !shortcoming.empty())
    throw std::runtime_error(format_error_message("%s", shortcoming.c_str()));
}

HostPicture picture_of(const OFX::Image& image) {
  const OfxRectI bounds = image.getBounds();
  return {
      .first_row = image.getPixelData(),
      .width = static_cast<std::size_t>(bounds.x2 - bounds.x1),
      .height = static_cast<std::size_t>(bounds.y2 - bounds.y1),
      .row_bytes = image.getRowBytes(),
      .depth = image.getPixelDepth() == OFX::eBitDepthFloat ? ChannelDepth::float32 : ChannelDepth::uint8};
}

}  // namespace

Processor::Processor(const OFX::Clip& source, const OFX::Clip& output, int device_index,
                     const OFX::RenderArguments& args)
    : source_image_(fetch_image(source, args.time, "source")),
      destination_image_(fetch_image(output, args.time, "output")) {
  require_output_format(source_image_, output, "source");
  require_output_format(destination_image_, output, "output");
  log_message("bit_depth_: %d", source_image_.getPixelDepth());
  require_fit_driver();
  const bool is_cuda = backend::kind() == backend::Kind::cuda;
  context_.queue = is_cuda ? args.cudaStream : args.openCLCommandQueue;
  if (context_.queue == nullptr) context_.queue = lease_.emplace(render_device(device_index)).get();
  if (context_.queue == nullptr) {
    throw std::runtime_error(
        format_error_message("GPU processing mode should be enabled with %s", is_cuda ? "CUDA" : "OpenCL"));
  }
}

void Processor::process(const State& state) const {
  const HostPicture input = picture_of(source_image_);
  const HostPicture output = picture_of(destination_image_);
  if (output.row_bytes != input.row_bytes) {
    log_message("dst_row_bytes %d != src_row_bytes %d", destination_image_.getRowBytes(),
                source_image_.getRowBytes());
  }

  bool in_film_chain = false;
  try {
    Texture source = Buffer2Texture(context_, input).get_texture();
    const Texture destination =
        make_scratch(context_.queue, TextureDesc{.width = output.width, .height = output.height});

    in_film_chain = true;
    // Where the two pictures agree, the look runs in the destination itself rather than through a scratch
    // picture: the main chain writes the destination, and the output chain works over it in place, as it
    // does within itself. That spares a whole frame of device memory.
    const bool in_place = source->get_desc() == destination->get_desc();
    processor::Film(context_.queue, state).process(std::move(source), destination, in_place);
    BufferFromTexture(context_, destination, output);
    // The download has waited for the queue, so nothing of this frame is still at work, and nothing of it
    // need wait for the next frame to be destroyed.
    ScratchPool::instance().end_frame(context_.queue);
    backend::collect_releases(context_.queue);
  } catch (const texture::memory_exception& cause) {
    wait_for_the_host_images();
    throw TextureShortage(cause, in_film_chain);
  } catch (...) {
    wait_for_the_host_images();
    throw;
  }
}

void Processor::wait_for_the_host_images() const noexcept {
  // The source's upload reads the host's image, which may go once the render returns.
  backend::wait_for(context_.queue);
}

}  // namespace vantorel::ofx
