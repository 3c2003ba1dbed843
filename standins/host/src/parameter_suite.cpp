/*
 * Serves the plug-in's calls that define, find, read and change parameters. Each call goes through
 * serve, which turns a Refusal into a status, and values travel as variable arguments whose types
 * follow from the parameter's kind. Definitions belong to a context's description and changes to
 * the create or changed action. A change stores its value first and then notifies the instance,
 * which can bring the plug-in back into set on the same thread.
 */
#include <cstdarg>

#include "protocol.h"
#include "schema.h"
#include "vantorel/host/host.h"

namespace vantorel::host {
namespace {

// Changes nested deeper than this can only be setting each other in a cycle.
constexpr int max_change_depth = 32;

// The cast relies on find, which hands out the parameters of instances only.
Instance& instance_of(const Parameter& parameter) {
  if (!parameter.has_value()) throw Refusal{status::bad_handle, parameter.name() + " has no value"};
  return dynamic_cast<Instance&>(parameter.effect());
}

// Only the innermost action counts, since ActionScope::inside looks no further than the current
// scope.
void require_editable(const Parameter& parameter) {
  if (ActionScope::inside(render_action))
    throw Refusal{status::failed, parameter.name() + " was set during a render"};
  if (!ActionScope::inside(changed_action) && !ActionScope::inside(create_action))
    throw Refusal{status::failed, parameter.name() + " was set outside a change"};
  // One of the two scopes checked above is current by now, so the pointer is not null. The
  // outermost action has depth 1, so a set at depth 32 still passes and one at 33 is refused.
  if (ActionScope::current->depth > max_change_depth)
    throw Refusal{status::failed, parameter.name() + " is set in a cycle"};
}

// The type that the value holds decides which pointers are taken, so the caller must pass matching
// ones: two double pointers for a point, one pointer for anything else. A boolean is written as an
// int, 0 or 1.
void hand_over(const Value& value, std::va_list results) {
  if (const auto* point = std::get_if<Point>(&value)) {
    *va_arg(results, double*) = point->x;
    *va_arg(results, double*) = point->y;
  } else if (const auto* text = std::get_if<std::string>(&value)) {
    *va_arg(results, char**) = lend(*text);
  } else if (const auto* real = std::get_if<double>(&value)) {
    *va_arg(results, double*) = *real;
  } else {
    *va_arg(results, int*) =
        std::holds_alternative<bool>(value) ? std::get<bool>(value) : std::get<int>(value);
  }
}

Value take_over(Kind kind, std::va_list arguments) {
  // Braces evaluate from left to right, so x is taken before y; a call in parentheses would not
  // promise that order.
  if (kind == Kind::point) return Point{va_arg(arguments, double), va_arg(arguments, double)};
  if (kind == Kind::text) return std::string(va_arg(arguments, const char*));
  if (kind == Kind::real) return va_arg(arguments, double);
  const int number = va_arg(arguments, int);
  return kind == Kind::boolean ? Value(number != 0) : Value(number);
}

int define(Handle* handle, const char* type, const char* name, Handle** properties) {
  return serve<Effect::ParameterSet>(handle, [&](Effect::ParameterSet& set) {
    Effect& effect = set.effect;
    if (!ActionScope::inside(describe_in_context_action))
      throw Refusal{status::failed, std::string(name) + " was defined outside a context's description"};
    if (effect.has(name)) throw Refusal{status::exists, std::string(name) + " was defined twice"};
    // An unknown type throws here, before anything is added, so a refused definition leaves the
    // set as it was.
    const Kind kind = schema::kind_of(type);
    // The handle given back points into the new element, so the container must not move its
    // elements as it grows.
    PropertyTable table = schema::parameter(kind, name, effect.host().options().old);
    *properties = &effect.parameters().emplace_back(effect, name, kind, std::move(table)).properties();
  });
}

int find(Handle* handle, const char* name, Handle** result, Handle** properties) {
  return serve<Effect::ParameterSet>(handle, [&](Effect::ParameterSet& set) {
    if (!dynamic_cast<Instance*>(&set.effect))
      throw Refusal{status::bad_handle, std::string(name) + " was fetched from a descriptor"};
    // There is no violation text, so asking for an absent parameter fails without being held
    // against the plug-in.
    if (!set.effect.has(name)) throw Refusal{status::unknown};
    Parameter& parameter = set.effect.parameter(name);
    *result = &parameter;
    // The caller may pass null when it does not want the properties.
    if (properties) *properties = &parameter.properties();
  });
}

// Without a time, the value is that at the cursor.
int read(Handle* handle, const double* time, std::va_list results) {
  return serve<Parameter>(handle, [&](const Parameter& parameter) {
    // This runs even when a time is given, because instance_of also refuses a parameter without a
    // value.
    const double cursor = instance_of(parameter).cursor();
    hand_over(parameter.value_at(time ? *time : cursor), results);
  });
}

int get(Handle* handle, ...) {
  std::va_list results;
  va_start(results, handle);
  const int result = read(handle, nullptr, results);
  va_end(results);
  return result;
}

int get_at(Handle* handle, double time, ...) {
  std::va_list results;
  va_start(results, time);
  const int result = read(handle, &time, results);
  va_end(results);
  return result;
}

// The change comes back before the setter returns, which is the hardest case for a plug-in.
void echo(Instance& instance, const std::string& name) {
  if (ActionScope::inside(create_action)) return;
  // serve catches nothing but a Refusal, so a failed action is recorded here instead of passing
  // out through the plug-in's call. The set itself still succeeds.
  try {
    instance.notify(name, "OfxChangePluginEdited");
  } catch (const ActionFailed& failure) {
    instance.journal().violations.add(std::string(failure.what()) + " on the plug-in's own edit of " + name);
  }
}

int set(Handle* handle, ...) {
  std::va_list arguments;
  va_start(arguments, handle);
  const int result = serve<Parameter>(handle, [&](Parameter& parameter) {
    Instance& instance = instance_of(parameter);
    require_editable(parameter);
    // The value must be stored before the echo, so that the plug-in reads the new one while it
    // handles the change. No key is asked for, yet a parameter that already has keys gets one at
    // the cursor.
    parameter.store(take_over(parameter.kind(), arguments), instance.cursor(), false);
    echo(instance, parameter.name());
  });
  // A refused set gets here too, since serve returns its status instead of throwing.
  va_end(arguments);
  return result;
}

int delete_keys(Handle* handle) {
  return serve<Parameter>(handle, [](Parameter& parameter) {
    const Instance& instance = instance_of(parameter);
    require_editable(parameter);
    // An old host fails this call on a parameter that does not animate, and records no violation
    // for it.
    if (instance.host().options().old && !parameter.animates()) throw Refusal{status::bad_handle};
    parameter.delete_keys(instance.cursor());
  });
}

}  // namespace

const Slot* parameter_suite() {
  static const Slot none = slot(unserved);
  // The plug-in finds a function by its position alone, so each must keep its index: define is at
  // 0, set at 8 and delete_keys at 14. The gaps answer through unserved.
  static const Slot slots[] = {slot(define), slot(find),   none,
                               none,  // 0 to 3
                               slot(get),    slot(get_at), none,
                               none,  // 4 to 7
                               slot(set),    none,         none,
                               none,  // 8 to 11
                               none,         none,         slot(delete_keys),
                               none,  // 12 to 15
                               none,         none};
  return slots;
}

}  // namespace vantorel::host
