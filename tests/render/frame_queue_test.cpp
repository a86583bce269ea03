// The frame's draw lists without GL: placement relative to the camera, the opaque/blended split,
// the drawing order and the bone matrices of skinned draws.
#include "engine/render/frame_queue.h"

#include <gtest/gtest.h>

#include <vector>

namespace rr {
namespace {

// Feeds a FrameQueue items on the z axis and reads back its opaque, blended and bone lists. Begin
// fixes the camera position and starts the frame, Add files each item by its alpha, and Sort
// settles the drawing order. With x and y at zero, an item's distance2 is simply the square of its
// z offset from the camera.
DrawItem At(double z, float alpha = 1.0f) {
    DrawItem item;
    item.position = {0.0, 0.0, z};
    item.tint.a = alpha;
    return item;
}

TEST(FrameQueueTest, PlacesItemsRelativeToTheCameraAndSplitsByAlpha) {
    FrameQueue queue;
    queue.Begin({0.0, 0.0, 1000000.0});
    EXPECT_TRUE(queue.Add(At(1000003.0), 0));
    EXPECT_TRUE(queue.Add(At(1000001.0, 0.5f), 0));
    ASSERT_EQ(queue.opaque().size(), 1u);
    ASSERT_EQ(queue.blended().size(), 1u);
    // The translation is the offset from the camera, 1000003 - 1000000 = 3, and distance2 is its
    // square, 9.
    EXPECT_FLOAT_EQ(queue.opaque()[0].model[3].z, 3.0f);
    EXPECT_FLOAT_EQ(queue.opaque()[0].distance2, 9.0f);
    EXPECT_FLOAT_EQ(queue.blended()[0].model[3].z, 1.0f);
}

TEST(FrameQueueTest, ZeroScaleDrawsNothingAndMirroredScaleIsMarked) {
    FrameQueue queue;
    queue.Begin({});
    DrawItem flat = At(1.0);
    // One flat axis is enough for Add to refuse the item; the size check below shows that it left
    // no entry behind.
    flat.scale.y = 0.0f;
    EXPECT_FALSE(queue.Add(flat, 0));
    DrawItem mirrored = At(1.0);
    mirrored.scale.x = -1.0f;
    EXPECT_TRUE(queue.Add(mirrored, 0));
    ASSERT_EQ(queue.opaque().size(), 1u);
    EXPECT_TRUE(queue.opaque()[0].mirrored);
}

TEST(FrameQueueTest, SortsOpaqueFrontToBackAndBlendedBackToFront) {
    FrameQueue queue;
    queue.Begin({});
    const std::vector<glm::mat4> bones(2, glm::mat4(2.0f));
    queue.Add(At(5.0), 2, bones);  // skinned: takes its place by distance like the rest
    queue.Add(At(9.0), 1);
    queue.Add(At(4.0), 2);
    queue.Add(At(3.0), 1);
    queue.Add(At(3.0), 0);  // as near as another: the lower mesh first
    queue.Add(At(2.0, 0.5f), 0);
    queue.Add(At(8.0, 0.5f), 0);
    // Opaque z becomes 3 (mesh 0), 3 (mesh 1), 4, 5 (skinned), 9; blended becomes 8, 2.
    queue.Sort();
    const auto& o = queue.opaque();
    ASSERT_EQ(o.size(), 5u);
    EXPECT_EQ(o[0].mesh, 0u);
    EXPECT_FLOAT_EQ(o[0].distance2, 9.0f);
    EXPECT_EQ(o[1].mesh, 1u);
    EXPECT_FLOAT_EQ(o[1].distance2, 9.0f);
    EXPECT_EQ(o[2].mesh, 2u);
    // An offset of -1 marks a draw without bones. The skinned draw of the same mesh instead names
    // its range in bones(): start 0, length 2.
    EXPECT_EQ(o[2].boneOffset, -1);
    EXPECT_EQ(o[3].boneOffset, 0);
    EXPECT_EQ(o[3].boneCount, 2);
    EXPECT_FLOAT_EQ(o[4].distance2, 81.0f);
    EXPECT_FLOAT_EQ(queue.blended()[0].distance2, 64.0f);
    EXPECT_FLOAT_EQ(queue.blended()[1].distance2, 4.0f);
    ASSERT_EQ(queue.bones().size(), 2u);
    EXPECT_EQ(queue.bones()[1], glm::mat4(2.0f));
}

TEST(FrameQueueTest, BeginEmptiesTheLastFrame) {
    FrameQueue queue;
    queue.Begin({});
    // One skinned opaque item and one blended item, so that each of the three lists has something
    // to lose.
    queue.Add(At(1.0), 0, std::vector<glm::mat4>(1));
    queue.Add(At(1.0, 0.5f), 0);
    queue.Begin({});
    EXPECT_TRUE(queue.opaque().empty());
    EXPECT_TRUE(queue.blended().empty());
    EXPECT_TRUE(queue.bones().empty());
}

}  // namespace
}  // namespace rr
