#pragma once

#include "json/fields.h"
#include "vantorel/core/states/values.h"

namespace vantorel::json {

template <class F>
void describe(F& fields, RangedValue& slider) {
  fields("value", slider.value);
  fields("min", slider.min);
  fields("max", slider.max);
}

template <class F>
void describe(F& fields, BoundedValue& slider) {
  fields("value", slider.value);
  fields("min", slider.min);
  fields("max", slider.max);
}

template <class F>
void describe(F& fields, states::Cut& cut) {
  fields.class_version(cut, 1);
  fields("value", cut.value);
  fields("min", cut.min);
  fields("max", cut.max);
}

template <class F>
void describe(F& fields, MaskView& view) {
  fields("mode", view.mode);
  fields("level", view.level);
}

}  // namespace vantorel::json
