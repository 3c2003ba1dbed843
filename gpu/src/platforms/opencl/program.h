#pragma once

#include <string>

#include "context.h"

namespace vantorel::opencl {

/// Where compiled programs are kept between runs; they are not kept while it is empty.
std::string get_opencl_cache_folder();
void set_opencl_cache_folder(std::string folder);

/// The library's program for the context's device: from the cached binary when the driver accepts it, else
/// from source, and then cached. `kernel_name` is for the text of the `std::runtime_error` on failure.
Owned<cl_program> build_program(const Context& context, const std::string& library_path,
                                const std::string& kernel_name);

}  // namespace vantorel::opencl
