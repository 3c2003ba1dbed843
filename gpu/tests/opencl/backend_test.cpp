/*
 * Runs the OpenCL backend under a control object that counts driver calls, makes chosen ones fail
 * and can hold one back. A test usually opens a fresh device cache, sets up its objects, resets
 * the counts or injects a failure, and then checks the error text, the number of calls or the
 * objects left over. Discovery results are compared with direct queries to OpenCL. The fixture
 * ends each test by dropping the cache and checking that no OpenCL object is still alive, so
 * whatever a test creates must be gone by then.
 */
#include <gmock/gmock.h>

#include <cinttypes>
#include <filesystem>
#include <future>
#include <optional>
#include <thread>

#include "backend_interface.h"
#include "platforms/opencl/context.h"
#include "platforms/opencl/discovery.h"
#include "platforms/opencl/kernel_source.h"
#include "platforms/opencl/program.h"
#include "vantorel/core/files.h"
#include "vantorel/gpu/backend.h"
#include "vantorel/gpu/device_cache.h"
#include "vantorel/gpu/resample.h"
#include "vantorel/gpu/scratch_pool.h"
#include "vantorel/opencl_gpu/control.h"
#include "vantorel/testing/picture.h"
#include "vantorel/testing/sandbox.h"

namespace vantorel::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;
using ::testing::ThrowsMessage;
using enum TextureDesc::PixelFormat;
using enum TextureDesc::Type;

/// Each test has a device cache, and so OpenCL contexts, of its own: programs are kept per context.
class OpenCl : public ::testing::Test {
 protected:
  // The cache goes first, because the contexts and queues it holds would count as live objects.
  // The program folder is a process-wide setting, so it is cleared here lest the next test read or
  // write files in a folder that is gone.
  ~OpenCl() override {
    cache.reset();
    opencl::set_opencl_cache_folder({});
    EXPECT_EQ(gpu.usage().live_objects, 0);
  }

  // A second call destroys the earlier cache before it builds the new one, which gives the test
  // new contexts with no programs in them.
  LaunchContext open() { return {cache.emplace().get_default_command_queue()}; }

  // Declared before the cache, so that it is in place before the first context is made and
  // outlasts the last one.
  opencl_gpu::Control gpu;
  std::optional<gpu_device_cache> cache;
};

cl_device_id device_of(CommandQueue queue) {
  cl_device_id device = nullptr;
  clGetCommandQueueInfo(static_cast<cl_command_queue>(const_cast<void*>(queue)), CL_QUEUE_DEVICE,
                        sizeof device, &device, nullptr);
  return device;
}

// The buffer starts as zeros and the text is cut at the first of them, which drops the unused rest
// of the 1024 characters. A query that fails, as one for a longer text would, gives an empty
// string.
std::string device_text(cl_device_id device, cl_device_info name) {
  std::string text(1024, '\0');
  clGetDeviceInfo(device, name, text.size(), text.data(), nullptr);
  return text.c_str();
}

// T must have the size that OpenCL documents for the queried figure, since a smaller one makes the
// query fail. A failed query gives zero.
template <class T>
T device_figure(cl_device_id device, cl_device_info name) {
  T value{};
  clGetDeviceInfo(device, name, sizeof value, &value, nullptr);
  return value;
}

// The cast matters for bytes from 0x80 up: a signed char would be sign-extended and change the
// upper 56 bits of the hash too. The product wraps modulo 2^64.
std::uint64_t fnv1a(std::string_view bytes) {
  std::uint64_t hash = 0xcbf29ce484222325;
  for (const char byte : bytes) hash = (hash ^ static_cast<unsigned char>(byte)) * 0x100000001b3;
  return hash;
}

/// The hash of the kernel source in 16 digits, then that of the device's name.
std::string cache_file_name(CommandQueue queue) {
  // Only the first number is padded: a hash of 0xab would be written as 00000000000000ab in front
  // of the underscore but as ab behind it.
  return format_message("%016" PRIx64 "_%" PRIx64, fnv1a(opencl::get_embedded_kernel_source()),
                        fnv1a(device_text(device_of(queue), CL_DEVICE_NAME)));
}

