/*
 * Checks how records are read from MessagePack and written back. Test data is JSON, which read
 * packs into bytes for from_payload to decode. The cases run from a complete record through
 * converted and refused values to the order of faults and malformed bytes.
 */
#include "vantorel/user/records.h"

#include "fixtures.h"

namespace vantorel::platform {
namespace {

using nlohmann::json;

template <class Record>
Record read(const json& object) {
  return from_payload<Record>(json::to_msgpack(object));
}

TEST(Records, AFilmKeepsEveryKey) {
  // The numbers and texts all differ, so swapped fields show; 5000000000 needs more than 32 bits.
  const json object = json::parse(R"({"id": "i", "author": "a", "caption": "c", "url": "u", "local_path": "l",
      "maintainer": "m", "revision": -2, "file_size": 5000000000, "download_count": 3, "updated_at": 6,
      "exports": {"count": 4, "files": 5}, "datetime": 7, "description": "d", "tags": "t", "ISO_index": 8,
      "expand_mode": 9, "expand_impact": 0.5, "is_published": true, "is_video_enabled": false,
      "is_photo_enabled": false, "color_type": 10, "film_type": 11})");
  const film::Profile expected{
      {"i", "u", 5000000000, -2, 6, "l", "c", "d", "a", "m", "t", true, false, false},
      3,
      7,
      8,
      9,
      0.5f,
      10,
      11,
      {4, 5}};
  EXPECT_EQ(read<film::Profile>(object), expected);
  // json sorts its keys whatever their order above, so to_payload must write them sorted to match
  // byte for byte.
  EXPECT_EQ(to_payload(expected), json::to_msgpack(object));
}

TEST(Records, ConvertNumbersAndFallBackOnDefaults) {
  const auto stock = read<film::Profile>(film_record({{"revision", 3.7}, {"film_type", true}}));
  EXPECT_EQ(stock.revision, 3);
  EXPECT_EQ(stock.film_type, 1);
  EXPECT_EQ(stock.expand_mode, -1);

  EXPECT_EQ(read<camera::Profile>("no object"), ProfileInfo());
  EXPECT_EQ(read<camera::Model>({{"formats", {"b", "a"}}}).formats, (Texts{"b", "a"}));
}

TEST(Records, RefuseWrongTypesAndMissingKeys) {
  // film_type takes true as 1 above, but file_size refuses it and is_published refuses 1; 1e30
  // exceeds any 64-bit integer.
  for (const char* patch :
       {R"({"datetime": null})", R"({"url": null})", R"({"is_published": 1})", R"({"file_size": true})",
        R"({"revision": 1e30})", R"({"tags": []})", R"({"exports": 3})"}) {
    EXPECT_ANY_THROW(read<film::Profile>(film_record(json::parse(patch)))) << patch;
  }
}

// A damaged record reports the fault that comes first in the order in which its keys are read.
TEST(Records, ReportTheFirstFaultInReadingOrder) {
  const auto fault = [](const auto& read_record) -> std::string {
    try {
      read_record();
    } catch (const json::exception& exception) {
      return exception.what();
    }
    return "no fault";
  };
  // Each patch holds two faults. A null datetime counts as missing, and the messages show that
  // exports and download_count are read before it, description after it.
  const struct {
    json film_patch;
    const char* expected;
  } film_cases[] = {
      {{{"datetime", nullptr}, {"description", 5}}, "key 'datetime' not found"},
      {{{"datetime", nullptr}, {"exports", 3}}, "type must be object, but is number"},
      {{{"datetime", nullptr}, {"download_count", "x"}}, "type must be number, but is string"},
  };
  for (const auto& c : film_cases) {
    EXPECT_THAT(fault([&] { read<film::Profile>(film_record(c.film_patch)); }),
                ::testing::HasSubstr(c.expected))
        << c.film_patch;
  }
  // A bad author would report that a string was expected, so this message shows that revision is
  // read first.
  EXPECT_THAT(fault([] {
                read<camera::Profile>({{"author", 1}, {"revision", "x"}});
              }),
              ::testing::HasSubstr("type must be number, but is string"));
}

TEST(Records, RefuseBadMessagePack) {
  // No bytes, an empty map with a byte left over, a code MessagePack never uses, an array claiming
  // 4294967295 absent elements, and a million nested arrays.
  const Bytes cases[] = {{}, {0x80, 0x00}, {0xc1}, {0xdd, 0xff, 0xff, 0xff, 0xff}, Bytes(1'000'000, 0x91)};
  for (const Bytes& payload : cases)
    EXPECT_ANY_THROW(from_payload<camera::Vendor>(payload)) << payload.size();
}

}  // namespace
}  // namespace vantorel::platform
