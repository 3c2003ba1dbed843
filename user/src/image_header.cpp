#include "image_header.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#define ZLIB_CONST
#include <zlib.h>

#include "vantorel/user/table_image.h"

namespace vantorel {
namespace {

using namespace std::string_view_literals;

enum class Order { big_endian, little_endian };

/// Bounds-checked reads of unsigned words.
class Reader {
 public:
  explicit Reader(ByteView bytes) : bytes_(bytes) {}

  bool starts_with(std::string_view magic, std::size_t at = 0) const {
    return at <= bytes_.size() && text_of(bytes_.subspan(at)).starts_with(magic);
  }

  std::optional<std::uint32_t> word(std::size_t at, std::size_t size, Order order) const {
    if (at > bytes_.size() || size > bytes_.size() - at) return std::nullopt;
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < size; ++i) {
      const std::size_t index = order == Order::big_endian ? at + i : at + size - 1 - i;
      value = value << 8 | bytes_[index];
    }
    return value;
  }

  /// As many of `size` bytes from `at` as there are.
  ByteView bytes(std::size_t at, std::size_t size) const {
    const ByteView rest = bytes_.subspan(std::min(at, bytes_.size()));
    return rest.first(std::min(size, rest.size()));
  }

  std::size_t size() const { return bytes_.size(); }
  std::string_view text() const { return text_of(bytes_); }

