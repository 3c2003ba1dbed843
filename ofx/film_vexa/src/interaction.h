#pragma once

#include <mutex>
#include <optional>

#include "panels/panels.h"
#include "vantorel/framework/curves/time_curves.h"

namespace vantorel::ofx {

/// One use of the effect: its panels, its state and its answers to the user's edits.
class Interaction : public OFX::ImageEffect {
 public:
  Interaction(OfxImageEffectHandle handle, Edition edition);

  void changedParam(const OFX::InstanceChangedArgs& args, const std::string& name) override;

 protected:
  /// Reads the panels at the frame's time and advances the time curves. The result is the frame's own, which
  /// no later edit can reach.
  State update_state(const OFX::RenderArguments& args);

  /// A position in the render-device choice.
  int selected_device() const;

 private:
  void press(const OFX::InstanceChangedArgs& args, const std::string& button);

  Edition edition_;
  std::optional<OFX::ChoiceParam> device_choice_;

  /// Guards all that follows. It is recursive, as the host answers a value set by a panel with a further
  /// change on the same thread.
  std::recursive_mutex mutex_;
  Panels panels_;
  State working_state_;  ///< What the panels have filled; the curves never touch it, or their drift would add
                         ///< up.
  State render_state_;   ///< The same with the last frame's motion.
  TimeCurves time_curves_;
};

}  // namespace vantorel::ofx
