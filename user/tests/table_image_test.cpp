#include "vantorel/user/table_image.h"

#include <gtest/gtest.h>
#include <tiffio.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>

#include <zlib.h>
#include <opencv2/imgcodecs.hpp>

#include "vantorel/tools/profile_file.h"

namespace vantorel {
namespace {

TEST(TableImage, IsASquareWhoseWidthIsACube) {
  for (const std::size_t width : {8, 512, 1000, 4096}) EXPECT_FALSE(check_table_size(width, width)) << width;
  for (const std::size_t width : {0, 511, 4913}) EXPECT_TRUE(check_table_size(width, width)) << width;
  EXPECT_TRUE(check_table_size(512, 64));
}

TEST(TableImage, APngIsJudgedByItsHeader) {
  Bytes png = tools::square_table_image([](tools::Rgb color) { return color; }, 2);
  EXPECT_FALSE(check_table_header(png));
  EXPECT_TRUE(check_table_header(ByteView(png).first(23)));
  png[21] = 1;
  EXPECT_EQ(check_table_header(png).message(), "Vantorel error: An image of 8x65544 is not a square LUT");
}

void put(Bytes& bytes, std::uint32_t value, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> 8 * i));
}

struct TiffEntry {
  std::uint16_t tag, type;
  std::uint32_t value, count = 1;
};
constexpr std::uint16_t width_tag = 256, height_tag = 257, compression_tag = 259, rows_per_strip_tag = 278,
                        short_type = 3, long_type = 4, signed_short_type = 8;
constexpr std::uint32_t whole_image_rows = 0xffffffff;

/// The header and first directory of a little-endian TIFF, which is all that sizing reads.
Bytes tiff_header(const std::vector<TiffEntry>& entries) {
  Bytes tiff = {'I', 'I', 42, 0};
  put(tiff, 8, 4);
  put(tiff, static_cast<std::uint32_t>(entries.size()), 2);
  for (const TiffEntry& entry : entries) {
    put(tiff, entry.tag, 2);
    put(tiff, entry.type, 2);
    put(tiff, entry.count, 4);
    const bool is_short = entry.type == short_type || entry.type == signed_short_type;
    put(tiff, entry.value, is_short ? 2 : 4);
    if (is_short) put(tiff, 0, 2);
  }
  put(tiff, 0, 4);
  return tiff;
}

/// A JPEG frame header of one component, marker included.
Bytes jpeg_frame(std::uint16_t width, std::uint16_t height) {
  return {0xff,
          0xc0,
          0,
          11,
          8,
          std::uint8_t(height >> 8),
          std::uint8_t(height),
          std::uint8_t(width >> 8),
          std::uint8_t(width),
          1,
          1,
          0x11,
          0};
}

/// A large frame, then a comment that holds a small one. The decoder passes over a stuffed zero and the two
/// bytes after it as stray bytes and meets the large frame; read as a segment, the zero would lead to the
/// small one.
Bytes jpeg_behind_stuffed_zero() {
  const Bytes large = jpeg_frame(12000, 12000), small = jpeg_frame(8, 8);
  // Read as a length, the two bytes after the zero reach past the large frame and the comment's marker.
  Bytes jpeg = {0xff, 0xd8, 0xff, 0x00, 0, static_cast<std::uint8_t>(2 + large.size() + 4)};
  jpeg.insert(jpeg.end(), large.begin(), large.end());
  jpeg.insert(jpeg.end(), {0xff, 0xfe, 0, static_cast<std::uint8_t>(2 + small.size())});
  jpeg.insert(jpeg.end(), small.begin(), small.end());
  jpeg.insert(jpeg.end(), {0xff, 0xd9});
  return jpeg;
}

Bytes text_bytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

