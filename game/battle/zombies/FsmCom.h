// FsmCom: the facade through which a zombie and its abilities drive its animation state machine.
#pragma once
#include <memory>
#include <string>

#include "battle/zombies/FsmMananger.h"
#include "engine/core/Ref.h"
#include "foundation/AnimatorType.h"

namespace engine {
class ClipPlayer;
}
class ZombiesBasic;
class ZombiesData;

class FsmCom {
public:
    std::unique_ptr<FsmMananger> M_FsmMananger;
    engine::Ref<engine::ClipPlayer> Animation;
    ZombiesBasic* zombiesBasic = nullptr;  // the owner, which outlives its facade
    std::shared_ptr<ZombiesData> zombiesData;

    void AnimaDataLoad(ZombiesBasic* zombies);
    void CutAniPlay(AnimatorType animatorType, unsigned frame = 0);
    void ReUpDate();
    void OnMnus();
    void RecoverMinus();
    // Plays the bank's idle clip at once, leaving the current state as it is.
    void OnStop();
    // Leaves the machine: no current state; the agent stops unless the zombie is attacking.
    void OnExit();
    AnimatorType GetCurStatus() const;
    FsmBase* GetFsmBase(AnimatorType animatorType) const;
    bool GetIsOwnAni(AnimatorType animatorType) const;
    bool IsLoadAni(AnimatorType animatorType) const { return GetIsOwnAni(animatorType); }
    // Length in seconds of the playback state of that name; 0.5 when there is none or it is 0.
    float GetAniTime(const std::string& name) const;
    void OnPause();
    void OnResume();
};
