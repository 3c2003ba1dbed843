// The OpenCL calls that are counted and can be made to fail.

#include <string>

#include "driver.h"
#include "ledger.h"

namespace {

using vantorel::opencl_gpu::Ledger;
using ContextCallback = void(CL_CALLBACK*)(const char*, const void*, size_t, void*);
using BuildCallback = void(CL_CALLBACK*)(cl_program, void*);

template <class Function, class... Arguments>
cl_int run(const char* name, Function function, Arguments... arguments) {
  const cl_int planned = Ledger::instance().admit(name);
  return planned != CL_SUCCESS ? planned : function(arguments...);
}

// For the functions that give an object, and take the place for their error last.
template <class Function, class... Arguments>
auto create(const char* name, std::string_view subject, cl_int* error, Function function,
            Arguments... arguments) {
  const cl_int planned = Ledger::instance().admit(name, subject);
  if (error) *error = planned;
  return planned != CL_SUCCESS ? nullptr : function(arguments..., error);
}

cl_mem tracked(cl_mem memory) {
  if (!memory) return nullptr;
  size_t bytes = 0;
  clGetMemObjectInfo(memory, CL_MEM_SIZE, sizeof bytes, &bytes, nullptr);
  Ledger::instance().created(memory, static_cast<long long>(bytes));
  return memory;
}

/// Notes what an enqueue call means for the flushes that events across queues need.
void note_waits(cl_command_queue queue, cl_uint count, const cl_event* events) {
  if (count > 0 && events)
    Ledger::instance().awaits(queue, reinterpret_cast<const void* const*>(events), count);
}

void note_blocking(cl_command_queue queue, cl_bool blocking) {
  if (blocking) Ledger::instance().flushed(queue);
}

bool has_source(cl_program program) {
  size_t size_with_terminator = 0;
  clGetProgramInfo(program, CL_PROGRAM_SOURCE, 0, nullptr, &size_with_terminator);
  return size_with_terminator > 1;
}

std::string name_of(cl_kernel kernel) {
  size_t size = 0;
  clGetKernelInfo(kernel, CL_KERNEL_FUNCTION_NAME, 0, nullptr, &size);
  std::string name(size, '\0');
  clGetKernelInfo(kernel, CL_KERNEL_FUNCTION_NAME, size, name.data(), nullptr);
  return name;
}

}  // namespace

cl_int clRetainMemObject(cl_mem memory) {
  Ledger::instance().retained(memory);
  return DRIVER(clRetainMemObject)(memory);
}

cl_int clReleaseMemObject(cl_mem memory) {
  Ledger::instance().released(memory);
  return DRIVER(clReleaseMemObject)(memory);
}

cl_int clBuildProgram(cl_program program, cl_uint count, const cl_device_id* devices, const char* options,
                      BuildCallback notify, void* user) {
  if (const cl_int planned = Ledger::instance().admit(__func__, options ? options : "")) return planned;
  if (has_source(program)) Ledger::instance().count(&VantorelGpuUsage::source_builds);
  return DRIVER(clBuildProgram)(program, count, devices, options, notify, user);
}

cl_kernel clCreateKernel(cl_program program, const char* name, cl_int* error) {
  return create(__func__, name ? name : "", error, DRIVER(clCreateKernel), program, name);
}

cl_int clEnqueueNDRangeKernel(cl_command_queue queue, cl_kernel kernel, cl_uint dimensions,
                              const size_t* offset, const size_t* global, const size_t* local,
                              cl_uint wait_count, const cl_event* wait_list, cl_event* event) {
  if (const cl_int planned = Ledger::instance().admit(__func__, name_of(kernel))) return planned;
  if (vantorel::opencl_gpu::is_on_second_device(queue))
    Ledger::instance().count(&VantorelGpuUsage::second_device_launches);
  note_waits(queue, wait_count, wait_list);
  return DRIVER(clEnqueueNDRangeKernel)(queue, kernel, dimensions, offset, global, local, wait_count,
                                        wait_list, event);
}

cl_context clCreateContext(const cl_context_properties* properties, cl_uint count,
                           const cl_device_id* devices, ContextCallback notify, void* user, cl_int* error) {
  return create(__func__, {}, error, DRIVER(clCreateContext), properties, count, devices, notify, user);
}

cl_command_queue clCreateCommandQueue(cl_context context, cl_device_id device,
                                      cl_command_queue_properties properties, cl_int* error) {
  return create(__func__, {}, error, DRIVER(clCreateCommandQueue), context, device, properties);
}

cl_mem clCreateBuffer(cl_context context, cl_mem_flags flags, size_t size, void* data, cl_int* error) {
  return tracked(create(__func__, {}, error, DRIVER(clCreateBuffer), context, flags, size, data));
}

cl_mem clCreateImage(cl_context context, cl_mem_flags flags, const cl_image_format* format,
                     const cl_image_desc* description, void* data, cl_int* error) {
  return tracked(
      create(__func__, {}, error, DRIVER(clCreateImage), context, flags, format, description, data));
}

cl_program clCreateProgramWithSource(cl_context context, cl_uint count, const char** texts,
                                     const size_t* lengths, cl_int* error) {
  return create(__func__, {}, error, DRIVER(clCreateProgramWithSource), context, count, texts, lengths);
}

cl_program clCreateProgramWithBinary(cl_context context, cl_uint count, const cl_device_id* devices,
                                     const size_t* lengths, const unsigned char** binaries, cl_int* statuses,
                                     cl_int* error) {
  return create(__func__, {}, error, DRIVER(clCreateProgramWithBinary), context, count, devices, lengths,
                binaries, statuses);
}

