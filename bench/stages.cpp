#include <cxxabi.h>

#include <cstdio>
#include <set>
#include <typeinfo>

#include "measure.h"
#include "reports.h"
#include "vantorel/core/features.h"
#include "vantorel/framework/chains/base.h"
#include "vantorel/framework/chains/post.h"
#include "vantorel/gpu/backend.h"
#include "vantorel/gpu/device_cache.h"
#include "vantorel/user/profile_resolver.h"

// Single stages, taken from the chains of this program's own copy of the plug-in's code.
namespace vantorel::bench {
namespace {

constexpr std::size_t width = 1920;
constexpr std::size_t height = 1080;
constexpr int runs = 3;

/// Leaves no stage so neutral that it would skip its work.
State busy_state(FeatureMask features) {
  State state;
  apply_feature_mask(state, features);
  state.input.developer.enabled = state.film_damage.enabled = state.overscan.enabled = true;
  state.print_options.exposure = 0.5f;
  const platform::User user("com.vantorel.film_vegas_vexa.v7", platform::User::read_only);
  if (const Error error = ProfileResolver::resolve_film(state, "amberline-200d", user)) {
    throw std::runtime_error(error.message());
  }
  return state;
}

std::string class_name(const Kernel& kernel) {
  const std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(typeid(kernel).name(), nullptr, nullptr, nullptr), std::free);
  const std::string_view qualified = name.get();
  return std::string(qualified.substr(qualified.rfind(':') + 1));
}

}  // namespace

void report_stages() {
  const QueueLease queue(gpu_device_cache::instance().get_device_list(device_type::gpu).at(0));
  const LaunchContext context{queue.get()};
  const Texture source =
      TextureDesc{width, height}.make(context.queue, test_picture(width, height).pixels.data());
  const Texture destination = TextureDesc{width, height}.make(context.queue);
  const auto time = [&](Kernel& kernel) {
    const Work run = [&] {
      kernel.process(source, destination);
      backend::wait_for(context.queue);
    };
    run();
    return median_milliseconds(runs, run);
  };

  PassKernel copy(context);
  const double copy_time = time(copy);
  std::printf("\nStages at %zu lines, as multiples of the copy kernel's %.1f ms\n", height, copy_time);

  // An edition with both halation and bloom has only their mixer, so each comes from an edition of its own.
  const processor::Base look(context,
                             busy_state(~(feature::bloom | feature::camera_profile | feature::print_media)));
  const processor::Base rest(context, busy_state(feature::input | feature::camera_profile | feature::bloom));
  processor::Post output(context, busy_state(~FeatureMask{}));
  output.set_unprocessed(source);

  // Without a profile this stage would be a copy; with one it is a table read, like the print's.
  std::set<std::string> done{"CameraProfileKernel"};
  for (const Filter* chain : std::initializer_list<const Filter*>{&look, &rest, &output}) {
    for (const Filter::Item& item : chain->items()) {
      const std::string name = class_name(*item.kernel);
      if (done.insert(name).second)
        std::printf("  %-24s %7.1f\n", name.c_str(), time(*item.kernel) / copy_time);
    }
  }
}

}  // namespace vantorel::bench
