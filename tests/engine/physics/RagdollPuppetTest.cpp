// The ragdoll stand-in hands its bodies between simulation (enabled) and the pose (disabled).
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/RagdollPuppet.h"
#include "engine/physics/Rigidbody.h"
#include "support/HeadlessWorld.h"

namespace {

class RagdollPuppetTest : public HeadlessWorld {};

TEST_F(RagdollPuppetTest, ThePuppetSimulatesItsBodiesOnlyWhileEnabled) {
    engine::GameObject* figure = engine::GameObject::Create("Figure");
    auto* arm = engine::GameObject::Create("Arm", figure)->AddComponent<engine::Rigidbody>();
    // The body starts kinematic and sits on a child of the figure. The non-kinematic state checked
    // after AddComponent can therefore only come from the puppet, which has to find bodies below
    // its own object and count them by then.
    arm->SetKinematic(true);
    auto* puppet = figure->AddComponent<engine::RagdollPuppet>();
    EXPECT_EQ(puppet->BodyCount(), 1);
    EXPECT_FALSE(arm->IsKinematic());
    puppet->SetEnabled(false);
    EXPECT_TRUE(arm->IsKinematic());
}

}  // namespace
