#pragma once

#include "vantorel/gpu/kernel.h"
#include "vantorel/testing/picture.h"

// Runs kernels on the default device of the back end that the test program is linked with.
namespace vantorel::testing {

/// Throws, and so fails the test, when there is no device.
const LaunchContext& device();

Texture upload(const Picture& picture);
/// A float texture that nothing has written yet.
Texture blank_texture(int width, int height);
/// Takes 2-D textures of float or half float. A 3-D float texture comes with its slices one above the other.
Picture download(const Texture& texture);

/// What a kernel or a filter makes of a picture, in a destination of the given size or else of the same.
template <class Process>
Picture render(Process&& process, const Picture& source, int width = 0, int height = 0) {
  const Texture destination =
      width > 0 ? blank_texture(width, height) : blank_texture(source.width, source.height);
  process.process(upload(source), destination);
  return download(destination);
}

/// The same with one texture as source and destination, as the chains run their stages.
Picture render_in_place(Kernel& kernel, const Picture& picture);

}  // namespace vantorel::testing
