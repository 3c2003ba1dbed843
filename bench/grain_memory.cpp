#include <cstdio>

#include "measure.h"
#include "reports.h"
#include "vantorel/framework/stages/film_grain.h"
#include "vantorel/gpu/backend.h"
#include "vantorel/gpu/device_cache.h"
#include "vantorel/gpu/scratch_pool.h"
#include "vantorel/host/host.h"
#include "vantorel/opencl_gpu/control.h"

// The device memory that film grain takes, at sizes up to 8K, where its scan no longer grows with the
// picture.
namespace vantorel::bench {
namespace {

struct FilmType {
  const char* name;
  int resolution_type;
};

constexpr FilmType film_types[] = {{"negative", states::Grain::negative},
                                   {"positive", states::Grain::positive}};
constexpr int lines[] = {1080, 2160, 4320};

/// What the stage holds beyond its picture, when the pool has nothing to hand it at first. Without softening
/// it holds only what its grain takes.
double stage_megabytes(const LaunchContext& context, const FilmType& film, int height, bool softening) {
  const std::size_t width = static_cast<std::size_t>(height) * 16 / 9;
  const Texture picture = TextureDesc{width, static_cast<std::size_t>(height)}.make(
      context.queue, test_picture(static_cast<int>(width), height).pixels.data());
  State state;
  state.grain_options.resolution_type = film.resolution_type;
  if (!softening) {
    state.grain_options.resolution_factor.value = state.grain_options.resolution_factor.min;
    state.grain_options.resolution_factor.lo = 0;
  }
  FilmGrainKernel stage(context, state);

  ScratchPool::instance().release_idle();
  const opencl_gpu::Control gpu;
  const long long before = gpu.usage().live_bytes;
  stage.process(picture, picture);
  backend::wait_for(context.queue);
  const double megabytes = static_cast<double>(gpu.usage().peak_bytes - before) / megabyte;
  ScratchPool::instance().release_idle();
  return megabytes;
}

/// What a steady frame of the look holds, its frames included, beside what the rest of the benchmark keeps.
double frame_megabytes(const std::string& bundle, const FilmType& film, int height) {
  const long long others = opencl_gpu::Control().usage().live_bytes;
  host::Host host(bundle);
  const auto instance = host.create_instance();
  default_look(*instance);
  instance->set("grainResolutionType", film.resolution_type);
  const host::Picture picture = test_picture(height * 16 / 9, height);
  render(*instance, picture);
  const opencl_gpu::Control gpu;
  render(*instance, picture);
  return static_cast<double>(gpu.usage().peak_bytes - others) / megabyte;
}

}  // namespace

void report_grain_memory(const std::string& standard_bundle) {
  const QueueLease queue(gpu_device_cache::instance().get_device_list(device_type::gpu).at(0));
  const LaunchContext context{queue.get()};
  std::printf(
      "\nPeak device memory of film grain: its grain alone and the whole stage, beyond the picture, "
      "and a steady frame of the default look\n  %-9s %5s %9s %9s %9s\n",
      "film", "lines", "grain MB", "stage MB", "frame MB");
  for (const FilmType& film : film_types) {
    for (const int height : lines) {
      std::printf("  %-9s %5d %9.0f %9.0f %9.0f\n", film.name, height,
                  stage_megabytes(context, film, height, false), stage_megabytes(context, film, height, true),
                  frame_megabytes(standard_bundle, film, height));
    }
  }
}

}  // namespace vantorel::bench
