#include "panels/panels.h"

#include <algorithm>
#include <array>

#include "panels/film_expand.h"
#include "panels/output.h"

namespace vantorel::ofx {
namespace {

struct PanelKind {
  FeatureMask features;  ///< Any of them brings the panel.
  int place_on_page;
  std::unique_ptr<EffectContext> (*make)(const Edition&);
};

template <class Panel>
std::unique_ptr<EffectContext> make(const Edition& edition) {
  return std::make_unique<Panel>(edition);
}

/// In the order of the passes.
constexpr std::array panel_kinds{
    PanelKind{feature::film_expand, 4, make<FilmExpandContext>},
    PanelKind{feature::output, 15, make<OutputContext>},
};

}  // namespace

Panels make_panels(const Edition& edition, PanelOrder order) {
  auto kinds = panel_kinds;
  if (order == PanelOrder::on_page) std::ranges::sort(kinds, {}, &PanelKind::place_on_page);
  Panels panels;
  for (const PanelKind& kind : kinds) {
    if (edition.has(kind.features)) panels.push_back(kind.make(edition));
  }
  return panels;
}

}  // namespace vantorel::ofx
