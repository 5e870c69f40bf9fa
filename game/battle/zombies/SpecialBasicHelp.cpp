#include "battle/zombies/SpecialBasicHelp.h"

#include "battle/zombies/ZombiesBasic.h"
#include "engine/tween/Tweens.h"
#include "foundation/ZombiesData.h"

void SpecialBasicHelp::OnExit() {
    if (m_ZombiesBasic) m_ZombiesBasic->M_hit = GameEnum::ZombieState::One;
    zombiesSpecialStaet = GameEnum::ZombiesSpecialStaet::Exit;
}

void SpecialBasicHelp::OnCooling() {
    if (!m_ZombiesBasic) return;
    float seconds = m_ZombiesBasic->heroesData ? m_ZombiesBasic->heroesData->CollingTime : 0.f;
    // The tween targets the zombie, so a destroyed zombie hears nothing; the ability lives as
    // long as the zombie's birth, which a rebirth ends: compare the birth count first.
    ZombiesBasic* z = m_ZombiesBasic;
    int birth = z->BirthCount;
    engine::Tweens::Value(0.f, seconds, seconds, nullptr).SetTarget(z).OnComplete([this, z, birth] {
        if (z->BirthCount == birth) OnExit();
    });
}
