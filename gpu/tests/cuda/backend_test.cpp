#include <gmock/gmock.h>

#include <future>
#include <optional>
#include <thread>

#include "vantorel/core/bundle.h"
#include "vantorel/cuda_standin/control.h"
#include "vantorel/gpu/backend.h"
#include "vantorel/gpu/device_cache.h"
#include "vantorel/gpu/resample.h"
#include "vantorel/gpu/scratch_pool.h"
#include "vantorel/testing/picture.h"
#include "vantorel/testing/sampling_model.h"

namespace vantorel::testing {
namespace {

using ::testing::AllOf;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::MatchesRegex;
using ::testing::ThrowsMessage;
using Size = CommandEncoder::Size;
using enum TextureDesc::PixelFormat;
using enum TextureDesc::Type;

/// Each test has a device cache of its own, and must leave nothing on the device or on the context stack.
class Cuda : public ::testing::Test {
 protected:
  Cuda() { set_deliverable({.kernel_library = "default.fatbin"}); }

  ~Cuda() override {
    cache.reset();
    EXPECT_THAT(gpu.take_violations(), IsEmpty());
    EXPECT_EQ(gpu.usage().objects, 0);
    EXPECT_EQ(gpu.usage().contexts, 0);
    EXPECT_EQ(gpu.usage().context_depth, 0);
  }

  LaunchContext open(const cuda_standin::Device& device = {}) {
    cache.reset();
    gpu.show_devices({device});
    return {cache.emplace().get_default_command_queue()};
  }

  Texture upload_source(CommandQueue queue) const {
    return TextureDesc{5, 3}.make(queue, source.pixels.data());
  }

  Picture copy_of(const Texture& texture) const {
    const Texture copy = TextureDesc{5, 3}.make(texture->get_command_queue());
    PassKernel({texture->get_command_queue()}).process(texture, copy);
    Picture result(5, 3);
    EXPECT_FALSE(copy->get_bytes(result.pixels.data(), copy->get_length()));
    return result;
  }

