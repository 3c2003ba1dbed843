#pragma once

#include "edition.h"
#include "panels/parameters.h"
#include "vantorel/core/state.h"
#include "vantorel/ofx/support/effect_descriptor.h"

namespace vantorel::ofx {

/// A panel: the parameters of one effect, and their way into the `State`. Most need nothing but `controls`.
///
/// The factory's panels only describe. An instance attaches its own, and calls them under its mutex.
class EffectContext {
 public:
  explicit EffectContext(Edition edition) : edition_(std::move(edition)) {}
  EffectContext(const EffectContext&) = delete;
  EffectContext& operator=(const EffectContext&) = delete;
  virtual ~EffectContext() = default;

  /// The factory setting of every effect.
  static const State& default_state();

  void describe(const OFX::PageParamDescriptor& page, const OFX::ImageEffectDescriptor& descriptor);

  /// Fetches the instance's parameters, which hold a reopened project's values by now.
  virtual void attach(const OFX::ImageEffect& effect);

  /// Reads the parameters at a frame's time. It runs in a render, so it must set nothing on the host.
  virtual void update_state(State& state, OfxTime time);
  /// Hears of every change, to any panel's parameter and for any reason.
  virtual void changed_param(State& /*state*/, const OFX::InstanceChangedArgs& /*args*/,
                             const std::string& /*name*/) {}
  /// Switches the effect off, for "Disable All Tools".
  virtual void disable(State& state);
  /// Follows each run of the profile fetcher.
  virtual void refresh(State& /*state*/, const OFX::InstanceChangedArgs& /*args*/) {}

 protected:
  /// The panel's rows in the order of the page, pointing into `state`.
  virtual Controls controls(State& state) = 0;

  /// The rows of the default state, from `attach` on.
  const Controls& default_controls() const { return default_controls_; }
  const Edition& edition() const { return edition_; }
  Parameters& parameters() { return parameters_; }

  /// The trait of a row that only an edition with one of the features has.
  Traits only_with(FeatureMask any_of) const { return edition_.has(any_of) ? trait::none : trait::omitted; }

  /// Reads one row ahead of the next frame.
  void read_control(State& state, const std::string& name, OfxTime time);
  /// When `leader` is a ganged slider, gives its value to the others.
  void move_gang(const std::string& leader, OfxTime time);

 private:
  Edition edition_;
  State defaults_ = default_state();
  Controls default_controls_;
  Parameters parameters_;
};

}  // namespace vantorel::ofx
