// Debug lines live for the frame that added them and are drawn as one transparent item per camera.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugLines.h"
#include "engine/render/RenderService.h"
#include "support/HeadlessWorld.h"

namespace {

class DebugLinesTest : public HeadlessWorld {};

TEST_F(DebugLinesTest, LinesLastOneFrameAndDrawAsOneItem) {
    engine::GameObject::Create("Cam")->AddComponent<engine::Camera>();
    // The lines are added after this step because a step drops them; BuildFrame then gathers
    // without stepping, so both are still there.
    Step();
    engine::DebugLines::Add({0.f, 0.f, 5.f}, {1.f, 0.f, 5.f}, {1.f, 0.f, 0.f, 1.f});
    engine::DebugLines::Add({0.f, 1.f, 5.f}, {1.f, 1.f, 5.f}, {1.f, 0.f, 0.f, 1.f});
    EXPECT_EQ(engine::DebugLines::Current().size(), 2u);
    engine::FrameData f = engine::RenderService::Get().BuildFrame();
    ASSERT_EQ(f.cameras.size(), 1u);
    ASSERT_EQ(f.cameras[0].transparent.size(), 1u);
    // Two lines give 12 indices, 6 each, in the one item's mesh.
    EXPECT_EQ(f.cameras[0].transparent[0].mesh->indices.size(), 12u);
    // The next step empties the current lines, while TotalAdded goes on counting and stays at 2.
    Step();
    EXPECT_TRUE(engine::DebugLines::Current().empty());
    EXPECT_EQ(engine::DebugLines::TotalAdded(), 2u);
    EXPECT_TRUE(engine::RenderService::Get().BuildFrame().cameras[0].transparent.empty());
}

}  // namespace