 private:
  ByteView bytes_;
};

std::optional<ClaimedSize> sized(std::optional<std::uint32_t> width, std::optional<std::uint32_t> height) {
  if (!width || !height) return std::nullopt;
  return ClaimedSize{*width, *height};
}

/// The header chunk comes first, with the width and the height.
std::optional<ClaimedSize> png_size(const Reader& image) {
  if (!image.starts_with("IHDR", 12)) return std::nullopt;
  return sized(image.word(16, 4, Order::big_endian), image.word(20, 4, Order::big_endian));
}

/// A progressive encoder writes some ten scans, one for each band of frequencies and each refinement of their
/// bits; the finest scripts of the optimising encoders stay within a few dozen. Each scan is a pass of the
/// decoder over the whole image, though an empty one takes ten bytes of the file: so a file of more scans
/// than this comes from no encoder, and would hold every frame for as long as a hostile writer wishes.
constexpr std::size_t max_jpeg_scans = 100;

constexpr std::uint32_t jpeg_fill = 0xff, jpeg_stuffed_zero = 0x00, jpeg_temporary = 0x01,
                        jpeg_start_of_scan = 0xda, jpeg_end_of_image = 0xd9;

bool is_jpeg_restart(std::uint32_t code) { return code >= 0xd0 && code <= 0xd7; }

/// Where the coded data of a scan that begins at `at` ends: at the first marker other than a stuffed zero or
/// a restart, as the decoder reads it.
std::size_t end_of_scan_data(const Reader& image, std::size_t at) {
  while (at + 1 < image.size()) {
    if (image.word(at, 1, Order::big_endian) != jpeg_fill) {
      ++at;
      continue;
    }
    const std::uint32_t code = *image.word(at + 1, 1, Order::big_endian);
    if (code == jpeg_fill) {
      ++at;  // Fill bytes before a marker.
    } else if (code == jpeg_stuffed_zero || is_jpeg_restart(code)) {
      at += 2;
    } else {
      return at;
    }
  }
  return image.size();
}

/// Whether the segments after the frame header hold more scans than `max_jpeg_scans`. The decoder passes
/// over stray bytes between segments, and so does this count; it ends at the end of the image, or where a
/// segment's length would reach past the file, where the decoder ends too.
bool has_too_many_scans(const Reader& image, std::size_t at) {
  std::size_t scans = 0;
  while (at + 1 < image.size()) {
    if (image.word(at, 1, Order::big_endian) != jpeg_fill) {
      ++at;
      continue;
    }
    const std::uint32_t code = *image.word(at + 1, 1, Order::big_endian);
    if (code == jpeg_fill || code == jpeg_stuffed_zero || code == jpeg_temporary || is_jpeg_restart(code)) {
      ++at;
      continue;
    }
    if (code == jpeg_end_of_image) return false;
    const auto length = image.word(at + 2, 2, Order::big_endian);
    if (!length || *length > image.size() - at - 2) return false;
    at += 2 + *length;
    if (code == jpeg_start_of_scan) {
      if (++scans > max_jpeg_scans) return true;
      at = end_of_scan_data(image, at);
    }
  }
  return false;
}

/// Frames of the second half of the codes are coded arithmetically. No writer of tables codes so, and the
/// decoder takes each arithmetic scan as a whole pass of its own that costs several times a Huffman scan:
/// a hundred empty ones hold a frame for seconds.
bool is_arithmetic_frame(std::uint32_t code) { return code >= 0xc9; }

/// Segments follow one another up to the frame header, which holds the height before the width; then come the
/// scans, which are counted.
std::optional<ClaimedSize> jpeg_size(const Reader& image) {
  std::size_t at = 2;
  while (const auto marker = image.word(at, 2, Order::big_endian)) {
    if (*marker >> 8 != jpeg_fill) return std::nullopt;
    const std::uint32_t code = *marker & 0xff;
    if (code == jpeg_fill) {
      ++at;
      continue;
    }
    // The decoder skips a stuffed zero as stray bytes and looks on for a marker, whereas a length would be
    // read here: the two would part ways and could meet different frames.
    if (code == jpeg_stuffed_zero) return std::nullopt;
    if (code == jpeg_temporary || is_jpeg_restart(code)) {  // Markers without a segment.
      at += 2;
      continue;
    }
    const bool is_frame = code >= 0xc0 && code <= 0xcf && code != 0xc4 && code != 0xc8 && code != 0xcc;
    if (is_frame && is_arithmetic_frame(code)) return std::nullopt;
    if (is_frame) {
      const std::optional<ClaimedSize> size =
          sized(image.word(at + 7, 2, Order::big_endian), image.word(at + 5, 2, Order::big_endian));
      if (!size || has_too_many_scans(image, at)) return std::nullopt;
      return size;
    }
    // The picture, or its end, before any frame.
    if (code == jpeg_end_of_image || code == jpeg_start_of_scan) return std::nullopt;
    const auto length = image.word(at + 2, 2, Order::big_endian);
    if (!length) return std::nullopt;
    at += 2 + *length;
  }
  return std::nullopt;
}

constexpr std::uint32_t tiff_short = 3, tiff_long = 4;

/// The value of a directory entry that holds one short or long word; nothing for an entry of any other form.
std::optional<std::uint32_t> single_tiff_word(const Reader& image, std::size_t entry, Order order) {
  const auto type = image.word(entry + 2, 2, order);
  if (!type || (*type != tiff_short && *type != tiff_long) || image.word(entry + 4, 4, order) != 1u)
    return std::nullopt;
  return image.word(entry + 8, *type == tiff_short ? 2 : 4, order);
}

/// The first value of an entry that holds one or more short or long words, such as one for each sample of a
/// pixel, which the decoder requires to be equal. They are in the entry while they fit in its four bytes,
/// and elsewhere in the file beyond.
std::optional<std::uint32_t> first_tiff_word(const Reader& image, std::size_t entry, Order order) {
  const auto type = image.word(entry + 2, 2, order);
  const auto count = image.word(entry + 4, 4, order);
  if (!type || (*type != tiff_short && *type != tiff_long) || !count || *count == 0) return std::nullopt;
  const std::size_t size = *type == tiff_short ? 2 : 4;
  if (*count <= 4 / size) return image.word(entry + 8, size, order);
  const auto values = image.word(entry + 8, 4, order);
  return values ? image.word(*values, size, order) : std::nullopt;
}

/// The compressions that the decoder reads on both systems and that a table, whose samples must come back as
/// they were written, may use; each decodes in memory of a fixed size, whatever the file claims. They are no
/// compression; LZW, whose code table has a fixed size; Deflate under both of its codes, whose window is
/// 32 KB; and PackBits, which keeps nothing. Every other is refused: JBIG, ZSTD, WebP and LERC are missing
/// from the decoder of one system, and the JBIG library ends the process on a coded image that claims more
/// rows than the file's; the fax, NeXT and ThunderScan codes hold only images of one or a few bits of grey;
/// JPEG, in its two forms, is lossy and hides in each strip a stream that is not read here; PixarLog and
/// LogLuv keep light in a lossy encoding of their own; and LZMA allocates whatever dictionary its stream
/// claims.
bool is_table_compression(std::uint32_t compression) {
  constexpr std::uint32_t none = 1, lzw = 5, adobe_deflate = 8, pack_bits = 32773, deflate = 32946;
  return compression == none || compression == lzw || compression == adobe_deflate ||
         compression == pack_bits || compression == deflate;
}

/// The first directory, whose entries hold the width and the height as short or long words. The decoder
/// takes the first of repeated entries, whatever their type, so a first entry that cannot be read here
/// refuses the image. A tiled image is refused too, for the decoder allocates each tile at the size that the
/// tile claims, however small the image. It allocates a strip likewise at the rows that the strips claim,
/// which writers set for a strip of some kilobytes whatever the image's height: so a strip may claim more
/// rows than the image has, as long as it holds no more pixels than a table of the largest width would.
std::optional<ClaimedSize> tiff_size(const Reader& image, Order order) {
  constexpr std::uint32_t width_tag = 256, height_tag = 257, bits_per_sample_tag = 258, compression_tag = 259,
                          samples_per_pixel_tag = 277, rows_per_strip_tag = 278,
                          planar_configuration_tag = 284, tile_width_tag = 322, tile_length_tag = 323;
  constexpr std::uint32_t whole_image = 0xffffffff;  // The rows of one strip that holds the whole image.
  // What the decoder takes when the directory names none of these.
  constexpr std::uint32_t uncompressed = 1, one_bit = 1, one_sample = 1, interleaved = 1;
  constexpr std::size_t entry_size = 12;
  const auto directory = image.word(4, 4, order);
  const auto count = directory ? image.word(*directory, 2, order) : std::nullopt;
  if (!count) return std::nullopt;
  std::optional<std::uint32_t> width, height, bits_per_sample, compression, samples_per_pixel, rows_per_strip,
      planar_configuration;
  const auto field_of = [&](std::uint32_t tag) -> std::optional<std::uint32_t>* {
    switch (tag) {
      case width_tag:
        return &width;
      case height_tag:
        return &height;
      case bits_per_sample_tag:
        return &bits_per_sample;
      case compression_tag:
        return &compression;
      case samples_per_pixel_tag:
        return &samples_per_pixel;
      case rows_per_strip_tag:
        return &rows_per_strip;
      case planar_configuration_tag:
        return &planar_configuration;
      default:
        return nullptr;
    }
  };
  for (std::size_t i = 0; i < *count; ++i) {
    const std::size_t entry = *directory + 2 + i * entry_size;
    const auto tag = image.word(entry, 2, order);
    if (!tag || !image.word(entry + 2, 2, order)) return std::nullopt;
    if (*tag == tile_width_tag || *tag == tile_length_tag) return std::nullopt;
    std::optional<std::uint32_t>* field = field_of(*tag);
    if (field == nullptr || field->has_value()) continue;
    *field = *tag == bits_per_sample_tag ? first_tiff_word(image, entry, order)
                                         : single_tiff_word(image, entry, order);
    if (!*field) return std::nullopt;
  }
  if (!is_table_compression(compression.value_or(uncompressed))) return std::nullopt;
  // The decoder reads samples of more than 8 bits stored plane by plane as if each strip held whole pixels:
  // the first plane comes back in every channel, and the rest of the image is left as it was allocated.
  // Narrower samples and a single plane come back right.
  if (planar_configuration.value_or(interleaved) != interleaved &&
      samples_per_pixel.value_or(one_sample) > 1 && bits_per_sample.value_or(one_bit) > 8)
    return std::nullopt;
  const std::optional<ClaimedSize> size = sized(width, height);
  if (!size || !rows_per_strip || *rows_per_strip == whole_image) return size;
  // The strip's bytes, its rows times the width times the pixel's size, against those of the largest table
  // with pixels of the same size.
  constexpr std::uint64_t largest_table_pixels = std::uint64_t{max_table_width} * max_table_width;
  if (std::uint64_t{*rows_per_strip} * size->width > largest_table_pixels) return std::nullopt;
  return size;
}

/// Lossy, lossless and extended files each keep the size in their first chunk, in a form of their own.
std::optional<ClaimedSize> webp_size(const Reader& image) {
  constexpr std::uint32_t fourteen_bits = 0x3fff;
  if (image.starts_with("VP8 ", 12)) {
    const auto width = image.word(26, 2, Order::little_endian),
               height = image.word(28, 2, Order::little_endian);
    if (!width || !height) return std::nullopt;
    return ClaimedSize{*width & fourteen_bits, *height & fourteen_bits};
  }
  if (image.starts_with("VP8L", 12)) {
    const auto bits = image.word(21, 4, Order::little_endian);
    if (!bits) return std::nullopt;
    return ClaimedSize{(*bits & fourteen_bits) + 1, (*bits >> 14 & fourteen_bits) + 1};
  }
  if (image.starts_with("VP8X", 12)) {
    const auto width = image.word(24, 3, Order::little_endian),
               height = image.word(27, 3, Order::little_endian);
    if (!width || !height) return std::nullopt;
    return ClaimedSize{*width + 1, *height + 1};
  }
  return std::nullopt;
}

/// The oldest header has short words; the others long ones, with a negative height for rows from the top.
std::optional<ClaimedSize> bmp_size(const Reader& image) {
  constexpr std::uint32_t core_header_size = 12;
  const auto header_size = image.word(14, 4, Order::little_endian);
  if (!header_size) return std::nullopt;
  if (*header_size == core_header_size)
    return sized(image.word(18, 2, Order::little_endian), image.word(20, 2, Order::little_endian));
  const auto width = image.word(18, 4, Order::little_endian),
             height = image.word(22, 4, Order::little_endian);
  if (!width || !height) return std::nullopt;
  const auto magnitude = [](std::uint32_t word) {
    const auto value = static_cast<std::int32_t>(word);
    return static_cast<std::uint32_t>(value < 0 ? -static_cast<std::int64_t>(value) : value);
  };
  return ClaimedSize{magnitude(*width), magnitude(*height)};
}

/// The digits of a whole field, and nothing else.
std::optional<std::uint32_t> whole_number(std::string_view text) {
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

/// The blanks of the C locale, which the decoders read whatever locale the host has set.
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

/// The next number of a portable map's text header, after blanks and comments. The decoder ends a comment at
/// a carriage return as well as at a line feed. It ends a number at any byte but a digit and passes over that
/// byte with the number, so that a '#' straight after the digits is no comment to it, and the digits behind
/// it are the next number: a number is taken here only when a blank ends it, where the two read alike.
std::optional<std::uint32_t> next_number(std::string_view text, std::size_t& at) {
  while (at < text.size()) {
    if (is_blank(text[at])) {
      ++at;
    } else if (text[at] == '#') {
      at = std::min(text.find_first_of("\r\n", at), text.size());
    } else {
      break;
    }
  }
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), value);
  if (error != std::errc() || end == text.data() + text.size() || !is_blank(*end)) return std::nullopt;
  at = static_cast<std::size_t>(end - text.data()) + 1;
  return value;
}