  const Picture source = random_picture(5, 3);
  cuda_standin::Control gpu;
  std::optional<gpu_device_cache> cache;
};

TEST_F(Cuda, PrefersTheFirstDeviceWithTheMostMultiprocessors) {
  gpu.show_devices({{"small", 4}, {"large", 9}, {"twin", 9}});
  EXPECT_EQ(get_device_name(cache.emplace().get_default_device()), "large");
  EXPECT_EQ(get_device_id(cache->get_device_list(device_type::gpu).at(2)), 2);
  EXPECT_THAT(cache->get_device_list(device_type::cpu), IsEmpty());

  cache.reset();
  gpu.show_devices({});
  EXPECT_EQ(cache.emplace().get_default_command_queue(), nullptr);
}

TEST_F(Cuda, LaunchesSquareBlocksOfTheDevicesEdge) {
  const struct {
    int resident_blocks;
    Size block, grid;
  } cases[] = {{16, {16, 16}, {120, 68, 5}},
               {24, {24, 24}, {80, 45, 5}},
               {32, {32, 32}, {60, 34, 5}},
               {0, {16, 16}, {120, 68, 5}},
               {64, {32, 32}, {60, 34, 5}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.resident_blocks);
    const LaunchContext context = open({.blocks_per_multiprocessor = c.resident_blocks});
    const auto size = PassKernel(context).compute_launch_size({1920, 1080, 5});
    EXPECT_EQ(size.block, c.block);
    EXPECT_EQ(size.grid, c.grid);
    EXPECT_TRUE(is_near(copy_of(upload_source(context.queue)), source, 0));
  }
}

TEST_F(Cuda, LoadsALibraryOnceAndNamesWhatIsMissing) {
  const LaunchContext context = open();
  for (const CommandQueue queue : {context.queue, context.queue, cache->get_default_command_queue()})
    PassKernel({queue});
  EXPECT_EQ(gpu.calls("cuModuleLoad"), 1);
  EXPECT_EQ(gpu.calls("cuModuleGetFunction"), 1);
  EXPECT_EQ(gpu.calls("cuStreamGetCtx"), 0);

  EXPECT_THAT(
      [&] {
        PassKernel({context.queue, false, "/absent.fatbin"});
      },
      ThrowsMessage<std::runtime_error>(
          MatchesRegex(R"(CUDA error at .*\.cpp:[0-9]+ 301\(cudaErrorFileNotFound\), kernel: ; : )"
                       R"(cuModuleLoad\(&module, p_path\.c_str\(\)\) module: /absent\.fatbin)")));
  EXPECT_THAT([&] { Function(context, "absent"); },
              ThrowsMessage<std::runtime_error>(EndsWith("kernel_name_.c_str()) kernel: absent")));
}

// The stand-in reports the parameter sizes in nvcc's PTX, so this check ties every launch of every test to
// it.
TEST_F(Cuda, RefusesArgumentsThatDifferFromTheCompiledParameters) {
  const LaunchContext context = open();
  const Texture picture = upload_source(context.queue);
  const Texture cube = Command(context).make_texture(2, 2, 2);
  const Memory rows = MemoryHolder::Make(context.queue, picture->get_length());
  Function function(context, "kernel_texture_to_buffer");
  const auto expect_refusal = [&](const char* text, const auto&... arguments) {
    EXPECT_THAT(
        [&] {
          function.launch({5, 3}, arguments...);
        },
        ThrowsMessage<std::runtime_error>(EndsWith(text)));
  };
  expect_refusal("1 bytes at index: 2", picture, rows, true);
  expect_refusal("104 bytes at index: 0", cube, rows, 80);
  expect_refusal("0 bytes at index: 2", picture, rows);
  expect_refusal("0 bytes at index: 1", picture, Memory(), 80);
  expect_refusal("4 bytes at index: 3", picture, rows, 80, 0);
  EXPECT_EQ(gpu.calls("cuLaunchKernel"), 0);
}

TEST_F(Cuda, LaunchesOnADriverThatDoesNotDescribeParameters) {
  gpu.fail({.function = "cuGetProcAddress", .error = 500, .times = cuda_standin::always});
  EXPECT_TRUE(is_near(copy_of(upload_source(open().queue)), source, 0));
}

TEST_F(Cuda, ReportsAKernelsFaultAtOnceOnlyWhenAskedToWait) {
  for (const bool wait : {false, true}) {
    LaunchContext context = open();
    context.wait_until_completed = wait;
    const Texture bytes = TextureDesc{.width = 5, .height = 3, .pixel_format = rgba8uint}.make(context.queue);
    const auto write_floats = [&, from = upload_source(context.queue)] {
      PassKernel(context).process(from, bytes);
    };
    if (wait) {
      EXPECT_THAT(write_floats,
                  ThrowsMessage<std::runtime_error>(HasSubstr("kernel: kernel_vantorel_pass; ")));
    } else {
      write_floats();
    }
    std::vector<std::uint8_t> result;
    const Error error = bytes->get_bytes(result);
    EXPECT_EQ(error.value(), 400);
    EXPECT_THAT(error.message(), HasSubstr("700(cudaErrorIllegalAddress)"));
    EXPECT_EQ(gpu.take_violations().size(), 1);
  }
}

TEST_F(Cuda, StoresHalfFloatsAsFloatsWhereItMust) {
  const struct {
    int major;
    TextureDesc::Type type;
    std::size_t height, depth, pixel_bytes;
  } cases[] = {{5, i2d, 3, 1, 8}, {5, i3d, 3, 2, 8}, {5, i1d, 1, 1, 16}, {3, i2d, 3, 1, 16}};
  for (const auto& c : cases) {
    std::vector<std::uint8_t> pixels(7 * c.height * c.depth * c.pixel_bytes), result;
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i % 251);
    const TextureDesc desc{7, c.height, c.depth, 4, rgba16float, c.type};
    EXPECT_FALSE(desc.make(open({.major = c.major}).queue, pixels.data())->get_bytes(result));
    EXPECT_EQ(result, pixels);
  }
}

TEST_F(Cuda, InterpolatesHalfFloatTextures) {
  const LaunchContext context = open();
  const Texture half = TextureDesc{.width = 5, .height = 3, .pixel_format = rgba16float}.make(context.queue);
  const Texture large = TextureDesc{11, 8}.make(context.queue);
  PassKernel(context).process(upload_source(context.queue), half);
  ResampleKernel(context, VNTL_Smooth_Bicubic).process(half, large);
  Picture result(11, 8);
  ASSERT_FALSE(large->get_bytes(result.pixels.data(), large->get_length()));
  // Below 1, a half float is off by at most 2^-12.
  EXPECT_TRUE(is_near(result, model::resampled(source, 11, 8, model::smooth_bicubic), 2.5e-4f));
}

TEST_F(Cuda, IsDoneWithHostDataOnceAnUploadReturnsAndWaitsForNothing) {
  const LaunchContext context = open();
  gpu.reset_counts();
  std::vector<std::uint8_t> data(16, 1), result;
  const Texture texture = TextureDesc{1, 1}.make(context.queue, data.data());
  data.assign(16, 2);
  const Memory buffer = MemoryHolder::Make(context.queue, data.data(), data.size());
  data.assign(16, 3);
  EXPECT_EQ(gpu.host_waits().device + gpu.host_waits().stream, 0);
  EXPECT_FALSE(texture->get_bytes(result));
  EXPECT_EQ(result, std::vector<std::uint8_t>(16, 1));

  // A view that starts inside the buffer ends with it, and leaves it to its owner.
  EXPECT_FALSE(
      MemoryHolder::Make(context.queue, static_cast<char*>(buffer->get_pointer()) + 4)->get_bytes(result));
  EXPECT_EQ(result, std::vector<std::uint8_t>(12, 2));
}

TEST_F(Cuda, UploadsBytesThatTheCallerHoldsWithoutACopyOfThem) {
  const LaunchContext context = open();
  std::vector<std::uint8_t> bytes(TextureDesc{5, 3}.make(context.queue)->get_length(), 1), result;
  const Texture texture = TextureDesc{5, 3}.make(context.queue);
  const Memory buffer = MemoryHolder::Make(context.queue, bytes.size());
  texture->write_held(bytes.data());
  buffer->write_held(bytes.data(), bytes.size());
  // The stand-in copies when the stream is waited for, so what it finds then is what it reads.
  std::ranges::fill(bytes, 2);
  EXPECT_FALSE(texture->get_bytes(result));
  EXPECT_EQ(result, bytes);
  EXPECT_FALSE(buffer->get_bytes(result));
  EXPECT_EQ(result, bytes);
}

TEST_F(Cuda, DestroysAnObjectOnceItsStreamIsDoneWithItAndWaitsForNoOther) {
  const LaunchContext context = open();
  const Texture kept = TextureDesc{5, 3}.make(context.queue);
  gpu.reset_counts();
  {
    const Texture read = upload_source(context.queue);
    const Memory unused = MemoryHolder::Make(context.queue, 16);
    PassKernel(context).process(read, kept);
  }
  // The copy has not run yet, and the stand-in would report what it read of a freed array.
  EXPECT_EQ(gpu.calls("cudaFreeArray") + gpu.calls("cudaFree") + gpu.calls("cuCtxSynchronize"), 0);
  EXPECT_TRUE(is_near(copy_of(kept), source, 0));
  // The copy's own texture goes after the download, and its release finds the others done.
  EXPECT_EQ(gpu.calls("cudaFreeArray"), 1);
  EXPECT_EQ(gpu.calls("cudaFree"), 1);
  EXPECT_EQ(gpu.calls("cuCtxSynchronize") + gpu.host_waits().stream, 1) << "The download's wait alone.";
}

TEST_F(Cuda, KeepsAnObjectUntilEveryStreamThatReadItIsPastIt) {
  const LaunchContext pooled = open();
  const cuda_standin::HostContext lent(2);
  const struct {
    const char* road;
    CommandQueue maker, reader;
  } cases[] = {{"a host's context", lent.stream(0), lent.stream(1)},
               {"a context of ours", pooled.queue, cache->get_default_command_queue()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.road);
    const Texture read = TextureDesc{5, 3}.make(c.reader);
    {
      const Texture made = upload_source(c.maker);
      backend::wait_for(c.maker);
      PassKernel({c.reader}).process(made, read);
    }
    // The maker's stream is idle, and the reader's copy has not run yet, when later work of the maker's
    // collects what was released.
    upload_source(c.maker);
    Picture result(5, 3);
    EXPECT_FALSE(read->get_bytes(result.pixels.data(), read->get_length()));
    EXPECT_TRUE(is_near(result, source, 0));
    EXPECT_THAT(gpu.take_violations(), IsEmpty());
  }
}

TEST_F(Cuda, WaitsForWhatIsBeingReleasedWhenTheDeviceIsFull) {
  // Room for one of the textures and not for two.
  const LaunchContext context = open({.memory = 1 << 20});
  const TextureDesc desc{.width = 256, .height = 160};
  const std::vector<float> pixels(desc.width * desc.height * 4, 0.25F);
  const Texture small = TextureDesc{5, 3}.make(context.queue);
  const struct {
    const char* held_by;
    std::function<void()> make_and_release;
  } cases[] = {{"its upload", [&] { desc.make(context.queue, pixels.data()); }},
               // Nothing but the texture waits to be released, so the wait must tell that it destroyed it.
               {"a kernel alone", [&] { PassKernel(context).process(small, desc.make(context.queue)); }}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.held_by);
    // Released while what holds it is still queued.
    c.make_and_release();
    EXPECT_NO_THROW(desc.make(context.queue, pixels.data()));
    ScratchPool::give_back_idle();
  }
}

