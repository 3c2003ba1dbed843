/*
 * Decodes an encoded image with OpenCV into tightly packed RGBA samples of the type that a pixel
 * format asks for. decode_image checks the sizes and hands the decoded matrix to convert, which
 * puts the channels in RGBA order before it rescales the samples. Failures come back as error
 * values, and exceptions are caught at the end of decode_image.
 */
#include "vantorel/gpu/texture_input.h"

#include <limits>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <optional>
#include <utility>

#include "unsupported_image.h"

namespace vantorel {

Error impl::unsupported_image(const char* what) {
  return Error(error_code::unsupported_format, format_error_message("Image %s depth is not supported", what));
}

namespace {

using impl::unsupported_image;
using PixelFormat = TextureDesc::PixelFormat;

constexpr double range_8_bit = 256;
constexpr double range_16_bit = 65536;
constexpr double range_24_bit = 16777216;

/// The sample value that stands for 1.
std::optional<double> sample_range(int depth) {
  switch (depth) {
    case CV_8U:
    case CV_8S:
      return range_8_bit;
    case CV_16U:
      return range_16_bit;
    case CV_32S:
      return range_24_bit;
    case CV_16F:
    case CV_32F:
    case CV_64F:
      return 1;
    default:
      return std::nullopt;
  }
}

/// Turns a grey, RGB or RGBA image whose colours come in `order` into RGBA, in place.
Error convert_to_rgba(cv::Mat& image, ChannelOrder order) {
  const bool red_first = order == ChannelOrder::red_first;
  switch (image.channels()) {
    case 1:
      cv::cvtColor(image, image, cv::COLOR_GRAY2RGBA);
      return {};
    case 3:
      cv::cvtColor(image, image, red_first ? cv::COLOR_RGB2RGBA : cv::COLOR_BGR2RGBA);
      return {};
    case 4:
      if (!red_first) cv::cvtColor(image, image, cv::COLOR_BGRA2RGBA);
      return {};
    default:
      return unsupported_image("channels");
  }
}

/// The sample type for a pixel format, and its value for 1.
std::pair<int, double> target_samples(PixelFormat format) {
  if (format == PixelFormat::rgba8uint) return {CV_8U, range_8_bit};
  if (format == PixelFormat::rgba16uint) return {CV_16U, range_16_bit};
  // Every format but the two named above is given 32-bit floats.
  return {CV_32F, 1};
}

Expected<DecodedImage> convert(cv::Mat image, PixelFormat format, ChannelOrder order) {
  const std::optional<double> range = sample_range(image.depth());
  if (!range) return Unexpected(unsupported_image("pixel"));
  if (Error error = convert_to_rgba(image, order)) return Unexpected(error);

  const auto [depth, target_range] = target_samples(format);
  DecodedImage decoded{
      .pixels = std::vector<std::uint8_t>(image.total() * CV_ELEM_SIZE(CV_MAKETYPE(depth, 4))),
      .width = static_cast<std::size_t>(image.cols),
      .height = static_cast<std::size_t>(image.rows)};
  cv::Mat target(image.size(), CV_MAKETYPE(depth, 4), decoded.pixels.data());
  // The ratio of the ranges maps one scale to the other: 16 bits to 8 is 256 / 65536, so 32768
  // becomes 128, while 65535 rounds to 256 and saturates at 255. The target already has the size
  // and type asked for, so convertTo writes into decoded.pixels and does not allocate a buffer of
  // its own.
  image.convertTo(target, depth, target_range / *range);
  return decoded;
}

}  // namespace

Expected<DecodedImage> decode_image(std::span<const std::uint8_t> encoded, PixelFormat format,
                                    std::size_t max_side, ChannelOrder order) {
  // OpenCV counts the bytes in an int, so a longer input has to be refused before the cast below.
  if (encoded.size() > std::numeric_limits<int>::max()) {
    return Unexpected(Error(error_code::unsupported_format));
  }
  try {
    const cv::_InputArray bytes(encoded.data(), static_cast<int>(encoded.size()));
    cv::Mat image = cv::imdecode(bytes, cv::IMREAD_UNCHANGED);
    // Either side alone can exceed the limit. Bytes that OpenCV cannot decode give an empty
    // matrix, which passes here with sides of 0 and then makes cvtColor throw.
    if (std::cmp_greater(std::max(image.cols, image.rows), max_side)) {
      return Unexpected(Error(error_code::unsupported_format));
    }
    return convert(std::move(image), format, order);
  } catch (const cv::Exception& exception) {
    // OpenCV tells of memory that it cannot have by an error of its own.
    Error error(error_code::failure, exception.what());
    error.shortage = exception.code == cv::Error::StsNoMem;
    return Unexpected(error);
  } catch (...) {
    return Unexpected(current_exception_error());
  }
}

}  // namespace vantorel
