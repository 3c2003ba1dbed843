/*
 * Compares each cropped, flipped or turned texture with a picture built from the same source by
 * index arithmetic, at a tolerance of zero. The second test counts the idle objects of the shared
 * scratch pool to tell which of these operations borrow from it.
 */
#include "vantorel/gpu/scratch_pool.h"
#include "vantorel/testing/device.h"

namespace vantorel::testing {
namespace {

TEST(Geometry, CropsFlipsAndRotatesExactly) {
  const Picture source = random_picture(7, 5, -1, 2);
  const Texture texture = upload(source);
  // Crop takes its margins as left, right, top and bottom fractions, and each cuts whole pixels,
  // rounded down. In the first case 0.2 and 0.3 of 7 columns cut 1 and 2, leaving 4, and 0.45 of 5
  // rows cuts 2, leaving 3.
  const struct {
    Texture result;
    Picture expected;
  } cases[] = {{TextureHolder::Crop(texture, 0.2f, 0.3f, 0.45f, 0),
                {4, 3, [&](int x, int y) { return source.at(x + 1, y + 2); }}},
               {TextureHolder::Crop(texture, 0.9f, 0, 0, 0.9f), {1, 1, source.at(6, 0)}},
               {TextureHolder::Flip(texture, FlipMode::horizontal),
                {7, 5, [&](int x, int y) { return source.at(6 - x, y); }}},
               {TextureHolder::Flip(texture, FlipMode::vertical),
                {7, 5, [&](int x, int y) { return source.at(x, 4 - y); }}},
               {TextureHolder::Flip(texture, FlipMode::both),
                {7, 5, [&](int x, int y) { return source.at(6 - x, 4 - y); }}},
               {TextureHolder::Rotate90(texture, Rotate90Mode::none), source},
               {TextureHolder::Rotate90(texture, Rotate90Mode::up),
                {5, 7, [&](int x, int y) { return source.at(6 - y, x); }}},
               {TextureHolder::Rotate90(texture, Rotate90Mode::down),
                {5, 7, [&](int x, int y) { return source.at(y, 4 - x); }}}};
  for (const auto& c : cases)
    EXPECT_TRUE(is_near(download(c.result), c.expected, 0)) << "case " << &c - cases;

  // Margins of 0.6 and 0.5 leave none of the 7 columns, and the result is null.
  EXPECT_EQ(TextureHolder::Crop(texture, 0.6f, 0.5f, 0, 0), nullptr);
  constexpr auto half = TextureDesc::PixelFormat::rgba16float;
  EXPECT_EQ(TextureHolder::Flip(texture, FlipMode::none, half)->get_pixel_format(), half);
}

TEST(Geometry, LendsOnlyATurnedPictureFromTheScratchPool) {
  // The gate cache keeps its crops for good, and a loan that is never given back keeps its queue awake.
  const Texture texture = upload(random_picture(7, 5, 0, 1));
  ScratchPool& pool = ScratchPool::instance();
  // Earlier tests may have left objects in the shared pool, and the counts below start from zero.
  pool.release_idle();
  TextureHolder::Crop(texture, 0.2f, 0, 0, 0);
  TextureHolder::Flip(texture, FlipMode::horizontal);
  EXPECT_EQ(pool.idle_count(), 0);
  TextureHolder::Rotate90(texture, Rotate90Mode::up);
  EXPECT_EQ(pool.idle_count(), 1);
}

}  // namespace
}  // namespace vantorel::testing
