/*
 * Gives the boss its own animation bank and resolves hits against a single health pool. A hit
 * either kills or starts a reaction, then shows blood and ends in Hide.
 */
#include "battle/zombies/Boss.h"

#include "battle/zombies/AniBankBoss.h"
#include "battle/zombies/FsmCom.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "foundation/AudioMananger.h"
#include "foundation/ZombiesData.h"

using GameEnum::ZombieState;

void Boss::NewAniBrand() {
    aniBank = std::make_unique<AniBankBoss>();
    aniBank->m_AniBank(FsmCom->M_FsmMananger.get(), m_Animator.Get(), heroesData, this);
}

void Boss::SinglePoolHit(const std::string& tag, float HitHp, const glm::vec3& point, bool isAwared,
                         float dir) {
    if (m_Hp <= 0.f || m_ZombieState == ZombieState::die) return;
    hitTag = tag;
    // Tested before m_Hp changes: with 30 left, a hit of 30 kills and one of 29 leaves 1.
    if (m_Hp - HitHp <= 0.f) {
        m_ZombieState = ZombieState::die;
        m_Hp = 0.f;
        if (isAwared) {
            PlayDoubleAwaredEffects();
            if (auto* audio = AudioMananger::GetAudioMananger()) audio->SoundPlay(DBMusic::CoinsBomb, 1.f);
        }
        ShowDmageText(HitHp, true, point);
    } else {
        M_hit = ZombieState::Hit;
        ShowDmageText(HitHp, false, point);
        m_Hp -= HitHp;
        PlayZombieSound(heroesData->behit);
    }
    if (auto* blood = ParticleSystem.Get()) {
        blood->GetTransform()->SetPosition(point);
        blood->Play();
    }
    // Runs last, so Hide gets the health left after this hit, which is 0 on a kill.
    Hide(tag, m_Hp, point, dir);
}