cl_int clEnqueueReadBuffer(cl_command_queue queue, cl_mem buffer, cl_bool blocking, size_t offset,
                           size_t size, void* data, cl_uint wait_count, const cl_event* wait_list,
                           cl_event* event) {
  note_blocking(queue, blocking);
  return run(__func__, DRIVER(clEnqueueReadBuffer), queue, buffer, blocking, offset, size, data, wait_count,
             wait_list, event);
}

cl_int clEnqueueWriteBuffer(cl_command_queue queue, cl_mem buffer, cl_bool blocking, size_t offset,
                            size_t size, const void* data, cl_uint wait_count, const cl_event* wait_list,
                            cl_event* event) {
  note_blocking(queue, blocking);
  return run(__func__, DRIVER(clEnqueueWriteBuffer), queue, buffer, blocking, offset, size, data, wait_count,
             wait_list, event);
}

cl_int clEnqueueReadBufferRect(cl_command_queue queue, cl_mem buffer, cl_bool blocking,
                               const size_t* buffer_origin, const size_t* host_origin, const size_t* region,
                               size_t buffer_row, size_t buffer_slice, size_t host_row, size_t host_slice,
                               void* data, cl_uint wait_count, const cl_event* wait_list, cl_event* event) {
  note_blocking(queue, blocking);
  return run(__func__, DRIVER(clEnqueueReadBufferRect), queue, buffer, blocking, buffer_origin, host_origin,
             region, buffer_row, buffer_slice, host_row, host_slice, data, wait_count, wait_list, event);
}

cl_int clEnqueueWriteBufferRect(cl_command_queue queue, cl_mem buffer, cl_bool blocking,
                                const size_t* buffer_origin, const size_t* host_origin, const size_t* region,
                                size_t buffer_row, size_t buffer_slice, size_t host_row, size_t host_slice,
                                const void* data, cl_uint wait_count, const cl_event* wait_list,
                                cl_event* event) {
  note_blocking(queue, blocking);
  return run(__func__, DRIVER(clEnqueueWriteBufferRect), queue, buffer, blocking, buffer_origin, host_origin,
             region, buffer_row, buffer_slice, host_row, host_slice, data, wait_count, wait_list, event);
}

cl_int clEnqueueReadImage(cl_command_queue queue, cl_mem image, cl_bool blocking, const size_t* origin,
                          const size_t* region, size_t row, size_t slice, void* data, cl_uint wait_count,
                          const cl_event* wait_list, cl_event* event) {
  note_blocking(queue, blocking);
  return run(__func__, DRIVER(clEnqueueReadImage), queue, image, blocking, origin, region, row, slice, data,
             wait_count, wait_list, event);
}

cl_int clEnqueueWriteImage(cl_command_queue queue, cl_mem image, cl_bool blocking, const size_t* origin,
                           const size_t* region, size_t row, size_t slice, const void* data,
                           cl_uint wait_count, const cl_event* wait_list, cl_event* event) {
  note_blocking(queue, blocking);
  return run(__func__, DRIVER(clEnqueueWriteImage), queue, image, blocking, origin, region, row, slice, data,
             wait_count, wait_list, event);
}

cl_int clEnqueueCopyImage(cl_command_queue queue, cl_mem from, cl_mem to, const size_t* from_origin,
                          const size_t* to_origin, const size_t* region, cl_uint wait_count,
                          const cl_event* wait_list, cl_event* event) {
  return run(__func__, DRIVER(clEnqueueCopyImage), queue, from, to, from_origin, to_origin, region,
             wait_count, wait_list, event);
}

cl_int clEnqueueCopyBufferToImage(cl_command_queue queue, cl_mem from, cl_mem to, size_t offset,
                                  const size_t* origin, const size_t* region, cl_uint wait_count,
                                  const cl_event* wait_list, cl_event* event) {
  return run(__func__, DRIVER(clEnqueueCopyBufferToImage), queue, from, to, offset, origin, region,
             wait_count, wait_list, event);
}

cl_int clEnqueueCopyImageToBuffer(cl_command_queue queue, cl_mem from, cl_mem to, const size_t* origin,
                                  const size_t* region, size_t offset, cl_uint wait_count,
                                  const cl_event* wait_list, cl_event* event) {
  return run(__func__, DRIVER(clEnqueueCopyImageToBuffer), queue, from, to, origin, region, offset,
             wait_count, wait_list, event);
}

// A wait of the host flushes the queues of its events, as any call that blocks does.
cl_int clWaitForEvents(cl_uint count, const cl_event* events) {
  if (events) Ledger::instance().host_awaits(reinterpret_cast<const void* const*>(events), count);
  return run(__func__, DRIVER(clWaitForEvents), count, events);
}

cl_int clFinish(cl_command_queue queue) {
  Ledger::instance().flushed(queue);
  return run(__func__, DRIVER(clFinish), queue);
}

cl_int clFlush(cl_command_queue queue) {
  Ledger::instance().flushed(queue);
  return run(__func__, DRIVER(clFlush), queue);
}

cl_int clEnqueueMarkerWithWaitList(cl_command_queue queue, cl_uint wait_count, const cl_event* wait_list,
                                   cl_event* event) {
  note_waits(queue, wait_count, wait_list);
  const cl_int status =
      run(__func__, DRIVER(clEnqueueMarkerWithWaitList), queue, wait_count, wait_list, event);
  if (status == CL_SUCCESS && event) Ledger::instance().marked(*event, queue);
  return status;
}

cl_int clEnqueueBarrierWithWaitList(cl_command_queue queue, cl_uint wait_count, const cl_event* wait_list,
                                    cl_event* event) {
  note_waits(queue, wait_count, wait_list);
  return run(__func__, DRIVER(clEnqueueBarrierWithWaitList), queue, wait_count, wait_list, event);
}
