// FsmMananger: a zombie's animation state machine for one birth: the registered states by clip,
// the current one, and the slow-down mode.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/zombies/FsmBase.h"
#include "engine/core/Ref.h"
#include "foundation/AnimatorType.h"

namespace engine {
class ClipPlayer;
struct ClipState;
}  // namespace engine
class AttackState;
class ZombiesBasic;
class ZombiesData;

class FsmMananger {
public:
    std::unique_ptr<std::map<AnimatorType, std::unique_ptr<FsmBase>>> m_FsmBase;
    AttackState* m_attackState = nullptr;
    engine::Ref<engine::ClipPlayer> m_animation;
    std::shared_ptr<ZombiesData> m_zombiesData;
    float m_coefficient = 1.f;
    bool IsMiuns = false;
    ZombiesBasic* zombiesBasic = nullptr;  // the owner, which outlives its machine
    engine::ClipState* IdelAnimationState = nullptr;
    AnimatorType ThisAnimatorType = AnimatorType::None;

    void LoadFsmMananger(ZombiesBasic* zombies);
    // A machine without a zombie (the preview tool): a player, a row and an arm state.
    void LoadPreview(engine::ClipPlayer* animation, std::shared_ptr<ZombiesData> row,
                     AttackState* attackState);
    void LoadIdelState();
    void AddFsm(std::unique_ptr<FsmBase> fsmBase, AnimatorType animatorType);
    void RemoveAni(AnimatorType animatorType);
    void ChaneStatus(AnimatorType animatorType);
    void Update();
    void AniOut();
    void SetMinusSpeed(bool on);
    bool GetAniIsPlay() const;
    bool GetPartsAniIsPlay(const std::string& name) const;
    engine::ClipState* GetAniClik(const std::string& name) const;
    float GetAniSpeed(AnimatorType animatorType) const;
    bool GetIsOwnAni(AnimatorType animatorType) const;
    bool GetAniIsPlayTComplete() const;
    void SetIdelSpeed();
    FsmBase* Find(AnimatorType animatorType) const;
    // The idle clips the melee states queue: the bank's, or previewIdelAni without a zombie.
    const std::vector<std::string>& IdelAni() const;
    std::vector<std::string> previewIdelAni;
    // The bank's idle, shout and walk roles (the preview has no bank: Idle_1, None, Walk_1).
    bool IsCutType(AnimatorType animatorType) const;

private:
    mutable AnimatorType foundType_{};  // the state Find found last
    mutable FsmBase* found_ = nullptr;
};