/// The decoder gives a map's samples as they are stored, whatever the largest value that its header names;
/// only a text map below 255 it scales to 8 bits, rounding down. So a map is taken only where that value is
/// the full scale of 8 or 16 bits, whose samples scale as a PNG's do.
bool is_full_scale(std::uint32_t largest_value) { return largest_value == 255 || largest_value == 65535; }

/// After its two-letter magic come the width, the height and, but for a bitmap, the largest value.
std::optional<ClaimedSize> portable_map_size(std::string_view text) {
  const bool is_bitmap = text[1] == '1' || text[1] == '4';
  std::size_t at = 2;
  const auto width = next_number(text, at);
  const auto height = width ? next_number(text, at) : std::nullopt;
  if (!height || is_bitmap) return sized(width, height);
  const auto largest_value = next_number(text, at);
  if (!largest_value || !is_full_scale(*largest_value)) return std::nullopt;
  return sized(width, height);
}

/// The tuple types of an arbitrary map that a table may have, with their depths. The decoder reads the depth
/// alone and gives the samples in the file's order, so the colours come red first. Without a tuple type it
/// reads only 8-bit maps of one or three samples, and those in an order that the format leaves open: the
/// image library's own writer puts blue first.
struct TupleType {
  std::string_view name;
  std::uint32_t depth;
};
constexpr TupleType table_tuple_types[] = {{"GRAYSCALE", 1}, {"RGB", 3}, {"RGB_ALPHA", 4}};

