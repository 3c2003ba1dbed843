#pragma once

#include <exception>
#include <stdexcept>

#include "vantorel/ofx/support/abi.h"

namespace OFX {
namespace Exception {

/// A failure status. Its text is the status's name, such as "kOfxStatErrUnsupported".
class Suite : public std::exception {
 public:
  explicit Suite(OfxStatus status) : status_(status) {}

  OfxStatus status() const noexcept { return status_; }
  const char* what() const noexcept override;

 private:
  OfxStatus status_;
};

/// The plug-in cannot work in this host.
class HostInadequate : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace Exception

/// Does nothing for success and the replies. The memory status throws a `std::bad_alloc` whose text is
/// "bad allocation" with every standard library, and any other an `Exception::Suite`.
void throwSuiteStatusException(OfxStatus status);

/// The status that stands for the exception being handled. Call it only inside a handler.
OfxStatus currentExceptionStatus() noexcept;

}  // namespace OFX