// Hand-made headers that contradict themselves. Each is read as its decoder reads it, or refused where the
// decoder's reading cannot be followed safely: a size of its own is what a decoder would allocate.
TEST(TableImage, AHeaderIsReadAsItsDecoderReadsIt) {
  const std::string refused = Error(error_code::unsupported_format).message();
  const auto not_square = [](const char* size) {
    return "Vantorel error: An image of " + std::string(size) + " is not a square LUT";
  };
  const struct {
    const char* name;
    Bytes image;
    std::string error;
  } cases[] = {
      {"plain TIFF", tiff_header({{width_tag, short_type, 8}, {height_tag, long_type, 8}}), ""},
      {"TIFF with a size given twice, large first",
       tiff_header({{width_tag, long_type, 12000},
                    {width_tag, short_type, 8},
                    {height_tag, long_type, 12000},
                    {height_tag, short_type, 8}}),
       not_square("12000x12000")},
      {"TIFF whose first width is of a type not read here",
       tiff_header(
           {{width_tag, signed_short_type, 12000}, {width_tag, short_type, 8}, {height_tag, short_type, 8}}),
       refused},
      {"tiled TIFF",
       tiff_header({{width_tag, short_type, 8}, {height_tag, short_type, 8}, {322, long_type, 8192}}),
       refused},
      {"TIFF whose strips hold more pixels than the largest table",
       tiff_header({{width_tag, short_type, 8},
                    {height_tag, short_type, 8},
                    {rows_per_strip_tag, long_type, 16700000}}),
       refused},
      {"TIFF whose strip holds it whole",
       tiff_header({{width_tag, short_type, 8},
                    {height_tag, short_type, 8},
                    {rows_per_strip_tag, long_type, whole_image_rows}}),
       ""},
      {"TIFF whose strip rows come before its width",
       tiff_header({{rows_per_strip_tag, long_type, 16700000},
                    {width_tag, short_type, 8},
                    {height_tag, short_type, 8}}),
       refused},
      {"TIFF whose strip rows are given twice, small first",
       tiff_header({{width_tag, short_type, 8},
                    {height_tag, short_type, 8},
                    {rows_per_strip_tag, short_type, 4},
                    {rows_per_strip_tag, long_type, 16700000}}),
       ""},
      {"TIFF in JBIG",
       tiff_header({{width_tag, short_type, 8},
                    {height_tag, short_type, 8},
                    {compression_tag, short_type, 34661},
                    {rows_per_strip_tag, long_type, 100000}}),
       refused},
      {"TIFF whose compression is given twice, LZW first",
       tiff_header({{width_tag, short_type, 8},
                    {height_tag, short_type, 8},
                    {compression_tag, short_type, 5},
                    {compression_tag, short_type, 34661}}),
       ""},
      {"TIFF whose compression is given twice, JBIG first",
       tiff_header({{width_tag, short_type, 8},
                    {height_tag, short_type, 8},
                    {compression_tag, short_type, 34661},
                    {compression_tag, short_type, 5}}),
       refused},
      {"TIFF whose compression is a long word",
       tiff_header(
           {{width_tag, short_type, 8}, {height_tag, short_type, 8}, {compression_tag, long_type, 1}}),
       ""},
      {"TIFF whose compression is two words",
       tiff_header({{width_tag, short_type, 8},
                    {height_tag, short_type, 8},
                    {.tag = compression_tag, .type = short_type, .value = 1, .count = 2}}),
       refused},
      {"TIFF whose strip rows are two words",
       tiff_header({{width_tag, short_type, 8},
                    {height_tag, short_type, 8},
                    {.tag = rows_per_strip_tag, .type = short_type, .value = 4, .count = 2}}),
       refused},
      {"TIFF whose strip rows are of a type not read here",
       tiff_header({{width_tag, short_type, 8},
                    {height_tag, short_type, 8},
                    {rows_per_strip_tag, signed_short_type, 4}}),
       refused},
      {"JPEG behind a stuffed zero", jpeg_behind_stuffed_zero(), refused},
      {"graymap whose comment ends at a carriage return", text_bytes("P5\n# c\r12000 12000 255\n8 8\n255\n"),
       not_square("12000x12000")},
      {"plain arbitrary map",
       text_bytes("P7\nWIDTH 8\nHEIGHT 8\nDEPTH 3\nMAXVAL 255\nTUPLTYPE RGB\nENDHDR\n"), ""},
      {"arbitrary map with fields apart by tabs",
       text_bytes("P7\nWIDTH\t12000\nHEIGHT\t12000\nDEPTH 3\nMAXVAL 255\nENDHDR\n\nWIDTH 8\nHEIGHT 8\n"),
       refused},
      {"arbitrary map with lines ended by carriage returns",
       text_bytes("P7\rWIDTH 12000\rHEIGHT 12000\rDEPTH 3\rMAXVAL 255\rENDHDR\r\nWIDTH 8\nHEIGHT 8\n"),
       refused},
      {"arbitrary map with a comment ended by a carriage return",
       text_bytes("P7\n# c\rWIDTH 12000\nWIDTH 8\nHEIGHT 8\nDEPTH 3\nMAXVAL 255\nENDHDR\n"), refused},
      {"arbitrary map with a field given twice",
       text_bytes("P7\nWIDTH 8\nHEIGHT 8\nWIDTH 12000\nDEPTH 3\nMAXVAL 255\nENDHDR\n"), refused},
  };
  for (const auto& c : cases) {
    const Error error = check_table_header(c.image);
    EXPECT_EQ(error ? error.message() : "", c.error) << c.name;
  }
}

