// UiWorld: a headless world with a known screen size and helpers that press UI objects by name
// through the scripted input, exactly as a finger on the window would.
#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Screen.h"
#include "support/HeadlessWorld.h"

class UiWorld : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        engine::Screen::SetSize(1280, 720);
    }
    void TearDown() override {
        HeadlessWorld::TearDown();
        engine::Screen::SetSize(1280, 720);  // the surface size outlives the world
    }
    engine::ScriptedInput& In() { return engine::Input::Scripted(); }

    // The screen centre of the named object (its own rectangle, seen through its canvas).
    static glm::vec2 CenterOf(const std::string& name) {
        engine::GameObject* go = engine::GameObject::Find(name);
        EXPECT_NE(go, nullptr) << "no object named " << name;
        if (!go) return glm::vec2(-1.f);
        return engine::RectTransformUtility::ScreenCenter(engine::RectTransform::Of(go));
    }
    // A tap at the centre of the named object: down on one frame, up on the next.
    void Click(const std::string& name, int finger = 0) {
        In().Tap(CenterOf(name), finger);
        Step(2);
    }
    // A finger down on one named object, moved in `moves` frames to another, and lifted there.
    void Drag(const std::string& from, const std::string& to, int moves = 5, int finger = 0) {
        In().Swipe(CenterOf(from), CenterOf(to), moves, finger);
        Step(moves + 2);
    }
    void TapAt(const glm::vec2& p, int finger = 0) {
        In().Tap(p, finger);
        Step(2);
    }
};
