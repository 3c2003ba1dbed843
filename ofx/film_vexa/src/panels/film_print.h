#pragma once

#include "panels/effect_context.h"
#include "vantorel/user/print_media.h"

namespace vantorel::ofx {

/// The print and the colour head.
class FilmPrintContext final : public EffectContext {
 public:
  using EffectContext::EffectContext;

  void attach(const OFX::ImageEffect& effect) override;
  void update_state(State& state, OfxTime time) override;
  void changed_param(State& state, const OFX::InstanceChangedArgs& args, const std::string& name) override;
  void disable(State& state) override;
  void refresh(State& state, const OFX::InstanceChangedArgs& args) override;

 private:
  Controls controls(State& state) override;

  void list_media();
  /// Brings the parameters that depend on the chosen medium into line with it.
  void follow_medium(const std::string& id);
  std::string saved_medium(int position);
  bool has_target_white(const std::string& id) const;

  std::vector<PrintMediaEntry> media_;  ///< Behind the list's options.
};

}  // namespace vantorel::ofx
