/*
 * Turns records into MessagePack payloads and back, with a JSON object in between. `from_payload`
 * parses the bytes and lets a `Reader` fill a default-constructed record; `to_payload` lets a
 * `Writer` fill an object, which is then serialised. Both pass themselves as `field` to the
 * `list_keys` overload for the record's type, so a key added there is read and written alike.
 * Reading throws for a missing required key or a value that does not convert.
 */
#include "vantorel/user/records.h"

#include <cmath>
#include <concepts>
#include <limits>
#include <stdexcept>

#include "storage/message_pack.h"

namespace vantorel::platform {
namespace {

using nlohmann::json;

// Only a `Reader` heeds this; a `Writer` stores each listed key either way.
enum class Key { optional, required };

// Each record lists its keys once, in the order of reading, for both a `Reader` and a `Writer`.

void list_keys(film::Profile::Exports& exports, auto& field) {
  field("count", exports.count);
  field("files", exports.files);
}

// The order of reading decides which fault of a damaged record is reported.
void list_keys(film::Profile& profile, auto& field) {
  field("id", profile.id, Key::required);
  field("author", profile.author, Key::required);
  field("caption", profile.caption, Key::required);
  field("maintainer", profile.maintainer, Key::required);
  field("revision", profile.revision, Key::required);
  field("url", profile.url, Key::required);
  field("file_size", profile.file_size, Key::required);
  field("download_count", profile.download_count);
  field("exports", profile.exports);
  field("updated_at", profile.updated_at);
  field("datetime", profile.datetime, Key::required);
  field("description", profile.description);
  field("tags", profile.tags);
  field("local_path", profile.local_path);
  field("is_published", profile.is_published);
  field("is_photo_enabled", profile.is_photo_enabled);
  field("is_video_enabled", profile.is_video_enabled);
  field("ISO_index", profile.ISO_index);
  field("expand_mode", profile.expand_mode);
  field("expand_impact", profile.expand_impact);
  field("color_type", profile.color_type);
  field("film_type", profile.film_type);
}

/// Every key is optional.
void list_keys(camera::Profile& profile, auto& field) {
  field("id", profile.id);
  field("caption", profile.caption);
  field("description", profile.description);
  field("url", profile.url);
  field("revision", profile.revision);
  field("file_size", profile.file_size);
  field("updated_at", profile.updated_at);
  field("local_path", profile.local_path);
  field("is_photo_enabled", profile.is_photo_enabled);
  field("is_published", profile.is_published);
  field("is_video_enabled", profile.is_video_enabled);
  field("vendor_id", profile.vendor_id);
  field("model_id", profile.model_id);
  field("format_id", profile.format_id);
  field("author", profile.author);
  field("maintainer", profile.maintainer);
  field("tags", profile.tags);
}

void list_name_keys(auto& record, auto& field) {
  field("id", record.id);
  field("name", record.name);
  field("caption", record.caption);
  field("description", record.description);
}

void list_keys(camera::Vendor& vendor, auto& field) { list_name_keys(vendor, field); }

void list_keys(camera::Model& model, auto& field) {
  list_name_keys(model, field);
  field("formats", model.formats);
  field("vendor_id", model.vendor_id);
}

/// The library converts with a bare cast, which is undefined for a number that does not fit.
template <std::integral Integer>
bool fits(double number) {
  using Limits = std::numeric_limits<Integer>;
  // The upper bound is exclusive because a power of two is exact in a double, whereas the largest
  // 64-bit integer would round up to 2^63 and let that number through. Truncating first allows
  // what the cast itself drops: for a 32-bit int, -2147483648.5 passes and 2147483648.0 does not,
  // and -0.5 passes for an unsigned type. NaN fails both comparisons.
  return std::trunc(number) >= static_cast<double>(Limits::min()) && number < std::ldexp(1.0, Limits::digits);
}

struct Reader {
  template <class Field>
  void operator()(const char* key, Field& field, Key need = Key::optional) const {
    // An absent optional key leaves the field at the default that the record was constructed with.
    if (need == Key::optional && !object.contains(key)) return;
    // `at` throws when a required key is absent.
    const json& value = object.at(key);
    // `bool` counts as integral too, but the library takes nothing but a JSON boolean for it.
    if constexpr (std::integral<Field> && !std::same_as<Field, bool>) {
      if (value.is_number_float() && !fits<Field>(value.get<double>())) {
        throw std::range_error(std::string("key '") + key + "' is out of range");
      }
    }
    if constexpr (std::same_as<Field, film::Profile::Exports>) {
      const json counts = value.get<json::object_t>();  // Anything else would pass for an empty object.
      const Reader members{counts};
      list_keys(field, members);
    } else {
      value.get_to(field);
    }
  }

  // Not owned: it must outlive the reader, which is why `counts` above is a named local.
  const json& object;
};

struct Writer {
  template <class Field>
  void operator()(const char* key, Field& field, Key /*need*/ = Key::optional) const {
    if constexpr (std::same_as<Field, film::Profile::Exports>) {
      // `object[key]` inserts a null, which becomes an object when the nested writer stores its
      // first key.
      const Writer members{object[key]};
      list_keys(field, members);
    } else {
      object[key] = field;
    }
  }

  json& object;
};

}  // namespace

template <class Record>
Record from_payload(ByteView payload) {
  const json object = parse_message_pack(payload);
  const Reader reader{object};
  Record record;
  list_keys(record, reader);
  return record;
}

template <class Record>
Bytes to_payload(const Record& record) {
  json object;
  const Writer writer{object};
  // `list_keys` takes a mutable record, as a `Reader` assigns to it, so the writer goes over a
  // copy.
  Record fields = record;
  list_keys(fields, writer);
  return json::to_msgpack(object);
}

// The templates are defined in this source alone, so other sources can link only against the
// record types instantiated here.
template film::Profile from_payload(ByteView);
template camera::Profile from_payload(ByteView);
template camera::Vendor from_payload(ByteView);
template camera::Model from_payload(ByteView);

template Bytes to_payload(const film::Profile&);
template Bytes to_payload(const camera::Profile&);
template Bytes to_payload(const camera::Vendor&);
template Bytes to_payload(const camera::Model&);

}  // namespace vantorel::platform
