// The input is the "data" column of a database row.

#include <cstdlib>
#include <exception>

#include "vantorel/user/records.h"

namespace vantorel::platform {
namespace {

/// Whatever can be read must also survive being written and read again.
template <class Record>
void read_as(ByteView payload) {
  Bytes written;
  try {
    written = to_payload(from_payload<Record>(payload));
  } catch (const std::exception&) {
    return;
  }
  if (to_payload(from_payload<Record>(written)) != written) std::abort();
}

}  // namespace
}  // namespace vantorel::platform

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vantorel::platform;
  read_as<film::Profile>({data, size});
  read_as<camera::Profile>({data, size});
  read_as<camera::Vendor>({data, size});
  read_as<camera::Model>({data, size});
  return 0;
}
