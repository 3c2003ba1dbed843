#pragma once

#include <string>
#include <vector>

#include "vantorel/host/instance.h"

// The looks that the benchmark measures, and that `vexa-frames` renders.
namespace vantorel::bench {

using Setup = void (*)(host::Instance&);
void default_look(host::Instance& instance);
void without_grain(host::Instance& instance);
void with_bloom(host::Instance& instance);
void with_defringing(host::Instance& instance);
void with_bloom_and_halation(host::Instance& instance);
void everything_on(host::Instance& instance);
/// A print stock with film emulation, whose print table every frame draws.
void print_stock(host::Instance& instance);

struct BenchLook {
  const char* name;
  Setup setup;
  bool full_edition;  ///< Whether it needs the panels of the full edition.
};

/// The looks of whole frames, in the order of the benchmark's tables.
const std::vector<BenchLook>& frame_looks();

/// The CUDA bundle beside an OpenCL one, or an empty path when the name is not an OpenCL bundle's.
std::string cuda_bundle(std::string opencl_bundle);

}  // namespace vantorel::bench
