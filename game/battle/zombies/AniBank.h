// AniBank: the clip roles of a common zombie.
#pragma once
#include <initializer_list>

#include "battle/zombies/AniBankBasic.h"

class AniBank : public AniBankBasic {
public:
    void AddAnimatorType(FsmMananger* M_FsmMananger, engine::ClipPlayer* Animation) override;
    AnimatorType RandomIdel() override;
    AnimatorType RandomWalk() override;
    AnimatorType RandomRun() override;
    AnimatorType RandomSleep() override;
    AnimatorType RandomDeath_From_Stroke() override;
    AnimatorType RandomBaotousiwang() override;
    void LoadAniBaseData() override;

    bool GetOwnAni(const std::string& name) const;
    bool IsOwnAni(const std::string& name) const { return GetOwnAni(name); }
    void AddAniList();
    AnimatorType GetJituiAni();
    AnimatorType RandomShot();
    AnimatorType RandomDash();

protected:
    // The first of `names` the model has, else None.
    AnimatorType FirstOwned(std::initializer_list<AnimatorType> names) const;
};
