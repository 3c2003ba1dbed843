#pragma once

#include "vantorel/core/stream_space.h"
#include "vantorel/gpu/clut.h"
#include "vantorel/gpu/kernel.h"
#include "vantorel/gpu/kernels/types.h"

namespace vantorel {

/// Converts from a colour space into the working one with `VNTL_Inverse`, and back with `VNTL_Forward`.
class StreamTransform : public Kernel {
 public:
  StreamTransform(const LaunchContext& context, StreamSpace space, VNTL_TransformDirection direction,
                  float impact = 1);

 private:
  void run() override;

  StreamSpace space_;
  VNTL_TransformDirection direction_;
  float impact_;
};

/// The space's table for the direction, or a placeholder where it has none, uploaded once for each queue.
/// Any thread may call it. Throws `texture::memory_exception` when the upload fails.
std::shared_ptr<const CLut> stream_lut_texture_cache_get(CommandQueue queue, const StreamSpace& space,
                                                         VNTL_TransformDirection direction);

}  // namespace vantorel
