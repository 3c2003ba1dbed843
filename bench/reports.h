#pragma once

#include <string>

// Each prints one section of the benchmark.
namespace vantorel::bench {

/// It also installs the profiles that the others use.
void report_start_up(const std::string& standard_bundle);
void report_frames(const std::string& standard_bundle, const std::string& full_bundle);
/// Film grain and defringing, at the sizes where their costs differ most.
void report_dear_looks(const std::string& standard_bundle, const std::string& full_bundle);
void report_long_run(const std::string& standard_bundle);
void report_stages();

}  // namespace vantorel::bench
