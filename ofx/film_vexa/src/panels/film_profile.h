#pragma once

#include "panels/effect_context.h"

namespace vantorel::ofx {

/// The negative stock and its developer. A project saves the stock's id beside its position in the list, and
/// the id decides, as the list differs from one machine and one download to the next.
class FilmProfileContext final : public EffectContext {
 public:
  using EffectContext::EffectContext;

  void attach(const OFX::ImageEffect& effect) override;
  void update_state(State& state, OfxTime time) override;
  void changed_param(State& state, const OFX::InstanceChangedArgs& args, const std::string& name) override;
  void refresh(State& state, const OFX::InstanceChangedArgs& args) override;

 private:
  Controls controls(State& state) override;

  std::string saved_id();
  /// Rebuilds the list, and selects `wanted` if the database has it.
  void list_profiles(OFX::StringChoiceParam& list, const std::string& wanted);
  void list_placeholder(OFX::StringChoiceParam& list);
  void save_choice(const OFX::StringChoiceParam& list, bool by_user);

  std::string default_id_;  ///< Empty until the database has been seen to hold the default stock.
};

}  // namespace vantorel::ofx
