#include "panels/film_damage.h"

#include "vantorel/framework/damage/patch_caches.h"

namespace vantorel::ofx {
namespace {

constexpr char damage_switch[] = "filmDamageEnabled";
constexpr double step = 0.1;

Controls type_controls(states::PatchState& type) {
  using namespace trait;
  const std::string prefix = "filmDamageGroup" + type.name;
  // All types share this range, whatever a preset file may claim.
  const RangedValue amounts = states::PatchState().amount;
  return {
      integer(prefix + "_amount", type.name + " Amount", type.name + " Amount", type.amount.value,
              static_cast<int>(amounts.min), static_cast<int>(amounts.max))
          .with(preset_controlled),
      slider(prefix + "_scale", "Scale", type.name + " Scale", type.scale, step).with(preset_controlled),
      slider(prefix + "_size_balance", "Size Balance", type.name + " Size Balance", type.size_balance, step)
          .with(preset_controlled),
      slider(prefix + "_negative_balance", "White-Black", type.name + " White-Black", type.negative_balance,
             step)
          .with(preset_controlled),
      // A preset that leaves a type out greys its switch, so that the user's choice outlasts the preset.
      toggle(prefix + "_enabled", type.name + " Enabled", type.enabled)
          .with(greyed_by_preset | hidden_by_preset | overruled_by_preset),
  };
}

}  // namespace

FilmDamageContext::FilmDamageContext(Edition edition)
    : PresetContext(std::move(edition), &State::film_damage, {"FilmDamage::selector", "FilmDamageContext"}) {}

Controls FilmDamageContext::controls(State& state) {
  using namespace trait;
  states::FilmDamage& damage = state.film_damage;
  Controls rows{
      group("filmDamageGroup", "Film Damage", "Film Damage"),
      preset_selector("filmDamageGlobalPresetSelector", "Choose Film Damage Profile"),
  };
  for (states::PatchState& type : damage.damage_types()) append(rows, type_controls(type));

  // These keep their animation under a preset, and go on being read.
  constexpr Traits global = set_by_preset | keeps_default | hidden_by_preset;
  const bool starts_on = edition().starts_on(feature::film_damage);
  append(rows,
         {
             slider("amountImpactDamageGroup", "Total Amount", "Total Amount", damage.total_amount, step)
                 .with(free_slider | keeps_default),
             integer("filmDamageGlobalPeriod", "Global Period", "The Frequency of Amount Changing in Frames",
                     damage.period, 1, default_state().film_damage.length)
                 .with(global),
             slider("filmDamageGlobalOpacity", "Global Opacity", "Global Opacity", damage.opacity, step)
                 .with(global),
             slider("filmDamageGlobalChromaticity", "Global Chromaticity", "Global Chromaticity",
                    damage.chromaticity, step)
                 .with(global),
             effect_switch("filmDamageAmountJitter", damage.amount_jitter, starts_on,
                           {"Amount Jitter", "Amount Jitter", "Amount Jitter Enabled"}),
             effect_switch(damage_switch, damage.enabled, starts_on,
                           {"Enabled", "All Damage Enabled", "All Damage Enabled"})
                 .with(off_when_absent),
         });
  return rows;
}

void FilmDamageContext::changed_param(State& state, const OFX::InstanceChangedArgs& args,
                                      const std::string& name) {
  PresetContext::changed_param(state, args, name);
  if (args.reason != OFX::eChangeUserEdit || name != damage_switch) return;
  read_control(state, name, args.time);
  if (!state.film_damage.enabled) PatchCache::instance().clear();
}

}  // namespace vantorel::ofx