/// A whole header has each field once, and a tuple type of a table whose depth it gives.
std::optional<ClaimedSize> table_map_size(std::optional<std::uint32_t> width,
                                          std::optional<std::uint32_t> height,
                                          std::optional<std::uint32_t> depth,
                                          std::optional<std::uint32_t> largest_value,
                                          std::optional<std::string_view> tuple_type) {
  if (!depth || !largest_value || !is_full_scale(*largest_value) || !tuple_type) return std::nullopt;
  const auto known = std::ranges::find(table_tuple_types, *tuple_type, &TupleType::name);
  if (known == std::end(table_tuple_types) || known->depth != *depth) return std::nullopt;
  std::optional<ClaimedSize> size = sized(width, height);
  if (size) size->order = ChannelOrder::red_first;
  return size;
}

/// The arbitrary map names its fields, one to a line, up to "ENDHDR". Its decoder splits them at any blank,
/// ends a comment at a carriage return and refuses a field given twice; so a header is taken here only in the
/// plain form that writers use, where the two cannot read different sizes.
std::optional<ClaimedSize> arbitrary_map_size(std::string_view text) {
  constexpr std::string_view magic = "P7\n";
  if (!text.starts_with(magic)) return std::nullopt;
  const auto plain = [](char c) { return c >= ' ' && c <= '~'; };
  std::optional<std::uint32_t> width, height, depth, largest_value;
  std::optional<std::string_view> tuple_type;
  for (std::size_t at = magic.size(); at < text.size();) {
    const std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) break;
    const std::string_view line = text.substr(at, end - at);
    at = end + 1;
    if (line == "ENDHDR") return table_map_size(width, height, depth, largest_value, tuple_type);
    if (!std::ranges::all_of(line, plain)) return std::nullopt;
    if (line.starts_with('#')) continue;

    const std::size_t space = line.find(' ');
    if (space == std::string_view::npos) return std::nullopt;
    const std::string_view name = line.substr(0, space), value = line.substr(space + 1);
    std::optional<std::uint32_t>* number = name == "WIDTH"    ? &width
                                           : name == "HEIGHT" ? &height
                                           : name == "DEPTH"  ? &depth
                                           : name == "MAXVAL" ? &largest_value
                                                              : nullptr;
    if (number != nullptr) {
      if (*number) return std::nullopt;
      *number = whole_number(value);
      if (!*number) return std::nullopt;
    } else if (name == "TUPLTYPE" && !tuple_type && !value.empty() &&
               value.find(' ') == std::string_view::npos) {
      tuple_type = value;
    } else {
      return std::nullopt;
    }
  }
  return std::nullopt;
}