// The order of a directory listing is unspecified, which does not matter while the tests expect
// one file or none.
std::vector<std::string> file_names(const TemporaryFolder& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(to_filesystem_path(folder.path())))
    names.push_back(entry.path().filename().string());
  return names;
}

// Walks the platforms and their devices through OpenCL itself, while one running index follows the
// flat list that discovery returns. Both the order and the platform index of each entry are
// thereby checked.
TEST_F(OpenCl, RecordsEveryDeviceOfEveryPlatformInTheDriversOrder) {
  cl_uint platform_count = 0;
  ASSERT_EQ(clGetPlatformIDs(0, nullptr, &platform_count), CL_SUCCESS);
  std::vector<cl_platform_id> platforms(platform_count);
  clGetPlatformIDs(platform_count, platforms.data(), nullptr);

  const std::vector<cl_discovery::Device> devices = cl_discovery::getAllDevices();
  std::size_t next = 0;
  for (std::size_t index = 0; index < platforms.size(); ++index) {
    cl_uint count = 0;
    // A platform without devices answers with an error instead of a count of zero. It takes up no
    // entry in the list, but the platforms after it keep their own index.
    if (clGetDeviceIDs(platforms[index], CL_DEVICE_TYPE_ALL, 0, nullptr, &count) != CL_SUCCESS) continue;
    std::vector<cl_device_id> ids(count);
    clGetDeviceIDs(platforms[index], CL_DEVICE_TYPE_ALL, count, ids.data(), nullptr);
    for (const cl_device_id id : ids) {
      // Stops the test before the next line would read past a list that is too short; a list that
      // is too long shows in the check after the loop.
      ASSERT_LT(next, devices.size());
      const cl_discovery::Device& device = devices[next++];
      EXPECT_EQ(device.clDeviceID, id);
      EXPECT_EQ(device.platformIndex, index);
      EXPECT_EQ(device.name, device_text(id, CL_DEVICE_NAME));
      EXPECT_EQ(device.vendor, device_text(id, CL_DEVICE_VENDOR));
      EXPECT_EQ(device.cacheLineSize, device_figure<cl_uint>(id, CL_DEVICE_GLOBAL_MEM_CACHELINE_SIZE));
      // Megahertz in units of 2^20 hertz.
      EXPECT_EQ(device.maxClockFrequency,
                device_figure<cl_uint>(id, CL_DEVICE_MAX_CLOCK_FREQUENCY) * 1048576.0);
    }
  }
  EXPECT_EQ(next, devices.size());
  // Platform indices start at zero, so the count itself is the first invalid one.
  EXPECT_THAT([&] { cl_discovery::getPlatform(platform_count); },
              ThrowsMessage<std::runtime_error>("invalid platform ID"));
  // OpenCL's -33 is CL_INVALID_DEVICE. The text also shows that the global memory size is the
  // first thing asked about a device.
  EXPECT_THAT(
      [] { cl_discovery::getDevice(nullptr, 0); },
      ThrowsMessage<std::runtime_error>("opencl call returned error -33 in GetDeviceInfo(clDeviceID,0x101F, "
                                        "sizeof(device->globalMemSize),&device->globalMemSize,0)"));
}

