// Checks on what nvcc made of the kernels.

#include <gmock/gmock.h>

#include <fstream>
#include <regex>
#include <set>

namespace vantorel::testing {
namespace {

using ::testing::Contains;

/// The pattern's first group, from every line of the file that has it.
std::multiset<std::string> captures(const char* path, const std::string& marker, const char* pattern) {
  const std::regex expression(marker + pattern);
  std::multiset<std::string> found;
  std::ifstream file(path);
  for (std::string line; std::getline(file, line);) {
    if (line.find(marker) == std::string::npos) continue;
    for (std::sregex_iterator match(line.begin(), line.end(), expression), end; match != end; ++match)
      found.insert(match->str(1));
  }
  return found;
}

std::multiset<std::string> ptx_kernels() { return captures(PTX, ".entry ", R"((\w+))"); }

TEST(CudaLibrary, HasEveryKernelThatOpenClHas) {
  EXPECT_THAT(ptx_kernels(), Contains("kernel_vantorel_pass"));
  EXPECT_EQ(ptx_kernels(), captures(OPENCL_TEXT, "__kernel void", R"(\s+(\w+))"));
}

TEST(CudaLibrary, LeavesRegistersForBlocksOf32By32Threads) {
  constexpr int registers_per_block = 65536, threads = 32 * 32;
  const std::size_t kernel_count = ptx_kernels().size();
  const auto architectures = captures(REPORT, "for 'sm_", R"((\d+))");
  const auto registers = captures(REPORT, "Used ", R"((\d+) registers)");
  ASSERT_FALSE(architectures.empty());
  for (const std::string& architecture : architectures)
    ASSERT_EQ(architectures.count(architecture), kernel_count);
  ASSERT_EQ(registers.size(), architectures.size());
  for (const std::string& count : registers)
    EXPECT_LE(std::stoi(count) * threads, registers_per_block) << "See " REPORT;

  // GPUs without machine code compile the PTX, which must hold them to the same limit.
  EXPECT_EQ(captures(PTX, ".maxntid ", R"((\d+))").count(std::to_string(threads)), kernel_count);
}

}  // namespace
}  // namespace vantorel::testing