/// A bitmap, graymap or pixmap, in text or in binary; not a float map.
bool is_portable_map(const Reader& image) {
  if (image.size() < 3 || image.text()[0] != 'P') return false;
  const char kind = image.text()[1];
  return kind >= '1' && kind <= '6' && is_blank(image.text()[2]);
}

/// What a zlib stream given in `pieces` inflates to, counted only until it passes `limit`, so that a stream
/// that yields more costs no more than `limit` to find. A damaged stream counts what it yields before
/// the damage, as far as its decoder would inflate it too.
std::uint64_t inflated_size(const std::vector<ByteView>& pieces, std::uint64_t limit) {
  z_stream stream{};
  // The window that the stream's own header names, as the decoders take it.
  constexpr int window_of_header = 0;
  // Without memory for this, the decoder would have none either, and it tells a shortage from damage.
  if (inflateInit2(&stream, window_of_header) != Z_OK) return 0;
  const std::unique_ptr<z_stream, decltype(&inflateEnd)> owner(&stream, inflateEnd);
  std::array<Bytef, 32768> discarded{};
  std::uint64_t count = 0;
  for (const ByteView piece : pieces) {
    stream.next_in = piece.data();
    stream.avail_in = static_cast<uInt>(piece.size());
    do {
      stream.next_out = discarded.data();
      stream.avail_out = static_cast<uInt>(discarded.size());
      const int result = inflate(&stream, Z_NO_FLUSH);
      count += discarded.size() - stream.avail_out;
      if (count > limit) return count;
      if (result == Z_BUF_ERROR) break;  // The piece is used up.
      if (result != Z_OK) return count;  // The stream's end, or damage.
    } while (stream.avail_in > 0 || stream.avail_out == 0);
  }
  return count;
}

