#pragma once

#include <vector>

namespace vantorel::color_tables {

/// From a log encoding's code values to the working encoding, for one channel.
///
/// Code values are decoded by the published formula into stops of exposure. A monotone spline through the
/// anchors then gives them their contrast and rolls off the highlights.
class ToneCurve {
 public:
  using Decode = double (*)(double code);
  struct Anchor {
    double code;
    double working;
  };

  /// The anchors rise in both values. The curve gives 0 up to the first and is level beyond the last.
  ToneCurve(Decode to_linear, std::vector<Anchor> anchors);

  double to_working(double code) const;
  double to_code(double working) const;

 private:
  double to_stops(double code) const;

  Decode to_linear_;
  std::vector<Anchor> anchors_;
  std::vector<double> stops_;   ///< Each anchor's code as an exposure.
  std::vector<double> slopes_;  ///< The spline's slope at each anchor.
};

}  // namespace vantorel::color_tables
