#pragma once

#include <mutex>
#include <vector>

#include "vantorel/core/state.h"
#include "vantorel/framework/curves/random_time_curve.h"

namespace vantorel {

/// The motion of one effect instance: film breath, gate weave and the flicker of film damage.
class TimeCurves {
 public:
  /// Advances the curves by one render, whatever the frame's time, and writes their values into the state.
  /// Film breath adds to the sliders, so each render needs a state fresh from the panels.
  void update(State& state);

 private:
  void breathe(State& state);
  void weave(states::GateWeave& gate, float total_impact);
  void flicker(states::FilmDamage& damage, float total_impact);

  std::mutex mutex_;
  RandomTimeCurve exposure_, contrast_, yellow_, magenta_, cyan_;
  RandomTimeCurve translate_x_, translate_y_, angle_;
  std::vector<RandomTimeCurve> damage_;  ///< One for each damage type of the first update; later ones share.
};

}  // namespace vantorel
