#include "vantorel/framework/stages/ca_reduction.h"

#include <cmath>
#include <vector>

#include "stages/working_size.h"
#include "vantorel/gpu/edges_detector.h"
#include "vantorel/gpu/gaussian_blur.h"
#include "vantorel/gpu/morphology.h"
#include "vantorel/gpu/resample.h"
#include "vantorel/gpu/scratch.h"

namespace vantorel {
namespace {

/// A blur of 2^(12.75 x) lets highlights swell over their surroundings.
constexpr ChannelTransform favour_highlights{.slope = {12.75f, 12.75f, 12.75f, 0},
                                             .offset = {1, 1, 1, 0},
                                             .transform_flags = {true, true, true, false},
                                             .direction = VNTL_Forward};

constexpr EdgesDetector::Options fringe_edges{
    .sharpness = 1, .smoothing = 2, .radius = 3, .edge_strength = 4};

/// How much further than a window of the chroma average the dilation into the mask of what lies near a fringe
/// reaches. The correction's bilinear read of the average takes texels 1 away from a texel of the fringes
/// mask, and each of the two passes takes texels `size` away along its direction; the dilation's window is
/// placed one texel beyond the last row and column, so reaches one less towards them.
constexpr std::size_t near_fringe_margin = 2;

}  // namespace

void average_chroma(const LaunchContext& context, const Texture& picture, const Texture& near,
                    std::size_t size) {
  const auto lab = [&] {
    return make_scratch(context.queue, picture, 1, TextureDesc::PixelFormat::rgba32float);
  };
  const Texture pixels = lab(), rows = lab();
  Function(context, "kernel_ca_reduction_lab").apply(picture, pixels, near);
  Function(context, "kernel_ca_reduction_chroma_rows").apply(pixels, rows, near, static_cast<int>(size));
  Function(context, "kernel_ca_reduction_chroma_columns").apply(rows, picture, near, static_cast<int>(size));
}

CAReductionKernel::CAReductionKernel(const LaunchContext& context, const State& state, Averaging averaging)
    : Stage(context, "kernel_ca_reduction", state), averaging_(averaging) {}

void CAReductionKernel::run() {
  const states::CAReduction& options = state().input.ca_reduction;
  const Texture average = make_working_texture(get_command_queue(), get_source(), options.basic_size);
  ResampleKernel(context()).process(get_source(), average);
  const Texture fringes = find_fringes(average);

  const auto window = static_cast<std::size_t>(std::ceil(std::max(0.0f, map_range(options.details)) / 2) + 1);
  average_chroma(context(), average, near_fringes(fringes, window), window);
  apply(get_source(), get_destination(), fringes, average);
}

Texture CAReductionKernel::near_fringes(const Texture& fringes, std::size_t window) const {
  if (averaging_ == Averaging::everywhere) {
    const std::vector<float> ones(fringes->get_width() * fringes->get_height() * 4, 1.0f);
    TextureDesc desc = fringes->get_desc();
    desc.pixel_format = TextureDesc::PixelFormat::rgba32float;
    desc.mem_flags = TextureDesc::read_write;
    return desc.make(get_command_queue(), ones.data());
  }
  // The texels that can give a pixel any weight hold more than 0.15 in some channel, which the dilation's
  // half floats keep clear of 0.
  const Texture near = make_scratch(get_command_queue(), fringes);
  DilateKernel(context(), window + near_fringe_margin).process(fringes, near);
  return near;
}

Texture CAReductionKernel::find_fringes(const Texture& reduced) const {
  const states::CAReduction& options = state().input.ca_reduction;
  const float details = map_range(options.details);

  // Copied first, as the blur does not write alpha, nor anything at radius 0.
  const Texture highlights = make_scratch_like(get_command_queue(), reduced);
  PassKernel(context()).process(reduced, highlights);
  GaussianBlur(context(), details, favour_highlights).process(highlights, highlights);

  Texture path = make_scratch_like(get_command_queue(), reduced);
  EdgesDetector(context(), fringe_edges).process(reduced, path);
  Function(context(), "kernel_ca_reduction_overlay")
      .apply(reduced, path, path, highlights, map_range(options.amount), details / 4);
  DilateKernel(context(), 1).process(path, path);
  return path;
}

}  // namespace vantorel
