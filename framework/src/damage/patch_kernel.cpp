#include "damage/patch_kernel.h"

#include <algorithm>
#include <cmath>

#include "vantorel/core/log.h"
#include "vantorel/framework/damage/patch_caches.h"
#include "vantorel/gpu/scratch.h"

namespace vantorel {
namespace {

constexpr std::size_t patches_per_pass = 6;
constexpr std::size_t largest_jitter = 10;
/// Far beyond what the sliders reach; it keeps a preset's number from stalling the host.
constexpr float most_patches = 4096;

std::size_t patch_count(const states::PatchState& type, bool frozen) {
  const float wanted = type.amount.value * (frozen ? 1 : type.amount_factor);
  return wanted > 0 ? static_cast<std::size_t>(std::min(wanted, most_patches)) : 0;
}

}  // namespace

PatchKernel::PatchKernel(const LaunchContext& context, states::PatchState type, const PatchBundle& bundle,
                         Options options)
    : Command(context),
      type_(std::move(type)),
      bundle_(bundle),
      options_(std::move(options)),
      count_(patch_count(type_, options_.freeze)),
      negatives_(static_cast<int>(std::clamp(map_range(type_.negative_balance), 0.0f, 1.0f) * count_)) {}

void PatchKernel::draw_on(const Texture& picture) {
  const std::size_t shown =
      jitters() ? draw_between(count_ - std::min(count_, largest_jitter), count_) : count_;
  take_placement_buffers();
  for (std::size_t slot = 0; slot < shown; slot += patches_per_pass) {
    try {
      run_pass(picture, slot, std::min(shown - slot, patches_per_pass));
    } catch (const std::exception& exception) {
      log_message("PatchNxKernel error: %s", exception.what());
    }
  }
}

void PatchKernel::run_pass(const Texture& picture, std::size_t first_slot, std::size_t patches) {
  select_patches();
  if (textures_.empty()) return;

  // The shares are rounded down, so there may be fewer textures than slots; they then repeat.
  std::vector<std::pair<Texture, Memory>> slots;
  Pass pass;
  for (std::size_t slot = first_slot; slot < first_slot + patches; ++slot) {
    const std::size_t position = slot % textures_.size();
    const patch_params_t placement = place(position, picture);
    const Memory& buffer = placement_buffers_.at(slot);
    buffer->write(&placement, sizeof placement);
    slots.emplace_back(textures_[position], buffer);
    pass.patches.push_back(textures_[position]);
    pass.placements.push_back(placement);
  }
  Function(context(), "kernel_vantorel_patch0" + std::to_string(patches) + "_overlay")
      .execute([&](CommandEncoder& encoder) {
        encoder.set_from(0, picture, picture);
        int index = CommandEncoder::first_own_argument;
        for (const auto& [texture, placement] : slots) {
          encoder.set(texture, index++);
          encoder.set(placement, index++);
        }
        encoder.set(options_.mask, index);
        return CommandEncoder::Size::of(picture);
      });
  passes_.push_back(std::move(pass));
}

// The flicker and the jitter only ever lower the count, and a frame that showed fewer patches than the one
// before would leave buffers idle in the pool until they were let go, and a later frame would make them
// again. So every frame takes as many as the settings allow.
void PatchKernel::take_placement_buffers() {
  const std::size_t most = patch_count(type_, /*frozen=*/true);
  placement_buffers_.reserve(most);
  while (placement_buffers_.size() < most) {
    placement_buffers_.push_back(
        make_scratch_memory(get_command_queue(), sizeof(patch_params_t), TextureDesc::read_write));
  }
}

// The size balance sets how fast the groups' weights fall off from the smallest patches to the largest.
void PatchKernel::select_patches() {
  const std::vector<std::uint64_t>& sizes = bundle_.get_size_keys();
  const float balance = std::clamp(map_range(type_.size_balance), 0.0f, 1.0f);
  const auto weight = [&](std::size_t group) { return std::max(0.0f, 1 - (1 - balance) * group); };

  float total = 0;
  for (std::size_t group = 0; group < sizes.size(); ++group) total += std::floor(weight(group) * count_);
  for (std::size_t group = 0; group < sizes.size() && total > 0; ++group) {
    const std::size_t wanted = jitters() ? draw_between(count_ / 2, count_) : count_;
    select_from_group(sizes[group], static_cast<std::size_t>(weight(group) * (wanted * count_) / total));
  }
}

void PatchKernel::select_from_group(std::uint64_t size_key, std::size_t share) {
  const std::size_t members = bundle_.count(size_key);
  for (std::size_t taken = 0; taken < std::min(share, members) && textures_.size() < count_; ++taken) {
    std::size_t index = draw_between(0, members - 1);
    if (options_.freeze) index = PatchParamsCache::instance().get_index(index, type_, textures_.size());
    if (Texture texture =
            PatchCache::instance().get(get_command_queue(), *bundle_.get_patch(size_key, index))) {
      textures_.push_back(std::move(texture));
    } else {
      log_message("PatchNxKernel error: patch texture size: %i with index: %i is null",
                  static_cast<int>(size_key), static_cast<int>(index));
    }
  }
}

patch_params_t PatchKernel::place(std::size_t position, const Texture& picture) {
  patch_params_t placement = draw_placement(type_, --negatives_ > 0, random_);
  if (options_.freeze) {
    placement = PatchParamsCache::instance().get_params(placement, type_, position);
    placement.opacity = map_range(type_.opacity);
    placement.chromaticity = map_range(type_.chromaticity);
  }
  return fit_to_frame(placement, type_, std::max(picture->get_width(), picture->get_height()));
}

std::size_t PatchKernel::draw_between(std::size_t least, std::size_t most) {
  return std::uniform_int_distribution<std::size_t>(least, most)(random_);
}

}  // namespace vantorel
