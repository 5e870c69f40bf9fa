/*
 * Checks how a camera maps between world points, screen pixels and rays, and how cameras are
 * chosen and ordered. The tests get their cameras from one helper, which also fixes the output at
 * 1280 x 720, so a full-size view is centred on (640, 360). Screen points carry the distance along
 * the view direction in z, negative behind the camera. Some tests move, turn or disable a camera
 * and query again, so that a result kept from before the change would show up.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "support/HeadlessWorld.h"

using namespace engine;

class CameraTest : public HeadlessWorld {
protected:
    // Angles are in degrees. The far plane lies well beyond the farthest point used, about 310
    // units away. The object gets no tag, so it is not the main camera until a test tags it.
    Camera* MakeCamera(float fov, const glm::vec3& pos, const glm::vec3& euler) {
        RenderTarget::SetSize(1280, 720);
        GameObject* go = GameObject::Create("Cam");
        go->GetTransform()->SetPosition(pos);
        go->GetTransform()->SetEulerAngles(euler);
        auto* cam = go->AddComponent<Camera>();
        cam->fieldOfView = fov;
        cam->farClipPlane = 5000.f;
        return cam;
    }
};

TEST_F(CameraTest, WorldToScreenAndRayRoundTripForTwoFieldsOfView) {
    for (float fov : {60.f, 70.f}) {
        SCOPED_TRACE(fov);
        Camera* cam = MakeCamera(fov, {3, 2, -10}, {10, 25, 0});
        for (glm::vec3 p :
             {glm::vec3(3, 2, 5), glm::vec3(8, 0, 4), glm::vec3(-2, 5, 40), glm::vec3(20, -3, 300)}) {
            // The z of this result is the depth that ScreenToWorldPoint needs to get back to p;
            // the ray needs only x and y.
            glm::vec3 s = cam->WorldToScreenPoint(p);
            ASSERT_GT(s.z, 0.f);
            Ray ray = cam->ScreenPointToRay({s.x, s.y});
            // The ray through the projected point passes through the world point.
            float along = glm::dot(p - ray.origin, ray.direction);
            // The tolerance grows with distance because float error does: about 0.3 is allowed at
            // 300 units.
            EXPECT_LT(glm::length(ray.GetPoint(along) - p), 1e-3f * (1.f + along));
            EXPECT_LT(glm::length(cam->ScreenToWorldPoint(s) - p), 1e-3f * (1.f + s.z));
        }
    }
}

TEST_F(CameraTest, LeftHandedAxesOnScreen) {
    Camera* cam = MakeCamera(60.f, {0, 0, 0}, {0, 0, 0});
    glm::vec3 centre = cam->WorldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(centre.x, 640.f, 1e-3f);
    EXPECT_NEAR(centre.y, 360.f, 1e-3f);
    EXPECT_NEAR(centre.z, 10.f, 1e-4f);
    EXPECT_GT(cam->WorldToScreenPoint({1, 0, 10}).x, 640.f);  // +X is right
    EXPECT_GT(cam->WorldToScreenPoint({0, 1, 10}).y, 360.f);  // +Y is up, origin bottom-left
    EXPECT_LT(cam->WorldToScreenPoint({0, 0, -10}).z, 0.f);   // behind
    // The top edge of the view at distance d is d * tan(fov / 2) above the axis.
    float top = 10.f * std::tan(glm::radians(30.f));
    // fieldOfView is the full vertical angle, so half of 60 degrees is used: top is about 5.77 and
    // must land on the upper edge, 720.
    EXPECT_NEAR(cam->WorldToScreenPoint({0, top, 10}).y, 720.f, 1e-2f);
    // Turning 90 degrees about Y makes +X the view direction.
    cam->GetTransform()->SetEulerAngles({0, 90, 0});
    EXPECT_NEAR(cam->WorldToScreenPoint({10, 0, 0}).x, 640.f, 1e-3f);
    Ray ray = cam->ScreenPointToRay({640, 360});
    EXPECT_NEAR(ray.direction.x, 1.f, 1e-5f);
}

TEST_F(CameraTest, ViewportRectOffsetsScreenPoints) {
    Camera* cam = MakeCamera(60.f, {0, 0, 0}, {0, 0, 0});
    cam->rect = {0.5f, 0.f, 0.5f, 1.f};
    glm::vec3 s = cam->WorldToScreenPoint({0, 0, 10});
    // The rect covers the right half, pixels 640 to 1280, so its centre is 960 and its aspect is
    // 640 / 720.
    EXPECT_NEAR(s.x, 960.f, 1e-3f);
    EXPECT_NEAR(cam->Aspect(), 640.f / 720.f, 1e-5f);
}

TEST_F(CameraTest, MainIsTheEnabledMainCameraAndAllAreInDepthOrder) {
    Camera* a = MakeCamera(60.f, {}, {});
    Camera* b = MakeCamera(60.f, {}, {});
    a->depth = 5;
    b->depth = -1;
    EXPECT_EQ(Camera::Main(), nullptr);
    b->GetGameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), b);
    b->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    b->SetEnabled(true);
    auto all = Camera::AllCameras();
    ASSERT_EQ(all.size(), 2u);
    // Lowest depth comes first. b was created second, so creation order would give the opposite
    // result.
    EXPECT_EQ(all[0], b);
    EXPECT_EQ(all[1], a);
}

TEST_F(CameraTest, ViewFollowsMovesOfTheCameraAndItsParent) {
    Camera* cam = MakeCamera(60.f, {0, 0, 0}, {0, 0, 0});
    GameObject* rig = GameObject::Create("Rig");
    cam->GetTransform()->SetParent(rig->GetTransform());
    glm::vec3 p(0, 0, 10);
    EXPECT_NEAR(cam->WorldToScreenPoint(p).x, 640.f, 1e-3f);
    // Each move below must show in the next projection: own move, parent move, parent turn.
    cam->GetTransform()->SetLocalPosition({1, 0, 0});
    // The camera now stands at x = 1, so the point at x = 0 appears left of centre.
    EXPECT_LT(cam->WorldToScreenPoint(p).x, 640.f);
    rig->GetTransform()->SetPosition({-2, 0, 0});
    // Parent and local offsets add up: -2 + 1 = -1 puts the point on the right, and -1 + 1 = 0
    // below centres it again.
    EXPECT_GT(cam->WorldToScreenPoint(p).x, 640.f);
    rig->GetTransform()->SetPosition({-1, 0, 0});
    EXPECT_NEAR(cam->WorldToScreenPoint(p).x, 640.f, 1e-3f);
    rig->GetTransform()->SetEulerAngles({0, 90, 0});
    // The turn carries the local offset (1, 0, 0) to (0, 0, -1), so the camera stands at (-1, 0,
    // -1) and looks along +X. Ten units ahead is (9, 0, -1).
    EXPECT_NEAR(cam->WorldToScreenPoint({9, 0, -1}).x, 640.f, 1e-3f);
    EXPECT_NEAR(cam->WorldToScreenPoint({9, 0, -1}).z, 10.f, 1e-4f);
}
