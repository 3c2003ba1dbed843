#pragma once

namespace vantorel {

/// A slider: `value` runs from `min` to `max` for the user and from `lo` to `hi` for the stage.
struct RangedValue {
  float value = 0;
  float min = 0;
  float max = 0;
  float lo = 0;
  float hi = 0;
};

/// The slider's value as its stage needs it; `reversed` counts from `max` down.
constexpr float map_range(const RangedValue& slider, bool reversed = false) {
  const float span = slider.max - slider.min;
  if (span == 0) return slider.lo;  // Only a preset file can hold such a range.
  const float distance = reversed ? slider.max - slider.value : slider.value - slider.min;
  return slider.lo + (slider.hi - slider.lo) * (distance / span);
}

/// A slider from 0 to 100 that its stage reads as 0 to 1.
constexpr RangedValue percentage(float value) { return {value, 0, 100, 0, 1}; }

/// A slider whose value the stage uses as it is.
struct BoundedValue {
  float value = 0;
  float min = 0;
  float max = 0;
};

/// Shows an effect's mask, or the light it adds, in place of the picture.
struct MaskView {
  bool mode = false;
  float level = 1;
};

namespace states {

/// A black or white point, in percent. Unlike a `BoundedValue` it is saved with a class version.
struct Cut {
  float value = 0;
  float min = 0;
  float max = 0;

  /// As a pixel value.
  constexpr float level() const { return value / 100; }
};

}  // namespace states
}  // namespace vantorel
