// The input is the deciphered payload of a profile: an encoded image, decoded as a profile decodes its table,
// its header judged first and the size of what was decoded after. The run's limit on a single allocation lies
// above what the largest table needs, so that a decoder that allocates for a size of its own, beyond the
// header's, ends the run.

#include <cstdlib>

#include "image_header.h"
#include "vantorel/user/table_image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vantorel;
  const ByteView image(data, size);
  const Expected<DecodedImage> decoded = decode_table(image);
  if (!decoded) return 0;

  // What the header claims is what the decoder made: else the two read the header apart.
  const std::optional<ClaimedSize> claimed = encoded_image_size(image);
  if (!claimed || claimed->width != decoded->width || claimed->height != decoded->height) std::abort();
  return 0;
}
