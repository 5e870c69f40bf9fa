#include "battle/zombies/AniEvent.h"

#include "battle/flow/ReadWave.h"
#include "battle/zombies/ZombiesBasic.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/Transform.h"

// The installed events and their handlers' bodies belong to the animation side.

void AniEvent::SetData(ZombiesBasic* zombies) {
    zombiesBasic = zombies;
    heroesData = zombies->heroesData;
    EventAdd(Animation.Get());
    ShaderReset();
}

void AniEvent::m_OnDrawGizmos() { GetCommonpt(); }

void AniEvent::GetCommonpt() { Animation = GetComponent<engine::ClipPlayer>(); }

void AniEvent::EventAdd(engine::ClipPlayer*) {}
void AniEvent::ShaderReset() {}

void AniEvent::PlayerDamge(float) {}
void AniEvent::PlayerMusic() {}
void AniEvent::PlayAudio() {}
void AniEvent::SetNavEnable() {
    if (zombiesBasic) zombiesBasic->SetNavSpeed();
}
void AniEvent::LongAttack() {}
void AniEvent::LongAttackTuDuYe() {}
void AniEvent::LongAttackZhaohuan() {}
void AniEvent::SummonGanSiRen() {}
void AniEvent::DaZhizhuZhaoZhaohuan() {}
void AniEvent::PenHuo(float) {}
void AniEvent::PenHuoStop() {}
void AniEvent::AiDongGuaZibao(float) {}
void AniEvent::BossCure(float) {}
void AniEvent::SatrtMelt() {}

void AniEvent::RayTrrigle(float damage) {
    if (!zombiesBasic || !ReadWave::_readWave) return;
    ReadWave::_readWave->SetAddHp(60.f, zombiesBasic->GetTransform()->Position(), damage);
}

void AniEvent::OnClipEvent(const engine::AnimationEvent& e) {
    static const engine::ClipEventTable<AniEvent> table{
        {"PlayerDamge", &AniEvent::PlayerDamge},
        {"PlayerMusic", &AniEvent::PlayerMusic},
        {"PlayAudio", &AniEvent::PlayAudio},
        {"SetNavEnable", &AniEvent::SetNavEnable},
        {"LongAttack", &AniEvent::LongAttack},
        {"LongAttackTuDuYe", &AniEvent::LongAttackTuDuYe},
        {"LongAttackZhaohuan", &AniEvent::LongAttackZhaohuan},
        {"SummonGanSiRen", &AniEvent::SummonGanSiRen},
        {"DaZhizhuZhaoZhaohuan", &AniEvent::DaZhizhuZhaoZhaohuan},
        {"PenHuo", &AniEvent::PenHuo},
        {"PenHuoStop", &AniEvent::PenHuoStop},
        {"AiDongGuaZibao", &AniEvent::AiDongGuaZibao},
        {"BossCure", &AniEvent::BossCure},
        {"SatrtMelt", &AniEvent::SatrtMelt},
    };
    table.Dispatch(*this, e);
}
