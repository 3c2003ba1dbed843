#pragma once

#include <array>
#include <functional>
#include <string>

#include "vantorel/host/instance.h"

namespace vantorel::bench {

struct DeviceUsage {
  long long objects;
  long long bytes;
};

/// Prints the head of a table of `report_print_memory`.
void print_print_memory_head();

/// What the device holds while a print stock with film emulation renders on two queues that the host lends,
/// and once both have stopped for longer than the plug-in keeps a stopped queue's idle objects.
void report_print_memory(const char* back_end, const std::string& full_bundle,
                         const std::array<host::RenderOptions, 2>& queues,
                         const std::function<DeviceUsage()>& usage);

/// The same on two queues of the OpenCL device.
void report_print_memory(const std::string& full_bundle);

}  // namespace vantorel::bench
