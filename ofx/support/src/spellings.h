/*
 * Links the layer's enumerations with the strings the host uses for them, by position alone. One
 * table serves both directions: indexing turns an enumerator into its string, and `parse` searches
 * the same array for the way back. So an enumerator's value has to be its string's place in the
 * table.
 */
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "vantorel/ofx/support/enums.h"
#include "vantorel/ofx/support/names.h"

namespace OFX {

/// The host's strings for an enumeration, in its order.
template <class Enum, std::size_t Count>
struct Spellings {
  std::string operator[](Enum value) const { return names[value]; }

  /// An unknown string gives the first enumerator.
  Enum parse(const std::string& name) const {
    for (std::size_t i = 0; i < Count; ++i)
      if (name == names[i]) return static_cast<Enum>(i);
    return Enum{};
  }

  // A list shorter than `Count` would still compile and leave null pointers at its end, from which
  // no std::string can be made.
  std::array<const char*, Count> names;
};

constexpr Spellings<ContextEnum, 3> context_names{{"", value::context_filter, value::context_general}};
constexpr Spellings<BitDepthEnum, 5> depth_names{
    {value::depth_none, value::depth_byte, value::depth_short, value::depth_half, value::depth_float}};
constexpr Spellings<PixelComponentEnum, 4> component_names{
    {value::components_none, value::components_rgba, value::components_rgb, value::components_alpha}};
constexpr Spellings<RenderSafetyEnum, 3> safety_names{
    {value::render_unsafe, value::render_instance_safe, value::render_fully_safe}};
constexpr Spellings<InstanceChangeReason, 3> reason_names{
    {value::change_plugin, value::change_user, value::change_time}};
constexpr Spellings<DoubleTypeEnum, 2> double_type_names{{value::double_plain, value::double_scale}};
constexpr Spellings<Message::MessageTypeEnum, 3> message_names{
    {value::message_error, value::message_warning, value::message_message}};

}  // namespace OFX
