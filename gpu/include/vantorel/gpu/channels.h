#pragma once

#include <array>

#include "vantorel/gpu/kernel.h"
#include "vantorel/gpu/kernels/types.h"

namespace vantorel {

constexpr std::size_t channel_count = 4;
/// Red, green, blue and alpha.
template <class T>
using PerChannel = std::array<T, channel_count>;

/// Maps values on their way into and out of the channel buffers. The default changes nothing.
/// Forwards, `VNTL_log_linear` is 2^(value * slope - offset) and `VNTL_pow_linear` is value^slope.
struct ChannelTransform {
  VNTL_TransformType type = VNTL_log_linear;
  math::float4 slope{0, 0, 0, 0};
  math::float4 offset{1, 1, 1, 1};
  PerChannel<bool> transform_flags{};
  VNTL_TransformDirection direction = VNTL_None;
  bool input_enabled = true;   ///< The split applies the transform.
  bool output_enabled = true;  ///< The merge applies it.
};

struct ChannelsDesc {
  std::size_t width = 0;
  std::size_t height = 0;
  PerChannel<math::float2> scale{{{1, 1}, {1, 1}, {1, 1}, {1, 1}}};
};

class ChannelsHolder;
using Channels = std::shared_ptr<ChannelsHolder>;

/// A picture as one float buffer for each active channel, each at its own resolution of at least one pixel.
/// A channel beyond the fourth throws `std::out_of_range`.
class ChannelsHolder {
 public:
  static Channels Make(CommandQueue queue, const ChannelsDesc& desc, const PerChannel<bool>& active);

  const ChannelsDesc& get_desc() const { return desc_; }
  math::float2 get_scale(std::size_t channel) const { return desc_.scale.at(channel); }
  std::size_t get_width(std::size_t channel) const;
  std::size_t get_height(std::size_t channel) const;
  /// Empty for an inactive channel.
  const Memory& at(std::size_t channel) const { return buffers_.at(channel); }

 private:
  explicit ChannelsHolder(const ChannelsDesc& desc) : desc_(desc) {}

  ChannelsDesc desc_;
  PerChannel<Memory> buffers_;
};

/// Splits its source into channel buffers, which it keeps for as long as the source's size stays the same.
class ChannelsInput : public Kernel {
 public:
  ChannelsInput(const LaunchContext& context, const ChannelTransform& transform,
                const PerChannel<math::float2>& scale, const PerChannel<bool>& active)
      : Kernel(context, "image_to_one_channel"), transform_(transform), scale_(scale), active_(active) {}

  /// Empty until the first run.
  const Channels& get_channels() const { return channels_; }
  const ChannelTransform& get_transform() const { return transform_; }
  void set_transform(const ChannelTransform& transform) { transform_ = transform; }

 private:
  void run() override;

  ChannelTransform transform_;
  PerChannel<math::float2> scale_;
  PerChannel<bool> active_;
  Channels channels_;
};

/// Merges channel buffers into its destination, which keeps the channels that have none.
class ChannelsOutput : public Kernel {
 public:
  ChannelsOutput(const LaunchContext& context, Channels channels, const ChannelTransform& transform)
      : Kernel(context, "one_channel_to_image"), channels_(std::move(channels)), transform_(transform) {}

  void set_channels(Channels channels) { channels_ = std::move(channels); }
  const ChannelTransform& get_transform() const { return transform_; }
  void set_transform(const ChannelTransform& transform) { transform_ = transform; }

 private:
  void run() override;

  Channels channels_;
  ChannelTransform transform_;
};

}  // namespace vantorel
