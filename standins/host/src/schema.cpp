/*
 * Builds the property tables for the host, effects, clips, images, parameters and action
 * arguments, with starting values and flags that Properties later enforces. Small helpers make
 * single properties, and the functions below combine them into a table for each kind of object.
 * What a plug-in declares is turned into an instance's table by clip_instance and
 * parameter_instance, which take write access away. For an old host, aged hides the optional
 * properties.
 */
#include "schema.h"

#include <limits>

#include "protocol.h"

namespace vantorel::host::schema {
namespace {

using enum Property::Flag;
using Elements = std::vector<Element>;

// Each is in the order of its enumeration.
constexpr const char* type_names[] = {
    "OfxParamTypeBoolean", "OfxParamTypeInteger",  "OfxParamTypeChoice",
    "OfxParamTypeDouble",  "OfxParamTypeDouble2D", "OfxParamTypeString",
    "OfxParamTypeGroup",   "OfxParamTypePage",     "OfxParamTypePushButton"};
constexpr const char* depth_names[] = {"OfxBitDepthFloat", "OfxBitDepthByte", "OfxBitDepthShort",
                                       "OfxBitDepthHalf"};
constexpr const char* component_names[] = {"OfxImageComponentRGBA", "OfxImageComponentRGB",
                                           "OfxImageComponentAlpha"};

// The values serve both as the initial ones, to which reset returns, and as the current ones. The
// empty list of allowed values lets any value of the right type through.
Property field(unsigned flags, const Elements& values) { return {flags, values, {}, values}; }
// Without the writable flag, the plug-in's writes and resets are refused, while the host can still
// use assign.
Property fixed(const Elements& values) { return field(0, values); }
// Kept as an int because the plug-in reads and writes it as one; a write of 2 is refused, since
// just 0 and 1 are allowed.
Property flag(unsigned flags, bool on) { return {flags, {int{on}}, {0, 1}, {int{on}}}; }
/// The first is the default.
Property one_of(unsigned flags, const Elements& allowed) {
  // The list must not be empty, as its first element is both the initial and the current value.
  return {flags, {allowed[0]}, allowed, {allowed[0]}};
}
// Starts with no values at all. The single initial string is there to tell write that the elements
// are text.
Property text_list(unsigned flags, Elements allowed = {}) {
  return {flags | list, {""}, std::move(allowed), {}};
}

// The array's length is deduced, so a name added to one of the arrays above is picked up here
// without a count to keep in step.
template <std::size_t Count>
Elements elements(const char* const (&names)[Count]) {
  return {names, names + Count};
}

// The entry stays in the table with its values, so that a plug-in's call fails with the unknown
// status but is not recorded as a violation.
PropertyTable aged(PropertyTable table, bool old) {
  for (auto& [name, property] : table)
    if (old && (property.flags & optional)) property.flags |= missing;
  return table;
}

// All three start with the same text. They belong together, because write copies a new label into
// the short and long ones.
PropertyTable labels(unsigned flags, const std::string& text) {
  return {{"OfxPropLabel", field(flags, {text})},
          {"OfxPropShortLabel", field(flags | optional, {text})},
          {"OfxPropLongLabel", field(flags | optional, {text})}};
}

PropertyTable pixel_format(const Layout& layout) {
  return {{"OfxImageEffectPropPixelDepth", fixed({name_of(layout.depth)})},
          {"OfxImageEffectPropComponents", fixed({name_of(layout.components)})},
          {"OfxImageEffectPropPreMultiplication", fixed({"OfxImageAlphaUnPremultiplied"})}};
}

// Each property gets one element per dimension, so a point has two minimums and two maximums. The
// template argument decides whether they are held as int or double, which the plug-in's getters
// and setters must match.
template <class Number>
PropertyTable number_properties(std::size_t dimension) {
  // For double, min would be the smallest positive number, not the most negative one, so lowest is
  // needed here.
  const Property lowest = field(writable | live, Elements(dimension, std::numeric_limits<Number>::lowest()));
  const Property highest = field(writable | live, Elements(dimension, std::numeric_limits<Number>::max()));
  return {{"OfxParamPropDefault", field(writable | live, Elements(dimension, Number{}))},
          {"OfxParamPropMin", lowest},
          {"OfxParamPropMax", highest},
          {"OfxParamPropDisplayMin", lowest},
          {"OfxParamPropDisplayMax", highest}};
}

PropertyTable real_properties(std::size_t dimension) {
  PropertyTable table = number_properties<double>(dimension);
  // The double type lacks the live flag, so unlike the increment and the digits it can no longer
  // be written on an instance.
  table.insert(
      {{"OfxParamPropIncrement", field(writable | live, {1.0})},
       {"OfxParamPropDigits", field(writable | live, {2})},
       {"OfxParamPropDoubleType", one_of(writable, {"OfxParamDoubleTypePlain", "OfxParamDoubleTypeScale"})}});
  return table;
}

// Gives just the properties that depend on the kind; parameter adds the ones that are shared.
PropertyTable own_properties(Kind kind) {
  switch (kind) {
    case Kind::boolean:
      return {{"OfxParamPropDefault", flag(writable | live, false)}};
    case Kind::integer:
      return number_properties<int>(1);
    case Kind::choice:
      // The default is an int index into the options, which start out empty and are appended one
      // by one.
      return {{"OfxParamPropDefault", field(writable | live, {0})},
              {"OfxParamPropChoiceOption", text_list(writable | live)}};
    case Kind::real:
      return real_properties(1);
    case Kind::point:
      return real_properties(2);
    case Kind::text:
      return {{"OfxParamPropDefault", field(writable | live, {""})},
              {"OfxParamPropStringMode", field(writable, {"OfxParamStringIsSingleLine"})}};
    case Kind::group:
      return {{"OfxParamPropGroupOpen", flag(writable | optional, true)}};
    case Kind::page:
      return {{"OfxParamPropPageChild", text_list(writable)}};
    // A button has nothing of its own and gets the empty table below.
    case Kind::button:
      break;
  }
  return {};
}

}  // namespace

// An old host hides its API version and reports that neither choices nor booleans animate; a newer
// one shows 1, 5 and sets both flags to 1.
PropertyTable host(const HostOptions& options) {
  return aged({{"OfxPropName", fixed({options.name})},
               {"OfxPropLabel", fixed({"Vexa Host"})},
               {"OfxPropAPIVersion", field(optional, {1, 5})},
               {"OfxImageEffectPropSupportedContexts", fixed({filter_context, general_context})},
               {"OfxImageEffectPropSupportedComponents", fixed(elements(component_names))},
               {"OfxParamHostPropSupportsChoiceAnimation", flag(0, !options.old)},
               {"OfxParamHostPropSupportsBooleanAnimation", flag(0, !options.old)}},
              options.old);
}

PropertyTable effect(const std::string& bundle_path, bool old) {
  // These take the words as text, not an int flag, and start at the first, "false".
  const Property gpu_support = one_of(writable | optional, {"false", "true"});
  PropertyTable table = labels(writable, "");
  table.insert({
      {"OfxPropVersion", {writable | optional | list, {0}}},
      {"OfxPropVersionLabel", field(writable | optional, {""})},
      {"OfxPropPluginDescription", field(writable | optional, {""})},
      {"OfxImageEffectPluginPropGrouping", field(writable, {""})},
      {"OfxImageEffectPropSupportedContexts", text_list(writable, {filter_context, general_context})},
      {"OfxImageEffectPropSupportedPixelDepths", text_list(writable, elements(depth_names))},
      {"OfxImageEffectPluginPropSingleInstance", flag(writable, false)},
      {"OfxImageEffectPluginRenderThreadSafety",
       one_of(writable, {"OfxImageEffectRenderUnsafe", "OfxImageEffectRenderInstanceSafe",
                         "OfxImageEffectRenderFullySafe"})},
      {"OfxImageEffectPluginPropHostFrameThreading", flag(writable, false)},
      {"OfxImageEffectPluginPropFieldRenderTwiceAlways", flag(writable, true)},
      {"OfxImageEffectPropSupportsMultiResolution", flag(writable, true)},
      {"OfxImageEffectPropSupportsTiles", flag(writable, true)},
      {"OfxImageEffectPropTemporalClipAccess", flag(writable, false)},
      {"OfxImageEffectPropSupportsMultipleClipPARs", flag(writable, false)},
      {"OfxImageEffectPropMultipleClipDepths", flag(writable, false)},
      {"OfxImageEffectPropOpenCLRenderSupported", gpu_support},
      {"OfxImageEffectPropCudaRenderSupported", gpu_support},
      {"OfxImageEffectPropCudaStreamSupported", gpu_support},
      {"OfxPluginPropFilePath", fixed({bundle_path})},
  });
  // The entries marked optional, such as the version, the description and the GPU support, vanish
  // for an old host.
  return aged(std::move(table), old);
}

PropertyTable instance(const std::string& context) {
  // The cast makes the element hold a void*, the type that a later write of the plug-in's own
  // pointer must match.
  return {{"OfxPropInstanceData", field(writable, {static_cast<void*>(nullptr)})},
          {"OfxImageEffectPropContext", fixed({context})},
          {"OfxPropIsInteractive", flag(0, true)},
          {"OfxImageEffectPropProjectSize", fixed({1920.0, 1080.0})},
          {"OfxImageEffectPropFrameRate", fixed({24.0})}};
}

PropertyTable clip() {
  return {{"OfxImageEffectPropSupportedComponents", text_list(writable, elements(component_names))},
          {"OfxImageEffectPropTemporalClipAccess", flag(writable, false)},
          {"OfxImageEffectPropSupportsTiles", flag(writable, true)},
          {"OfxImageClipPropIsMask", flag(writable, false)},
          {"OfxImageClipPropOptional", flag(writable, false)}};
}

// Takes its own copy of the declared table, so the descriptor keeps its write access while the
// instance's copy becomes read only.
PropertyTable clip_instance(PropertyTable declared) {
  for (auto& [name, property] : declared) property.flags &= ~writable;
  // merge leaves an entry alone when the name is already there, so what was declared wins.
  declared.merge(pixel_format({}));
  declared.emplace("OfxImageClipPropConnected", flag(0, true));
  return declared;
}

// The table holds only the pointer to the pixels, so the caller must keep them alive for as long
// as the image is in use. The bounds serve as the region of definition too.
PropertyTable image(const Layout& layout, const Elements& bounds, void* data, int row_bytes) {
  PropertyTable table = pixel_format(layout);
  table.insert({{"OfxImagePropData", fixed({data})},
                {"OfxImagePropBounds", fixed(bounds)},
                {"OfxImagePropRowBytes", fixed({row_bytes})},
                {"OfxImagePropRegionOfDefinition", fixed(bounds)},
                {"OfxImagePropPixelAspectRatio", fixed({1.0})},
                {"OfxImageEffectPropRenderScale", fixed({1.0, 1.0})},
                {"OfxImagePropField", fixed({"OfxFieldNone"})}});
  return table;
}

// Starts from the kind's own properties and adds the shared ones. The name is also the first label
// and script name, until the plug-in writes others.
PropertyTable parameter(Kind kind, const std::string& name, bool old) {
  PropertyTable table = own_properties(kind);
  table.merge(labels(writable | live, name));
  table.insert({{"OfxParamPropHint", field(writable | live, {""})},
                {"OfxParamPropSecret", flag(writable | live, false)},
                {"OfxParamPropEnabled", flag(writable | live | optional, true)},
                {"OfxParamPropParent", field(writable, {""})},
                {"OfxParamPropScriptName", field(writable, {name})},
                {"OfxParamPropType", fixed({type_names[static_cast<int>(kind)]})}});
  // This relies on the order of Kind: those before group hold a value, while groups, pages and
  // buttons do not.
  if (kind < Kind::group) {
    // Only the number kinds have a minimum, so its presence marks integers, reals and points.
    const bool is_number = table.contains("OfxParamPropMin");
    // Numbers animate from the start and the rest do not. On an old host, a boolean, choice or
    // text parameter refuses a write to this property quietly, with a bad value status and no
    // violation.
    table.insert({{"OfxParamPropAnimates", flag(old && !is_number ? refused : writable, is_number)},
                  {"OfxParamPropEvaluateOnChange", flag(writable | live, true)},
                  {"OfxParamPropPersistant", flag(writable, true)}});
  }
  if (kind != Kind::group && kind != Kind::page) {
    // Only a point reports that the host has an overlay handle for it.
    table.insert({{"OfxParamPropHasHostOverlayHandle", flag(optional, kind == Kind::point)},
                  {"kOfxParamPropUseHostOverlayHandle", flag(writable | optional, false)}});
  }
  return aged(std::move(table), old);
}

// Turns a declared table into an instance's. Properties marked live stay writable, though not
// during a render, and the others become read only: the secret flag can still change, but whether
// the parameter animates cannot.
PropertyTable parameter_instance(PropertyTable declared, bool old) {
  for (auto& [name, property] : declared) {
    property.flags |= Property::idle_only;
    if (!(property.flags & live)) property.flags &= ~writable;
    // The refused flag is checked before writable, so on an old host a write to the default fails
    // without a violation.
    if (old && name == "OfxParamPropDefault") property.flags |= refused;
  }
  return declared;
}

PropertyTable context_arguments(const std::string& context) {
  return {{"OfxImageEffectPropContext", fixed({context})}};
}

PropertyTable reason_arguments(const std::string& reason) {
  return {{"OfxPropChangeReason", fixed({reason})}};
}

// The time must stay a double and the rest text, since the getters convert nothing.
PropertyTable change_arguments(const std::string& reason, const std::string& type, const std::string& name,
                               double time) {
  return {{"OfxPropChangeReason", fixed({reason})},
          {"OfxPropType", fixed({type})},
          {"OfxPropName", fixed({name})},
          {"OfxPropTime", fixed({time})},
          {"OfxImageEffectPropRenderScale", fixed({1.0, 1.0})}};
}

// Each GPU flag follows from its pointer: a queue that is not null gives 1, and null gives 0. For
// an old host the flags and the pointers are hidden alike, together with the render status and
// quality flags.
PropertyTable render_arguments(const RenderOptions& options, const Elements& window, bool old) {
  return aged({{"OfxPropTime", fixed({options.time})},
               {"OfxImageEffectPropRenderScale", fixed({1.0, 1.0})},
               {"OfxImageEffectPropRenderWindow", fixed(window)},
               {"OfxImageEffectPropFieldToRender", fixed({"OfxFieldNone"})},
               {"OfxImageEffectPropSequentialRenderStatus", flag(optional, false)},
               {"OfxImageEffectPropInteractiveRenderStatus", flag(optional, false)},
               {"OfxImageEffectPropRenderQualityDraft", flag(optional, false)},
               {"OfxImageEffectPropOpenCLEnabled", flag(optional, options.opencl_queue != nullptr)},
               {"OfxImageEffectPropOpenCLCommandQueue", field(optional, {options.opencl_queue})},
               {"OfxImageEffectPropCudaEnabled", flag(optional, options.cuda_stream != nullptr)},
               {"OfxImageEffectPropCudaStream", field(optional, {options.cuda_stream})}},
              old);
}

// The position in type_names becomes the Kind, so the two must stay in the same order:
// "OfxParamTypeString" is at 5, which has to be Kind::text. An unknown type throws a Refusal, so
// calls on a plug-in's behalf belong inside serve.
Kind kind_of(const std::string& type) {
  for (std::size_t i = 0; i < std::size(type_names); ++i)
    if (type == type_names[i]) return static_cast<Kind>(i);
  throw Refusal{status::unknown, type + " is no parameter type"};
}

// The value indexes the array unchecked, so it must be one of the enumeration's, and a new depth
// needs a name at the same position.
const char* name_of(Depth depth) { return depth_names[static_cast<int>(depth)]; }
const char* name_of(Components components) { return component_names[static_cast<int>(components)]; }

}  // namespace vantorel::host::schema
