#include "fpframework/demo/FPDemoCommands.h"

#include <cmath>
#include <limits>

#include "engine/core/FindObjects.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/InputScript.h"
#include "fpframework/ai/AIBehaviour.h"
#include "fpframework/player/FPController.h"

namespace Korvane {

namespace {
constexpr float kChest = 130;

void AimAtNearestSoldier() {
    engine::GameObject* player = engine::GameObject::Find("Player");
    auto* controller = player ? player->GetComponent<FPController>() : nullptr;
    if (!controller || !controller->Camera()) return;
    const glm::vec3 eye = controller->Camera()->GetTransform()->Position();
    AI::AIBehaviour* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (AI::AIBehaviour* s : engine::FindObjectsOfType<AI::AIBehaviour>()) {
        if (s->Dead() || !s->Health() || !s->Health()->IsAlive()) continue;
        float d = glm::distance(eye, s->GetTransform()->Position());
        if (d < best) best = d, nearest = s;
    }
    if (!nearest) return;
    glm::vec3 to = nearest->GetTransform()->Position() + glm::vec3(0, kChest, 0) - eye;
    float len = glm::length(to);
    if (len < 1) return;
    float yaw = std::atan2(to.x, to.z);
    float pitch = -std::asin(to.y / len);
    NGMouseLook& look = controller->MouseLook();
    look.m_CharacterTargetRot = glm::angleAxis(yaw, glm::vec3(0, 1, 0));
    look.m_CameraTargetRot = glm::angleAxis(pitch, glm::vec3(1, 0, 0));
}
}  // namespace

void RegisterFPDemoCommands() {
    engine::InputScript::RegisterCommand(
        "fpdemo-aim",
        [](const engine::InputScript::Line& line, std::string& error) -> engine::InputScript::Step {
            int64_t frames = 0;
            if (line.words.size() != 1 || !engine::InputScript::ParseCount(line.words[0], frames)) {
                error = "fpdemo-aim N";
                return {};
            }
            return [frames](engine::InputScript::StepContext& c) {
                AimAtNearestSoldier();
                return c.frame + 1 >= frames ? engine::InputScript::Status::Next
                                             : engine::InputScript::Status::Hold;
            };
        });
}

}  // namespace Korvane
