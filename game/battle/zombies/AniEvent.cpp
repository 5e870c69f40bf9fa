/*
 * Puts named events on a zombie's animation clips and carries out their effects when the clips
 * reach them. m_OnDrawGizmos finds the player and materials, and must run before SetData, which
 * binds the zombie and its row and has EventAdd mark the clips. OnClipEvent then routes each event
 * by name to a handler, which strikes the fortification, plays a sound, summons, heals or recycles
 * the zombie. Delayed effects go through Later, which compares the zombie's BirthCount so that
 * nothing from one life acts in the next.
 */
#include "battle/zombies/AniEvent.h"

#include "battle/flow/ReadWave.h"
#include "battle/zombies/AniBankBasic.h"
#include "battle/zombies/AniStates.h"
#include "battle/zombies/FortStrikes.h"
#include "battle/zombies/SpecialZombiesBasicMananger.h"
#include "battle/zombies/ZombiesBasic.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "foundation/EventCenter.h"
#include "foundation/MediumManager.h"
#include "foundation/ZombiesData.h"

using GameEnum::ZombieState;

namespace {
// An empty part is refused because find would report it at position 0 of any name, and an unnamed
// role would then match all clips.
bool Contains(const std::string& name, const std::string& part) {
    return !part.empty() && name.find(part) != std::string::npos;
}
}  // namespace

// The tween runs linearly from 0 to 1. The setter uses the zombie without a null test, so a caller
// that passes onValue checks zombiesBasic first.
engine::Tween AniEvent::Later(float seconds, std::function<void()> fn, std::function<void(float)> onValue) {
    ZombiesBasic* z = zombiesBasic;
    int birth = z ? z->BirthCount : 0;
    // The tween belongs to the zombie (killed with it) and stays silent in a later life.
    // A plain delay gets no setter, so its steps only count time.
    std::function<void(float)> each;
    if (onValue)
        each = [z, birth, onValue = std::move(onValue)](float v) {
            if (z->BirthCount == birth) onValue(v);
        };
    auto tween = engine::Tweens::Value(0.f, 1.f, seconds, std::move(each)).SetEase(engine::Ease::Linear);
    if (z) tween.SetTarget(z);
    return tween.OnComplete([z, birth, fn = std::move(fn)] {
        // fn may be null: PenHuo needs only the setter.
        if (z && z->BirthCount == birth && fn) fn();
    });
}

void AniEvent::SetData(ZombiesBasic* zombies) {
    zombiesBasic = zombies;
    heroesData = zombies->heroesData;
    // Comes after both assignments, since EventAdd returns at once without the zombie, its bank or
    // the row.
    EventAdd(Animation.Get());
    ShaderReset();
}

void AniEvent::m_OnDrawGizmos() {
    // The model's mesh renderers take the lit shader.
    NoisyPointTexturecOLOR = engine::Resources::LoadSprite("Texture2D/Color");
    MainsTextureZD = engine::Resources::LoadSprite("Texture2D/ZD");
    // Emptied first, so preparing the same model again does not list a renderer or material twice.
    skinnedMeshRenderers.clear();
    materials.clear();
    for (engine::Renderer* r : GetGameObject()->GetComponentsInChildren<engine::Renderer>(true)) {
        skinnedMeshRenderers.emplace_back(r);
        if (const auto& m = r->GetMaterial()) {
            m->SetShader(engine::Shaders::Lit);
            materials.push_back(m);
        }
    }
    GetCommonpt();
}

void AniEvent::GetCommonpt() { Animation = GetComponent<engine::ClipPlayer>(); }

void AniEvent::ShaderReset() {
    // Runs at each birth, so a pooled model does not keep the threshold its last life left behind.
    for (const auto& m : materials)
        if (m) m->SetFloat("_Threshold", 0.f);
}