/// The bytes that the rows of a PNG of `size` take before they are compressed: a filter byte and packed
/// samples for each row, and for an interlaced image for each row of each of its seven passes, of which those
/// that hold no pixel have no rows. Nothing for an unknown colour type or interlace.
std::optional<std::uint64_t> png_rows_bytes(const Reader& image, ClaimedSize size) {
  constexpr std::size_t depth_at = 24, colour_type_at = 25, interlace_at = 28;
  const auto depth = image.word(depth_at, 1, Order::big_endian),
             colour_type = image.word(colour_type_at, 1, Order::big_endian),
             interlace = image.word(interlace_at, 1, Order::big_endian);
  if (!depth || !colour_type || !interlace) return std::nullopt;
  // Samples per pixel of grey, RGB, a palette, grey with alpha and RGBA.
  constexpr std::array<std::uint32_t, 7> samples = {1, 0, 3, 1, 2, 0, 4};
  if (*colour_type >= samples.size() || samples[*colour_type] == 0) return std::nullopt;
  const std::uint64_t pixel_bits = std::uint64_t{samples[*colour_type]} * *depth;
  const auto rows_bytes = [&](std::uint64_t width, std::uint64_t height) {
    return width == 0 ? 0 : height * (1 + (width * pixel_bits + 7) / 8);
  };
  if (*interlace == 0) return rows_bytes(size.width, size.height);
  if (*interlace != 1) return std::nullopt;

  struct Pass {
    std::uint64_t x, y, step_x, step_y;
  };
  constexpr std::array<Pass, 7> adam7 = {
      {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}};
  const auto pixels = [](std::uint64_t extent, std::uint64_t start, std::uint64_t step) {
    return extent > start ? (extent - start + step - 1) / step : 0;
  };
  std::uint64_t bytes = 0;
  for (const Pass& pass : adam7)
    bytes += rows_bytes(pixels(size.width, pass.x, pass.step_x), pixels(size.height, pass.y, pass.step_y));
  return bytes;
}

/// The image data is the stream that runs through every IDAT chunk, which the decoder inflates to its end.
bool png_holds_only_its_rows(const Reader& image, ClaimedSize size) {
  const std::optional<std::uint64_t> rows = png_rows_bytes(image, size);
  if (!rows) return false;
  constexpr std::size_t first_chunk = 8, chunk_frame = 12;
  std::vector<ByteView> data;
  std::size_t at = first_chunk;
  while (const auto length = image.word(at, 4, Order::big_endian)) {
    if (image.starts_with("IDAT", at + 4)) data.push_back(image.bytes(at + 8, *length));
    if (image.starts_with("IEND", at + 4)) break;
    at += chunk_frame + *length;
  }
  return inflated_size(data, *rows) <= *rows;
}

/// The words of the first entry for `tag` in a TIFF's first directory, which the decoder takes as this does;
/// none when there is no such entry, and nothing when the entry holds other than short or long words or
/// reaches past the file.
std::optional<std::vector<std::uint32_t>> tiff_words(const Reader& image, Order order, std::uint32_t tag) {
  constexpr std::size_t entry_size = 12, inline_bytes = 4;
  const auto directory = image.word(4, 4, order);
  const auto count = directory ? image.word(*directory, 2, order) : std::nullopt;
  if (!count) return std::nullopt;
  for (std::size_t i = 0; i < *count; ++i) {
    const std::size_t entry = *directory + 2 + i * entry_size;
    if (image.word(entry, 2, order) != tag) continue;
    const auto type = image.word(entry + 2, 2, order), values = image.word(entry + 4, 4, order);
    if (!type || !values || (*type != tiff_short && *type != tiff_long)) return std::nullopt;
    const std::size_t word_size = *type == tiff_short ? 2 : 4;
    if (*values > image.size() / word_size) return std::nullopt;
    std::optional<std::uint32_t> at = entry + 8;
    if (*values * word_size > inline_bytes) at = image.word(entry + 8, 4, order);
    std::vector<std::uint32_t> words;
    for (std::size_t v = 0; at && v < *values; ++v) {
      const auto word = image.word(*at + v * word_size, word_size, order);
      if (!word) return std::nullopt;
      words.push_back(*word);
    }
    if (!at) return std::nullopt;
    return words;
  }
  return std::vector<std::uint32_t>{};
}

/// The first word of an entry, `absent` when there is none.
std::optional<std::uint32_t> tiff_word(const Reader& image, Order order, std::uint32_t tag,
                                       std::uint32_t absent) {
  const auto words = tiff_words(image, order, tag);
  if (!words) return std::nullopt;
  return words->empty() ? absent : words->front();
}

