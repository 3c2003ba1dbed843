#include "storage/message_pack.h"

#include <stdexcept>

namespace vantorel::platform {
namespace {

using nlohmann::json;

/// The library's reader recurses, so a payload of nested arrays could overflow the host's stack.
class DepthCheck final : public json::json_sax_t {
 public:
  bool start_object(std::size_t /*size*/) override { return descend(); }
  bool start_array(std::size_t /*size*/) override { return descend(); }
  bool end_object() override { return ascend(); }
  bool end_array() override { return ascend(); }

  bool null() override { return true; }
  bool boolean(bool /*value*/) override { return true; }
  bool number_integer(number_integer_t /*value*/) override { return true; }
  bool number_unsigned(number_unsigned_t /*value*/) override { return true; }
  bool number_float(number_float_t /*value*/, const string_t& /*text*/) override { return true; }
  bool string(string_t& /*value*/) override { return true; }
  bool binary(binary_t& /*value*/) override { return true; }
  bool key(string_t& /*value*/) override { return true; }

  // The real pass stops at the same byte and reports it.
  bool parse_error(std::size_t /*position*/, const std::string& /*token*/,
                   const json::exception& /*error*/) override {
    return false;
  }

 private:
  static constexpr int max_depth = 64;

  bool descend() {
    if (++depth_ > max_depth) throw std::runtime_error("profile record is nested too deeply");
    return true;
  }

  bool ascend() {
    --depth_;
    return true;
  }

  int depth_ = 0;
};

}  // namespace

json parse_message_pack(ByteView bytes) {
  DepthCheck check;
  json::sax_parse(bytes.begin(), bytes.end(), &check, json::input_format_t::msgpack);
  return json::from_msgpack(bytes.begin(), bytes.end());
}

}  // namespace vantorel::platform