void AniEvent::NewMethod(engine::AnimationClip* clip, const std::string& evenname, float time, float damage) {
    if (!clip || !heroesData) return;
    if (damage == 0.f) damage = heroesData->Damage;
    if (clip->HasEvent(evenname)) return;  // a later birth never doubles an effect
    clip->AddEvent({evenname, time, damage});
}

void AniEvent::EventAdd(engine::ClipPlayer* animation) {
    if (!animation || !heroesData || !zombiesBasic || !zombiesBasic->aniBank) return;
    const AniBankBasic& bank = *zombiesBasic->aniBank;
    const ZombiesData& row = *heroesData;
    // With no default clip, a bare Play() such as the one in AniJump::OnStart starts nothing.
    animation->SetDefaultClip("");
    // Only the first matching branch applies to a clip, so the order of the tests matters: exact
    // names and roles come before the broad "Attack" match, which would otherwise take more clips.
    for (engine::ClipState& s : animation->States()) {
        s.wrapMode = engine::WrapMode::Default;
        engine::AnimationClip* clip = s.clip;
        const std::string& name = s.name;
        const float L = s.Length();
        if (name == AniName(bank.penHuo)) {
            NewMethod(clip, "PenHuo", 0.f, 0.f);
            NewMethod(clip, "PenHuoStop", 0.8f * L, L);
        } else if (name == "FenLie") {
            NewMethod(clip, "SummonGanSiRen", 0.5f * L, 0.f);
        } else if (name == "Dazhizhutudu") {
            NewMethod(clip, "LongAttackTuDuYe", 0.5f * L, 0.f);
        } else if (name == "Daigongjizhuangtai") {
            NewMethod(clip, "PlayAudio", 0.5f * L, 0.f);
        } else if (name == AniName(bank.LongAttackTuDuYe)) {
            NewMethod(clip, "LongAttackTuDuYe", 0.5f * L, 0.f);
        } else if (name == AniName(bank.run) || name == AniName(bank.walk)) {
            NewMethod(clip, "SetNavEnable", 0.25f * L, 0.f);
        } else if (Contains(name, AniName(bank.CrawlDie))) {
            // A 3 s crawl death gets its melt event at 2 s; the head-shot deaths below use three
            // quarters of the clip and the ordinary ones its full length.
            NewMethod(clip, "SatrtMelt", 2.f * L / 3.f, 0.f);
        } else if (name == "Yuanchenggongji_01") {
            NewMethod(clip, "LongAttack", 0.5f * L, 0.f);
        } else if (name == "Zhaohuan") {
            NewMethod(clip, "LongAttackZhaohuan", 0.5f * L, 0.f);
        } else if (name == "Zhaohuanxiaoguai") {
            NewMethod(clip, "DaZhizhuZhaoZhaohuan", 0.5f * L, 0.f);
        } else if (Contains(name, "Baotousiwang")) {
            NewMethod(clip, "SatrtMelt", 0.75f * L, 0.f);
        } else if (Contains(name, "Death_Shooting") || Contains(name, "Death_From_Stroke")) {
            NewMethod(clip, "SatrtMelt", L, 0.f);
        } else if ((Contains(name, "Attack") || name == AniName(bank.CrawlAttack)) &&
                   row.AttackType == ::AttackType::Near) {
            // Only rows with AttackType Near strike from their attack clips. For other rows the
            // test fails and the clip goes on to the branches below.
            NewMethod(clip, "PlayerDamge", row.AttackEventTime, 0.f);
            NewMethod(clip, "PlayerMusic", 0.f, 0.f);
        } else if (row.Special == SpecialEnemy::Destruction && Contains(name, AniName(bank.ZiBao))) {
            // The event carries three times the row's damage: a row with Damage 20 gives 60.
            NewMethod(clip, "AiDongGuaZibao", 0.75f * L, 3.f * row.Damage);
        } else if (Contains(name, AniName(bank.RunCollide)) || Contains(name, AniName(bank.WalkCollide))) {
            NewMethod(clip, "PlayerDamge", 0.5f * L, 0.f);
            s.speed = 1.5f;
        } else if (Contains(name, AniName(bank.Cure))) {
            NewMethod(clip, "BossCure", 0.5f * L, 0.f);
            s.speed = 1.f;
        } else if (bank.Crawl != AnimatorType::None && name == AniName(bank.Crawl)) {
            // The armed rule below adds an event of the same name, but NewMethod skips a clip that
            // has it, so this one stays at a third of the clip.
            NewMethod(clip, "SetNavEnable", L / 3.f, 0.f);
        }
        // An armed zombie's clips all restart its walk.
        if (row.weaponRun != AnimatorType::None || row.weaponWalk != AnimatorType::None)
            NewMethod(clip, "SetNavEnable", 0.25f * L, 0.f);
    }
}

