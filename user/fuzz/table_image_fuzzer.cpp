// The input is the deciphered payload of a profile: an encoded image, judged by its header alone.

#include <tuple>

#include "vantorel/user/table_image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::ignore = vantorel::check_table_header({data, size});
  return 0;
}
