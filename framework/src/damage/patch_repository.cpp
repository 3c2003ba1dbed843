/*
 * Builds the dust, hairs and scratches bundles once, on the first call of instance(), and shares
 * them read-only from then on.
 */
#include "vantorel/framework/damage/patch_repository.h"

#include "vantorel/core/states/film_damage.h"

namespace vantorel {
namespace {

struct PatchBundleDefinition {
  states::PatchState state;
  const ImageTable* images = nullptr;
  int index = 0;
  // The definitions below name only a state and its images, so all three take these tags and index
  // 0.
  std::vector<int> tags{0, 1};
};

std::vector<PatchBundleDefinition> patch_bundle_definitions() {
  return {{states::dust_preset(), &dust_images()},
          {states::hairs_preset(), &hairs_images()},
          {states::scratches_preset(), &scratches_images()}};
}

}  // namespace

PatchRepository::PatchRepository() {
  for (const auto& [state, images, index, tags] : patch_bundle_definitions()) {
    add(state.key(), PatchBundle(state, *images, index, tags), tags);
  }
}

const PatchRepository& PatchRepository::instance() {
  static const PatchRepository repository;
  return repository;
}

}  // namespace vantorel
