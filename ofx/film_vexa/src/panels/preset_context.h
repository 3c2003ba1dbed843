#pragma once

#include "panels/effect_context.h"
#include "vantorel/core/presets.h"

namespace vantorel::ofx {

/// The row with which the group of a preset panel begins.
inline Control preset_selector(std::string name, std::string hint) {
  return selector(std::move(name), "Profile", std::move(hint));
}

/// The longest period of a random curve that the user can ask for, in frames.
constexpr int max_period = 120;

/// The panel of an effect that has presets. The traits of each row say what a preset does to it.
template <class Record>
class PresetContext : public EffectContext {
 public:
  void attach(const OFX::ImageEffect& effect) override;
  void update_state(State& state, OfxTime time) override;
  void changed_param(State& state, const OFX::InstanceChangedArgs& args, const std::string& name) override;

 protected:
  /// How the panel's lines in the log begin.
  struct LogPrefixes {
    const char* no_repository;
    const char* no_preset;
  };

  PresetContext(Edition edition, Record State::*record, LogPrefixes log)
      : EffectContext(std::move(edition)), record_(record), log_(log) {}

 private:
  void update_selectors(OFX::StringChoiceParam& list);
  void update_visibility();
  void follow_switch();

  std::string chosen_id();
  State state_with(const Record& preset) const;
  void adopt_defaults(const Record& preset);
  void apply(const Record& preset);

  Record State::*record_;
  LogPrefixes log_;
  std::string selector_name_;
  std::string switch_name_;  ///< Empty unless some row needs the switch.
  SharedProfileList<Record> presets_ = std::make_shared<const ProfileList<Record>>();
};

}  // namespace vantorel::ofx
