/*
 * Turns the host's named actions into calls on the plug-in factory or on an effect instance.
 * `dispatch` looks the name up in a table, packs the factory, the effect handle and the
 * in-arguments into a `Call`, and runs the matching handler. Between actions an instance is
 * reachable only through a pointer in the effect's own property set, which `create_instance`
 * stores and `destroy_instance` takes back. The load action has to come first, since it fetches
 * the suites through which the other handlers reach the host.
 */
#include "actions.h"

#include <string_view>

#include "spellings.h"
#include "suites.h"

namespace OFX {
namespace {

struct Call {
  PluginFactory& factory;
  // `load` and `unload` concern the whole module and do not look at this.
  OfxImageEffectHandle effect;
  PropertySet arguments;
};

// Null while the instance is being constructed.
ImageEffect* instance_of(const Call& call) {
  return static_cast<ImageEffect*>(properties_of(call.effect).get<void*>(prop::instance_data));
}

ContextEnum context_in(const PropertySet& properties) {
  return context_names.parse(properties.get<std::string>(prop::context));
}

// Gives null both when the flag is off or absent and when the host supplies no queue, so the
// renderer cannot tell these cases apart.
void* queue_if_enabled(const PropertySet& arguments, const char* enabled, const char* queue) {
  return arguments.getOptional<bool>(enabled) ? arguments.getOptional<void*>(queue) : nullptr;
}

OfxStatus load(const Call& call) {
  // Fetched before the factory's own `load`, which may already ask about the host.
  fetch_suites();
  call.factory.load();
  return kOfxStatOK;
}

OfxStatus unload(const Call& call) {
  call.factory.unload();
  return kOfxStatOK;
}

OfxStatus describe(const Call& call) {
  ImageEffectDescriptor descriptor(call.effect);
  call.factory.describe(descriptor);
  return kOfxStatOK;
}

OfxStatus describe_in_context(const Call& call) {
  ImageEffectDescriptor descriptor(call.effect);
  call.factory.describeInContext(descriptor, context_in(call.arguments));
  return kOfxStatOK;
}

OfxStatus create_instance(const Call& call) {
  // Here the context is a property of the effect itself, whereas `describe_in_context` finds it
  // among the arguments.
  const PropertySet properties = properties_of(call.effect);
  std::unique_ptr<ImageEffect> instance = call.factory.createInstance(call.effect, context_in(properties));
  // Stored while the `unique_ptr` still owns the instance: if the host refuses the property, this
  // throws and the instance is deleted. A null from the factory is stored as null and ends in
  // failure.
  properties.set<void*>(prop::instance_data, instance.get());
  // From here the host's property owns the instance, until `destroy_instance`.
  return instance.release() ? kOfxStatOK : kOfxStatFailed;
}

OfxStatus destroy_instance(const Call& call) {
  // Takes ownership back, so the instance is deleted on return, after the property has been
  // cleared. That happens even if the host refuses the clearing.
  const std::unique_ptr<ImageEffect> instance(instance_of(call));
  properties_of(call.effect).setOptional<void*>(prop::instance_data, nullptr);
  return kOfxStatOK;
}

OfxStatus instance_changed(const Call& call) {
  const PropertySet& in = call.arguments;
  ImageEffect* instance = instance_of(call);
  // Changes to anything but a parameter get the default reply. So do those that the host reports
  // while a constructor is still setting parameters, when there is no instance to tell.
  if (!instance || in.get<std::string>(prop::type) != value::type_parameter) return kOfxStatReplyDefault;
  instance->changedParam({.reason = reason_names.parse(in.get<std::string>(prop::change_reason)),
                          .time = in.get<double>(prop::time),
                          .renderScale = in.getPoint(prop::render_scale)},
                         in.get<std::string>(prop::name));
  return kOfxStatOK;
}

OfxStatus purge_caches(const Call& call) {
  ImageEffect* instance = instance_of(call);
  if (!instance) return kOfxStatErrBadHandle;
  instance->purgeCaches();
  return kOfxStatOK;
}

OfxStatus render(const Call& call) {
  const PropertySet& in = call.arguments;
  ImageEffect* instance = instance_of(call);
  if (!instance) return kOfxStatErrBadHandle;
  instance->render(
      {.time = in.get<double>(prop::time),
       .renderScale = in.getPoint(prop::render_scale),
       .renderWindow = in.getRect(prop::render_window),
       .openCLCommandQueue = queue_if_enabled(in, prop::opencl_enabled, prop::opencl_command_queue),
       .cudaStream = queue_if_enabled(in, prop::cuda_enabled, prop::cuda_stream)});
  return kOfxStatOK;
}

struct Action {
  std::string_view name;
  OfxStatus (*run)(const Call&);
};

// A handler runs only if it is listed here under its action's name.
constexpr Action actions[] = {
    {action::load, load},
    {action::unload, unload},
    {action::describe, describe},
    {action::describe_in_context, describe_in_context},
    {action::create_instance, create_instance},
    {action::destroy_instance, destroy_instance},
    {action::instance_changed, instance_changed},
    {action::render, render},
    {action::purge_caches, purge_caches},
};

}  // namespace

OfxStatus dispatch(PluginFactory& factory, const char* action, const void* handle,
                   OfxPropertySetHandle in_arguments) noexcept {
  // Comparing a `string_view` with a null pointer below would be undefined.
  if (!action) return kOfxStatReplyDefault;
  for (const auto& [name, run] : actions) {
    if (name != action) continue;
    // Only `load` may run without the effect suite, because it is what fetches it. The other
    // handlers would call through a null pointer.
    if (run != load && !suites().effect) return kOfxStatFailed;
    // The host calls through a C interface, which no exception may cross.
    try {
      return run(
          {factory, static_cast<OfxImageEffectHandle>(const_cast<void*>(handle)), PropertySet(in_arguments)});
    } catch (...) {
      return currentExceptionStatus();
    }
  }
  // Success would claim that the out-arguments were filled, and could make the host skip the render.
  return kOfxStatReplyDefault;
}

}  // namespace OFX