TEST_F(OpenCl, LeavesOutEveryPlatformThatItCannotReadWhole) {
  // A loader without any driver cannot even count the platforms: -1001 is "no platform found".
  gpu.fail({.function = "clGetPlatformIDs", .error = -1001});
  EXPECT_THAT(cache.emplace().get_device_list(device_type::gpu | device_type::cpu | device_type::other),
              ::testing::IsEmpty());
  EXPECT_EQ(cache->get_default_command_queue(), nullptr);
  EXPECT_EQ(gpu.usage().injected_failures, 1);

  // Each device is asked eleven figures and texts, so the twelfth query is the first about the second device
  // of the first platform. Its failure drops that platform's first device as well.
  gpu.show_device_twice();
  // Keeps the driver's order, so that two lists can be compared directly. With false it leaves out
  // the devices of platform 0.
  const auto ids_of = [](const std::vector<cl_discovery::Device>& devices, bool first_platform_too) {
    std::vector<cl_device_id> ids;
    for (const cl_discovery::Device& device : devices) {
      if (first_platform_too || device.platformIndex != 0) ids.push_back(device.clDeviceID);
    }
    return ids;
  };
  const std::vector<cl_discovery::Device> all = cl_discovery::getAllDevices();
  // With fewer than two devices on platform 0, the twelfth query would fall on another platform
  // and the expected list would be wrong.
  ASSERT_GE(all.size() - ids_of(all, false).size(), 2);
  gpu.fail({.function = "clGetDeviceInfo", .nth = 12});
  EXPECT_EQ(ids_of(cl_discovery::getAllDevices(), true), ids_of(all, false));
  // The count runs on from the failure injected at the start of the test.
  EXPECT_EQ(gpu.usage().injected_failures, 2);
}

TEST_F(OpenCl, CountsADeviceWithTheGpuBitAmongOthersAsAGpu) {
  const LaunchContext context = open();
  const cl_device_id id = device_of(context.queue);
  // The stand-in marks its first device as the default, as drivers do.
  ASSERT_EQ(device_figure<cl_device_type>(id, CL_DEVICE_TYPE), CL_DEVICE_TYPE_GPU | CL_DEVICE_TYPE_DEFAULT);

  // The type is a set of bits, so a comparison for equality with the GPU bit would miss this
  // device. It must be listed as a GPU and not under the other kinds.
  const DeviceHandle device = cache->get_default_device();
  EXPECT_THAT(cache->get_device_list(device_type::gpu), ElementsAre(device));
  EXPECT_THAT(cache->get_device_list(device_type::other), ::testing::IsEmpty());
  EXPECT_EQ(get_device_id(device), reinterpret_cast<std::intptr_t>(id));
  EXPECT_EQ(get_device_name(device),
            device_text(id, CL_DEVICE_VENDOR) + ": " + device_text(id, CL_DEVICE_NAME));
}

TEST_F(OpenCl, NamesTheLimitsAndTheObjectsThatItRefuses) {
  const LaunchContext context = open();
  const cl_device_id id = device_of(context.queue);
  const Command command(context);
  EXPECT_EQ(command.get_max_texture_size(i3d),
            (CommandEncoder::Size{device_figure<std::size_t>(id, CL_DEVICE_IMAGE3D_MAX_WIDTH),
                                  device_figure<std::size_t>(id, CL_DEVICE_IMAGE3D_MAX_HEIGHT),
                                  device_figure<std::size_t>(id, CL_DEVICE_IMAGE3D_MAX_DEPTH)}));
  // One-dimensional textures report the limits of 2D images, with a depth of 1.
  for (const TextureDesc::Type type : {i1d, i2d}) {
    EXPECT_EQ(command.get_max_texture_size(type),
              (CommandEncoder::Size{device_figure<std::size_t>(id, CL_DEVICE_IMAGE2D_MAX_WIDTH),
                                    device_figure<std::size_t>(id, CL_DEVICE_IMAGE2D_MAX_HEIGHT), 1}));
  }
  EXPECT_THAT([] { Command({}).get_max_texture_size(i2d); },
              ThrowsMessage<std::runtime_error>("Unable to get OpenCL the device"));

  // 16 x 8 texels of four half floats.
  EXPECT_EQ(
      (TextureDesc{.width = 16, .height = 8, .pixel_format = rgba16float}.make(context.queue)->get_length()),
      1024);
  // Serves as an object of the wrong kind twice: 4338 is 0x10F2, OpenCL's type value for a 3D
  // image, which is neither the 2D image nor the buffer that the two calls need.
  const Texture cube = command.make_texture(2, 2, 2);
  EXPECT_THAT(
      [&] {
        TextureHolder::Make(context.queue, TextureDesc{2, 2}, cube->get_memory(), true);
      },
      ThrowsMessage<texture::memory_exception>("Unable to copy image from object buffer type 4338"));
  EXPECT_THAT([&] { MemoryHolder::Make(context.queue, cube->get_memory()); },
              ThrowsMessage<std::runtime_error>("Device memory is not a memory object"));
  // A missing target comes back as an error value, where the refusals above are thrown.
  const Error error = cube->copy_to_device(nullptr);
  EXPECT_EQ(error.value(), 603);
  EXPECT_EQ(error.message(), "Target buffer is undefined");
}

