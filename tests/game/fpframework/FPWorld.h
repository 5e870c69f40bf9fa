// FPWorld: a fresh engine with the framework's input manager made from given configurations, and
// the scripted input to drive it.
#pragma once
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "fpframework/input/InputManager.h"
#include "fpframework/input/StandaloneController.h"
#include "fpframework/utility/UPoolManager.h"
#include "support/HeadlessWorld.h"

// Base for the framework's input tests. A test builds axes with the static helpers, groups them
// with Config, hands the list to MakeManager and then presses keys through In().
class FPWorld : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        // The pool manager is reached by static calls, so what it holds can outlast one test's
        // objects. It is cleaned after the engine has been made anew.
        Korvane::Utility::UPoolManager::ForgetDestroyedForTests();
    }
    engine::ScriptedInput& In() { return engine::Input::Scripted(); }

    // Awake reads the settings, so they are filled in while the object is inactive.
    Korvane::InputManager* MakeManager(Korvane::InputConfigurationList list, const std::string& one = "",
                                       const std::string& two = "", bool ignoreTimescale = false) {
        engine::GameObject* go = engine::GameObject::Create("InputManager");
        go->SetActive(false);
        auto* m = go->AddComponent<Korvane::InputManager>();
        m->SetInputConfigurations(std::move(list));
        m->playerOneDefault = one;
        m->playerTwoDefault = two;
        m->ignoreTimescale = ignoreTimescale;
        // Activation runs Awake with all the settings in place, so the returned manager is ready
        // without a Step.
        go->SetActive(true);
        return m;
    }
    static std::shared_ptr<Korvane::InputConfiguration> Config(
        const std::string& name, std::vector<std::shared_ptr<Korvane::AxisConfiguration>> axes = {}) {
        auto c = std::make_shared<Korvane::InputConfiguration>(name);
        c->axes = std::move(axes);
        return c;
    }
    static std::shared_ptr<Korvane::AxisConfiguration> Axis(const std::string& name,
                                                            Korvane::InputType type) {
        // Sets the name and type only. The other fields keep the defaults of AxisConfiguration
        // until Button, Digital or the test changes them.
        auto a = std::make_shared<Korvane::AxisConfiguration>(name);
        a->type = type;
        return a;
    }
    static std::shared_ptr<Korvane::AxisConfiguration> Button(const std::string& name, engine::KeyCode key) {
        auto a = Axis(name, Korvane::InputType::Button);
        a->positive = key;
        return a;
    }
    // A snapping key axis that moves by `rate` per second.
    static std::shared_ptr<Korvane::AxisConfiguration> Digital(const std::string& name,
                                                               engine::KeyCode positive,
                                                               engine::KeyCode negative, float rate = 3) {
        auto a = Axis(name, Korvane::InputType::DigitalAxis);
        a->positive = positive;
        a->negative = negative;
        // One rate for both directions: the axis falls back as fast as it rises. With the default
        // 3 it goes from 0 to 1 in a third of a second.
        a->gravity = a->sensitivity = rate;
        a->snap = true;
        return a;
    }
    // Both must fit: the same text logged at another level does not count.
    static bool Logged(const std::string& text, engine::LogLevel level) {
        return engine::Log::Contains(text, level);
    }
};
