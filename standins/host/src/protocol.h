#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "vantorel/host/journal.h"
#include "vantorel/host/status.h"

namespace vantorel::host {

struct HostRecord {
  Handle* properties;
  const void* (*fetch_suite)(Handle* properties, const char* name, int version);
};

struct PluginRecord {
  const char* api;
  int api_version;
  const char* identifier;
  unsigned major_version;
  unsigned minor_version;
  void (*set_host)(HostRecord* host);
  int (*main_entry)(const char* action, const void* handle, Handle* in, Handle* out);
};

constexpr const char* describe_in_context_action = "OfxImageEffectActionDescribeInContext";
constexpr const char* create_action = "OfxActionCreateInstance";
constexpr const char* changed_action = "OfxActionInstanceChanged";
constexpr const char* render_action = "OfxImageEffectActionRender";

inline bool succeeded(int answer) { return answer == status::ok || answer == status::reply_default; }

/// Marks the action that this thread is inside.
struct ActionScope {
  ActionScope(Journal& its_journal, std::string_view its_action)
      : journal(its_journal), action(its_action), outer(std::exchange(current, this)) {}
  ActionScope(const ActionScope&) = delete;
  ActionScope& operator=(const ActionScope&) = delete;
  ~ActionScope() { current = outer; }

  static bool inside(std::string_view name) { return current && current->action == name; }

  static inline thread_local const ActionScope* current = nullptr;
  Journal& journal;
  std::string_view action;
  const ActionScope* outer;
  int depth = outer ? outer->depth + 1 : 1;
};

/// Thrown to fail a suite call.
struct Refusal {
  int status;
  std::string violation;  ///< Empty when the plug-in did nothing wrong.
};

/// Records the violation, if there is one, and gives the status.
int answer(const Handle* handle, const Refusal& refusal);

/// Runs a suite function on the object behind a handle, and gives its status.
template <class Object, class Body>
int serve(Handle* handle, Body body) {
  try {
    auto* object = dynamic_cast<Object*>(handle);
    if (!object) throw Refusal{status::bad_handle, "a handle is null or of the wrong kind"};
    body(*object);
    return status::ok;
  } catch (const Refusal& refusal) {
    return answer(handle, refusal);
  }
}

/// A copy that lasts until this thread asks for another, so that a plug-in that keeps it is found out.
char* lend(const std::string& text);

/// A suite is a row of function pointers, of which only the plug-in knows the types.
using Slot = void (*)();

template <class Function>
Slot slot(Function* function) {
  return reinterpret_cast<Slot>(function);
}

/// Fills the slots that this host does not serve.
int unserved();

const Slot* property_suite();
const Slot* effect_suite();
const Slot* parameter_suite();
const void* fetch_suite(Handle* properties, const char* name, int version);

}  // namespace vantorel::host
