#pragma once

#include "vantorel/framework/damage/patch_bundle.h"
#include "vantorel/framework/repository.h"

namespace vantorel {

/// The bundles of dust, hairs and scratches in that order, each under its `states::PatchState::key`.
class PatchRepository : public Repository<PatchBundle> {
 public:
  static const PatchRepository& instance();

 private:
  PatchRepository();
};

}  // namespace vantorel
