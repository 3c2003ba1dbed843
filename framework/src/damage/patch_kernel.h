#pragma once

#include "damage/placement.h"
#include "vantorel/framework/damage/patch_bundle.h"
#include "vantorel/gpu/function.h"

namespace vantorel {

/// Draws one frame's patches of one damage type.
class PatchKernel : public Command {
 public:
  struct Options {
    bool amount_jitter = false;
    bool freeze = false;
    Texture mask;  ///< Never empty; a single texel stands for no mask.
  };

  /// The bundle must outlive this.
  PatchKernel(const LaunchContext& context, states::PatchState type, const PatchBundle& bundle,
              Options options);

  /// One launch: each of its slots' patch and placement, in slot order.
  struct Pass {
    std::vector<Texture> patches;
    std::vector<patch_params_t> placements;
  };

  /// In place. A pass that fails is left out: a frame short of a few specks is still a good frame.
  void draw_on(const Texture& picture);

  /// What the frame has chosen: its patches in the order they were taken, and the passes that ran.
  const std::vector<Texture>& patches() const { return textures_; }
  const std::vector<Pass>& passes() const { return passes_; }

 private:
  void run_pass(const Texture& picture, std::size_t first_slot, std::size_t patches);
  void take_placement_buffers();
  void select_patches();
  void select_from_group(std::uint64_t size_key, std::size_t share);
  patch_params_t place(std::size_t position, const Texture& picture);

  bool jitters() const { return options_.amount_jitter && !options_.freeze; }
  std::size_t draw_between(std::size_t least, std::size_t most);

  states::PatchState type_;
  const PatchBundle& bundle_;
  Options options_;
  std::size_t count_;
  int negatives_;
  std::vector<Texture> textures_;
  std::vector<Pass> passes_;
  std::vector<Memory> placement_buffers_;  ///< One for each slot.
  DamageRandom random_ = make_damage_random();
};

}  // namespace vantorel