void AniEvent::PlayerDamge(float damage) { Strike(damage, FortStrikes::Source::Clip); }

// Listeners of FortBeHit receive only the damage; the source goes no further than the count.
void AniEvent::Strike(float damage, FortStrikes::Source source) {
    FortStrikes::Count(source);
    EventCenter::Send<EventTypeEnum::FortBeHit>(damage);
}

void AniEvent::PlayerMusic() {
    if (zombiesBasic && heroesData) zombiesBasic->PlayZombieSound(heroesData->attack);
}

void AniEvent::PlayAudio() {
    if (zombiesBasic) zombiesBasic->PlayZombieSound(DBMusic::zoulu_a);
}

void AniEvent::SetNavEnable() {
    if (zombiesBasic) zombiesBasic->SetNavSpeed();
}

void AniEvent::LongAttack() {
    if (!zombiesBasic) return;
    ZombiesBasic* z = zombiesBasic;
    // The damage is read from the zombie's row when the callback runs, not when the throw begins.
    // LongAttackTuDuYe differs only in the flag.
    z->LoadAttackEffects([this, z] { Strike(z->heroesData->Damage, FortStrikes::Source::Projectile); }, true);
}

void AniEvent::LongAttackTuDuYe() {
    if (!zombiesBasic) return;
    ZombiesBasic* z = zombiesBasic;
    z->LoadAttackEffects([this, z] { Strike(z->heroesData->Damage, FortStrikes::Source::Projectile); },
                         false);
}

namespace {
// Both calls take the same id and count, and the place is given only to the second. Without a wave
// reader nothing is summoned.
void Summon(const ZombiesData& row, engine::Transform* at, bool usePos) {
    auto* reader = ReadWave::_readWave.Get();
    if (!reader) return;
    reader->IntanceCommonObj(row.CommonID, row.SummonCount, nullptr);
    reader->ActiveCommonObj(row.CommonID, row.SummonCount, at, usePos);
}
}  // namespace

void AniEvent::LongAttackZhaohuan() {
    if (!zombiesBasic) return;
    // Holding the shared pointer keeps this row alive for the callback even if a new birth gives
    // heroesData another one.
    auto row = heroesData;
    zombiesBasic->LoadAttackEffectsZhaohuan([row](engine::Transform* t) { Summon(*row, t, false); });
}

void AniEvent::SummonGanSiRen() {
    if (!zombiesBasic) return;
    ZombiesBasic* z = zombiesBasic;
    auto row = heroesData;
    // Unlike the other two summons, this one passes usePos as true and supplies the zombie's own
    // transform.
    z->SummonFission([z, row] { Summon(*row, z->GetTransform(), true); });
}

void AniEvent::DaZhizhuZhaoZhaohuan() {
    if (zombiesBasic && heroesData) Summon(*heroesData, zombiesBasic->GetTransform(), false);
}

