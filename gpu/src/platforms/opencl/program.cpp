/*
 * Turns kernel source into a built program for one device, and can keep the driver's binary on
 * disk so that later runs skip compiling. `build_program` picks the source, tries the cached
 * binary, falls back to the text and then writes the new binary. The folder is state shared
 * between threads and has its own lock. A cache file that is absent or refused only leads to a
 * build from source, whereas source that does not build throws.
 */
#include "program.h"

#include <array>
#include <cinttypes>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "kernel_source.h"
#include "vantorel/core/files.h"
#include "vantorel/core/hash.h"
#include "vantorel/core/log.h"

namespace vantorel::opencl {
namespace {

constexpr char preferred_standard[] = "-cl-std=CL2.0 ";
constexpr char build_options[] =
    "-cl-kernel-arg-info -cl-unsafe-math-optimizations -cl-single-precision-constant";

struct {
  std::mutex mutex;
  std::string path;
} cache_folder;

std::string device_name(const Context& context) {
  // A name that does not fit in 1024 bytes with its null fails the query, and so throws instead of
  // being cut.
  std::array<char, 1024> name{};
  if (clGetDeviceInfo(context.device_id, CL_DEVICE_NAME, name.size(), name.data(), nullptr) != CL_SUCCESS) {
    throw std::runtime_error("Unable to get OpenCL device info");
  }
  return name.data();
}

// Both the source and the device go into the name, so that changed kernels or another device look
// for a file of their own. Hashes 0x1f and 0xab give `000000000000001f_ab`.
std::string cache_file_name(const Context& context, std::string_view source) {
  return format_message("%016" PRIx64 "_%" PRIx64, string_hash(source), string_hash(device_name(context)));
}

// Tries CL2.0 first, then the same options without a standard. The status returned is that of the
// last attempt, as is the build log read afterwards.
cl_int build(const Context& context, cl_program program) {
  const auto with = [&](const std::string& options) {
    return clBuildProgram(program, 1, &context.device_id, options.c_str(), nullptr, nullptr);
  };
  // Asked for no standard, a compiler uses the newest 1.x that its device has, which is all the kernels need.
  return with(std::string(preferred_standard) + build_options) == CL_SUCCESS ? CL_SUCCESS
                                                                             : with(build_options);
}

std::string build_log(const Context& context, cl_program program) {
  // Stays 0 if the size query sets nothing, so the log is then an empty string. The extra zero
  // byte below ends the text in any case.
  std::size_t length = 0;
  clGetProgramBuildInfo(program, context.device_id, CL_PROGRAM_BUILD_LOG, 0, nullptr, &length);
  std::vector<char> log(length + 1);
  clGetProgramBuildInfo(program, context.device_id, CL_PROGRAM_BUILD_LOG, length, log.data(), nullptr);
  return log.data();
}

/// Null when the driver refuses the binary, as it may after an update.
Owned<cl_program> build_from_binary(const Context& context, const std::string& binary) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(binary.data());
  const std::size_t length = binary.size();
  cl_int status = CL_SUCCESS;
  Owned<cl_program> program(
      clCreateProgramWithBinary(context.context, 1, &context.device_id, &length, &bytes, nullptr, &status));
  // A program made from a binary must still be built before kernels can be created from it.
  if (status != CL_SUCCESS || build(context, program.get()) != CL_SUCCESS) return nullptr;
  return program;
}

/// `origin` names the program in the error text.
Owned<cl_program> build_from_source(const Context& context, std::string_view source,
                                    const std::string& origin) {
  const char* text = source.data();
  const std::size_t length = source.size();
  cl_int status = CL_SUCCESS;
  Owned<cl_program> program(clCreateProgramWithSource(context.context, 1, &text, &length, &status));
  if (status != CL_SUCCESS) throw std::runtime_error("Unable to create OpenCL program from exampleKernel.cl");

  status = build(context, program.get());
  if (status == CL_SUCCESS) return program;
  const std::string log = build_log(context, program.get());
  log_message("OpenCL Function build Error[%i]: %s", status, log.c_str());
  throw std::runtime_error("Unable to build OpenCL program from: '" + origin + ": \n[" +
                           std::to_string(status) + "] " + log);
}

/// A program has an entry for each device of its context, and an empty one for those it was not built for.
std::string binary_of(cl_program program) {
  cl_uint count = 0;
  if (clGetProgramInfo(program, CL_PROGRAM_NUM_DEVICES, sizeof count, &count, nullptr) != CL_SUCCESS ||
      count == 0) {
    throw std::runtime_error("Unable to get CL_PROGRAM_NUM_DEVICES");
  }
  std::vector<std::size_t> sizes(count);
  if (clGetProgramInfo(program, CL_PROGRAM_BINARY_SIZES, count * sizeof(std::size_t), sizes.data(),
                       nullptr) != CL_SUCCESS) {
    throw std::runtime_error("Unable to get CL_PROGRAM_BINARY_SIZES");
  }
  // Takes the first entry with a size: for sizes {0, 4096}, `built` becomes 1. The loop stops at
  // the last entry at the latest, so the index stays in range.
  std::size_t built = 0;
  while (built + 1 < count && sizes[built] == 0) ++built;
  std::string binary(sizes[built], '\0');
  // The driver writes no binary where the pointer is null, so only the chosen entry needs room.
  std::vector<char*> targets(count);
  targets[built] = binary.data();
  if (clGetProgramInfo(program, CL_PROGRAM_BINARIES, count * sizeof(char*), targets.data(), nullptr) !=
      CL_SUCCESS) {
    throw std::runtime_error("Unable to get CL_PROGRAM_BINARIES");
  }
  return binary;
}

}  // namespace

std::string get_opencl_cache_folder() {
  // The copy is made under the lock, as another thread may replace the path meanwhile.
  const std::lock_guard lock(cache_folder.mutex);
  return cache_folder.path;
}

void set_opencl_cache_folder(std::string folder) {
  const std::lock_guard lock(cache_folder.mutex);
  cache_folder.path = std::move(folder);
}

Owned<cl_program> build_program(const Context& context, const std::string& library_path,
                                const std::string& kernel_name) {
  const std::string_view source =
      library_path.empty() ? get_embedded_kernel_source() : embedded_source(library_path);
  if (source.empty())
    throw std::runtime_error("Could not find embedded opencl source code for '" + kernel_name + "'");

  // Read once, so that a change of folder during the build cannot split the read and the write
  // between two folders.
  const std::string folder = get_opencl_cache_folder();
  if (folder.empty()) return build_from_source(context, source, {});

  const std::string file = folder + '/' + cache_file_name(context, source);
  const Expected<std::string> cached = read_file(file);
  if (cached) {
    // A refused binary is no failure: the source build below replaces the file under the same
    // name.
    if (Owned<cl_program> program = build_from_binary(context, *cached)) return program;
  }
  Owned<cl_program> program =
      build_from_source(context, source, cached ? library_path + "' on: " + kernel_name : "");
  // A driver may crash on a cut binary, hence the atomic write. One that fails costs only speed.
  if (const Error error = write_file_atomically(file, binary_of(program.get()))) {
    log_message("OpenCL program cache %s could not be written: %s", file.c_str(), error.message().c_str());
  }
  return program;
}

}  // namespace vantorel::opencl
