#include <cuda.h>
#include <cuda_runtime_api.h>
#include <gmock/gmock.h>

#include <array>

#include "vantorel/cuda_standin/control.h"
#include "vantorel/gpu/kernels/cuda/textures.h"

namespace vantorel::cuda_standin {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

/// A current context that is ready to copy a 2 x 2 texture onto itself.
struct Bench {
  Bench() {
    cuStreamGetCtx(stream, &context);
    // Pushed before the module and the array are made, as both belong to the current context.
    cuCtxPushCurrent(context);
    cuModuleLoad(&module, FATBIN);
    cuModuleGetFunction(&pass, module, "kernel_vantorel_pass");
    const cudaChannelFormatDesc floats{32, 32, 32, 32, cudaChannelFormatKindFloat};
    cudaMallocArray(&array, &floats, 2, 2, cudaArraySurfaceLoadStore);
    // Zeroed, its resType is cudaResourceTypeArray, the one kind that views can be made of.
    cudaResourceDesc resource{};
    resource.res.array.array = array;
    cudaCreateSurfaceObject(&surface, &resource);
  }

  // An edge of 32 gives 32 * 32 = 1024 threads, exactly the limit for a block, while 33 gives
  // 1089. A claimed width of 3 sends the kernel past the 2 texels that the surface has.
  int run(unsigned edge = 32, std::uint64_t claimed_width = 2) const {
    nvcc::texture2d source{.surface_ = surface, .width_ = 2, .height_ = 2}, destination = source;
    destination.width_ = claimed_width;
    std::array<void*, 2> arguments{&source, &destination};
    const int result = cuLaunchKernel(pass, 1, 1, 1, edge, edge, 1, 0, stream, arguments.data(), nullptr);
    // A refused launch returns at once. A fault inside the kernel shows only in the wait, which is
    // when the kernel runs.
    return result != 0 ? result : cudaStreamSynchronize(stream);
  }

  // Has to stay above `stream`, whose initialiser calls it: members are initialised in the order
  // of their declaration.
  HostStream lent;
  CUstream stream = static_cast<CUstream>(lent.get());
  CUcontext context = nullptr;
  CUmodule module = nullptr;
  CUfunction pass = nullptr;
  cudaArray_t array = nullptr;
  cudaSurfaceObject_t surface = 0;
};

TEST(CudaStandIn, RefusesWhatADriverRefuses) {
  const struct {
    const char* violation;
    // An int, as driver and runtime share their numbers: 201 is an invalid context, 400 an invalid
    // handle, 700 an illegal address and 1 an invalid value.
    int result;
    int (*act)(Bench&);
  } cases[] = {
      {"no context is current", 201, [](Bench& b) { return cuCtxPopCurrent(&b.context), b.run(); }},
      {"from another context", 400,
       [](Bench& b) {
         // Its constructor pushes another context on top, so the stream of `b` no longer belongs
         // to the current one.
         const Bench other;
         return b.run();
       }},
      {"handle does not exist", 400, [](Bench& b) { return cuModuleUnload(b.module), b.run(); }},
      {"object does not exist", 700, [](Bench& b) { return cuSurfObjectDestroy(b.surface), b.run(); }},
      {"array has been freed", 700, [](Bench& b) { return cudaFreeArray(b.array), b.run(); }},
      {"out of range", 700, [](Bench& b) { return b.run(32, 3); }},
      {"block is empty or too large", 1, [](Bench& b) { return b.run(33); }},
  };
  const Control gpu;
  for (const auto& c : cases) {
    Bench bench;
    // A first run without misuse shows that the failure below comes from `act` and not from the
    // setup.
    ASSERT_EQ(bench.run(), 0);
    ASSERT_THAT(gpu.take_violations(), IsEmpty());
    EXPECT_EQ(c.act(bench), c.result) << c.violation;
    // Exactly one entry is expected even after a kernel's fault, as the refusal that `synchronize`
    // then throws is not a violation.
    EXPECT_THAT(gpu.take_violations(), ElementsAre(HasSubstr(c.violation)));
  }
}

TEST(CudaStandIn, CopiesNothingBeforeTheStreamIsWaitedFor) {
  const Bench bench;
  // Two rows of 2 texels of 16 bytes make 64. The zeros differ from the fill of a new array, so an
  // early copy would show.
  std::array<char, 64> pixels{};
  ASSERT_EQ(cudaMemcpy2DFromArrayAsync(pixels.data(), 32, bench.array, 0, 0, 32, 2, cudaMemcpyDeviceToHost,
                                       bench.stream),
            cudaSuccess);
  EXPECT_THAT(pixels, ::testing::Each(0));
  ASSERT_EQ(cudaStreamSynchronize(bench.stream), cudaSuccess);
  // No kernel has written to the array, so it still holds the byte that `allocate` fills memory
  // with.
  EXPECT_THAT(pixels, ::testing::Each(0x7f));
}

// A host that renders on two threads may destroy the stream of one while the other renders on.
TEST(CudaStandIn, DestroysOneStreamOfAHostsContextAndCountsWhatTheContextHolds) {
  const Control gpu;
  HostContext lent(2);
  const auto destroyed = static_cast<CUstream>(lent.stream(0)), kept = static_cast<CUstream>(lent.stream(1));
  CUcontext context = nullptr;
  ASSERT_EQ(cuStreamGetCtx(kept, &context), CUDA_SUCCESS);
  ASSERT_EQ(cuCtxPushCurrent(context), CUDA_SUCCESS);
  void* buffer = nullptr;
  ASSERT_EQ(cudaMalloc(&buffer, 1000), cudaSuccess);
  const cudaChannelFormatDesc floats{32, 32, 32, 32, cudaChannelFormatKindFloat};
  cudaArray_t array = nullptr;
  ASSERT_EQ(cudaMallocArray(&array, &floats, 4, 2, cudaArraySurfaceLoadStore), cudaSuccess);
  // Two streams, the buffer and the array; 1000 bytes and 4 x 2 texels of 16.
  EXPECT_EQ(lent.holding().objects, 4);
  EXPECT_EQ(lent.holding().bytes, 1128);
  EXPECT_EQ(gpu.usage().bytes, 1128);

  lent.destroy_stream(0);
  EXPECT_EQ(lent.holding().objects, 3);
  EXPECT_EQ(cudaStreamSynchronize(kept), cudaSuccess);
  EXPECT_THAT(gpu.take_violations(), IsEmpty());
  EXPECT_EQ(cudaStreamSynchronize(destroyed), cudaErrorInvalidResourceHandle);
  EXPECT_THAT(gpu.take_violations(), ElementsAre(HasSubstr("handle does not exist")));
  // The stack of contexts belongs to the thread, so without this the entry would outlast the test.
  cuCtxPopCurrent(&context);
}

}  // namespace
}  // namespace vantorel::cuda_standin