Bytes encoded(const char* extension, int width, int height, int type, std::vector<int> options = {}) {
  std::vector<std::uint8_t> bytes;
  if (!cv::imencode(extension, cv::Mat(height, width, type, cv::Scalar::all(0.5)), bytes, options))
    throw std::runtime_error(std::string("cannot encode ") + extension);
  return bytes;
}

/// Makes the first directory's entry for `tag` one long word of `value`.
void set_tiff_long(Bytes& tiff, std::uint16_t tag, std::uint32_t value) {
  const auto word = [&](std::size_t at, std::size_t size) {
    std::uint32_t read = 0;
    for (std::size_t i = 0; i < size; ++i) read |= std::uint32_t{tiff.at(at + i)} << 8 * i;
    return read;
  };
  ASSERT_EQ(word(0, 4), 0x002a4949u) << "a little-endian TIFF";
  const std::size_t directory = word(4, 4);
  for (std::size_t entry = directory + 2; entry < directory + 2 + 12 * word(directory, 2); entry += 12) {
    if (word(entry, 2) != tag) continue;
    const auto put_at = [&](std::size_t at, std::uint32_t field, std::size_t size) {
      for (std::size_t i = 0; i < size; ++i) tiff[at + i] = static_cast<std::uint8_t>(field >> 8 * i);
    };
    put_at(entry + 2, long_type, 2);
    put_at(entry + 4, 1, 4);
    put_at(entry + 8, value, 4);
    return;
  }
  FAIL() << "no entry " << tag;
}

// A whole file as the encoder writes it, but for the rows that it claims for each strip. The decoder would
// allocate a strip of the rows claimed: at 16700000 rows, a block of 1 GB for an image of 8x8. A strip of
// 2097152 rows of 8 pixels holds as many pixels as a table of 4096x4096.
TEST(TableImage, IsRefusedAsATiffWhoseStripsHoldMoreThanTheLargestTable) {
  const struct {
    std::uint32_t rows;
    bool refused;
  } cases[] = {{1, false},       {8, false},      {whole_image_rows, false}, {9, false},
               {2097152, false}, {2097153, true}, {16700000, true}};
  for (const auto& c : cases) {
    Bytes tiff = encoded(".tiff", 8, 8, CV_16UC4);
    set_tiff_long(tiff, rows_per_strip_tag, c.rows);
    EXPECT_EQ(check_table_header(tiff).value(), c.refused ? 300 : 0) << c.rows;
  }
}

/// As the decoder gives it, with 8-bit samples widened to 16 bits as they are.
cv::Mat decoded(const Bytes& image) {
  cv::Mat pixels =
      cv::imdecode(cv::Mat(1, static_cast<int>(image.size()), CV_8U, const_cast<std::uint8_t*>(image.data())),
                   cv::IMREAD_UNCHANGED);
  if (pixels.depth() == CV_8U) pixels.convertTo(pixels, CV_16U);
  return pixels;
}

/// A table of `width` pixels a side in 8-bit or 16-bit RGB, as the TIFF library writes it with the size of
/// strip that it proposes itself, as writers ask it to. Its strips are about 8 KB, however few rows the image
/// has. Each sample holds the pixel's index in its channel.
struct LibraryTiff {
  Bytes bytes;
  std::uint32_t rows_per_strip = 0;
};

/// A file in memory for the TIFF library, which would otherwise want a path of the system's own encoding.
struct TiffFile {
  Bytes bytes;
  std::size_t at = 0;

