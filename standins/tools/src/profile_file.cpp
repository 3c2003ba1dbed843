#include "vantorel/tools/profile_file.h"

#include <opencv2/imgcodecs.hpp>

namespace vantorel::tools {
namespace {

constexpr char packet_start[] = R"(<?xpacket begin="" id="W5M0MpCehiHzreSzNTczkc9d"?>
<x:xmpmeta xmlns:x="adobe:ns:meta/">
<rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#">
<rdf:Description rdf:about="" xmlns:Vantorel="http://vantorel.example/profile/">
)";
constexpr char packet_end[] = "</rdf:Description>\n</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end=\"w\"?>\n";

std::string base64_encode(ByteView bytes) {
  constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t group = 0;
    for (std::size_t k = 0; k < 3; ++k) group = group << 8 | (k < count ? bytes[i + k] : 0U);
    for (std::size_t k = 0; k < 4; ++k) text += k <= count ? alphabet[group >> (18 - 6 * k) & 63] : '=';
  }
  return text;
}

std::string escape_xml(const std::string& text) {
  std::string escaped;
  for (const char letter : text) {
    const bool is_markup = letter == '<' || letter == '>' || letter == '&';
    escaped += is_markup ? "&#" + std::to_string(letter) + ';' : std::string(1, letter);
  }
  return escaped;
}

std::string element(const std::string& name, const std::string& content, const std::string& attributes = {}) {
  return '<' + name + attributes + '>' + content + "</" + name + ">\n";
}

/// A sequence of one structure.
std::string undo_property(const std::string& name, const std::string& fields) {
  return element("Vantorel:" + name + ".undo",
                 element("rdf:Seq", element("rdf:li", fields, R"( rdf:parseType="Resource")")));
}

}  // namespace

Bytes square_table_image(const ColorFunction& function, int level) {
  const int points = level * level;
  const auto position = [&](int index) {
    return (static_cast<float>(index) + 0.5f) / static_cast<float>(points);
  };
  const auto sample = [](float value) { return cv::saturate_cast<std::uint16_t>(value * 65535); };

  cv::Mat_<cv::Vec3w> image(points * level, points * level);
  for (int y = 0; y < image.rows; ++y) {
    for (int x = 0; x < image.cols; ++x) {
      const int tile = x / points + y / points * level;
      const auto [red, green, blue] = function({position(x % points), position(y % points), position(tile)});
      image(y, x) = {sample(blue), sample(green), sample(red)};
    }
  }
  Bytes png;
  cv::imencode(".png", image, png);
  return png;
}

std::string profile_xmp(ProfileKind kind, const std::vector<Bytes>& tables,
                        const std::map<std::string, std::string>& attributes, ByteView key) {
  std::string fields;
  for (const auto& [name, value] : attributes) fields += element("rdf:" + name, escape_xml(value));

  // Exiv2 folds an array into one value unless its items carry a qualifier.
  ProfileCipher cipher(key);
  std::string items;
  for (const Bytes& table : tables) {
    items += element("rdf:li", base64_encode(cipher.encrypt(table)), R"( xml:lang="x-default")");
  }
  return packet_start +
         undo_property(kind == ProfileKind::camera ? "clutAttributes" : "mlutAttributes", fields) +
         undo_property("mlutClutList", element("rdf:clutList", element("rdf:Seq", items))) + packet_end;
}

}  // namespace vantorel::tools
