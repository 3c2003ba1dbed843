// Writes the first inputs of the table decoding fuzzer into the folder that it is given: a small table in
// each format that a profile's table may take, as the image library's encoders write it, and the list of
// their paths, apart by commas, into the file "list" there.

#include <fstream>
#include <opencv2/imgcodecs.hpp>
#include <string>
#include <vector>

namespace {

struct Seed {
  const char* name;
  const char* extension;
  int type;
  std::vector<int> options;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::string folder = argv[1];
  const Seed seeds[] = {
      {"grey.png", ".png", CV_8UC1, {}},
      {"rgb16.png", ".png", CV_16UC3, {}},
      {"rgba.png", ".png", CV_8UC4, {}},
      {"baseline.jpg", ".jpg", CV_8UC3, {}},
      {"progressive.jpg", ".jpg", CV_8UC3, {cv::IMWRITE_JPEG_PROGRESSIVE, 1}},
      {"plain.tiff", ".tiff", CV_16UC3, {cv::IMWRITE_TIFF_COMPRESSION, 1}},
      {"lzw.tiff", ".tiff", CV_8UC3, {cv::IMWRITE_TIFF_COMPRESSION, 5}},
      {"deflate.tiff", ".tiff", CV_16UC4, {cv::IMWRITE_TIFF_COMPRESSION, 8}},
      {"packbits.tiff", ".tiff", CV_8UC1, {cv::IMWRITE_TIFF_COMPRESSION, 32773}},
      {"lossy.webp", ".webp", CV_8UC3, {cv::IMWRITE_WEBP_QUALITY, 90}},
      {"lossless.webp", ".webp", CV_8UC4, {cv::IMWRITE_WEBP_QUALITY, 101}},
      {"table.bmp", ".bmp", CV_8UC3, {}},
      {"table.ras", ".ras", CV_8UC3, {}},
      {"binary.ppm", ".ppm", CV_8UC3, {}},
      {"text.pgm", ".pgm", CV_16UC1, {cv::IMWRITE_PXM_BINARY, 0}},
      {"table.pam", ".pam", CV_8UC4, {}},
      {"table.pfm", ".pfm", CV_32FC3, {}},
  };
  constexpr int width = 8;
  std::string list;
  for (const Seed& seed : seeds) {
    // A gradient, so that the compressions have something to do.
    cv::Mat table(width, width, seed.type);
    for (int y = 0; y < width; ++y) {
      for (int x = 0; x < width; ++x)
        table.row(y).col(x).setTo(cv::Scalar(x * 31, y * 31, (x + y) * 15, 255));
    }
    std::vector<std::uint8_t> bytes;
    if (!cv::imencode(seed.extension, table, bytes, seed.options)) return 1;
    const std::string path = folder + "/" + seed.name;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    list += (list.empty() ? "" : ",") + path;
  }
  // The encoder writes no comment, which the headers of other writers hold, as the decoders read them.
  std::string commented = "P5\n# a comment\n8 8\n255\n";
  for (int pixel = 0; pixel < width * width; ++pixel) commented += static_cast<char>(pixel * 4);
  const std::string path = folder + "/commented.pgm";
  std::ofstream(path, std::ios::binary) << commented;
  list += "," + path;
  std::ofstream(folder + "/list") << list;
  return 0;
}