// Arguments are counted from zero. In the second case two pictures and two buffers take indices 0
// to 3, so the first direction is refused at 4, with OpenCL's -51 for a wrong argument size.
TEST_F(OpenCl, NamesTheKernelAndTheIndexOfAnArgumentThatItRefuses) {
  const LaunchContext context = open();
  const Texture picture = TextureDesc{3, 2}.make(context.queue);
  const Memory weights = MemoryHolder::Make(context.queue, 16);
  const math::float2 direction{1, 0};
  const struct {
    const char* kernel;
    std::function<void(Function&)> launch;
    const char* text;
  } cases[] = {
      {"kernel_vantorel_pass",
       [&](Function& f) {
         f.launch({3, 2}, picture, Texture());
       },
       "Unable to pass to kernel kernel_vantorel_pass the memory object at index: 1"},
      {"kernel_convolve2_line",
       [&](Function& f) {
         f.launch({3, 2}, picture, picture, weights, weights, direction, direction);
       },
       "Unable to pass to kernel kernel_convolve2_line bytes at index: 4, error code: -51"},
      {"kernel_convolve2_line",
       [&](Function& f) {
         f.launch({3, 2}, picture, picture, weights, Memory());
       },
       "Unable to pass to kernel kernel_convolve2_line the memory object at index: 3"},
  };
  // The function is built outside the expectation, so that only the launch can supply the expected
  // exception.
  for (const auto& c : cases) {
    Function function(context, c.kernel);
    EXPECT_THAT([&] { c.launch(function); }, ThrowsMessage<std::runtime_error>(c.text));
  }
  // A refused argument must stop the launch before anything reaches the queue.
  EXPECT_EQ(gpu.calls("clEnqueueNDRangeKernel"), 0);
}

TEST_F(OpenCl, NamesTheKernelWhoseLaunchOrWaitFails) {
  LaunchContext context = open();
  // Without this, process would not have to wait for the kernel, and the failing wait could not be
  // reported from it.
  context.wait_until_completed = true;
  const Texture picture = TextureDesc{3, 2}.make(context.queue);
  PassKernel pass(context);
  const struct {
    const char* function;
    const char* text;
  } cases[] = {
      {"clEnqueueNDRangeKernel", "Unable to enqueue kernel: kernel_vantorel_pass error code: -5"},
      {"clWaitForEvents", "Unable to waiting execution of kernel: kernel_vantorel_pass error code: -5"}};
  for (const auto& c : cases) {
    gpu.fail({.function = c.function});
    EXPECT_THAT([&] { pass.process(picture, picture); }, ThrowsMessage<std::runtime_error>(c.text));
  }
  // Each injected failure is spent on one call, and the same kernel object must work again after
  // both.
  pass.process(picture, picture);
}