TEST_F(Cuda, WaitsForWhatIsBeingReleasedOnEachQueueWhenTheDeviceIsFull) {
  const TextureDesc desc{.width = 256, .height = 160};
  const std::vector<float> pixels(desc.width * desc.height * 4, 0.25F);
  // Room for two of the textures, and for one of twice their size once both are gone.
  const std::size_t texture_bytes = desc.width * desc.height * 16;
  const LaunchContext pooled = open({.memory = 2 * texture_bytes + 1024});
  const TextureDesc both{.width = desc.width, .height = 2 * desc.height};
  const cuda_standin::HostContext lent(3);
  const struct {
    const char* road;
    CommandQueue first, second, third;
  } cases[] = {{"a context of ours", pooled.queue, cache->get_default_command_queue(),
                cache->get_default_command_queue()},
               {"a host's context", lent.stream(0), lent.stream(1), lent.stream(2)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.road);
    // Each is released while its upload is still queued.
    desc.make(c.first, pixels.data());
    desc.make(c.second, pixels.data());
    EXPECT_NO_THROW(both.make(c.third));
    ScratchPool::give_back_idle();
  }
}

// Each frame's end, each release and each upload of a context takes the lock of its releases.
TEST_F(Cuda, ReleasesOnAnotherThreadWhileOneWaitsForWhatIsBeingReleased) {
  const LaunchContext context = open();
  upload_source(context.queue);
  gpu.hold("cuEventSynchronize");
  std::jthread waiting([] { ScratchPool::give_back_idle(); });
  gpu.wait_until_held();
  auto releasing = std::async(std::launch::async, [&] { upload_source(context.queue); });
  // Not a measure of speed: the release either goes on or waits for as long as the wait is held.
  const bool went_on = releasing.wait_for(std::chrono::minutes(1)) == std::future_status::ready;
  gpu.let_go();
  EXPECT_TRUE(went_on);
}