  static TiffFile& of(thandle_t handle) { return *static_cast<TiffFile*>(handle); }
  static tmsize_t read(thandle_t handle, void* data, tmsize_t size) {
    TiffFile& file = of(handle);
    const std::size_t count =
        std::min(static_cast<std::size_t>(size), file.bytes.size() - std::min(file.at, file.bytes.size()));
    std::memcpy(data, file.bytes.data() + file.at, count);
    file.at += count;
    return static_cast<tmsize_t>(count);
  }
  static tmsize_t write(thandle_t handle, void* data, tmsize_t size) {
    TiffFile& file = of(handle);
    const auto count = static_cast<std::size_t>(size);
    if (file.bytes.size() < file.at + count) file.bytes.resize(file.at + count);
    std::memcpy(file.bytes.data() + file.at, data, count);
    file.at += count;
    return size;
  }
  static toff_t seek(thandle_t handle, toff_t offset, int whence) {
    TiffFile& file = of(handle);
    const std::size_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? file.at : file.bytes.size();
    file.at = base + static_cast<std::size_t>(offset);
    return file.at;
  }
  static int close(thandle_t) { return 0; }
  static toff_t size(thandle_t handle) { return of(handle).bytes.size(); }
  static int map(thandle_t, void**, toff_t*) { return 0; }
  static void unmap(thandle_t, void*, toff_t) {}
};

/// A square RGB TIFF of interleaved samples at `bits`, opened for writing into `file`.
TIFF* open_rgb_tiff(TiffFile& file, std::uint32_t width, std::uint16_t bits, std::uint16_t compression) {
  TIFF* tiff = TIFFClientOpen("table.tiff", "w", &file, TiffFile::read, TiffFile::write, TiffFile::seek,
                              TiffFile::close, TiffFile::size, TiffFile::map, TiffFile::unmap);
  if (tiff == nullptr) throw std::runtime_error("cannot write a TIFF");
  TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
  TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, width);
  TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
  TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, bits);
  TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(tiff, TIFFTAG_COMPRESSION, compression);
  return tiff;
}

LibraryTiff library_tiff(std::uint32_t width, std::uint16_t bits,
                         std::uint16_t compression = COMPRESSION_NONE) {
  TiffFile file;
  TIFF* tiff = open_rgb_tiff(file, width, bits, compression);
  const std::uint32_t rows_per_strip = TIFFDefaultStripSize(tiff, 0);
  TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, rows_per_strip);
  std::vector<std::uint16_t> row(3 * width);
  Bytes narrow_row(row.size());
  for (std::uint32_t y = 0; y < width; ++y) {
    for (std::size_t i = 0; i < row.size(); ++i) {
      row[i] = static_cast<std::uint16_t>(y * width + i / 3);
      narrow_row[i] = static_cast<std::uint8_t>(row[i]);
    }
    void* data = bits == 8 ? static_cast<void*>(narrow_row.data()) : static_cast<void*>(row.data());
    if (TIFFWriteScanline(tiff, data, y, 0) != 1) throw std::runtime_error("cannot write a row");
  }
  TIFFClose(tiff);
  return {std::move(file.bytes), rows_per_strip};
}

// The smallest tables of a film, written as a common writer writes them. Their strips claim more rows than
// the images have, of which the decoder reads only the image's own.
TEST(TableImage, IsTakenAsATiffTheLibraryWritesWithItsOwnStrips) {
  const struct {
    std::uint32_t width;
    std::uint16_t bits;
    std::uint32_t rows_per_strip;
  } cases[] = {{8, 8, 341}, {8, 16, 170}, {27, 16, 50}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << " pixels of " << c.bits << " bits");
    const LibraryTiff tiff = library_tiff(c.width, c.bits);
    EXPECT_EQ(tiff.rows_per_strip, c.rows_per_strip);
    EXPECT_FALSE(check_table_header(tiff.bytes));
    const cv::Mat image = decoded(tiff.bytes);
    ASSERT_EQ(image.cols, c.width);
    ASSERT_EQ(image.rows, c.width);
    const auto last = static_cast<int>(c.width - 1);
    const std::uint32_t last_index = c.width * c.width - 1;
    const std::uint16_t green = image.at<cv::Vec<std::uint16_t, 3>>(last, last)[1];
    EXPECT_EQ(green, c.bits == 8 ? last_index & 0xff : last_index);
  }
}

