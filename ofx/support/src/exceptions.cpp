/*
 * Translates between the host's status codes and C++ exceptions, in both directions.
 * `throwSuiteStatusException` raises what a suite call reports, and `currentExceptionStatus` turns
 * whatever reached an action's boundary back into a status. A suite's failure therefore returns to
 * the host with its own code unless something handles it on the way.
 */
#include "vantorel/ofx/support/exceptions.h"

#include <new>
#include <utility>

namespace OFX {
namespace {

constexpr std::pair<OfxStatus, const char*> status_names[] = {
    {kOfxStatOK, "kOfxStatOK"},
    {kOfxStatFailed, "kOfxStatFailed"},
    {kOfxStatErrFatal, "kOfxStatErrFatal"},
    {kOfxStatErrUnknown, "kOfxStatErrUnknown"},
    {kOfxStatErrMissingHostFeature, "kOfxStatErrMissingHostFeature"},
    {kOfxStatErrUnsupported, "kOfxStatErrUnsupported"},
    {kOfxStatErrExists, "kOfxStatErrExists"},
    {kOfxStatErrFormat, "kOfxStatErrFormat"},
    {kOfxStatErrMemory, "kOfxStatErrMemory"},
    {kOfxStatErrBadHandle, "kOfxStatErrBadHandle"},
    {kOfxStatErrBadIndex, "kOfxStatErrBadIndex"},
    {kOfxStatErrValue, "kOfxStatErrValue"},
    {kOfxStatReplyYes, "kOfxStatReplyYes"},
    {kOfxStatReplyNo, "kOfxStatReplyNo"},
    {kOfxStatReplyDefault, "kOfxStatReplyDefault"},
    {kOfxStatUnlicensed, "kOfxStatUnlicensed"},
    {kOfxStatErrImageFormat, "kOfxStatErrImageFormat"},
    {kOfxStatGPUOutOfMemory, "kOfxStatGPUOutOfMemory"},
    {kOfxStatGPURenderFailed, "kOfxStatGPURenderFailed"},
};

// The user reads this text, which differs from one standard library to the next.
class BadAllocation : public std::bad_alloc {
 public:
  const char* what() const noexcept override { return "bad allocation"; }
};

// The reply codes are answers, not errors, so callers carry on after them and must not assume that
// an output was filled.
bool is_failure(OfxStatus status) {
  return status != kOfxStatOK && status != kOfxStatReplyYes && status != kOfxStatReplyNo &&
         status != kOfxStatReplyDefault;
}

}  // namespace

const char* Exception::Suite::what() const noexcept {
  for (const auto& [status, name] : status_names)
    if (status == status_) return name;
  return "Unknown status";
}

void throwSuiteStatusException(OfxStatus status) {
  // Thrown as a `bad_alloc`, so that the host's lack of memory and our own are caught alike.
  // `currentExceptionStatus` turns both into `kOfxStatErrMemory`.
  if (status == kOfxStatErrMemory) throw BadAllocation();
  if (is_failure(status)) throw Exception::Suite(status);
}

OfxStatus currentExceptionStatus() noexcept {
  try {
    // Rethrows the exception being handled, so this function may be called only from within a
    // `catch` block. Elsewhere, it would end the process.
    throw;
  } catch (const Exception::Suite& failure) {
    return failure.status();
  } catch (const Exception::HostInadequate&) {
    return kOfxStatErrMissingHostFeature;
  } catch (const std::bad_alloc&) {
    return kOfxStatErrMemory;
  } catch (...) {
    return kOfxStatFailed;
  }
}

}  // namespace OFX
