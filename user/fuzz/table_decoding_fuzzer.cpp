// The input is the deciphered payload of a profile: an encoded image, loaded as a profile loads its table.
// Its header is judged, then it is decoded, then the size of what was decoded is judged. The run's limit on a
// single allocation lies above what the largest table needs, so that a decoder that allocates for a size of
// its own, beyond the header's, ends the run.

#include <cstdlib>
#include <tuple>

#include "image_header.h"
#include "vantorel/gpu/texture_input.h"
#include "vantorel/user/table_image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vantorel;
  const ByteView image(data, size);
  if (check_table_header(image)) return 0;
  const Expected<DecodedImage> decoded =
      decode_image(image, TextureDesc::PixelFormat::rgba32float, max_table_width);
  if (!decoded) return 0;
  std::ignore = check_table_size(decoded->width, decoded->height);

  // What the header claims is what the decoder made: else the two read the header apart.
  const std::optional<ClaimedSize> claimed = encoded_image_size(image);
  if (!claimed || claimed->width != decoded->width || claimed->height != decoded->height) std::abort();
  return 0;
}
