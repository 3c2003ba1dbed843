/*
 * Renders test pictures through plug-in instances and prints what they cost in time, driver calls
 * and memory. The reports rest on render, which throws on a failed frame, and on steady_time,
 * which takes a median over repeated renders. Each row of the look tables gets a host and an
 * instance of its own, with its first frame kept apart from the steady ones. Device figures come
 * from an opencl_gpu::Control that is read around the frames of interest.
 */
#include <algorithm>
#include <cstdio>

#include "measure.h"
#include "reports.h"
#include "vantorel/host/host.h"
#include "vantorel/opencl_gpu/control.h"

// Whole frames, through the host and the built bundles.
namespace vantorel::bench {

double render(host::Instance& instance, const host::Picture& picture) {
  const host::Frame frame = instance.render(picture);
  // Throwing ends the whole run, so the time of a failed frame never enters a median or a table.
  if (frame.status != host::status::ok) throw std::runtime_error("a frame failed");
  return frame.action_time.count();
}

double steady_time(host::Instance& instance, const host::Picture& picture) {
  std::vector<double> times(steady_frames);
  for (double& time : times) time = render(instance, picture);
  std::sort(times.begin(), times.end());
  // The middle of the sorted times, so a few slow frames don't shift the result as they would a
  // mean. With an even number of frames this is the upper of the two middle values.
  return times[steady_frames / 2];
}

namespace {

/// After a first frame, which may compile and allocate.
double new_instance_steady_time(const std::string& bundle, Setup setup, const host::Picture& picture) {
  host::Host host(bundle);
  const auto instance = host.create_instance();
  setup(*instance);
  render(*instance, picture);
  return steady_time(*instance, picture);
}

void report_frame(const std::string& bundle, const char* name, Setup setup, const host::Picture& picture) {
  host::Host host(bundle);
  const auto instance = host.create_instance();
  setup(*instance);
  const opencl_gpu::Control gpu;
  const double first = render(*instance, picture);

  // Clears the calls of the first frame, so that the launches and allocations below belong to the
  // steady frames alone. Their division drops the remainder: fewer allocations than steady_frames
  // in total print as 0 a frame.
  gpu.reset_counts();
  const double steady = steady_time(*instance, picture);
  std::printf("  %-20s %5d %9.0f %9.0f %7.2f %9lld %12lld %8.0f\n", name, picture.height, first, steady,
              1000 / steady, gpu.calls("clEnqueueNDRangeKernel") / steady_frames,
              (gpu.calls("clCreateImage") + gpu.calls("clCreateBuffer")) / steady_frames,
              gpu.usage().peak_bytes / megabyte);
}

}  // namespace

void report_start_up(const std::string& standard_bundle) {
  // This program has the module's shared libraries and the OpenCL runtime loaded by now.
  const double memory_before = resident_megabytes();
  // Declared before the instance, so that on return or on an exception the instance is destroyed
  // first and its host after it.
  std::unique_ptr<host::Host> host;
  std::unique_ptr<host::Instance> instance;
  const double time = milliseconds([&] {
    host = std::make_unique<host::Host>(standard_bundle);
    instance = host->create_instance();
  });
  std::printf("\nFrom loading the module to a first instance: %.0f ms, %.1f MB\n", time,
              resident_megabytes() - memory_before);

  // Pressed between the two measurements, so that its work counts neither as loading nor as part
  // of the first frame.
  instance->press("updateButton");
  std::printf("Its first frame, with compiling unless the kernels are cached: %.0f ms\n",
              render(*instance, test_picture(16, 9)));
}

void report_frames(const std::string& standard_bundle, const std::string& full_bundle) {
  std::printf("\nFloat frames, transfers included\n  %-20s %5s %9s %9s %7s %9s %12s %8s\n", "look", "lines",
              "first ms", "steady ms", "fps", "launches", "allocations", "peak MB");
  for (const host::Picture& picture : {test_picture(1920, 1080), test_picture(3840, 2160)}) {
    for (const BenchLook& look : frame_looks())
      report_frame(look.full_edition ? full_bundle : standard_bundle, look.name, look.setup, picture);
  }
}

void report_dear_looks(const std::string& standard_bundle, const std::string& full_bundle) {
  std::printf("\nThe dearest looks, as multiples of the look without grain at each size\n  %5s %9s %7s %7s\n",
              "lines", "plain ms", "grain", "defringe");
  std::vector<double> grain_times;
  for (const host::Picture& picture :
       {test_picture(960, 540), test_picture(1280, 720), test_picture(1920, 1080)}) {
    // All three looks are timed anew at each size, so a ratio compares frames of equal size. With
    // 20 ms plain and 50 ms with grain, the grain column shows 2.50.
    const double plain = new_instance_steady_time(standard_bundle, without_grain, picture);
    const double grain = new_instance_steady_time(standard_bundle, default_look, picture);
    const double defringe = new_instance_steady_time(full_bundle, with_defringing, picture);
    std::printf("  %5d %9.0f %7.2f %7.2f\n", picture.height, plain, grain / plain, defringe / plain);
    grain_times.push_back(grain);
  }
  // The sizes run from 540 lines to 1080, so front and back are the smallest and the largest. The
  // smallest has a quarter of the pixels: a cost in proportion to them would print 0.25, and a
  // higher figure means that grain costs more per pixel on small frames.
  std::printf("  the grain's look costs %.2f as much at 540 lines as at 1080\n",
              grain_times.front() / grain_times.back());
}

void report_long_run(const std::string& standard_bundle) {
  constexpr int warm_up_frames = 50;
  constexpr int frames = 1000;
  host::Host host(standard_bundle);
  const auto instance = host.create_instance();
  default_look(*instance);

  // So small that the pixels cost this thread next to nothing.
  const host::Picture picture = test_picture(16, 9);
  // These frames come before the baselines of objects and memory are read, so what they leave in
  // caches and pools is not taken for growth.
  for (int i = 0; i < warm_up_frames; ++i) render(*instance, picture);
  const opencl_gpu::Control gpu;
  const long long objects = gpu.usage().live_objects;
  const double memory = resident_megabytes();

  const double time = median_thread_milliseconds(frames, [&] { render(*instance, picture); });
  std::printf("\nOver %d small frames of the default look\n", frames);
  std::printf("  host's work, the driver's calls included: %.2f ms a frame\n", time);
  std::printf("  programs built: %lld; growth: %lld device objects, %.1f MB of process memory\n",
              gpu.calls("clBuildProgram"), gpu.usage().live_objects - objects, resident_megabytes() - memory);
}

}  // namespace vantorel::bench