// The compressions that the library writes on both systems. Those that a table may use are decoded; the
// others are refused from the header, before any decoder sees them.
TEST(TableImage, IsTakenAsATiffOnlyInACompressionForTables) {
  const struct {
    std::uint16_t compression;
    bool taken;
  } cases[] = {{COMPRESSION_NONE, true},     {COMPRESSION_LZW, true},      {COMPRESSION_ADOBE_DEFLATE, true},
               {COMPRESSION_DEFLATE, true},  {COMPRESSION_PACKBITS, true}, {COMPRESSION_LZMA, false},
               {COMPRESSION_PIXARLOG, false}};
  for (const auto& c : cases) {
    ASSERT_TRUE(TIFFIsCODECConfigured(c.compression)) << c.compression;
    const LibraryTiff tiff = library_tiff(8, 16, c.compression);
    EXPECT_EQ(check_table_header(tiff.bytes).value(), c.taken ? 0 : 300) << c.compression;
    if (c.taken) {
      const std::uint16_t red = decoded(tiff.bytes).at<cv::Vec<std::uint16_t, 3>>(7, 7)[2];
      EXPECT_EQ(red, 63) << c.compression;
    }
  }
}

/// The same file, with `scans` empty scans before its end. Each refines nothing of the first component's
/// higher frequencies, and makes the decoder pass over the whole image once more.
Bytes with_empty_scans(Bytes jpeg, std::size_t scans) {
  const Bytes empty_scan = {0xff, 0xda, 0, 8, 1, 1, 0, 1, 63, 0};
  EXPECT_EQ(jpeg[jpeg.size() - 2], 0xff);
  EXPECT_EQ(jpeg[jpeg.size() - 1], 0xd9);
  Bytes scans_bytes;
  for (std::size_t i = 0; i < scans; ++i)
    scans_bytes.insert(scans_bytes.end(), empty_scan.begin(), empty_scan.end());
  jpeg.insert(jpeg.end() - 2, scans_bytes.begin(), scans_bytes.end());
  return jpeg;
}

TEST(TableImage, IsRefusedAsAJpegOfMoreScansThanAnEncoderWrites) {
  const Bytes progressive = encoded(".jpg", 64, 64, CV_8UC3, {cv::IMWRITE_JPEG_PROGRESSIVE, 1});
  const struct {
    std::size_t added;
    bool refused;
  } cases[] = {{0, false}, {50, false}, {5000, true}};
  for (const auto& c : cases) {
    const Bytes jpeg = with_empty_scans(progressive, c.added);
    EXPECT_EQ(check_table_header(jpeg).value(), c.refused ? 300 : 0) << c.added;
    if (!c.refused) {
      EXPECT_EQ(decoded(jpeg).cols, 64) << c.added;
    }
  }
}

// Every format that the decoder reads on both systems, as its own encoder writes it.
TEST(TableImage, AnyFormatIsJudgedByItsHeader) {
  const struct {
    const char* name;
    const char* extension;
    int type;
    std::vector<int> options;
  } formats[] = {
      {"PNG", ".png", CV_16UC3, {}},
      {"JPEG", ".jpg", CV_8UC3, {}},
      {"progressive JPEG", ".jpg", CV_8UC3, {cv::IMWRITE_JPEG_PROGRESSIVE, 1}},
      {"TIFF", ".tiff", CV_16UC4, {}},
      {"lossy WebP", ".webp", CV_8UC3, {cv::IMWRITE_WEBP_QUALITY, 90}},
      {"lossless WebP", ".webp", CV_8UC3, {cv::IMWRITE_WEBP_QUALITY, 101}},
      {"extended WebP", ".webp", CV_8UC4, {cv::IMWRITE_WEBP_QUALITY, 90}},
      {"BMP", ".bmp", CV_8UC3, {}},
      {"binary pixmap", ".ppm", CV_8UC3, {}},
      {"text graymap", ".pgm", CV_8UC1, {cv::IMWRITE_PXM_BINARY, 0}},
  };
  for (const auto& format : formats) {
    EXPECT_FALSE(check_table_header(encoded(format.extension, 8, 8, format.type, format.options)))
        << format.name;
    const Bytes oblong = encoded(format.extension, 8, 27, format.type, format.options);
    EXPECT_EQ(check_table_header(oblong).message(), "Vantorel error: An image of 8x27 is not a square LUT")
        << format.name;
    EXPECT_EQ(check_table_header(ByteView(oblong).first(10)).value(), 300) << format.name;
  }
  EXPECT_EQ(check_table_header(bytes_of("GIF89a\x08\x00\x08\x00")).value(), 300);
  EXPECT_EQ(check_table_header({}).value(), 300);
}

