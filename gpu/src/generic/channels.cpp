/*
 * Splits a picture into one float buffer per channel and merges such buffers back into a picture.
 * Each channel may have its own resolution, and a channel without a buffer is passed over on both
 * ways. The split and the merge launch once per channel and share the binding of the buffer, its
 * size and the transform, which each of them switches on separately.
 */
#include "vantorel/gpu/channels.h"

#include "vantorel/gpu/scratch.h"

namespace vantorel {
namespace {

float component(const math::float4& vector, std::size_t channel) {
  return PerChannel<float>{vector.x, vector.y, vector.z, vector.w}.at(channel);
}

/// Binds what the split and the merge both take after their pictures.
void bind_channel(CommandEncoder& encoder, int index, const ChannelsHolder& channels, std::size_t channel,
                  const ChannelTransform& transform, bool enabled) {
  // The transform applies only if it is enabled for this direction and also flagged for this
  // channel.
  const std::uint32_t transformed = enabled && transform.transform_flags.at(channel) ? 1 : 0;
  encoder.set_from(index, channels.at(channel), static_cast<int>(channels.get_width(channel)),
                   static_cast<int>(channels.get_height(channel)), static_cast<int>(channel),
                   component(transform.slope, channel), component(transform.offset, channel), transformed,
                   transform.direction, transform.type);
}

}  // namespace

Channels ChannelsHolder::Make(CommandQueue queue, const ChannelsDesc& desc, const PerChannel<bool>& active) {
  ChannelsHolder holder(desc);
  for (std::size_t i = 0; i < channel_count; ++i) {
    // The buffer stays null, which is how the split and the merge later tell that the channel is
    // inactive.
    if (!active[i]) continue;
    const std::size_t length = holder.get_width(i) * holder.get_height(i) * sizeof(float);
    holder.buffers_[i] = make_scratch_memory(queue, length);
  }
  return std::make_shared<ChannelsHolder>(std::move(holder));
}

std::size_t ChannelsHolder::get_width(std::size_t channel) const {
  return scaled_extent(desc_.width, get_scale(channel).x);
}

std::size_t ChannelsHolder::get_height(std::size_t channel) const {
  return scaled_extent(desc_.height, get_scale(channel).y);
}

void ChannelsInput::run() {
  const Texture& source = get_source();
  if (!source) return;
  const ChannelsDesc desc{source->get_width(), source->get_height(), scale_};
  // Buffers of an earlier run are used again when they were made for a source of this size.
  if (!channels_ || channels_->get_desc().width != desc.width ||
      channels_->get_desc().height != desc.height) {
    channels_ = ChannelsHolder::Make(get_command_queue(), desc, active_);
  }
  for (std::size_t i = 0; i < channel_count; ++i) {
    if (!channels_->at(i)) continue;
    execute([&](CommandEncoder& encoder) {
      encoder.set(source, 0);
      bind_channel(encoder, 1, *channels_, i, transform_, transform_.input_enabled);
      // The split runs over the channel's own, possibly reduced, size, while the merge runs over
      // the whole destination.
      return CommandEncoder::Size{channels_->get_width(i), channels_->get_height(i)};
    });
  }
}

void ChannelsOutput::run() {
  const Texture& destination = get_destination();
  if (!destination || !channels_) return;
  for (std::size_t i = 0; i < channel_count; ++i) {
    if (!channels_->at(i)) continue;
    execute([&](CommandEncoder& encoder) {
      // The destination is also bound as the source, since each launch merges a single channel and
      // the others must keep what earlier launches or the caller put there.
      encoder.set_from(0, destination, destination);
      bind_channel(encoder, CommandEncoder::first_own_argument, *channels_, i, transform_,
                   transform_.output_enabled);
      return CommandEncoder::Size::of(destination);
    });
  }
}

}  // namespace vantorel
