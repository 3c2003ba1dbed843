#pragma once

#include <optional>

#include "vantorel/core/state.h"
#include "vantorel/gpu/device_cache.h"
#include "vantorel/gpu/texture.h"
#include "vantorel/ofx/support/image_effect.h"

namespace vantorel::ofx {

/// A texture of the frame could not be made.
class TextureShortage : public texture::memory_exception {
 public:
  TextureShortage(const texture::memory_exception& cause, bool in_film_chain)
      : texture::memory_exception(cause), in_film_chain_(in_film_chain) {}

  /// False for the frame's source and destination.
  bool in_film_chain() const { return in_film_chain_; }

 private:
  bool in_film_chain_;
};

/// The road of one frame: host image, texture, film filter, texture, host image.
class Processor {
 public:
  /// Borrows both images and, unless the host lends its own, a queue of the chosen device.
  Processor(const OFX::Clip& source, const OFX::Clip& output, int device_index,
            const OFX::RenderArguments& args);

  void process(const State& state) const;

 private:
  void wait_for_the_host_images() const noexcept;

  OFX::Image source_image_;
  OFX::Image destination_image_;
  std::optional<QueueLease> lease_;
  LaunchContext context_;
};

}  // namespace vantorel::ofx
