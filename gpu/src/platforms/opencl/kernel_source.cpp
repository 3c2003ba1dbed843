/*
 * Finds OpenCL C text inside the running program: the built-in kernels through two linked symbols,
 * any other library through symbols looked up by name at run time. Both ways return views into
 * that data and copy nothing.
 */
#include "kernel_source.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "vantorel/core/symbols.h"

extern "C" const char vantorel_opencl_source[];
extern "C" const std::uint64_t vantorel_opencl_source_size;

namespace vantorel::opencl {

std::string_view get_embedded_kernel_source() {
  return {vantorel_opencl_source, vantorel_opencl_source_size};
}

std::string_view embedded_source(const std::string& library_path) {
  std::string symbol = library_path;
  std::replace_if(
      symbol.begin(), symbol.end(), [](char c) { return c == '.' || c == '/'; }, '_');

  const auto* text = static_cast<const char*>(find_program_symbol(symbol));
  const auto* length = static_cast<const std::uint32_t*>(find_program_symbol(symbol + "_len"));
  // The length must be found too, as it sizes the view and no terminating null is looked for.
  if (text != nullptr && length != nullptr) return {text, *length};
  throw std::runtime_error("could not find embedded opencl code for '" + library_path + "' error: " +
                           (text == nullptr ? "kernel source is not found" : "kernel source size is wrong"));
}

}  // namespace vantorel::opencl
