/*
 * Builds the panels of an edition from one constant table, whose entries join a feature mask, a
 * place on the page and a factory. The table itself stands in the order of the passes, and the
 * page order comes from sorting a copy. A panel whose features the edition lacks is never
 * constructed.
 */
#include "panels/panels.h"

#include <algorithm>
#include <array>

#include "panels/bloom.h"
#include "panels/blur.h"
#include "panels/color_checker.h"
#include "panels/export.h"
#include "panels/film_breath.h"
#include "panels/film_compression.h"
#include "panels/film_damage.h"
#include "panels/film_expand.h"
#include "panels/film_print.h"
#include "panels/film_profile.h"
#include "panels/gate_weave.h"
#include "panels/grain.h"
#include "panels/halation.h"
#include "panels/input.h"
#include "panels/monitor_colors.h"
#include "panels/output.h"
#include "panels/overscan.h"
#include "panels/vignette.h"

namespace vantorel::ofx {
namespace {

struct PanelKind {
  FeatureMask features;  ///< Any of them brings the panel.
  // Matters only relative to the other entries. Grain has 6 but stands after halation (7) and
  // bloom (8) in the table, so the page shows it before them while it fills the state after them.
  int place_on_page;
  // A plain function pointer, which lets the table be constexpr; each entry names its own instance
  // of make().
  std::unique_ptr<EffectContext> (*make)(const Edition&);
};

template <class Panel>
std::unique_ptr<EffectContext> make(const Edition& edition) {
  return std::make_unique<Panel>(edition);
}

/// In the order of the passes.
constexpr std::array panel_kinds{
    PanelKind{feature::input, 1, make<InputContext>},
    PanelKind{feature::film_profile, 2, make<FilmProfileContext>},
    PanelKind{feature::film_compression, 3, make<FilmCompressionContext>},
    PanelKind{feature::film_expand, 4, make<FilmExpandContext>},
    PanelKind{feature::print_group, 5, make<FilmPrintContext>},
    PanelKind{feature::halation, 7, make<HalationContext>},
    PanelKind{feature::bloom, 8, make<BloomContext>},
    PanelKind{feature::grain, 6, make<GrainContext>},
    PanelKind{feature::film_breath, 10, make<FilmBreathContext>},
    PanelKind{feature::film_damage, 9, make<FilmDamageContext>},
    PanelKind{feature::gate_weave, 11, make<GateWeaveContext>},
    PanelKind{feature::overscan, 12, make<OverscanContext>},
    PanelKind{feature::vignette, 13, make<VignetteContext>},
    PanelKind{feature::blur, 17, make<BlurContext>},
    PanelKind{feature::color_checker, 18, make<ColorCheckerContext>},
    PanelKind{feature::monitor_colors, 14, make<MonitorColorsContext>},
    PanelKind{feature::output, 15, make<OutputContext>},
    PanelKind{feature::lut_export, 16, make<ExportContext>},
};

}  // namespace

Panels make_panels(const Edition& edition, PanelOrder order) {
  auto kinds = panel_kinds;
  // The sort isn't stable, so the places must differ: two equal ones could come out either way
  // round.
  if (order == PanelOrder::on_page) std::ranges::sort(kinds, {}, &PanelKind::place_on_page);
  Panels panels;
  for (const PanelKind& kind : kinds) {
    if (edition.has(kind.features)) panels.push_back(kind.make(edition));
  }
  return panels;
}

}  // namespace vantorel::ofx