// A driver's free, and a wait for the whole context, wait for all the work of the device, so neither is made
// with the lock that every thread's uploads, releases and frame ends in the context take.
TEST_F(Cuda, UploadsReleasesAndEndsFramesOnAnotherThreadWhileOneWaitsForTheDevice) {
  const LaunchContext context = open();
  const CommandQueue other = cache->get_default_command_queue();
  const struct {
    const char* wait;
    const char* held;
    std::function<void()> prepare, run;
  } waits[] = {{"a free of what was released", "cudaFreeArray",
                [&] {
                  upload_source(context.queue);
                  // The stream is past the texture, so the next collection frees it.
                  backend::wait_for(context.queue);
                },
                [&] { backend::collect_releases(context.queue); }},
               {"the wait of a release that has no event", "cuCtxSynchronize",
                [&] { gpu.fail({.function = "cuEventRecord", .times = cuda_standin::always}); },
                [&] { upload_source(context.queue); }}};
  Texture kept;
  const struct {
    const char* step;
    std::function<void()> run;
  } steps[] = {{"an upload", [&] { kept = upload_source(other); }},
               {"a release", [&] { kept.reset(); }},
               {"the end of a frame", [&] { backend::collect_releases(other); }}};
  for (const auto& w : waits) {
    for (const auto& s : steps) {
      SCOPED_TRACE(::testing::Message() << s.step << " during " << w.wait);
      w.prepare();
      gpu.hold(w.held);
      std::jthread waiting(w.run);
      gpu.wait_until_held(w.held);
      auto going_on = std::async(std::launch::async, s.run);
      // Not a measure of speed: the step either goes on or waits for as long as the call is held.
      const bool went_on = going_on.wait_for(std::chrono::minutes(1)) == std::future_status::ready;
      gpu.let_go();
      EXPECT_TRUE(went_on);
      waiting.join();
      gpu.stop_failing();
    }
  }
}

