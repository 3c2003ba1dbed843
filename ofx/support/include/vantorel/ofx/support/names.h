/*
 * Holds the strings by which host and plug-in recognise suites, actions, properties and values,
 * grouped by the part they play in a call. An action name arrives at the plug-in's entry point, a
 * property name picks an entry in a property set, and a value name is what such an entry holds.
 * The compiler cannot notice a misspelling, and the other side simply fails to recognise it. These
 * are plain C strings, so they have to be compared by content, not by address.
 */
#pragma once

// Every string of the OpenFX interface that we use. The odd spellings are those of the standard.
namespace OFX {

namespace api {
// This one belongs in `OfxPlugin::pluginApi`; the suite names below are for `OfxHost::fetchSuite`.
constexpr const char* image_effect = "OfxImageEffectPluginAPI";
constexpr const char* property_suite = "OfxPropertySuite";
constexpr const char* effect_suite = "OfxImageEffectSuite";
constexpr const char* parameter_suite = "OfxParameterSuite";
constexpr const char* message_suite = "OfxMessageSuite";
}  // namespace api

namespace action {
// Load comes before the other actions and unload after them. An effect is described, then
// described in a context, before an instance of it is created.
constexpr const char* load = "OfxActionLoad";
constexpr const char* unload = "OfxActionUnload";
constexpr const char* describe = "OfxActionDescribe";
// The context in question arrives as `prop::context` in the action's input properties.
constexpr const char* describe_in_context = "OfxImageEffectActionDescribeInContext";
constexpr const char* create_instance = "OfxActionCreateInstance";
constexpr const char* destroy_instance = "OfxActionDestroyInstance";
constexpr const char* instance_changed = "OfxActionInstanceChanged";
constexpr const char* render = "OfxImageEffectActionRender";
constexpr const char* purge_caches = "OfxActionPurgeCaches";
}  // namespace action

namespace clip_name {
// The standard fixes both clip names for a filter, and the host looks for them by these strings.
constexpr const char* source = "Source";
constexpr const char* output = "Output";
}  // namespace clip_name

namespace param_type {
constexpr const char* boolean = "OfxParamTypeBoolean";
constexpr const char* integer = "OfxParamTypeInteger";
// The value of a choice is the zero-based index of its option, not the option's text. Reordering
// options therefore changes what a stored index means.
constexpr const char* choice = "OfxParamTypeChoice";
// Called `real` because `double` is a keyword and cannot name a constant.
constexpr const char* real = "OfxParamTypeDouble";
constexpr const char* real_2d = "OfxParamTypeDouble2D";
constexpr const char* string = "OfxParamTypeString";
constexpr const char* group = "OfxParamTypeGroup";
constexpr const char* page = "OfxParamTypePage";
constexpr const char* push_button = "OfxParamTypePushButton";
}  // namespace param_type

namespace prop {
constexpr const char* name = "OfxPropName";
constexpr const char* type = "OfxPropType";
constexpr const char* time = "OfxPropTime";
constexpr const char* label = "OfxPropLabel";
constexpr const char* short_label = "OfxPropShortLabel";
constexpr const char* long_label = "OfxPropLongLabel";

// Holds one integer for each part of the version, at successive indices.
constexpr const char* version = "OfxPropVersion";
constexpr const char* version_label = "OfxPropVersionLabel";
constexpr const char* description = "OfxPropPluginDescription";
constexpr const char* grouping = "OfxImageEffectPluginPropGrouping";
// Contexts and depths are lists, with one string from `value` at each index.
constexpr const char* supported_contexts = "OfxImageEffectPropSupportedContexts";
constexpr const char* supported_depths = "OfxImageEffectPropSupportedPixelDepths";
constexpr const char* single_instance = "OfxImageEffectPluginPropSingleInstance";
constexpr const char* render_thread_safety = "OfxImageEffectPluginRenderThreadSafety";
constexpr const char* host_frame_threading = "OfxImageEffectPluginPropHostFrameThreading";
// Matters for fielded footage. When off, the host may render once for both fields if nothing
// animates.
constexpr const char* render_twice_always = "OfxImageEffectPluginPropFieldRenderTwiceAlways";
constexpr const char* multi_resolution = "OfxImageEffectPropSupportsMultiResolution";
// When off, the host supplies whole images instead of pieces of them.
constexpr const char* tiles = "OfxImageEffectPropSupportsTiles";
constexpr const char* temporal_clip_access = "OfxImageEffectPropTemporalClipAccess";
constexpr const char* multiple_clip_pars = "OfxImageEffectPropSupportsMultipleClipPARs";
// A pointer kept by the host on the plug-in's behalf, which is how a later action finds its
// instance object again.
constexpr const char* instance_data = "OfxPropInstanceData";
constexpr const char* context = "OfxImageEffectPropContext";

constexpr const char* supported_components = "OfxImageEffectPropSupportedComponents";
constexpr const char* is_mask = "OfxImageClipPropIsMask";
constexpr const char* pixel_depth = "OfxImageEffectPropPixelDepth";
constexpr const char* components = "OfxImageEffectPropComponents";
constexpr const char* image_data = "OfxImagePropData";
// Four integers, in the order x1, y1, x2, y2.
constexpr const char* image_bounds = "OfxImagePropBounds";
constexpr const char* row_bytes = "OfxImagePropRowBytes";

constexpr const char* change_reason = "OfxPropChangeReason";
constexpr const char* render_scale = "OfxImageEffectPropRenderScale";
constexpr const char* render_window = "OfxImageEffectPropRenderWindow";
// The queue means something only when this flag is set, so the flag has to be read first. The CUDA
// pair below works the same way.
constexpr const char* opencl_enabled = "OfxImageEffectPropOpenCLEnabled";
constexpr const char* opencl_command_queue = "OfxImageEffectPropOpenCLCommandQueue";
constexpr const char* cuda_enabled = "OfxImageEffectPropCudaEnabled";
constexpr const char* cuda_stream = "OfxImageEffectPropCudaStream";

constexpr const char* param_type = "OfxParamPropType";
constexpr const char* hint = "OfxParamPropHint";
constexpr const char* secret = "OfxParamPropSecret";
constexpr const char* enabled = "OfxParamPropEnabled";
// Grouping and paging point in opposite directions: a parameter names its parent group, while a
// page lists the names of its children.
constexpr const char* parent = "OfxParamPropParent";
constexpr const char* group_open = "OfxParamPropGroupOpen";
constexpr const char* page_child = "OfxParamPropPageChild";
constexpr const char* default_value = "OfxParamPropDefault";
constexpr const char* animates = "OfxParamPropAnimates";
// When off, a change of the parameter does not call for a new render.
constexpr const char* evaluate_on_change = "OfxParamPropEvaluateOnChange";
constexpr const char* persistent = "OfxParamPropPersistant";
constexpr const char* min = "OfxParamPropMin";
constexpr const char* max = "OfxParamPropMax";
constexpr const char* display_min = "OfxParamPropDisplayMin";
constexpr const char* display_max = "OfxParamPropDisplayMax";
constexpr const char* increment = "OfxParamPropIncrement";
constexpr const char* double_type = "OfxParamPropDoubleType";
constexpr const char* has_host_overlay_handle = "OfxParamPropHasHostOverlayHandle";
// The leading `k` is part of this string, unlike its neighbours. Without it the host would not
// know the property.
constexpr const char* use_host_overlay_handle = "kOfxParamPropUseHostOverlayHandle";
// One label per index, and that index is the value the parameter takes.
constexpr const char* choice_option = "OfxParamPropChoiceOption";
}  // namespace prop

namespace value {
// Found in `prop::type` when an instance-changed action concerns a parameter rather than a clip.
constexpr const char* type_parameter = "OfxTypeParameter";

constexpr const char* context_filter = "OfxImageEffectContextFilter";
constexpr const char* context_general = "OfxImageEffectContextGeneral";

constexpr const char* depth_none = "OfxBitDepthNone";
// Byte and short are unsigned integers, matching `eBitDepthUByte` and `eBitDepthUShort`; half and
// float are 16-bit and 32-bit floating point.
constexpr const char* depth_byte = "OfxBitDepthByte";
constexpr const char* depth_short = "OfxBitDepthShort";
constexpr const char* depth_half = "OfxBitDepthHalf";
constexpr const char* depth_float = "OfxBitDepthFloat";

constexpr const char* components_none = "OfxImageComponentNone";
constexpr const char* components_rgba = "OfxImageComponentRGBA";
constexpr const char* components_rgb = "OfxImageComponentRGB";
constexpr const char* components_alpha = "OfxImageComponentAlpha";

// From strict to free: one render at a time over all instances, one at a time per instance, or any
// number at once even in one instance.
constexpr const char* render_unsafe = "OfxImageEffectRenderUnsafe";
constexpr const char* render_instance_safe = "OfxImageEffectRenderInstanceSafe";
constexpr const char* render_fully_safe = "OfxImageEffectRenderFullySafe";

constexpr const char* change_user = "OfxChangeUserEdited";
// Marks a change that the plug-in made itself, so a handler can tell its own `paramSetValue` from
// a user's edit.
constexpr const char* change_plugin = "OfxChangePluginEdited";
constexpr const char* change_time = "OfxChangeTime";

constexpr const char* double_plain = "OfxParamDoubleTypePlain";
// Marks the number as a factor, which a host may show as a percentage, such as 0.5 as 50%.
constexpr const char* double_scale = "OfxParamDoubleTypeScale";

constexpr const char* message_error = "OfxMessageError";
constexpr const char* message_warning = "OfxMessageWarning";
constexpr const char* message_message = "OfxMessageMessage";
}  // namespace value

}  // namespace OFX
