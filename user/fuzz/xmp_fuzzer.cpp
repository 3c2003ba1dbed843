// The input is a profile file.

#include "vantorel/user/profile_cipher.h"
#include "vantorel/user/profile_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vantorel;
  const std::string xmp(text_of({data, size}));
  // The empty cache folder turns caching off, so a run leaves no files.
  if (const Expected<MlutProfileData> profile = mlut_parse_and_cache(xmp, profile_data_key, "fuzz.xmp", "")) {
    // These run only on a profile that parsed, for their effects on odd metadata; the results are
    // dropped.
    mlut_profile_id(*profile);
    mlut_expand_blending_mode(*profile);
    mlut_expand_impact(*profile);
  }
  return 0;
}
