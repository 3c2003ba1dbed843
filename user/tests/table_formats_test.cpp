// Tables in every layout that a writer gives them, read by the camera profile as a frame reads them: the
// header checked, the image decoded, its size checked. A layout that the decoder would read wrong is refused.

#include <tiffio.h>

#include <opencv2/imgcodecs.hpp>

#include "vantorel/core/files.h"
#include "vantorel/testing/device.h"
#include "vantorel/testing/sandbox.h"
#include "vantorel/user/profiles.h"

namespace vantorel::testing {
namespace {

constexpr int table_width = 8;  // The smallest table of a film: 4 points a side.
constexpr int table_pixels = table_width * table_width;

/// An image of a table, with 8 or 16 bits to a sample. No two samples of a pixel are alike.
struct Table {
  int channels;  ///< 1 for grey, 3 for RGB, 4 for RGBA.
  int bits;

  std::uint32_t full_scale() const { return bits == 8 ? 255 : 65535; }
  /// Channel `channel`, red first, of the pixel at `index` row by row.
  std::uint32_t sample(int index, int channel) const {
    const std::uint32_t value = static_cast<std::uint32_t>(index) * 9973 + channel * 21001 + 101;
    return value % (full_scale() + 1);
  }
};

Bytes png(const Table& table) {
  cv::Mat image(table_width, table_width, CV_MAKETYPE(table.bits == 8 ? CV_8U : CV_16U, table.channels));
  for (int index = 0; index < table_pixels; ++index) {
    for (int channel = 0; channel < table.channels; ++channel) {
      // The library writes blue first.
      const int stored = table.channels >= 3 && channel < 3 ? 2 - channel : channel;
      const std::size_t at = static_cast<std::size_t>(index * table.channels + stored);
      if (table.bits == 8) {
        image.ptr<std::uint8_t>()[at] = static_cast<std::uint8_t>(table.sample(index, channel));
      } else {
        image.ptr<std::uint16_t>()[at] = static_cast<std::uint16_t>(table.sample(index, channel));
      }
    }
  }
  Bytes encoded;
  if (!cv::imencode(".png", image, encoded)) throw std::runtime_error("cannot write a PNG");
  return encoded;
}

/// A TIFF whose samples are stored plane by plane, a channel to a plane, as an editor's "per channel" order
/// writes it; in floats from 0 to 1 when `floats` is set.
Bytes tiff_by_planes(const Table& table, bool floats = false) {
  const TemporaryFolder folder;
  const std::string path = folder / "table.tiff";
  TIFF* tiff = TIFFOpen(to_system_path(path).c_str(), "w");
  if (tiff == nullptr) throw std::runtime_error("cannot write a TIFF");
  const int bits = floats ? 32 : table.bits;
  TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, table_width);
  TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, table_width);
  TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, table.channels);
  TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, bits);
  TIFFSetField(tiff, TIFFTAG_SAMPLEFORMAT, floats ? SAMPLEFORMAT_IEEEFP : SAMPLEFORMAT_UINT);
  TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, table.channels >= 3 ? PHOTOMETRIC_RGB : PHOTOMETRIC_MINISBLACK);
  if (table.channels == 2 || table.channels == 4) {
    const std::uint16_t alpha = EXTRASAMPLE_UNASSALPHA;
    TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &alpha);
  }
  TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_SEPARATE);
  TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 0));
  Bytes row(static_cast<std::size_t>(table_width * bits / 8));
  for (int channel = 0; channel < table.channels; ++channel) {
    for (int y = 0; y < table_width; ++y) {
      for (int x = 0; x < table_width; ++x) {
        const std::uint32_t value = table.sample(y * table_width + x, channel);
        std::uint8_t* at = row.data() + static_cast<std::size_t>(x * bits / 8);
        if (floats) {
          const float level = static_cast<float>(value) / static_cast<float>(table.full_scale());
          std::memcpy(at, &level, sizeof(level));
        } else if (bits == 8) {
          *at = static_cast<std::uint8_t>(value);
        } else {
          const auto wide = static_cast<std::uint16_t>(value);
          std::memcpy(at, &wide, sizeof(wide));
        }
      }
      if (TIFFWriteScanline(tiff, row.data(), static_cast<std::uint32_t>(y),
                            static_cast<std::uint16_t>(channel)) != 1)
        throw std::runtime_error("cannot write a row");
    }
  }
  TIFFClose(tiff);
  const std::string bytes = read_file(path).value();
  return {bytes.begin(), bytes.end()};
}

/// The 3-D table that a camera profile makes of `image`, with its slices one above the other.
Expected<Picture> camera_table(const Bytes& image) {
  CameraProfile profile(device());
  ClutProfileData data;
  data.luts = {image};
  if (Error error = profile.load(data)) return Unexpected(error);
  return download(profile.get_lut()->get_texture());
}

constexpr Table grey_16{1, 16}, rgb_8{3, 8}, rgb_16{3, 16}, rgba_16{4, 16};

// Each as the same table in PNG at the same depth gives it, sample for sample: a decoder that reads one
// plane for three differs from it in every pixel.
TEST(TableFormats, AreReadAsThePngOfTheSameTable) {
  const struct {
    const char* name;
    Table table;
    Bytes image;
  } cases[] = {
      {"8-bit TIFF by planes", rgb_8, tiff_by_planes(rgb_8)},
      {"16-bit TIFF of one plane", grey_16, tiff_by_planes(grey_16)},
  };
  for (const auto& c : cases) {
    const Expected<Picture> expected = camera_table(png(c.table));
    ASSERT_TRUE(expected) << c.name << ": " << expected.error().message();
    const Expected<Picture> table = camera_table(c.image);
    ASSERT_TRUE(table) << c.name << ": " << table.error().message();
    EXPECT_TRUE(is_near(*table, *expected, 0)) << c.name;
  }
}

// Each of these the decoder would read wrong. None reaches it.
TEST(TableFormats, AreRefusedWhereTheDecoderWouldReadThemWrong) {
  const struct {
    const char* name;
    Bytes image;
  } cases[] = {
      {"16-bit TIFF by planes", tiff_by_planes(rgb_16)},
      {"16-bit TIFF of RGBA by planes", tiff_by_planes(rgba_16)},
      {"16-bit TIFF of grey and alpha by planes", tiff_by_planes({2, 16})},
      {"float TIFF by planes", tiff_by_planes(rgb_8, true)},
  };
  const Error refused(error_code::unsupported_format);
  for (const auto& c : cases) {
    const Expected<Picture> table = camera_table(c.image);
    EXPECT_EQ(table ? "a table" : table.error().message(), refused.message()) << c.name;
  }
}

}  // namespace
}  // namespace vantorel::testing
