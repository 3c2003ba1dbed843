#include "reader/xmp.h"

#include <atomic>
#include <cstring>
#include <exiv2/error.hpp>
#include <exiv2/properties.hpp>
#include <exiv2/value.hpp>
#include <exiv2/xmp_exiv2.hpp>
#include <locale>
#include <mutex>
#include <new>
#include <set>
#include <sstream>

namespace vantorel {
namespace {

static_assert(XmpValue::text_type == Exiv2::xmpText);

/// Exiv2's XMP toolkit is global to the library, and a shared library may also be serving the host or another
/// plug-in. So we give it no callback, which would dangle once we are unloaded, and we shut it down only when
/// it is linked into our own module.
struct Toolkit {
  ~Toolkit() {
    if constexpr (VANTOREL_STATIC_EXIV2 != 0) Exiv2::XmpParser::terminate();
  }

  std::mutex mutex;
};

/// Exiv2's XMP toolkit tells a shortage of memory only to the log, and answers as it does for a packet that
/// is not XMP. So while a packet is parsed, the log is listened to, and passed on to its previous handler.
/// One parse is listened to at a time, under the toolkit's lock; another thread's message in that time is
/// heard too. Nothing here allocates, for memory may be short, and Exiv2 logs from a destructor.
class ShortageListener {
 public:
  ShortageListener() {
    previous_handler.store(Exiv2::LogMsg::handler());
    heard.store(false);
    Exiv2::LogMsg::setHandler(hear);
  }
  ShortageListener(const ShortageListener&) = delete;
  ShortageListener& operator=(const ShortageListener&) = delete;
  ~ShortageListener() { Exiv2::LogMsg::setHandler(previous_handler.load()); }

  static bool has_heard() { return heard.load(); }

 private:
  static void hear(int level, const char* message) {
    // The toolkit's error names the C++ library's exception.
    if (std::strstr(message, "std::bad_alloc") != nullptr) heard.store(true);
    if (const Exiv2::LogMsg::Handler previous = previous_handler.load()) previous(level, message);
  }

  static inline std::atomic<bool> heard = false;
  static inline std::atomic<Exiv2::LogMsg::Handler> previous_handler = nullptr;
};

/// Exiv2 keeps the first prefix that it has met for a namespace and builds every later key from it. One file
/// with our namespace under another prefix would hide the tables of all the files after it.
void forget_foreign_prefixes(const Exiv2::XmpData& data) {
  std::set<std::string> namespaces;
  for (const Exiv2::Xmpdatum& datum : data) {
    if (datum.groupName() != "Vantorel") namespaces.insert(Exiv2::XmpProperties::ns(datum.groupName()));
  }
  for (const std::string& name : namespaces) Exiv2::XmpProperties::unregisterNs(name);
}

/// Exiv2 reads numbers through the process's global locale, which a host may have given a decimal comma;
/// "0.25" would then read as 0. So a plain number is read here in the classic locale, and Exiv2 is left the
/// fractions and booleans, which no locale changes.
template <class Number>
std::optional<Number> plain_number(const std::string& text) {
  std::istringstream stream(text);
  stream.imbue(std::locale::classic());
  Number number{};
  std::string rest;
  if (!(stream >> number) || stream >> rest) return std::nullopt;
  return number;
}

}  // namespace

std::optional<std::vector<XmpProperty>> parse_xmp(const std::string& packet) {
  static Toolkit toolkit;
  const std::lock_guard lock(toolkit.mutex);

  Exiv2::XmpData data;
  int failure = 0;
  bool ran_short = false;
  {
    const ShortageListener listener;
    failure = Exiv2::XmpParser::decode(data, packet);
    ran_short = ShortageListener::has_heard();
  }
  forget_foreign_prefixes(data);
  if (failure != 0 && ran_short) throw std::bad_alloc();
  if (failure != 0) return std::nullopt;

  std::vector<XmpProperty> properties;
  for (const Exiv2::Xmpdatum& datum : data) {
    properties.push_back({datum.key(), {datum.typeId(), datum.toString()}});
  }
  return properties;
}

std::int64_t to_integer(const XmpValue& value) {
  if (const auto number = plain_number<std::int64_t>(value.text)) return *number;
  // A decimal is cut to its whole part, as Exiv2 would; its locale could read "3.7" as thirty-seven.
  if (const auto number = plain_number<double>(value.text)) {
    constexpr double limit = 0x1p63;
    if (*number > -limit && *number < limit) return static_cast<std::int64_t>(*number);
  }
  return Exiv2::XmpTextValue(value.text).toLong();
}

float to_float(const XmpValue& value) {
  if (const auto number = plain_number<float>(value.text)) return *number;
  return Exiv2::XmpTextValue(value.text).toFloat();
}

}  // namespace vantorel
