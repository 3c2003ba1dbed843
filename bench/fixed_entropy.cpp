#include <random>

// Preloaded into `vexa-frames`, so that two builds draw the same random numbers: the plug-in seeds its
// grain, damage and time curves from `std::random_device`, and its frames are otherwise never alike. This
// stands in for the library's own definition, which the module reaches through the dynamic linker.
//
// Every call gives the same value. A sequence would not do: how many draws come before the plug-in's own
// depends on what is cached on disk, such as whether a compiled program had to be written.
unsigned int std::random_device::_M_getval() {
  constexpr unsigned int fixed_seed = 0x2545f491;
  return fixed_seed;
}
