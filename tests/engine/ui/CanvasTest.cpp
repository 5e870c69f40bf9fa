// Canvases seen through a camera: placement in front of the camera, screen-to-local conversion
// and pointer events, for orthographic and perspective projections.
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ScreenProjection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UIFactory.h"
#include "support/UiWorld.h"

using namespace engine;

namespace {
// A camera looking along +Z from its object's position, as the renderer's camera does.
struct TestCamera : Component, ScreenProjection {
    bool perspective = false;
    glm::mat4 ScreenViewProjection() const override {
        Transform* t = GetTransform();
        glm::mat4 view = glm::lookAtLH(t->Position(), t->Position() + t->Forward(), t->Up());
        float aspect = static_cast<float>(Screen::Width()) / Screen::Height();
        glm::mat4 proj = perspective
                             ? glm::perspectiveLH_NO(glm::radians(60.f), aspect, 0.3f, 1000.f)
                             : glm::orthoLH_NO(-3.6f * aspect, 3.6f * aspect, -3.6f, 3.6f, 0.3f, 1000.f);
        return proj * view;
    }
    glm::ivec4 ScreenViewport() const override { return {0, 0, Screen::Width(), Screen::Height()}; }
};
}  // namespace

class CanvasTest : public UiWorld, public testing::WithParamInterface<bool> {
protected:
    // A canvas 50 units in front of a camera off the origin, with the projection of the parameter.
    Canvas* CameraCanvas() {
        camObj = GameObject::Create("UICamera");
        camObj->GetTransform()->SetPosition({5, 1, -10});
        cam = camObj->AddComponent<TestCamera>();
        cam->perspective = GetParam();
        Canvas* canvas = UIFactory::CreateCanvas("UICanvas", {1280, 720}, 0.f);
        canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
        canvas->SetWorldCamera(cam);
        canvas->SetPlaneDistance(50);
        return canvas;
    }
    GameObject* camObj = nullptr;
    TestCamera* cam = nullptr;
};

TEST_P(CanvasTest, CameraCanvasMapsScreenPointsAndTakesClicks) {
    Canvas* canvas = CameraCanvas();
    auto* rect = RectTransform::Of(canvas->GetGameObject());

    // The canvas stands planeDistance in front of the camera and fills the view.
    EXPECT_NEAR(rect->Rect().width, 1280.f, 1e-3f);
    EXPECT_NEAR(canvas->GetTransform()->Position().z, 40.f, 1e-3f);
    auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(
        rect, {1280, 720}, static_cast<const ScreenProjection*>(cam));
    ASSERT_TRUE(local.has_value());
    EXPECT_NEAR(local->x, 640.f, 0.05f);
    EXPECT_NEAR(local->y, 360.f, 0.05f);
    local = RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {640, 360},
                                                                     static_cast<Component*>(cam));
    EXPECT_NEAR(glm::length(*local), 0.f, 0.05f);

    int clicks = 0;
    UIFactory::CreateButton("Skill", canvas->GetGameObject(), "", {100, 100}, {500, -250})
        ->onClick.AddListener([&] { ++clicks; });
    glm::vec2 centre = CenterOf("Skill");
    EXPECT_NEAR(centre.x, 1140.f, 0.05f);
    EXPECT_NEAR(centre.y, 110.f, 0.05f);
    TapAt(centre);
    TapAt(centre + glm::vec2(60, 0));  // just outside
    EXPECT_EQ(clicks, 1);

    // Without its camera the canvas falls back to the overlay space.
    camObj->SetActive(false);
    canvas->SetWorldCamera(nullptr);
    EXPECT_EQ(canvas->EventCamera(), nullptr);
    EXPECT_NEAR(RectTransformUtility::ScreenCenter(RectTransform::Of(GameObject::Find("Skill"))).x, 1140.f,
                0.05f);
}

// The event system keeps each rectangle's plane between frames: a still finger must still see a
// rectangle that moves, turns or shrinks under it, and one that comes back.
TEST_P(CanvasTest, AStillPointSeesRectanglesMoveUnderIt) {
    Canvas* canvas = CameraCanvas();
    Image* holder = UIFactory::CreateImage("Holder", canvas->GetGameObject(), {10, 10});
    holder->SetRaycastTarget(false);
    Image* spot = UIFactory::CreateImage("Spot", holder->GetGameObject(), {100, 100}, {300, 0});
    const glm::vec2 p = CenterOf("Spot");
    auto over = [&] {
        GameObject* go = EventSystem::Current().Raycast(p).gameObject.Get();
        return go ? go->Name() : std::string("none");
    };
    Transform* h = holder->GetTransform();
    const struct {
        const char* what;
        std::function<void()> change;
        const char* expected;
    } steps[] = {
        {"at rest", [] {}, "Spot"},
        {"moved away",
         [&] {
             RectTransform::Of(spot->GetGameObject())->SetAnchoredPosition({300, 200});
         },
         "none"},
        {"moved back",
         [&] {
             RectTransform::Of(spot->GetGameObject())->SetAnchoredPosition({300, 0});
         },
         "Spot"},
        {"parent turned",
         [&] {
             h->SetLocalEulerAngles({0, 0, 90});
         },
         "none"},
        {"parent turned back",
         [&] {
             h->SetLocalEulerAngles({0, 0, 0});
         },
         "Spot"},
        {"parent shrunk",
         [&] {
             h->SetLocalScale({0.5f, 0.5f, 1});
         },
         "none"},
        {"parent restored",
         [&] {
             h->SetLocalScale({1, 1, 1});
         },
         "Spot"},
        {"switched off", [&] { spot->SetRaycastTarget(false); }, "none"},
    };
    for (const auto& s : steps) {
        s.change();
        EXPECT_EQ(over(), s.expected) << s.what;
        Step(1);
        EXPECT_EQ(over(), s.expected) << s.what << ", a frame later";
    }
}

// A ray scope stands for one point through one camera: other points, the overlay space and an
// inner scope convert as they would without it.
TEST_P(CanvasTest, ARayScopeChangesNoConversion) {
    Canvas* canvas = CameraCanvas();
    auto* rect = RectTransform::Of(canvas->GetGameObject());
    const ScreenProjection* c = cam;
    auto local = [&](glm::vec2 p, const ScreenProjection* through) {
        return RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, p, through)
            .value_or(glm::vec2(-1));
    };
    const glm::vec2 a(100, 200), b(900, 500);
    const glm::vec2 atA = local(a, c), atB = local(b, c), overlayA = local(a, nullptr);
    {
        RectTransformUtility::RayScope scope(c, a);
        EXPECT_EQ(local(a, c), atA);
        EXPECT_EQ(local(b, c), atB);
        EXPECT_EQ(local(a, nullptr), overlayA);
        {
            RectTransformUtility::RayScope inner(c, b);
            EXPECT_EQ(local(b, c), atB);
            EXPECT_EQ(local(a, c), atA);
        }
        EXPECT_EQ(local(a, c), atA);
    }
    EXPECT_EQ(local(b, c), atB);
    EXPECT_NE(atA, atB);
}

INSTANTIATE_TEST_SUITE_P(Projections, CanvasTest, testing::Values(false, true));
