#pragma once

#include <memory>
#include <vector>

#include "panels/effect_context.h"

namespace vantorel::ofx {

using Panels = std::vector<std::unique_ptr<EffectContext>>;

enum class PanelOrder {
  on_page,
  of_passes,  ///< In which they fill the state: a panel may read what an earlier one wrote.
};

/// The panels that the edition has.
Panels make_panels(const Edition& edition, PanelOrder order);

}  // namespace vantorel::ofx