// The decoder of the portable maps ends a number at any byte but a digit and takes that byte with it: a '#'
// straight after a number is no comment to it. Read as a comment, the first header below would claim
// 4096x4096; its decoder reads 4096x262144, and would reserve 6 GB for it.
TEST(TableImage, IsTakenAsAPortableMapOnlyWhereItsDecoderReadsTheSameSize) {
  const struct {
    const char* name;
    std::string header;
    bool taken;
  } cases[] = {
      {"comment straight after the width", "P6\n4096#262144\n4096\n65535\n", false},
      {"comment straight after the height", "P5\n8 8#c\n255\n", false},
      {"comment after a blank", "P5\n8 # c\n8 255\n", true},
      {"comment ended by a carriage return", "P5\n8 #c\r8\n255\n", true},
      {"vertical tab and form feed", "P5\n8\v8\f255\n", true},
  };
  for (const auto& c : cases) {
    const Bytes image = text_bytes(c.header + std::string(8 * 8, '\x40'));
    EXPECT_EQ(check_table_header(image).value(), c.taken ? 0 : 300) << c.name;
    if (c.taken) {
      const cv::Mat pixels = decoded(image);
      EXPECT_EQ(pixels.cols, 8) << c.name;
      EXPECT_EQ(pixels.rows, 8) << c.name;
    }
  }
}

/// A PNG written here byte for byte, of a square of `width` pixels whose every sample is its pixel's index
/// plus its channel, packed at `depth` bits. Its image data is deflated from the filtered rows, each pass of
/// an interlaced image after the other, followed by `extra` zeros.
struct PngTable {
  std::uint32_t width;
  std::uint8_t depth, colour_type;
  bool interlaced;
};

