/*
 * Ties a list of presets to the rows of an effect's panel. attach() learns the names of the
 * selector and the switch, which the later steps look up, and fills the list. A preset picked by
 * the user is written into the host's parameters. An update of the state copies the chosen record
 * first and then reads the parameters over it, leaving out the rows that the preset overrules;
 * with the custom entry it copies nothing and reads every row.
 */
#include "panels/preset_context.h"

#include <algorithm>

#include "vantorel/core/log.h"

namespace vantorel::ofx {
namespace {

constexpr char custom_id[] = "custom";
constexpr char custom_label[] = "Custom";

}  // namespace

template <class Record>
void PresetContext<Record>::attach(const OFX::ImageEffect& effect) {
  EffectContext::attach(effect);
  const Controls& rows = default_controls();
  const bool uses_switch =
      std::ranges::any_of(rows, [](const Control& row) { return row.is(trait::needs_switch); });
  for (const Control& row : rows) {
    if (std::holds_alternative<Selector>(row.kind)) selector_name_ = row.name;
    if (uses_switch && row.is(trait::switches_effect)) switch_name_ = row.name;
  }
  if (auto* list = parameters().template find<OFX::StringChoiceParam>(selector_name_))
    update_selectors(*list);
  // Comes after the list is filled, since that can set the very choice on which the visibility
  // depends.
  update_visibility();
  follow_switch();
}

template <class Record>
void PresetContext<Record>::update_state(State& state, OfxTime time) {
  const std::string id = chosen_id();
  const bool is_custom = id == custom_id;
  if (!is_custom) {
    if (const auto preset = presets_->find_profile(id)) {
      Record& record = state.*record_;
      // Both flags outlive the copy of the whole record, because a preset doesn't decide whether
      // the effect is available or switched on.
      const bool available = record.available;
      const bool enabled = record.enabled;
      record = preset->profile;
      record.available = available;
      record.enabled = enabled;
    } else {
      log_message("%s::update_state: No profile found with id: %s", log_.no_preset, id.c_str());
    }
  }
  for (const Control& control : controls(state)) {
    // Reading an overruled row would replace the preset's value just copied. An id without a
    // profile skips these rows too, so their fields keep what the state came in with.
    if (is_custom || !control.is(trait::overruled_by_preset)) parameters().read(control, time);
  }
}

template <class Record>
void PresetContext<Record>::changed_param(State& state, const OFX::InstanceChangedArgs& args,
                                          const std::string& name) {
  // Stands before the test of the reason, so the rows follow the switch even when something other
  // than the user's edit changed it.
  if (name == switch_name_) {
    read_control(state, name, args.time);
    follow_switch();
  }
  if (args.reason != OFX::eChangeUserEdit) return;
  update_visibility();
  if (name != selector_name_) return;
  const auto preset = std::ranges::find(presets_->profiles, chosen_id(), &ProfileItem<Record>::id);
  if (preset != presets_->profiles.end()) apply(preset->profile);
}

template <class Record>
void PresetContext<Record>::update_selectors(OFX::StringChoiceParam& list) {
  // If loading fails, presets_ keeps its former list. At first that is an empty one, which leaves
  // the custom entry as the only option.
  if (const auto loaded = get_profile_list<Record>()) {
    presets_ = *loaded;
  } else {
    log_message("%s: No profile repo found: %s", log_.no_repository, loaded.error().message().c_str());
  }

  list.deleteAllKeys();
  list.resetOptions();
  list.appendOption(custom_id, custom_label);
  std::string default_id = presets_->default_id;
  for (const ProfileItem<Record>& preset : presets_->profiles) {
    if (preset.id.empty() || preset.name.empty()) continue;
    list.appendOption(preset.id, preset.name);
    // When the list names no default, the first preset with both an id and a name becomes it.
    if (default_id.empty()) default_id = preset.id;
    if (preset.id != default_id) continue;
    list.setDefault(default_id);
    adopt_defaults(preset.profile);
  }
  if (list.getValue().empty()) list.setValue(default_id);
}

template <class Record>
void PresetContext<Record>::update_visibility() {
  const bool is_custom = chosen_id() == custom_id;
  for (const Control& control : default_controls()) {
    if (control.is(trait::hidden_by_preset)) parameters().set_hidden(control.name, !is_custom);
  }
}

template <class Record>
void PresetContext<Record>::follow_switch() {
  const auto* effect_on = parameters().template find<OFX::BooleanParam>(switch_name_);
  if (!effect_on) return;
  for (const Control& control : default_controls()) {
    if (control.is(trait::needs_switch)) parameters().set_enabled(control.name, effect_on->getValue());
  }
}

template <class Record>
std::string PresetContext<Record>::chosen_id() {
  const auto* list = parameters().template find<OFX::StringChoiceParam>(selector_name_);
  // A panel without the selector counts as custom, so its parameters alone fill the state.
  return list ? list->getValue() : custom_id;
}

// Gives the rows something to point into: the default state with the preset as this effect's
// record. The caller must keep it alive while it uses rows built on it.
template <class Record>
State PresetContext<Record>::state_with(const Record& preset) const {
  State state = default_state();
  state.*record_ = preset;
  return state;
}

template <class Record>
void PresetContext<Record>::adopt_defaults(const Record& preset) {
  State state = state_with(preset);
  for (const Control& control : controls(state)) {
    const bool adopts = control.is(trait::set_by_preset) || control.is(trait::greyed_by_preset);
    if (adopts && !control.is(trait::keeps_default)) parameters().write_default(control);
  }
}

template <class Record>
void PresetContext<Record>::apply(const Record& preset) {
  State state = state_with(preset);
  const Controls rows = controls(state);
  // Keys go before the values are written, since a parameter that is still animated would not hold
  // the preset's value throughout.
  for (const Control& control : rows) {
    if (control.is(trait::preset_controlled)) parameters().delete_keys(control.name);
  }
  for (const Control& control : rows) {
    if (control.is(trait::set_by_preset)) parameters().write(control);
    // A toggle marked greyed_by_preset can be edited only if the preset itself has it on.
    if (const auto* toggle = std::get_if<Toggle>(&control.kind);
        toggle && control.is(trait::greyed_by_preset))
      parameters().set_enabled(control.name, *toggle->value);
  }
}

// The member bodies are defined in this source, so a record type needs its line here for a panel
// elsewhere to link.
template class PresetContext<states::Bloom>;
template class PresetContext<states::FilmBreath>;
template class PresetContext<states::FilmDamage>;
template class PresetContext<states::GateWeave>;
template class PresetContext<states::Grain>;
template class PresetContext<states::Halation>;

}  // namespace vantorel::ofx
