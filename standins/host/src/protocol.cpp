/*
 * Holds what the suites share: looking them up by name, lending text, and turning a refusal into a
 * status while noting the violation in a journal. It also serves the message suite, which adds the
 * plug-in's messages to the same journal. The journal comes from the handle or, without one, from
 * the action that the thread is inside.
 */
#include "protocol.h"

#include <algorithm>
#include <cstdarg>

namespace vantorel::host {
namespace {

constexpr std::string_view message_types[] = {"OfxMessageError",   "OfxMessageWarning", "OfxMessageFatal",
                                              "OfxMessageMessage", "OfxMessageLog",     "OfxMessageQuestion"};

thread_local std::string loan;

// Null when there is neither a handle nor a current action; the callers then record nothing.
Journal* journal_for(const Handle* handle) {
  if (handle) return &handle->journal();
  return ActionScope::current ? &ActionScope::current->journal : nullptr;
}

int message(Handle* effect, const char* type, const char* id, const char* format, ...) {
  if (!type || std::ranges::count(message_types, std::string_view(type)) == 0)
    return answer(effect, {status::bad_value, "a message has an unknown type"});
  // Only this exact format passes, so there is exactly one argument to take and it is a C string.
  if (!format || std::string_view(format) != "%s")
    return answer(effect, {status::bad_value, "a message's format is not \"%s\""});
  std::va_list arguments;
  va_start(arguments, format);
  const char* text = va_arg(arguments, const char*);
  va_end(arguments);
  // Without a journal the message is dropped, and the call still succeeds.
  if (Journal* journal = journal_for(effect)) journal->messages.add({type, id ? id : "", text});
  return status::ok;
}

const Slot* message_suite() {
  static const Slot slots[] = {slot(message)};
  return slots;
}

}  // namespace

int answer(const Handle* handle, const Refusal& refusal) {
  Journal* journal = journal_for(handle);
  if (journal && !refusal.violation.empty()) journal->violations.add(refusal.violation);
  return refusal.status;
}

char* lend(const std::string& text) {
  loan = text;
  return loan.data();
}

// The arguments are unknown here, so there is no handle and the violation goes to the current
// action's journal.
int unserved() {
  return answer(nullptr, {status::unsupported, "a suite function that this host lacks was called"});
}

const void* fetch_suite(Handle*, const char* name, int version) {
  const std::pair<std::string_view, const Slot*> suites[] = {{"OfxPropertySuite", property_suite()},
                                                             {"OfxImageEffectSuite", effect_suite()},
                                                             {"OfxParameterSuite", parameter_suite()},
                                                             {"OfxMessageSuite", message_suite()}};
  // Both the name and version 1 must match; anything else gives null, with no violation recorded.
  for (const auto& [known, suite] : suites)
    if (known == name && version == 1) return suite;
  return nullptr;
}

}  // namespace vantorel::host