// An allocation is tried again only if something could be freed in between. With idle scratch and
// one failure, the first call fails, the pool is emptied and the second call succeeds; with two
// failures both calls fail and the error reaches the caller. With nothing to spare, the first
// failure is final.
TEST_F(OpenCl, GivesBackTheIdleScratchAndTriesOnceMoreWhenAnAllocationFails) {
  const LaunchContext context = open();
  ScratchPool& pool = ScratchPool::instance();
  enum class Spare { none, idle_scratch, released };
  const struct {
    const char* function;
    Spare spare;
    int failures;
    bool made;
  } cases[] = {
      {"clCreateImage", Spare::none, 1, false},          {"clCreateImage", Spare::idle_scratch, 1, true},
      {"clCreateImage", Spare::idle_scratch, 2, false},  {"clCreateImage", Spare::released, 1, true},
      {"clCreateBuffer", Spare::none, 1, false},         {"clCreateBuffer", Spare::idle_scratch, 1, true},
      {"clCreateBuffer", Spare::idle_scratch, 2, false}, {"clCreateBuffer", Spare::released, 1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.function << " with spare memory " << static_cast<int>(c.spare)
                                      << ", failing " << c.failures << " times");
    // Clears what the previous case released, which would otherwise count as spare memory in a
    // case that should have none.
    impl::finish_releases();
    // The buffer is let go at the end of the statement and so lies idle in the pool.
    if (c.spare == Spare::idle_scratch) pool.memory(context.queue, 16);
    // The driver frees its memory once the queue is past the copy.
    if (c.spare == Spare::released) MemoryHolder::Make(context.queue, std::vector<char>(16).data(), 16);
    ASSERT_EQ(pool.idle_count(), c.spare == Spare::idle_scratch ? 1 : 0);
    // Placed after the setup, whose own allocations and waits must neither be counted nor use up
    // the injected failures.
    gpu.reset_counts();
    gpu.fail({.function = c.function, .times = c.failures});
    const auto make = [&] {
      if (std::string_view(c.function) == "clCreateImage") {
        TextureDesc{3, 2}.make(context.queue);
      } else {
        MemoryHolder::Make(context.queue, 32);
      }
    };
    if (c.made) {
      EXPECT_NO_THROW(make());
    } else {
      EXPECT_ANY_THROW(make());
    }
    EXPECT_EQ(gpu.calls(c.function), c.spare != Spare::none ? 2 : 1);
    // For the queue to be past what was released, before the second try.
    EXPECT_EQ(gpu.calls("clWaitForEvents"), c.spare != Spare::none ? 1 : 0);
    EXPECT_EQ(pool.idle_count(), 0);
    // Takes back any failure still pending, before the next case allocates its spare memory.
    gpu.stop_failing();
  }
}

// A queue's newest marker stands for its own earlier ones, and for no other queue's. The queues are held back
// until all of them are marked, so that no marker is done, and let go of, before the wait.
TEST_F(OpenCl, WaitsForWhatWasReleasedOnEveryQueue) {
  const LaunchContext context = open();
  // The three waits expected at the end rely on each call giving a queue of its own.
  const CommandQueue queues[] = {context.queue, cache->get_default_command_queue(),
                                 cache->get_default_command_queue()};
  impl::finish_releases();
  cl_int error = CL_SUCCESS;
  // An event can only be waited for within its own context, so one gate for all three queues
  // requires that they share the context of the first.
  const opencl::Owned<cl_event> held_back(clCreateUserEvent(opencl::Context(queues[0]).context, &error));
  ASSERT_EQ(error, CL_SUCCESS);
  for (const CommandQueue queue : queues) {
    const cl_event gate = held_back.get();
    ASSERT_EQ(clEnqueueMarkerWithWaitList(opencl::to_cl_queue(queue), 1, &gate, nullptr), CL_SUCCESS);
    // Each is released at once, behind the held-back commands.
    for (int released = 0; released < 2; ++released) MemoryHolder::Make(queue, 16);
  }
  // Must come before the wait below, which could not end while the queues are held back. Six
  // buffers have been released by now, two on each queue, and three waits must cover them.
  clSetUserEventStatus(held_back.get(), CL_COMPLETE);
  gpu.reset_counts();
  EXPECT_TRUE(impl::finish_releases());
  EXPECT_EQ(gpu.calls("clWaitForEvents"), 3) << "One for each queue.";
}

