/*
 * Turns rows into a PNG as they are painted. For each row the painter fills one reused pixel
 * buffer, the row filter replaces the samples by differences from a neighbour, and the deflater
 * adds them to a single zlib stream. Only the compressed output grows with the height. The chunks
 * are put together at the end, because a chunk begins with the length of its data.
 */
#include "png_encoder.h"

#include <zlib.h>

#include <array>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace vantorel::artwork {
namespace {

using Bytes = std::vector<std::uint8_t>;

class Deflater {
 public:
  Deflater() {
    // Filtered rows are runs of zeros between edges, so searching for longer matches would gain little.
    if (deflateInit2(&stream_, Z_BEST_SPEED, Z_DEFLATED, MAX_WBITS, MAX_MEM_LEVEL, Z_RLE) != Z_OK) {
      throw std::runtime_error("zlib could not start");
    }
  }
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;
  ~Deflater() { deflateEnd(&stream_); }

  // Without a flush zlib may hold input back between rows, so the output is complete only after
  // the call with `last` set.
  void add(Bytes& bytes, bool last) {
    stream_.next_in = bytes.data();
    stream_.avail_in = static_cast<uInt>(bytes.size());
    // A full buffer may mean that more output is waiting, so this repeats until zlib leaves some
    // room.
    do {
      stream_.next_out = buffer_.data();
      stream_.avail_out = static_cast<uInt>(buffer_.size());
      if (deflate(&stream_, last ? Z_FINISH : Z_NO_FLUSH) == Z_STREAM_ERROR) {
        throw std::runtime_error("zlib could not compress");
      }
      output_.append(buffer_.data(), stream_.next_out);
    } while (stream_.avail_out == 0);
  }

  const std::string& output() const { return output_; }

 private:
  // Must start zeroed: deflateInit2 reads the allocator fields, and null there selects zlib's own.
  z_stream stream_{};
  std::array<std::uint8_t, 1 << 14> buffer_{};
  std::string output_;
};

// Writes the samples less their predictions after the filter's own byte, and returns their total size.
unsigned subtract(const std::uint8_t* samples, const std::uint8_t* predictions,
                  std::span<std::uint8_t> line) {
  unsigned cost = 0;
  for (std::size_t index = 0; index + 1 < line.size(); ++index) {
    // Wraps modulo 256, as PNG filters do: 3 - 250 = -247 is stored as 9, and costs 9.
    const auto difference = static_cast<std::int8_t>(samples[index] - predictions[index]);
    line[index + 1] = difference;
    cost += std::abs(difference);
  }
  return cost;
}

// Predicts each row from the pixel to the left or from the row above, whichever comes closer.
class RowFilter {
 public:
  // Both sample rows start as zeros, which is what PNG prescribes as the row above the first.
  RowFilter(int width, int channels)
      : channels_(channels),
        row_((width + 1) * channels),
        above_(row_),
        from_left_(1 + width * channels),
        from_above_(from_left_) {
    constexpr std::uint8_t sub_filter = 1;
    constexpr std::uint8_t up_filter = 2;
    from_left_[0] = sub_filter;
    from_above_[0] = up_filter;
  }

  // The result refers to a member that the next call overwrites, so it must be compressed before
  // then.
  Bytes& operator()(std::span<const Pixel> pixels) {
    // The last row becomes the one above; the older buffer is then overwritten, except for its
    // leading zeros.
    row_.swap(above_);
    std::uint8_t* samples = row_.data() + channels_;
    if (channels_ == sizeof(Pixel)) {
      std::memcpy(samples, pixels.data(), pixels.size_bytes());
    } else {
      for (std::size_t x = 0; x < pixels.size(); ++x)
        std::memcpy(samples + x * channels_, &pixels[x], channels_);
    }
    // `row_` begins one pixel before `samples`, so each sample is paired with the same channel of
    // the pixel to its left.
    const unsigned left_cost = subtract(samples, row_.data(), from_left_);
    const unsigned above_cost = subtract(samples, above_.data() + channels_, from_above_);
    return left_cost < above_cost ? from_left_ : from_above_;
  }

 private:
  std::size_t channels_;
  Bytes row_;  // Starts with the pixel of zeros that PNG imagines left of the first.
  Bytes above_;
  Bytes from_left_;
  Bytes from_above_;
};

// Keeps the low 32 bits: 4096 becomes 0, 0, 16, 0.
std::string big_endian(std::size_t number) {
  return {static_cast<char>(number >> 24), static_cast<char>(number >> 16), static_cast<char>(number >> 8),
          static_cast<char>(number)};
}

// The checksum covers the type and the data, but the length counts the data alone.
std::string chunk(const char* type, const std::string& data) {
  const std::string body = type + data;
  const auto checksum = crc32_z(0, reinterpret_cast<const Bytef*>(body.data()), body.size());
  return big_endian(data.size()) + body + big_endian(checksum);
}

}  // namespace

Png encode_png(int width, int height, PixelLayout layout, const RowPainter& paint) {
  Deflater deflater;
  RowFilter filter(width, layout == PixelLayout::rgba ? 4 : 3);
  std::vector<Pixel> row(width);
  for (int y = 0; y < height; ++y) {
    paint(y, row);
    deflater.add(filter(row), y == height - 1);
  }
  constexpr char bit_depth = 8;
  // The closing zeros choose deflate, the standard filter set and no interlacing.
  const std::string header =
      big_endian(width) + big_endian(height) + std::string{bit_depth, static_cast<char>(layout), 0, 0, 0};
  return "\x89PNG\r\n\x1a\n" + chunk("IHDR", header) + chunk("IDAT", deflater.output()) + chunk("IEND", "");
}

}  // namespace vantorel::artwork
