/*
 * Convolves the channels of a texture along their rows and then their columns. The weights are
 * worked out ahead, when the options or the user data are set, and kept in rows_ and columns_. A
 * run splits the source into channel buffers with the transform applied, convolves them in place,
 * and joins them into the destination with the transform reversed.
 */
#include "vantorel/gpu/unary_kernel.h"

#include "vantorel/gpu/constant_tables.h"
#include "vantorel/gpu/scratch.h"

namespace vantorel {
namespace {

ChannelTransform reversed(ChannelTransform transform) {
  if (transform.direction != VNTL_None) {
    transform.direction = transform.direction == VNTL_Forward ? VNTL_Inverse : VNTL_Forward;
  }
  return transform;
}

}  // namespace

UnaryKernel::UnaryKernel(const LaunchContext& context, Options options, const ChannelTransform& transform)
    : Kernel(context, "kernel_convolve_horizontal"), options_(std::move(options)), transform_(transform) {
  update_weights();
}

void UnaryKernel::set_options(Options options) {
  options_ = std::move(options);
  update_weights();
}

void UnaryKernel::set_user_data(std::any user_data) {
  options_.user_data = std::move(user_data);
  update_weights();
}

void UnaryKernel::update_weights() {
  // The weight functions are called only when there is user data; otherwise the passes keep what
  // they hold.
  if (!options_.user_data.has_value()) return;
  for (std::size_t i = 0; i < channel_count; ++i) {
    rows_[i] = make_pass(options_.row_weights, i);
    columns_[i] = make_pass(options_.column_weights, i);
  }
}

UnaryKernel::Pass UnaryKernel::make_pass(const WeightFunction& function, std::size_t channel) const {
  std::vector<float> weights;
  const float scale = function ? function(channel, weights, options_.user_data) : 1;
  // No weights means no convolution in this direction, and the scale that the function returned is
  // dropped too.
  if (weights.empty()) return {};
  for (float& weight : weights) weight *= options_.gain;
  return {constant_table(get_command_queue(), std::span<const float>(weights)),
          static_cast<int>(weights.size()), scale};
}

void UnaryKernel::run() {
  if (!get_source() || !get_destination()) return;
  PerChannel<math::float2> scale;
  PerChannel<bool> active{};
  for (std::size_t i = 0; i < channel_count; ++i) {
    scale[i] = {rows_[i].scale, columns_[i].scale};
    // One direction with weights is enough, since the other pass then just copies.
    active[i] = rows_[i].weights || columns_[i].weights;
  }
  ChannelsInput split(context(), transform_, scale, active);
  split.process(get_source(), nullptr);
  convolve(*split.get_channels());
  ChannelsOutput(context(), split.get_channels(), reversed(transform_)).process(nullptr, get_destination());
}

void UnaryKernel::convolve(const ChannelsHolder& channels) {
  Function vertical(context(), "kernel_convolve_vertical");
  Memory scratch;  // The queue runs in order, so the channels can share it.
  for (std::size_t i = 0; i < channel_count; ++i) {
    const Memory& channel = channels.at(i);
    if (!channel) continue;
    // The buffer is replaced only by a longer one: channels of 100, 400 and 100 bytes ask for
    // scratch memory at most twice.
    if (!scratch || scratch->get_length() < channel->get_length()) {
      scratch = make_scratch_memory(get_command_queue(), channel->get_length());
    }
    const CommandEncoder::Size size{channels.get_width(i), channels.get_height(i)};
    const auto launch_pass = [&](Function& function, const Pass& pass, const Memory& from, const Memory& to) {
      // A pass without taps copies, but still needs some buffer in the place of its weights.
      function.launch(size, from, to, static_cast<int>(size.width), static_cast<int>(size.height),
                      pass.weights ? pass.weights : from, pass.taps, options_.edge_mode, static_cast<int>(i));
    };
    launch_pass(*this, rows_[i], channel, scratch);
    // The second pass reads scratch and writes back to the channel, which leaves scratch free for
    // the next one.
    launch_pass(vertical, columns_[i], scratch, channel);
  }
}

}  // namespace vantorel
