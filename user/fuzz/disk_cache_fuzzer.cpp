// The input is a ".meta" file, a zero byte and a ".clut" file.

#include "vantorel/core/hash.h"
#include "vantorel/testing/sandbox.h"
#include "vantorel/user/profile_cipher.h"
#include "vantorel/user/profile_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vantorel;
  // Static, so one folder serves all runs and each overwrites the files of the last.
  static const testing::TemporaryFolder folder;
  // No profile is written under this name, so the readers have just the cache files to go on.
  const std::string absent_profile = folder / "absent.xmp";
  const std::string hash = std::to_string(string_hash(absent_profile));

  const std::string_view input = text_of({data, size});
  const std::string_view meta = input.substr(0, input.find('\0'));
  // Without a zero byte all input is meta: for three bytes, min(4, 3) gives an empty table, where
  // substr(4) would throw.
  const std::string_view table = input.substr(std::min(meta.size() + 1, size));
  folder.write("clut_" + hash + ".meta", meta);
  folder.write("clut_" + hash + ".clut", table);
  folder.write("mlut_" + hash + ".meta", meta);
  folder.write("mlut_" + hash + ".clut0", table);

  std::ignore = clut_read(absent_profile, profile_data_key, folder.path());
  std::ignore = mlut_read(absent_profile, profile_data_key, folder.path());
  return 0;
}