/// Each strip compressed by Deflate must yield its rows exactly. The decoder of one system takes a stream
/// that yields more as a whole strip, though it writes only the part of it that it inflated before it saw
/// that the rest would not fit, and leaves the bytes after it as memory held them; one that yields less gives
/// the 8-bit decoder a strip whose rest is black. Tables in colour differences are refused, whose rows a
/// subsampling would shorten, and images of more samples than RGBA, which would multiply the strips to
/// inflate.
bool tiff_holds_only_its_rows(const Reader& image, Order order, ClaimedSize size) {
  constexpr std::uint32_t bits_per_sample_tag = 258, compression_tag = 259, photometric_tag = 262,
                          strip_offsets_tag = 273, samples_per_pixel_tag = 277, rows_per_strip_tag = 278,
                          strip_byte_counts_tag = 279, planar_configuration_tag = 284;
  constexpr std::uint32_t uncompressed = 1, adobe_deflate = 8, deflate = 32946, colour_differences = 6,
                          planes_apart = 2, whole_image = 0xffffffff, most_samples = 4, most_bits = 64;
  const auto compression = tiff_word(image, order, compression_tag, uncompressed);
  if (compression != adobe_deflate && compression != deflate) return compression.has_value();

  const auto photometric = tiff_word(image, order, photometric_tag, 0),
             samples = tiff_word(image, order, samples_per_pixel_tag, 1),
             bits = tiff_word(image, order, bits_per_sample_tag, 1),
             planar = tiff_word(image, order, planar_configuration_tag, 1),
             rows_per_strip = tiff_word(image, order, rows_per_strip_tag, whole_image);
  const auto offsets = tiff_words(image, order, strip_offsets_tag),
             byte_counts = tiff_words(image, order, strip_byte_counts_tag);
  if (!photometric || !samples || !bits || !planar || !rows_per_strip || !offsets || !byte_counts)
    return false;
  if (*photometric == colour_differences || *samples == 0 || *samples > most_samples || *bits == 0 ||
      *bits > most_bits || *rows_per_strip == 0)
    return false;

  const std::uint64_t strip_rows = std::min<std::uint64_t>(*rows_per_strip, size.height);
  const std::uint64_t strips_per_plane = (size.height + strip_rows - 1) / strip_rows;
  const bool apart = *planar == planes_apart;
  const std::uint64_t row_bytes = (size.width * (apart ? 1 : *samples) * *bits + 7) / 8;
  for (std::uint64_t strip = 0; strip < strips_per_plane * (apart ? *samples : 1); ++strip) {
    const std::uint64_t first_row = strip % strips_per_plane * strip_rows;
    const std::uint64_t bytes = std::min(strip_rows, size.height - first_row) * row_bytes;
    const ByteView stream = strip < offsets->size() && strip < byte_counts->size()
                                ? image.bytes((*offsets)[strip], (*byte_counts)[strip])
                                : ByteView{};
    if (inflated_size({stream}, bytes) != bytes) return false;
  }
  return true;
}

}  // namespace

bool holds_only_its_rows(ByteView bytes, ClaimedSize size) {
  const Reader image(bytes);
  if (image.starts_with("\x89PNG\r\n\x1a\n")) return png_holds_only_its_rows(image, size);
  if (image.starts_with("II*\0"sv)) return tiff_holds_only_its_rows(image, Order::little_endian, size);
  if (image.starts_with("MM\0*"sv)) return tiff_holds_only_its_rows(image, Order::big_endian, size);
  return true;
}

// Sun raster and the float map are refused with every format not named here: their decoders read only from a
// file, into which the image library would write the deciphered table whole.
std::optional<ClaimedSize> encoded_image_size(ByteView bytes) {
  const Reader image(bytes);
  if (image.starts_with("\x89PNG\r\n\x1a\n")) return png_size(image);
  if (image.starts_with("\xff\xd8")) return jpeg_size(image);
  if (image.starts_with("II*\0"sv)) return tiff_size(image, Order::little_endian);
  if (image.starts_with("MM\0*"sv)) return tiff_size(image, Order::big_endian);
  if (image.starts_with("RIFF") && image.starts_with("WEBP", 8)) return webp_size(image);
  if (image.starts_with("BM")) return bmp_size(image);
  if (image.starts_with("P7")) return arbitrary_map_size(image.text());
  if (is_portable_map(image)) return portable_map_size(image.text());
  return std::nullopt;
}

}  // namespace vantorel