void put_big_endian(Bytes& bytes, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

void put_chunk(Bytes& png, const char* type, const Bytes& data) {
  Bytes typed(type, type + 4);
  typed.insert(typed.end(), data.begin(), data.end());
  put_big_endian(png, static_cast<std::uint32_t>(data.size()));
  png.insert(png.end(), typed.begin(), typed.end());
  put_big_endian(png, static_cast<std::uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
}

Bytes png_table(const PngTable& table, std::size_t extra) {
  const std::map<std::uint8_t, std::uint32_t> channels = {{0, 1}, {2, 3}, {4, 2}, {6, 4}};
  const std::uint32_t samples = channels.at(table.colour_type), width = table.width;
  // Passes as the standard draws them: the pixels of each pass lie at `start` and every `step` from it.
  struct Pass {
    std::uint32_t start_x, start_y, step_x, step_y;
  };
  const std::vector<Pass> passes =
      table.interlaced ? std::vector<Pass>{{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                           {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}
                       : std::vector<Pass>{{0, 0, 1, 1}};
  Bytes rows;
  for (const Pass& pass : passes) {
    for (std::uint32_t y = pass.start_y; y < width; y += pass.step_y) {
      std::vector<std::uint32_t> row;
      for (std::uint32_t x = pass.start_x; x < width; x += pass.step_x) {
        for (std::uint32_t channel = 0; channel < samples; ++channel)
          row.push_back((y * width + x + channel) & ((1u << table.depth) - 1));
      }
      if (row.empty()) continue;
      rows.push_back(0);  // No filter.
      std::uint32_t bits = 0, count = 0;
      for (const std::uint32_t sample : row) {
        if (table.depth == 16) {
          rows.insert(rows.end(), {std::uint8_t(sample >> 8), std::uint8_t(sample)});
          continue;
        }
        bits = bits << table.depth | sample;
        count += table.depth;
        if (count == 8) rows.push_back(static_cast<std::uint8_t>(bits)), bits = 0, count = 0;
      }
      if (count > 0) rows.push_back(static_cast<std::uint8_t>(bits << (8 - count)));
    }
  }
  rows.resize(rows.size() + extra);

  Bytes deflated(compressBound(static_cast<uLong>(rows.size())));
  uLongf deflated_size = static_cast<uLongf>(deflated.size());
  if (compress(deflated.data(), &deflated_size, rows.data(), static_cast<uLong>(rows.size())) != Z_OK)
    throw std::runtime_error("cannot deflate");
  deflated.resize(deflated_size);

  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  Bytes header;
  put_big_endian(header, width);
  put_big_endian(header, width);
  header.insert(header.end(), {table.depth, table.colour_type, 0, 0, std::uint8_t(table.interlaced)});
  put_chunk(png, "IHDR", header);
  // Image data in two chunks, as some writers split it.
  const auto half = static_cast<std::ptrdiff_t>(deflated.size() / 2);
  put_chunk(png, "IDAT", Bytes(deflated.begin(), deflated.begin() + half));
  put_chunk(png, "IDAT", Bytes(deflated.begin() + half, deflated.end()));
  put_chunk(png, "IEND", {});
  return png;
}

// The decoder inflates a PNG's image data to its end, however much it yields past the rows: 1 GiB of zeros
// behind the rows of 8x8 pixels take 4 MB of file and most of a second. So a PNG whose data yields a byte
// more than its rows is refused at its header.
TEST(TableImage, IsRefusedAsAPngWhoseDataYieldsMoreThanItsRows) {
  const struct {
    const char* name;
    PngTable table;
  } cases[] = {
      {"RGB", {8, 8, 2, false}},
      {"grey of 1 bit", {8, 1, 0, false}},
      {"grey and alpha", {8, 8, 4, false}},
      {"interlaced RGBA of 16 bits", {27, 16, 6, true}},
      {"interlaced grey of 2 bits", {27, 2, 0, true}},
      {"interlaced RGB, whose first passes have no pixel in a row", {1, 8, 2, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes exact = png_table(c.table, 0);
    EXPECT_FALSE(check_table_header(exact));
    EXPECT_EQ(check_table_header(png_table(c.table, 1)).value(), 300);
    EXPECT_EQ(check_table_header(png_table(c.table, 1 << 20)).value(), 300);
    // The rows written here are those that the decoder reads: the interlaced image is the same picture.
    PngTable plain = c.table;
    plain.interlaced = false;
    const cv::Mat pixels = decoded(exact), plain_pixels = decoded(png_table(plain, 0));
    ASSERT_EQ(pixels.cols, c.table.width);
    ASSERT_EQ(pixels.rows, c.table.width);
    EXPECT_EQ(cv::norm(pixels, plain_pixels, cv::NORM_INF), 0);
  }
  // A 16-bit sample holds its index in full. The decoder gives blue, the file's third channel, first.
  using Bgra16 = cv::Vec<std::uint16_t, 4>;
  EXPECT_EQ(decoded(png_table({27, 16, 6, true}, 0)).at<Bgra16>(26, 26)[0], 26 * 27 + 26 + 2);
}

/// A frame header of `code` whose size the header check takes, between the start and the end of an image.
Bytes jpeg_of_frame(std::uint8_t code) {
  Bytes jpeg = {0xff, 0xd8};
  Bytes frame = jpeg_frame(8, 8);
  frame[1] = code;
  jpeg.insert(jpeg.end(), frame.begin(), frame.end());
  jpeg.insert(jpeg.end(), {0xff, 0xd9});
  return jpeg;
}

// An arithmetic-coded frame makes each of its scans a whole pass that costs several times a Huffman one:
// 100 empty scans of 4096x4096 held the decoder for 11 s, against 0.6 s for their Huffman twin. No writer of
// tables codes arithmetically.
TEST(TableImage, IsRefusedAsAJpegCodedArithmetically) {
  const struct {
    std::uint8_t code;
    bool taken;
  } cases[] = {{0xc0, true},  {0xc1, true},  {0xc2, true},  {0xc9, false},
               {0xca, false}, {0xcb, false}, {0xcd, false}, {0xcf, false}};
  for (const auto& c : cases)
    EXPECT_EQ(check_table_header(jpeg_of_frame(c.code)).value(), c.taken ? 0 : 300) << int{c.code};

  // An encoder's progressive file, whose frame then claims arithmetic coding.
  Bytes progressive = encoded(".jpg", 8, 8, CV_8UC3, {cv::IMWRITE_JPEG_PROGRESSIVE, 1});
  EXPECT_FALSE(check_table_header(progressive));
  const Bytes frame_marker = {0xff, 0xc2};
  const auto frame =
      std::search(progressive.begin(), progressive.end(), frame_marker.begin(), frame_marker.end());
  ASSERT_NE(frame, progressive.end());
  frame[1] = 0xca;
  EXPECT_EQ(check_table_header(progressive).value(), 300);
}

// The decoder passes over fill bytes before a marker, and the count of scans must too: else a scan behind a
// fill byte would be read as a segment whose length runs past the file, and the count would end there.
TEST(TableImage, IsRefusedAsAJpegOfMoreScansThanAnEncoderWritesBehindFillBytes) {
  const Bytes progressive = encoded(".jpg", 64, 64, CV_8UC3, {cv::IMWRITE_JPEG_PROGRESSIVE, 1});
  const auto behind_fill_bytes = [&](std::size_t scans) {
    const Bytes comment = {0xff, 0xfe, 0, 4, 'l', 'u'};
    const Bytes empty_scan = {0xff, 0xff, 0xda, 0, 8, 1, 1, 0, 1, 63, 0};  // A fill byte, then a scan.
    Bytes added = comment;
    for (std::size_t i = 0; i < scans; ++i) added.insert(added.end(), empty_scan.begin(), empty_scan.end());
    Bytes jpeg = progressive;
    jpeg.insert(jpeg.end() - 2, added.begin(), added.end());
    return jpeg;
  };
  const Bytes few = behind_fill_bytes(50);
  EXPECT_FALSE(check_table_header(few));
  EXPECT_EQ(decoded(few).cols, 64) << "the decoder reads the scans behind fill bytes";
  EXPECT_EQ(check_table_header(behind_fill_bytes(3000)).value(), 300);
}

/// An RGB TIFF of 8x8 pixels at `bits` in strips of `rows_per_strip` rows, each of whose samples holds its
/// pixel's index, as the TIFF library writes it but for the streams of its strips: those are deflated here
/// from the strips' rows, the last with `extra` zeros more, or with as many of its bytes fewer.
Bytes tiff_of_deflated_strips(std::uint16_t bits, std::uint32_t rows_per_strip, int extra) {
  constexpr std::uint32_t width = 8;
  TiffFile file;
  TIFF* tiff = open_rgb_tiff(file, width, bits, COMPRESSION_ADOBE_DEFLATE);
  TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, rows_per_strip);
  for (std::uint32_t first_row = 0, strip = 0; first_row < width; first_row += rows_per_strip, ++strip) {
    Bytes rows;
    for (std::uint32_t y = first_row; y < std::min(first_row + rows_per_strip, width); ++y) {
      for (std::uint32_t sample = 0; sample < 3 * width; ++sample) {
        const std::uint32_t index = y * width + sample / 3;
        rows.push_back(static_cast<std::uint8_t>(index));
        if (bits == 16) rows.push_back(static_cast<std::uint8_t>(index >> 8));  // In the file's order, II.
      }
    }
    if (first_row + rows_per_strip >= width) rows.resize(rows.size() + extra);
    Bytes deflated(compressBound(static_cast<uLong>(rows.size())));
    uLongf deflated_size = static_cast<uLongf>(deflated.size());
    if (compress(deflated.data(), &deflated_size, rows.data(), static_cast<uLong>(rows.size())) != Z_OK)
      throw std::runtime_error("cannot deflate");
    if (TIFFWriteRawStrip(tiff, strip, deflated.data(), static_cast<tmsize_t>(deflated_size)) < 0)
      throw std::runtime_error("cannot write a strip");
  }
  TIFFClose(tiff);
  return std::move(file.bytes);
}

// A Deflate strip whose stream yields more than the strip is taken whole by the TIFF library of one system,
// though it writes only what it inflated before it saw that the rest would not fit: the last third of a strip
// of 8x8 16-bit pixels is left as the memory held it. One that yields less leaves the 8-bit decoder's rows
// black. So a Deflate strip that yields other than its rows is refused at the header.
TEST(TableImage, IsRefusedAsATiffWhoseDeflateStripsYieldOtherThanTheirRows) {
  const struct {
    std::uint16_t bits;
    std::uint32_t rows_per_strip;
  } cases[] = {{16, 8}, {16, 3}, {8, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.bits << " bits in strips of " << c.rows_per_strip << " rows");
    const Bytes exact = tiff_of_deflated_strips(c.bits, c.rows_per_strip, 0);
    EXPECT_FALSE(check_table_header(exact));
    const cv::Mat image = decoded(exact);
    ASSERT_EQ(image.cols, 8);
    ASSERT_EQ(image.rows, 8);
    const std::uint16_t green = image.at<cv::Vec<std::uint16_t, 3>>(7, 7)[1];
    EXPECT_EQ(green, 63);
    for (const int extra : {1, -1, 4096})
      EXPECT_EQ(check_table_header(tiff_of_deflated_strips(c.bits, c.rows_per_strip, extra)).value(), 300)
          << extra;
  }
  // As the library writes a table, in strips of 21 rows of which the last has one.
  const LibraryTiff tiff = library_tiff(64, 16, COMPRESSION_ADOBE_DEFLATE);
  EXPECT_EQ(tiff.rows_per_strip, 21);
  EXPECT_FALSE(check_table_header(tiff.bytes));
}

}  // namespace
}  // namespace vantorel
