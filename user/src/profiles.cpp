#include "vantorel/user/profiles.h"

#include "vantorel/gpu/texture_input.h"
#include "vantorel/user/table_image.h"

namespace vantorel {
namespace {

/// Leaves `table` as it was on failure. A device without room for it throws: the frame must then fail, for it
/// would otherwise pass as finished without its stock.
Error load_table(const LaunchContext& context, ByteView encoded, std::shared_ptr<const CLut>& table) {
  const Expected<DecodedImage> image = decode_table(encoded);
  if (!image) return image.error();

  const CLutSquareInput square(
      TextureDesc{image->width, image->height}.make(context.queue, image->pixels.data()));
  table = std::make_shared<CLutTransform>(context, square, CLut::Type::lut_3d);
  return {};
}

}  // namespace

Error CameraProfile::load(const ClutProfileData& data) {
  return load_table(context(), data.luts.empty() ? ByteView{} : data.luts.front(), lut_);
}

Error FilmProfile::load(const MlutProfileData& data) {
  for (std::size_t slot = 0; slot < std::min(data.luts.size(), luts_.size()); ++slot) {
    if (Error error = load_table(context(), data.luts[slot], luts_[slot])) return error;
  }
  return {};
}

}  // namespace vantorel
