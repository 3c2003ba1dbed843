// Uses OpenCL as the plug-in does, from a module that knows nothing of the stand-in.

#include <CL/cl.h>

#include <vector>

#pragma GCC visibility push(default)

/// The GPUs of the first platform that has any.
extern "C" int find_gpus(cl_device_id* devices, cl_uint capacity) {
  cl_uint count = 0;
  clGetPlatformIDs(0, nullptr, &count);
  std::vector<cl_platform_id> platforms(count);
  clGetPlatformIDs(count, platforms.data(), nullptr);
  for (cl_platform_id platform : platforms)
    if (clGetDeviceIDs(platform, CL_DEVICE_TYPE_GPU, capacity, devices, &count) == CL_SUCCESS)
      return static_cast<int>(count);
  return 0;
}

/// 42, as a kernel writes it, or the first error.
extern "C" int compute(cl_device_id device, const char* options) {
  const char* source = "kernel void answer(global int* out) { *out = 42; }";
  const size_t one = 1;
  int result = 0;
  cl_int error = CL_SUCCESS;
  cl_context context = clCreateContext(nullptr, 1, &device, nullptr, nullptr, &error);
  cl_command_queue queue = clCreateCommandQueue(context, device, 0, &error);
  cl_program program = clCreateProgramWithSource(context, 1, &source, nullptr, &error);
  error = clBuildProgram(program, 1, &device, options, nullptr, nullptr);
  cl_kernel kernel = error ? nullptr : clCreateKernel(program, "answer", &error);
  cl_mem buffer = error ? nullptr : clCreateBuffer(context, CL_MEM_READ_WRITE, 256, nullptr, &error);
  if (!error) error = clSetKernelArg(kernel, 0, sizeof(cl_mem), &buffer);
  if (!error) error = clEnqueueNDRangeKernel(queue, kernel, 1, nullptr, &one, nullptr, 0, nullptr, nullptr);
  if (!error)
    error = clEnqueueReadBuffer(queue, buffer, CL_TRUE, 0, sizeof result, &result, 0, nullptr, nullptr);
  clFinish(queue);
  if (buffer) clReleaseMemObject(buffer);
  if (kernel) clReleaseKernel(kernel);
  clReleaseProgram(program);
  clReleaseCommandQueue(queue);
  clReleaseContext(context);
  return error ? error : result;
}

#pragma GCC visibility pop
