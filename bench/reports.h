#pragma once

#include <string>

#include "bench_looks.h"
#include "vantorel/host/instance.h"

// Each prints one section of the benchmark.
namespace vantorel::bench {

/// It also installs the profiles that the others use.
void report_start_up(const std::string& standard_bundle);
void report_frames(const std::string& standard_bundle, const std::string& full_bundle);
/// Film grain and defringing, at the sizes where their costs differ most.
void report_dear_looks(const std::string& standard_bundle, const std::string& full_bundle);
void report_long_run(const std::string& standard_bundle);
/// What the device keeps once render threads stop, and after the host asks for memory back.
void report_idle_memory(const std::string& full_bundle);
void report_stages();
/// Film grain's device memory, of the stage and of its look's frames, for either film type.
void report_grain_memory(const std::string& standard_bundle);
/// Whole frames through the CUDA bundles, on the stand-in driver.
void report_cuda_frames(const std::string& standard_bundle, const std::string& full_bundle);

/// The time of the render action alone, without the host's own copying.
double render(host::Instance& instance, const host::Picture& picture);

/// The frames over which a steady frame's time and counts are taken.
constexpr int steady_frames = 3;
/// The median time of `steady_frames` frames.
double steady_time(host::Instance& instance, const host::Picture& picture);

}  // namespace vantorel::bench