// Every render thread's release marks its queue under the lock of the markers, so what waits for the device
// is done with that lock released: here the wait for a queue that cannot be marked.
TEST_F(OpenCl, ReleasesOnAnotherThreadWhileOneWaitsForAQueueThatCannotBeMarked) {
  const LaunchContext context = open();
  const CommandQueue other = cache->get_default_command_queue();
  impl::finish_releases();
  // With its marker refused, the first release has to fall back on clFinish, where the hold
  // catches it.
  gpu.fail({.function = "clEnqueueMarkerWithWaitList"});
  gpu.hold("clFinish");
  std::jthread waiting([&] { MemoryHolder::Make(context.queue, 16); });
  // The second release may start only now: the first thread has used up the injected failure and
  // is inside its wait.
  gpu.wait_until_held("clFinish");
  auto releasing = std::async(std::launch::async, [&] { MemoryHolder::Make(other, 16); });
  // Not a measure of speed: the release either goes on or waits for as long as the wait is held.
  const bool went_on = releasing.wait_for(std::chrono::minutes(1)) == std::future_status::ready;
  // Both threads are joined as their objects go out of scope, so the hold must end before that,
  // whatever the outcome was.
  gpu.let_go();
  EXPECT_TRUE(went_on);
}

TEST_F(OpenCl, FlushesAQueueWhoseMarkAnotherQueueWaitsFor) {
  const LaunchContext context = open();
  const CommandQueue other = cache->get_default_command_queue();
  // Events and textures can be shared between queues of one context only, which the rest of the
  // test depends on.
  ASSERT_EQ(backend::key_of(other).context, backend::key_of(context.queue).context);
  const std::vector<float> pixels(4 * 4 * 4, 0.25f);
  const Texture texture = TextureDesc{4, 4}.make(context.queue, pixels.data());
  backend::wait_on_device(other, backend::mark(context.queue));
  // OpenCL requires a flush of the queue that signals an event before another queue waits for it;
  // without one the wait might never end.
  EXPECT_EQ(gpu.usage().unflushed_waits, 0);
  const Texture copy = TextureDesc{4, 4}.make(other);
  PassKernel({other}).process(texture, copy);
  std::vector<float> result(pixels.size());
  // The returned error is false when the read succeeded. The pixels were uploaded on one queue and
  // copied on the other, so they also show that the order between the two held.
  EXPECT_FALSE(copy->get_bytes(result.data(), result.size() * sizeof(float)));
  EXPECT_EQ(result, pixels);
}

TEST_F(OpenCl, KeepsEachProgramInAFileNamedForItsSourceAndDevice) {
  const TemporaryFolder folder;
  opencl::set_opencl_cache_folder(folder.path());
  const LaunchContext context = open();
  // Made and dropped at once, only to have its program built and stored.
  PassKernel{context};
  EXPECT_EQ(gpu.usage().source_builds, 1);

  EXPECT_THAT(file_names(folder), ElementsAre(cache_file_name(context.queue)));

  // A new context is what a new process would have.
  gpu.reset_counts();
  // The program kept with the first context is out of reach here, so a count of zero source builds
  // means that the file was used.
  PassKernel{open()};
  EXPECT_EQ(gpu.usage().source_builds, 0);
}

TEST_F(OpenCl, TellsWhetherAFailedBuildWasOneFromACachedBinary) {
  const TemporaryFolder folder;
  opencl::set_opencl_cache_folder(folder.path());
  // Stays in force to the end of the test, so that the build from source and the one from the file
  // both fail.
  gpu.fail({.function = "clBuildProgram", .error = -11, .times = opencl_gpu::always});
  LaunchContext context = open();
  EXPECT_THAT(
      [&] { PassKernel{context}; },
      ThrowsMessage<std::runtime_error>(StartsWith("Unable to build OpenCL program from: ': \n[-11] ")));
  // A failed build must leave no file behind, or later runs would load it.
  EXPECT_THAT(file_names(folder), ::testing::IsEmpty());

  // Written under the name that the backend looks up, so the next build starts from this file. The
  // two messages differ after "from:", which tells the cases apart.
  folder.write(cache_file_name(context.queue), "This is no program.");
  EXPECT_THAT([&] { PassKernel{open()}; },
              ThrowsMessage<std::runtime_error>(
                  StartsWith("Unable to build OpenCL program from: '' on: kernel_vantorel_pass: \n[-11] ")));
}

}  // namespace
}  // namespace vantorel::testing