// Each stream that reads an object notes its use under the object's own lock, which the other render threads
// that read it take too; a stream that has no event to note it with is waited for with that lock released.
TEST_F(Cuda, NotesAUseOnAnotherThreadWhileOneWaitsForAStreamThatHasNoEvent) {
  const LaunchContext context = open();
  const CommandQueue readers[] = {cache->get_default_command_queue(), cache->get_default_command_queue()};
  const Texture shared = upload_source(context.queue);
  backend::wait_for(context.queue);
  const Texture copies[] = {TextureDesc{5, 3}.make(readers[0]), TextureDesc{5, 3}.make(readers[1])};
  gpu.fail({.function = "cuEventCreate", .times = cuda_standin::always});
  gpu.hold("cudaStreamSynchronize");
  std::jthread waiting([&] { PassKernel({readers[0]}).process(shared, copies[0]); });
  gpu.wait_until_held("cudaStreamSynchronize");
  auto noting = std::async(std::launch::async, [&] { PassKernel({readers[1]}).process(shared, copies[1]); });
  // Not a measure of speed: the use is either noted or waits for as long as the wait is held.
  const bool went_on = noting.wait_for(std::chrono::minutes(1)) == std::future_status::ready;
  gpu.let_go();
  EXPECT_TRUE(went_on);
  waiting.join();
  gpu.stop_failing();
  for (const Texture& copy : copies) EXPECT_TRUE(is_near(copy_of(copy), source, 0));
}

TEST_F(Cuda, DestroysWhatAHostsStreamLetGoOfOnceTheStreamHasBeenWaitedFor) {
  const cuda_standin::HostStream lent;
  const Texture kept = upload_source(lent.get());
  upload_source(lent.get());
  EXPECT_TRUE(is_near(copy_of(kept), source, 0));
  gpu.reset_counts();
  backend::collect_releases(lent.get());
  EXPECT_EQ(gpu.calls("cudaFreeArray"), 1) << "That of the copy, which went last.";
}

