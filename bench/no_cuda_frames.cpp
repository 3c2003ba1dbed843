/*
 * Stands in for the CUDA report with a single line, ignoring both bundles.
 */
#include <cstdio>

#include "reports.h"

namespace vantorel::bench {

void report_cuda_frames(const std::string& /*standard_bundle*/, const std::string& /*full_bundle*/) {
  std::printf("\nThis build has no CUDA bundles to measure\n");
}

}  // namespace vantorel::bench
