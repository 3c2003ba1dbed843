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

/// The samples of a portable map, red first, scaled to `largest`: one byte each while `largest` fits in one,
/// else two with the high byte first; or as decimal text.
Bytes samples(const Table& table, std::uint32_t largest, bool as_text = false) {
  Bytes bytes;
  for (int index = 0; index < table_pixels; ++index) {
    for (int channel = 0; channel < table.channels; ++channel) {
      const std::uint64_t value = std::uint64_t{table.sample(index, channel)} * largest / table.full_scale();
      if (as_text) {
        const std::string number = std::to_string(value) + (channel + 1 == table.channels ? "\n" : " ");
        bytes.insert(bytes.end(), number.begin(), number.end());
      } else {
        if (largest > 255) bytes.push_back(static_cast<std::uint8_t>(value >> 8));
        bytes.push_back(static_cast<std::uint8_t>(value));
      }
    }
  }
  return bytes;
}

Bytes with_header(const std::string& header, const Bytes& body) {
  Bytes bytes(header.begin(), header.end());
  bytes.insert(bytes.end(), body.begin(), body.end());
  return bytes;
}

/// A graymap or a pixmap, with the header that image libraries and converters write.
Bytes portable_map(const Table& table, std::uint32_t largest, bool as_text = false) {
  const char kind = table.channels == 1 ? (as_text ? '2' : '5') : (as_text ? '3' : '6');
  const std::string size = std::to_string(table_width);
  return with_header(
      std::string("P") + kind + '\n' + size + ' ' + size + '\n' + std::to_string(largest) + '\n',
      samples(table, largest, as_text));
}

/// An arbitrary map as a video converter writes it, or without a tuple type when `tuple_type` is empty.
Bytes arbitrary_map(const Table& table, const std::string& tuple_type, std::uint32_t largest) {
  const std::string size = std::to_string(table_width);
  std::string header = "P7\nWIDTH " + size + "\nHEIGHT " + size + "\nDEPTH " +
                       std::to_string(table.channels) + "\nMAXVAL " + std::to_string(largest) + '\n';
  if (!tuple_type.empty()) header += "TUPLTYPE " + tuple_type + '\n';
  return with_header(header + "ENDHDR\n", samples(table, largest));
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

/// An image in the library's own writing of `extension`.
Bytes written_by_the_library(const char* extension, int type) {
  Bytes encoded;
  cv::imencode(extension, cv::Mat(table_width, table_width, type, cv::Scalar(0.25, 0.5, 0.75)), encoded);
  return encoded;
}

/// The 3-D table that a camera profile makes of `image`, with its slices one above the other.
Expected<Picture> camera_table(const Bytes& image) {
  CameraProfile profile(device());
  ClutProfileData data;
  data.luts = {image};
  if (Error error = profile.load(data)) return Unexpected(error);
  return download(profile.get_lut()->get_texture());
}

constexpr Table grey_8{1, 8}, grey_16{1, 16}, rgb_8{3, 8}, rgb_16{3, 16}, rgba_8{4, 8}, rgba_16{4, 16};

// Each as the same table in PNG at the same depth gives it, sample for sample: a decoder that swaps red and
// blue, scales otherwise or reads one plane for three differs from it in every pixel.
TEST(TableFormats, AreReadAsThePngOfTheSameTable) {
  // A decoder that went through a file would fail here, and leave the deciphered table in it.
  const ScopedEnv no_temporary_folder("OPENCV_TEMP_PATH", "/nonexistent folder of temporary files");
  const struct {
    const char* name;
    Table table;
    Bytes image;
  } cases[] = {
      {"8-bit graymap", grey_8, portable_map(grey_8, 255)},
      {"16-bit graymap", grey_16, portable_map(grey_16, 65535)},
      {"8-bit pixmap", rgb_8, portable_map(rgb_8, 255)},
      {"16-bit pixmap", rgb_16, portable_map(rgb_16, 65535)},
      {"8-bit pixmap in text", rgb_8, portable_map(rgb_8, 255, true)},
      {"16-bit graymap in text", grey_16, portable_map(grey_16, 65535, true)},
      {"8-bit arbitrary map of grey", grey_8, arbitrary_map(grey_8, "GRAYSCALE", 255)},
      {"16-bit arbitrary map of grey", grey_16, arbitrary_map(grey_16, "GRAYSCALE", 65535)},
      {"8-bit arbitrary map of RGB", rgb_8, arbitrary_map(rgb_8, "RGB", 255)},
      {"16-bit arbitrary map of RGB", rgb_16, arbitrary_map(rgb_16, "RGB", 65535)},
      {"8-bit arbitrary map of RGBA", rgba_8, arbitrary_map(rgba_8, "RGB_ALPHA", 255)},
      {"16-bit arbitrary map of RGBA", rgba_16, arbitrary_map(rgba_16, "RGB_ALPHA", 65535)},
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

// Each of these the decoder would read wrong, or refuse after the header had passed it, or read through a
// file of its own in the temporary folder. None reaches the decoder.
TEST(TableFormats, AreRefusedWhereTheDecoderWouldReadThemWrong) {
  const struct {
    const char* name;
    Bytes image;
  } cases[] = {
      {"16-bit TIFF by planes", tiff_by_planes(rgb_16)},
      {"16-bit TIFF of RGBA by planes", tiff_by_planes(rgba_16)},
      {"16-bit TIFF of grey and alpha by planes", tiff_by_planes({2, 16})},
      {"float TIFF by planes", tiff_by_planes(rgb_8, true)},
      {"12-bit pixmap", portable_map(rgb_16, 4095)},
      {"10-bit graymap", portable_map(grey_16, 1023)},
      {"pixmap in text of 100 levels", portable_map(rgb_8, 100, true)},
      {"12-bit arbitrary map", arbitrary_map(rgb_16, "RGB", 4095)},
      {"arbitrary map without a tuple type", arbitrary_map(rgb_8, "", 255)},
      {"16-bit arbitrary map without a tuple type", arbitrary_map(rgb_16, "", 65535)},
      {"arbitrary map of RGBA without a tuple type", arbitrary_map(rgba_8, "", 255)},
      {"arbitrary map of grey and alpha", arbitrary_map({2, 8}, "GRAYSCALE_ALPHA", 255)},
      {"arbitrary map of RGB whose depth is 4", arbitrary_map(rgba_8, "RGB", 255)},
      {"arbitrary map of an unknown tuple type", arbitrary_map(rgb_8, "YUV", 255)},
      {"arbitrary map as the library writes it", written_by_the_library(".pam", CV_8UC3)},
      {"Sun raster", written_by_the_library(".ras", CV_8UC3)},
      {"float map", written_by_the_library(".pfm", CV_32FC3)},
  };
  const Error refused(error_code::unsupported_format);
  for (const auto& c : cases) {
    const Expected<Picture> table = camera_table(c.image);
    EXPECT_EQ(table ? "a table" : table.error().message(), refused.message()) << c.name;
  }
}

}  // namespace
}  // namespace vantorel::testing
