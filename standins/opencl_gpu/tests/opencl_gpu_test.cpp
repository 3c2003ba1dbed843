#include <CL/cl.h>
#include <gtest/gtest.h>

#include "vantorel/opencl_gpu/control.h"

namespace vantorel::opencl_gpu {
namespace {

class OpenClGpu : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_GT(find_gpus(), 0); }

  int find_gpus() { return client<int(cl_device_id*, cl_uint)>("find_gpus")(devices_, 2); }
  int compute(const char* options = "", int device = 0) {
    return client<int(cl_device_id, const char*)>("compute")(devices_[device], options);
  }

  template <class Function>
  static Function* client(const char* name) {
    static void* const module = ::dlopen(CLIENT_MODULE, RTLD_NOW | RTLD_LOCAL);
    return reinterpret_cast<Function*>(::dlsym(module, name));
  }

  Control control_;
  cl_device_id devices_[2] = {};
};

TEST_F(OpenClGpu, CountsWhatAModuleDoes) {
  EXPECT_EQ(compute(), 42);
  EXPECT_EQ(compute(), 42);
  EXPECT_EQ(control_.calls("clEnqueueNDRangeKernel"), 2);
  EXPECT_EQ(control_.usage().source_builds, 2);
  EXPECT_EQ(control_.usage().peak_bytes, 256);
  EXPECT_EQ(control_.usage().live_objects, 0);
  EXPECT_THROW(control_.calls("clMisspelt"), std::invalid_argument);
}

TEST_F(OpenClGpu, FailsOnlyTheChosenCall) {
  for (const char* function :
       {"clCreateKernel", "clCreateBuffer", "clEnqueueNDRangeKernel", "clEnqueueReadBuffer"}) {
    control_.fail({.function = function, .error = -4, .nth = 2});
    for (const int expected : {42, -4, 42}) EXPECT_EQ(compute(), expected) << function;
  }
  control_.fail({.function = "clBuildProgram", .error = -11, .times = always, .matching = "-DBAD"});
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(compute("-w -DBAD"), -11);
    EXPECT_EQ(compute(), 42);
  }
  EXPECT_EQ(control_.usage().injected_failures, 6);
}

TEST_F(OpenClGpu, HidesAndDoublesTheDevice) {
  control_.hide_devices();
  EXPECT_EQ(find_gpus(), 0);
  control_.show_device_twice();
  if (find_gpus() != 2) GTEST_SKIP() << "a real GPU is not doubled";
  EXPECT_NE(devices_[0], devices_[1]);
  for (const int device : {0, 1, 1}) EXPECT_EQ(compute("", device), 42);
  EXPECT_EQ(control_.usage().second_device_launches, 2);
}

}  // namespace
}  // namespace vantorel::opencl_gpu