// The breath lasts a tenth of time, and rate spreads the row's damage over it. With time 30 and
// Damage 30 it lasts 3 s at 10 a second, so each 0.2 s pulse strikes for 2. A time of zero or less
// is refused, which also keeps the division valid.
void AniEvent::PenHuo(float time) {
    if (!zombiesBasic || !heroesData || time <= 0.f) return;
    const float rate = heroesData->Damage / (time / 10.f);
    zombiesBasic->PenHuo(true);
    zombiesBasic->PlayZombieSound(DBMusic::penhuo_a);
    // Shared, because the setter is a const lambda that may be copied, and all copies must add to
    // one total.
    auto pulse = std::make_shared<float>(0.f);
    // Each update adds a fixed step: the breath strikes per 0.2 s of fixed steps.
    Later(time / 10.f, nullptr, [this, pulse, rate](float) {
        *pulse += engine::Time::FixedDeltaTime();
        // The total restarts from 0, so what exceeds 0.2 is not carried into the next pulse.
        if (*pulse >= 0.2f) {
            PlayerDamge(rate * 0.2f);
            *pulse = 0.f;
        }
    });
}

void AniEvent::PenHuoStop() {
    if (zombiesBasic) zombiesBasic->PenHuo(false);
}

// The area damage is dealt in any case; the fortification is struck as well only when ZiBaoAttack
// is set. Recycling waits 2 s and is dropped if the zombie has been born again by then.
void AniEvent::AiDongGuaZibao(float damage) {
    ZombiesBasic* z = zombiesBasic;
    if (!z || !heroesData) return;
    if (auto* fx = z->ParticleSystem_destruction.Get()) fx->Play();
    if (z->specialZombiesBasic) z->specialZombiesBasic->TriggleEvent(heroesData->Special);
    z->SetshadowTexture(false, 0.f);
    z->SetNewMethod(false);
    RayTrrigle(damage);
    if (z->ZiBaoAttack) PlayerDamge(damage);
    Later(2.f, [z] { z->ModeRecycleDataRecycle(); });
}

// The event's number is ignored: the heal is 60% of the row's Hp, negated because negative damage
// heals. Hp 1000 gives -600, sent to the area and then to the zombie itself. Nothing happens while
// the slow camera is on.
void AniEvent::BossCure(float) {
    ZombiesBasic* z = zombiesBasic;
    if (!z || !heroesData) return;
    if (auto* medium = MediumManager::Instance(); medium && medium->IsSlowCamera) return;
    if (auto* fx = z->ParticleSystem_Cure.Get()) fx->Play();
    float heal = -0.6f * heroesData->Hp;
    RayTrrigle(heal);
    z->Dmage(heal, false);
}

void AniEvent::SatrtMelt() {
    ZombiesBasic* z = zombiesBasic;
    if (!z) return;
    // Two stages: a 2 s wait, then 2.5 s of sinking, so the zombie is recycled about 4.5 s after
    // the event. Both pass through Later, so a rebirth in between cancels the rest.
    Later(2.f, [this, z] {
        if (auto* blood = ParticleSystem_squirtBlood.Get()) blood->Stop();
        if (z->m_ZombieState == ZombieState::die) z->SetshadowTexture(false, 2.5f);
        // Sinks 0.2 units an update, then back to the pool.
        Later(
            2.5f, [z] { z->ModeRecycleDataRecycle(); },
            [z](float) {
                // The step counts updates, not time: at 60 updates a second, 2.5 s lowers the
                // model by about 30 units.
                z->GetTransform()->SetPosition(z->GetTransform()->Position() - glm::vec3(0, 0.2f, 0));
            });
    });
}

void AniEvent::RayTrrigle(float damage) {
    if (!zombiesBasic || !ReadWave::_readWave) return;
    ReadWave::_readWave->SetAddHp(60.f, zombiesBasic->GetTransform()->Position(), damage);
}

void AniEvent::OnClipEvent(const engine::AnimationEvent& e) {
    // Built once and shared by all instances. The keys must match, letter for letter, the names
    // EventAdd gives to NewMethod, so a rename has to be made in both places.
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
