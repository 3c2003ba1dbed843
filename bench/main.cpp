/*
 * Runs every report in turn on the two bundles given as arguments. A wrong argument count, a
 * missing OpenCL device or an exception from a report ends the run with a message on stderr and
 * exit code 1; the reports after it are skipped.
 */
#include <cstdio>
#include <exception>

#include "print_memory.h"
#include "reports.h"
#include "vantorel/gpu/device_cache.h"

int main(int argc, char** argv) {
  using namespace vantorel;
  try {
    if (argc != 3) throw std::invalid_argument("expected STANDARD_BUNDLE FULL_BUNDLE");
    const auto devices = gpu_device_cache::instance().get_device_list(device_type::gpu);
    if (devices.empty()) throw std::runtime_error("there is no OpenCL device");
    // Line by line, so finished rows show at once even through a pipe. It has to come before the
    // first output.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::printf("Device: %s\n", get_device_name(devices.front()).c_str());

    bench::report_start_up(argv[1]);
    bench::report_long_run(argv[1]);
    bench::report_frames(argv[1], argv[2]);
    bench::report_dear_looks(argv[1], argv[2]);
    bench::report_idle_memory(argv[2]);
    bench::report_print_memory(argv[2]);
    bench::report_stages();
    bench::report_grain_memory(argv[1]);
    bench::report_cuda_frames(argv[1], argv[2]);
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "vexa-bench: %s\n", error.what());
    return 1;
  }
}