TEST_F(Cuda, LeavesNothingBehindWhicheverCallFails) {
  const auto work = [&] {
    const LaunchContext context = open();
    const Texture texture = upload_source(context.queue);
    PassKernel(context).process(texture, texture);
    MemoryHolder::Make(context.queue, source.pixels.data(), 16);
  };
  // Those of the device's context and streams are another test's.
  const cuda_standin::Failure failures[] = {
      {"cudaMallocArray"}, {"cuModuleLoad"}, {"cudaCreateSurfaceObject"},  {"cudaCreateTextureObject"},
      {"cuLaunchKernel"},  {"cudaMalloc"},   {"cudaMemcpy2DToArrayAsync"}, {"cudaMemcpyAsync"}};
  for (auto failure : failures) {
    // The second try, once what the first had made is released, fails too.
    failure.times = 2;
    gpu.fail(failure);
    EXPECT_THAT(work, ThrowsMessage<std::exception>(AllOf(HasSubstr("2(cudaErrorMemoryAllocation)"),
                                                          HasSubstr(failure.function + '('))));
    cache.reset();
    EXPECT_EQ(gpu.usage().contexts, 0) << failure.function;
  }
}

TEST_F(Cuda, LeavesOutADeviceWhoseContextOrStreamsFailAndKeepsTheOthers) {
  const cuda_standin::Failure failures[] = {
      {"cuCtxCreate"}, {"cuCtxGetId"}, {"cuCtxPushCurrent"}, {.function = "cudaStreamCreate", .nth = 9}};
  for (const auto& failure : failures) {
    SCOPED_TRACE(failure.function);
    gpu.show_devices({{"refused"}, {"kept"}});
    gpu.fail(failure);
    cache.emplace();
    gpu.stop_failing();
    ASSERT_EQ(cache->get_device_list().size(), 1);
    EXPECT_EQ(get_device_name(cache->get_device_list().front()), "kept");
    EXPECT_EQ(cache->get_device(0), nullptr);
    EXPECT_EQ(cache->get_command_queue(0), nullptr);
    EXPECT_EQ(get_device_name(cache->get_default_device()), "kept");
    EXPECT_EQ(gpu.usage().contexts, 1);
    cache.reset();
  }
}

TEST_F(Cuda, LeavesNothingBehindWhenAFurtherPoolFails) {
  const LaunchContext context = open();
  for (int taken = 1; taken < 16; ++taken) ASSERT_NE(cache->get_default_command_queue(), nullptr);
  gpu.fail({"cuCtxCreate"});
  EXPECT_THAT(
      [&] { cache->get_default_command_queue(); },
      ThrowsMessage<std::runtime_error>(HasSubstr("2(cudaErrorMemoryAllocation), kernel: ; : cuCtxCreate(")));
  EXPECT_EQ(gpu.usage().contexts, 1);
  EXPECT_NE(cache->get_default_command_queue(), nullptr);
}

TEST_F(Cuda, KeepsAContextUntilItsLastTextureAndItsQueuedWorkAreGone) {
  const LaunchContext context = open();
  const Texture kept = TextureDesc{5, 3}.make(context.queue);
  {
    PassKernel pass(context);
    pass.process(upload_source(context.queue), kept);
  }
  cache.reset();
  EXPECT_TRUE(is_near(copy_of(kept), source, 0));
}

TEST_F(Cuda, SurvivesAHostThatReplacesItsContext) {
  std::optional<cuda_standin::HostStream> lent(std::in_place);
  const CommandQueue queue = lent->get();
  Texture stale = upload_source(queue);
  EXPECT_TRUE(is_near(copy_of(stale), source, 0));

  ASSERT_EQ(lent.emplace().get(), queue);
  const Texture fresh = upload_source(queue);
  stale.reset();
  EXPECT_TRUE(is_near(copy_of(fresh), source, 0));
  lent.reset();
}

TEST_F(Cuda, ReleasesNothingOnceTheDriverHasShutDown) {
  const cuda_standin::HostStream lent;
  {
    const Texture texture = upload_source(lent.get());
    const Memory buffer = MemoryHolder::Make(lent.get(), 16);
    gpu.reset_counts();
    gpu.fail({.error = 4, .times = cuda_standin::always});
  }
  EXPECT_EQ(gpu.calls("cudaFree") + gpu.calls("cudaFreeArray") + gpu.calls("cuCtxPopCurrent"), 0);
}

}  // namespace
}  // namespace vantorel::testing
