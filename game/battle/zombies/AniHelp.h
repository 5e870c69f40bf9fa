// AniHelp: a developer tool previewing one zombie model's animations outside a battle: each press
// of the button tagged "Ani" shows the animation chosen in AnimatorType, walking or running the
// model to AiPoint for the movement clips. No game code refers to it.
#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "foundation/AnimatorType.h"

namespace engine {
class Button;
class ClipPlayer;
class NavMeshAgent;
class Transform;
}  // namespace engine
class AttackState;
class FsmCom;
class FsmMananger;
class ZombiesData;

struct AniSpeedData {
    ::AnimatorType AnimatorType = ::AnimatorType::None;
    float Speed = 1.f;
};

class AniHelp : public engine::Component {
public:
    AniHelp();
    ~AniHelp() override;

    engine::Ref<engine::ClipPlayer> animation;
    engine::Ref<engine::NavMeshAgent> navMeshAgent;
    ::AnimatorType AnimatorType = ::AnimatorType::Idle_1;
    std::unique_ptr<::FsmCom> FsmCom;
    std::vector<AniSpeedData> aniSpeedDatas;
    engine::Ref<engine::Button> Button;
    engine::Ref<engine::Transform> AiPoint;
    bool isactive = false;
    glm::vec3 m_Vector3{6655.9f, 224.6337f, -1002.f};
    std::unique_ptr<::AttackState> AttackState;

    // The ten types the tool steps through.
    static const std::vector<::AnimatorType>& PreviewTypes();
    void AddAnimatorType(FsmMananger* M_FsmMananger, engine::ClipPlayer* animation);
    float GetSpeed(::AnimatorType type) const;
    // The preview step run by the button.
    void OnUpdate();

protected:
    void Start() override;
    void Update() override;

private:
    std::shared_ptr<ZombiesData> row_;  // neutral: every speed column 1
    float moveSpeed_ = 0.f;             // the agent's speed on the template
};
