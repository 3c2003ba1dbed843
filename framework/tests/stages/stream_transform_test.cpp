/*
 * Checks how colours are taken into and out of a stream space, by lookup table or by a chain of
 * curves, and how the tables are cached. The reference reads the same table data as the stage,
 * with the adjustments that belong to each direction around the lookup. For curves the direction
 * also decides the order in which they apply.
 */
#include "vantorel/framework/stages/stream_transform.h"

#include "color_model.h"
#include "vantorel/framework/color_spaces/color_tables.h"
#include "vantorel/gpu/device_cache.h"

namespace vantorel::testing {
namespace {

using namespace model;

// Red runs fastest in the table and each entry takes four floats, of which three are read: index
// (1, 2, 0) is entry 1 + 2 x 65 = 131, at float 524.
Rgb read(const StreamSpaceLut& table, const Rgb& color) {
  const auto entry = [&](const Rgb& index) {
    const float* point = table.data + 4 * static_cast<int>(dot(index, {1, 65, 65 * 65}));
    return Rgb{point[0], point[1], point[2]};
  };
  return looked_up(65, entry, color);
}

// The forward table covers -0.01 to 1.009, which this maps to 0 and 1.
Rgb read_forward(const StreamSpaceLut& table, const Rgb& color) {
  return read(table, (color + 0.01) / 1.019);
}

// Stretches the part below the toe so that `from` lands on `to` while the toe stays put, which
// keeps the curve unbroken there.
Rgb with_black_moved(Rgb color, double from, double to) {
  constexpr double toe = 0.155251141552511;
  for (double& v : color) v = v < toe ? (v - from) * (toe - to) / (toe - from) + to : v;
  return color;
}

TEST(StreamTransform, AppliesTheTableOfItsDirection) {
  const StreamSpace::TransformLut aces_tables{false, aces_cct_ap1_forward, aces_cct_ap1_inverse};
  const StreamSpace aces_cct{.transform_lut = aces_tables, .id = "aces_cct_ap1"};
  const StreamSpace aces_linear{.transform_lut = aces_tables, .id = "aces_linear"};
  const StreamSpace one_way{.transform_lut = {false, cineon_log_forward, {}}};
  constexpr double black = 0.0729055341958355;
  const struct {
    const StreamSpace& space;
    VNTL_TransformDirection direction;
    std::function<Rgb(const Rgb&)> expected;
  } cases[] = {
      {aces_cct, VNTL_Inverse,
       [](const Rgb& c) { return read(aces_cct_ap1_inverse, with_black_moved(c, black, 0.093874)); }},
      {aces_cct, VNTL_Forward,
       [](const Rgb& c) { return with_black_moved(read_forward(aces_cct_ap1_forward, c), 0.093874, black); }},
      {aces_linear, VNTL_Inverse, [](const Rgb& c) { return read(aces_cct_ap1_inverse, c); }},
      {one_way, VNTL_Forward, [](const Rgb& c) { return read_forward(cineon_log_forward, c); }},
      {one_way, VNTL_Inverse, [](const Rgb& c) { return c; }},
  };
  // Black is moved before the inverse lookup but after the forward one. The linear space shares
  // the tables and differs in its id, yet gets no such move, and a direction without a table
  // returns the colour as it came.
  for (const auto& c : cases) {
    StreamTransform stage(device(), c.space, c.direction);
    EXPECT_TRUE(follows(stage, c.expected, table_tolerance())) << c.space.id << ' ' << c.direction;
  }
}

TEST(StreamTransform, AppliesItsCurvesInTheOrderOfItsDirection) {
  StreamSpace space;
  space.transform_func.is_identity = false;
  // The curves of Rec. 709 and of ACEScct.
  space.transform_func.cs_params = {
      {1, 0.45f, 0.018f, 4.5f, 0.099f, 1.099f, 0.081f},
      {1, 2, 1 / 17.52f, 9.72f / 17.52f, 1, 0, 0.0078125f, 0.1552511f, 10.540237f, 0.0729055f, 1}};

  // Forward undoes the last curve first and then applies the first one. For example 9.72 / 17.52 =
  // 0.555 becomes light of 2^0 = 1, which the second step leaves at 1.099 - 0.099 = 1.
  const auto forward = [](double v) {
    const double light = v < 0.1552511 ? (v - 0.0729055) / 10.540237 : std::exp2(v * 17.52 - 9.72);
    return light < 0.018 ? 4.5 * light : 1.099 * std::pow(light, 0.45) - 0.099;
  };
  StreamTransform out_of(device(), space, VNTL_Forward);
  // Its results reach 36, where a float has fewer decimals.
  EXPECT_TRUE(follows(
      out_of, [&](const Rgb& color) -> Rgb { return color.apply(forward); }, 1e-4f));

  // The other way round: the first curve is undone and the last one applied, so 1 goes back to
  // 0.555.
  const auto inverse = [](double v) {
    const double light = v < 0.081 ? v / 4.5 : std::pow((v + 0.099) / 1.099, 1 / 0.45);
    return light < 0.0078125 ? 10.540237 * light + 0.0729055 : (std::log2(light) + 9.72) / 17.52;
  };
  // At a strength of 0.75 a quarter of the source remains. That quarter is clamped, while the
  // curves get the colour unclamped.
  StreamTransform partly_into(device(), space, VNTL_Inverse, 0.75f);
  EXPECT_TRUE(follows(partly_into,
                      [&](const Rgb& color) { return mix(clamped(color), color.apply(inverse), 0.75); }));
}

TEST(StreamTransform, UploadsATableOnceForEachQueue) {
  const StreamSpace& space = cineon_print_log_space();
  const auto table = stream_lut_texture_cache_get(device().queue, space, VNTL_Inverse);
  EXPECT_EQ(stream_lut_texture_cache_get(device().queue, space, VNTL_Inverse), table);

  // A texture belongs to the queue it was uploaded on, so a second queue must get one of its own,
  // not the cached one of the first.
  const QueueLease other(gpu_device_cache::instance().get_default_device());
  const auto others = stream_lut_texture_cache_get(other.get(), space, VNTL_Inverse);
  EXPECT_EQ(others->get_texture()->get_command_queue(), other.get());
}

}  // namespace
}  // namespace vantorel::testing
