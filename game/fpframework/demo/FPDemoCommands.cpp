#include "fpframework/demo/FPDemoCommands.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>

#include "engine/core/FindObjects.h"
#include "engine/core/GameObject.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/ui/InputScript.h"
#include "fpframework/ai/AIBehaviour.h"
#include "fpframework/player/FPController.h"

namespace Korvane {

namespace {
constexpr float kChest = 130;
constexpr float kMaceReach = 150;  // a soldier this near is inside the carried mace's sweep

bool ParseDegrees(const std::string& text, float& out) {
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    return end && end != text.c_str() && *end == 0 && std::isfinite(out);
}

// Turns the player's view onto `at`, then `yaw` degrees further to the right.
void LookAt(const glm::vec3& at, float yaw) {
    engine::GameObject* player = engine::GameObject::Find("Player");
    auto* controller = player ? player->GetComponent<FPController>() : nullptr;
    if (!controller || !controller->Camera()) return;
    const glm::vec3 to = at - controller->Camera()->GetTransform()->Position();
    float len = glm::length(to);
    if (len < 1) return;
    NGMouseLook& look = controller->MouseLook();
    look.m_CharacterTargetRot =
        glm::angleAxis(std::atan2(to.x, to.z) + glm::radians(yaw), glm::vec3(0, 1, 0));
    look.m_CameraTargetRot = glm::angleAxis(-std::asin(to.y / len), glm::vec3(1, 0, 0));
}

// Returns how far the soldier stands, on the ground plane; -1 with none.
float AimAtNearestSoldier(float yaw) {
    engine::GameObject* player = engine::GameObject::Find("Player");
    auto* controller = player ? player->GetComponent<FPController>() : nullptr;
    if (!controller || !controller->Camera()) return -1;
    const glm::vec3 from = controller->Camera()->GetTransform()->Position();
    AI::AIBehaviour* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (AI::AIBehaviour* s : engine::FindObjectsOfType<AI::AIBehaviour>()) {
        if (s->Dead() || !s->Health() || !s->Health()->IsAlive()) continue;
        float d = glm::distance(from, s->GetTransform()->Position());
        if (d < best) best = d, nearest = s;
    }
    if (!nearest) return -1;
    const glm::vec3 at = nearest->GetTransform()->Position();
    LookAt(at + glm::vec3(0, kChest, 0), yaw);
    return glm::length(glm::vec2(at.x - from.x, at.z - from.z));
}

// A step that runs `each` for `frames` frames.
engine::InputScript::Step ForFrames(int64_t frames, std::function<void()> each) {
    return [frames, each = std::move(each)](engine::InputScript::StepContext& c) {
        each();
        return c.frame + 1 >= frames ? engine::InputScript::Status::Next : engine::InputScript::Status::Hold;
    };
}
}  // namespace

void RegisterFPDemoCommands() {
    // fpdemo-aim N [DEGREES]: the view on the nearest live soldier's chest (turned DEGREES to the
    // right) for N frames.
    engine::InputScript::RegisterCommand(
        "fpdemo-aim",
        [](const engine::InputScript::Line& line, std::string& error) -> engine::InputScript::Step {
            int64_t frames = 0;
            float yaw = 0;
            const auto& w = line.words;
            if (w.empty() || w.size() > 2 || !engine::InputScript::ParseCount(w[0], frames) ||
                (w.size() == 2 && !ParseDegrees(w[1], yaw))) {
                error = "fpdemo-aim N [DEGREES]";
                return {};
            }
            return ForFrames(frames, [yaw] { (void)AimAtNearestSoldier(yaw); });
        });
    // fpdemo-charge N: runs at the nearest live soldier, the view on it, until within a mace's
    // reach or N frames have passed.
    engine::InputScript::RegisterCommand(
        "fpdemo-charge",
        [](const engine::InputScript::Line& line, std::string& error) -> engine::InputScript::Step {
            int64_t frames = 0;
            if (line.words.size() != 1 || !engine::InputScript::ParseCount(line.words[0], frames)) {
                error = "fpdemo-charge N";
                return {};
            }
            return [frames](engine::InputScript::StepContext& c) {
                const float away = AimAtNearestSoldier(0);
                if (away < 0 || away <= kMaceReach || c.frame + 1 >= frames) {
                    c.input.ReleaseKey(engine::KeyCode::W);
                    c.input.ReleaseKey(engine::KeyCode::LeftShift);
                    return engine::InputScript::Status::Next;
                }
                if (c.frame == 0) {
                    c.input.PressKey(engine::KeyCode::W);
                    c.input.PressKey(engine::KeyCode::LeftShift);
                }
                return engine::InputScript::Status::Hold;
            };
        });
    // fpdemo-look NAME N: the view on the named object for N frames.
    engine::InputScript::RegisterCommand(
        "fpdemo-look",
        [](const engine::InputScript::Line& line, std::string& error) -> engine::InputScript::Step {
            int64_t frames = 0;
            if (line.words.size() != 2 || !engine::InputScript::ParseCount(line.words[1], frames)) {
                error = "fpdemo-look NAME N";
                return {};
            }
            return ForFrames(frames, [name = line.words[0]] {
                if (engine::GameObject* go = engine::GameObject::Find(name))
                    LookAt(go->GetTransform()->Position(), 0);
            });
        });
}

}  // namespace Korvane
