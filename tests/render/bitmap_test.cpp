#include "engine/render/bitmap.h"

#include <gtest/gtest.h>

#include <vector>

namespace rr {
namespace {

// A bitmap whose red channel holds `values` row by row; the other channels are 0, 0, 255.
Bitmap RedBitmap(int width, int height, const std::vector<int>& values) {
    Bitmap image{width, height, {}};
    for (int v : values) image.rgba.insert(image.rgba.end(), {static_cast<uint8_t>(v), 0, 0, 255});
    return image;
}

TEST(BitmapTest, HalfSizeAveragesEachTwoByTwoBlock) {
    const struct {
        Bitmap image;
        int width, height;
        std::vector<int> red;
    } cases[] = {
        {RedBitmap(2, 2, {0, 255, 255, 255}), 1, 1, {191}},  // rounded to nearest
        {RedBitmap(4, 2, {0, 4, 8, 12, 4, 8, 12, 16}), 2, 1, {4, 12}},
        {RedBitmap(3, 1, {10, 20, 200}), 1, 1, {15}},  // an odd last column is left out
        {RedBitmap(1, 3, {10, 20, 200}), 1, 1, {15}},  // a single column stays one wide
        {RedBitmap(1, 1, {77}), 1, 1, {77}},           // the smallest level stays
    };
    for (const auto& c : cases) {
        const Bitmap half = c.image.HalfSize();
        ASSERT_TRUE(half.Valid());
        ASSERT_EQ(half.width, c.width);
        ASSERT_EQ(half.height, c.height);
        for (size_t i = 0; i < c.red.size(); ++i) {
            EXPECT_EQ(half.rgba[i * 4], c.red[i]) << c.image.width << "x" << c.image.height << " pixel " << i;
            EXPECT_EQ(half.rgba[i * 4 + 3], 255);
        }
    }
}

TEST(BitmapTest, HalfSizeOfAnInvalidBitmapIsInvalid) {
    const Bitmap missingPixels{2, 2, {}};
    EXPECT_FALSE(missingPixels.HalfSize().Valid());
}

}  // namespace
}  // namespace rr
