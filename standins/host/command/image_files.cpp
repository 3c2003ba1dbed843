/*
 * Converts between image files and pictures of RGBA floats, where 1 is white and the bottom row
 * comes first. Reading and writing mirror each other: scale, reorder the channels, flip the rows.
 * The flags set on reading steer the writing.
 */
#include "image_files.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <stdexcept>

#include "vantorel/core/files.h"

namespace vantorel::host {
namespace {

constexpr int flip_rows = 0;

// A 16-bit value of 32768 thus reads as about 0.5; floats pass unscaled.
double white_of(int depth) {
  if (depth == CV_8U) return 255;
  return depth == CV_16U ? 65535 : 1;
}

int depth_for(const std::string& extension, bool deep) {
  // These formats get floats whatever `deep` says; elsewhere, 16 bits need both a deep image and a
  // format listed below.
  if (extension == ".exr" || extension == ".hdr" || extension == ".pfm") return CV_32F;
  return deep && (extension == ".png" || extension == ".tif" || extension == ".tiff") ? CV_16U : CV_8U;
}

}  // namespace

ImageFile read_image(const std::string& path) {
  Expected<std::string> bytes = read_file(path);
  if (!bytes) throw std::runtime_error("cannot read " + path + ": " + bytes.error().message());
  cv::Mat stored;
  // An empty file skips the decoder and ends in the same error as an undecodable one.
  if (!bytes->empty())
    stored =
        cv::imdecode(cv::Mat(1, static_cast<int>(bytes->size()), CV_8U, bytes->data()), cv::IMREAD_UNCHANGED);
  if (stored.empty()) throw std::runtime_error(path + " is no image");

  ImageFile image{Picture(stored.cols, stored.rows), stored.depth() != CV_8U, stored.channels() == 4};
  cv::Mat values;
  stored.convertTo(values, CV_32F, 1 / white_of(stored.depth()));
  const int from_colour = image.has_alpha ? cv::COLOR_BGRA2RGBA : cv::COLOR_BGR2RGBA;
  // Images without alpha become opaque, with an alpha of 1.
  cv::cvtColor(values, values, stored.channels() == 1 ? cv::COLOR_GRAY2RGBA : from_colour);
  // The target wraps the picture's own memory. Size and type match, so the flip fills it without
  // allocating.
  cv::flip(values, cv::Mat(stored.size(), CV_32FC4, image.picture.pixels.data()), flip_rows);
  return image;
}

void write_image(const std::string& path, const ImageFile& image) {
  const std::string extension = to_filesystem_path(path).extension().string();
  if (!cv::haveImageWriter(extension)) throw std::runtime_error(path + " names no known image format");
  const Picture& picture = image.picture;
  cv::Mat values;
  cv::flip(cv::Mat(picture.height, picture.width, CV_32FC4, const_cast<Pixel*>(picture.pixels.data())),
           values, flip_rows);
  cv::cvtColor(values, values, image.has_alpha ? cv::COLOR_RGBA2BGRA : cv::COLOR_RGBA2BGR);
  const int depth = depth_for(extension, image.deep);
  // Integer depths clamp values outside 0 to 1, while float keeps them.
  values.convertTo(values, depth, white_of(depth));

  std::vector<uchar> bytes;
  if (!cv::imencode(extension, values, bytes)) throw std::runtime_error("cannot encode " + path);
  if (const Error error =
          write_file_atomically(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()}))
    throw std::runtime_error("cannot write " + path + ": " + error.message());
}

}  // namespace vantorel::host
