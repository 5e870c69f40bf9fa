// ZombiesBasic: the ranged throws, the summon casts and the fission, each a flight of the
// zombie's own projectile object with a callback at the impact.
#include "battle/zombies/ZombiesBasic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "foundation/AudioMananger.h"
#include "foundation/ZombiesData.h"

namespace {
constexpr float kThrowSeconds = 0.4f;
constexpr float kSpinDegrees = 20.f;
// How long the shot stays where it hit before it goes back to StartPos, unless a burst effect sets
// its own time.
constexpr float kReturnSeconds = 3.f;

void Spin(engine::Transform* t) { t->Rotate({0.f, 0.f, kSpinDegrees}); }
}  // namespace

// Throws the shot from StartPos and runs the callback at the impact, 0.4 seconds later. With no
// shot or no StartPos it returns before the sound, and the callback does not run.
void ZombiesBasic::LoadAttackEffects(std::function<void()> callback, bool IsRock) {
    engine::Transform* shot = m_ParticleSystem.Get();
    engine::Transform* start = StartPos.Get();
    if (!shot || !start) return;
    PlayZombieSound(heroesData->EffectsAudio);
    engine::Transform* parent = GetTransform()->Parent();
    if (IsRock) {
        // A rock flies as a mesh and plays its effect at the impact; any other shot has the effect
        // running in flight and stopped at the impact.
        if (auto* rock = MeshRenderer.Get()) rock->SetEnabled(true);
        shot->SetParent(parent);
        shot->SetPosition(start->Position());
    } else {
        if (shot->Parent() != parent) shot->SetParent(parent);
        shot->SetPosition(start->Position());
        if (auto* fx = m_ParticleSystemEffects.Get()) fx->Play();
    }
    // The shot already hangs under the zombie's parent, so the target is a local position in that
    // space. The offset scatters the hits: 100 on an axis becomes 100 to 149.
    glm::vec3 target = AttackPoint ? AttackPoint->LocalPosition() : shot->LocalPosition();
    target += glm::vec3(engine::Random::RangeInclusive(0, 49), engine::Random::RangeInclusive(0, 49),
                        engine::Random::RangeInclusive(0, 49));
    // The throw counts only if BirthCount is unchanged at the impact; otherwise sound, effects and
    // callback are all skipped.
    int birth = BirthCount;
    Tween = engine::Tweens::LocalMove(shot, target, kThrowSeconds)
                .SetEase(engine::Ease::InCubic)
                .OnUpdate([shot] { Spin(shot); })
                .OnComplete([this, birth, IsRock, callback = std::move(callback)] {
                    engine::Transform* s = m_ParticleSystem.Get();
                    if (!s || BirthCount != birth) return;
                    if (auto* audio = AudioMananger::GetAudioMananger();
                        audio && heroesData->explode != DBMusic::One)
                        audio->PalyerEmenySoundPlay(heroesData->explode, 1.f, s->GetGameObject());
                    float back = kReturnSeconds;
                    if (IsRock) {
                        if (auto* fx = m_ParticleSystemEffects.Get()) fx->Play();
                        if (auto* rock = MeshRenderer.Get()) rock->SetEnabled(false);
                    } else {
                        if (auto* fx = m_ParticleSystemEffects.Get()) fx->Stop();
                        if (auto* fx = m_ShotParticleSystemEffects.Get()) {
                            fx->Play();
                            // The return waits for the burst: a delay of 0.2 and a lifetime of 1.5
                            // give 1.7 seconds instead of 3.
                            back = fx->startDelay + fx->startLifetime;
                        }
                    }
                    if (callback) callback();
                    After(back, [this] {
                        if (m_ParticleSystem && StartPos) m_ParticleSystem->SetPosition(StartPos->Position());
                    });
                });
    Tween.SetTarget(this);
}

// Lobs the shot to a random landing place and hands its transform to the callback there. X and Z
// run for 0.2 seconds while Y rises for 0.07 and falls for 0.13, so the three axes end together.
void ZombiesBasic::LoadAttackEffectsZhaohuan(std::function<void(engine::Transform*)> callback) {
    engine::Transform* shot = m_ParticleSystem.Get();
    engine::Transform* start = StartPos.Get();
    if (!shot || !start) return;
    engine::Transform* parent = GetTransform()->Parent();
    // Exitvector3 is worked out only when the shot changes parent; later casts under the same
    // parent reuse it. The shadow joins that parent just long enough to read its position in the
    // same space.
    if (shot->Parent() != parent) {
        shot->SetParent(parent);
        if (auto* shadow = shadowTexture.Get()) {
            engine::Transform* st = shadow->GetTransform();
            st->SetParent(parent);
            Exitvector3 = st->LocalPosition();
            st->SetParent(GetTransform());
        } else {
            Exitvector3 = GetTransform()->LocalPosition();
        }
        Exitvector3.y += 70.f;
    }
    // Normalizing a zero vector would divide by zero, so it stays zero.
    glm::vec3 n = glm::length(Exitvector3) > 0.f ? glm::normalize(Exitvector3) : glm::vec3(0.f);
    // One draw in five keeps the sign, the other four turn it round. With Exitvector3 (0, 70,
    // 240), n is (0, 0.28, 0.96); a turned z with r2 at 500 lands at -480 + 240 = -240.
    float x = engine::Random::RangeInclusive(0, 4) == 0 ? n.x : -n.x;
    float r1 = engine::Random::RangeFloat(500.f, 1000.f);
    float z = engine::Random::RangeInclusive(0, 4) == 0 ? n.z : -n.z;
    float r2 = engine::Random::RangeFloat(500.f, 1000.f);
    glm::vec3 landing = glm::vec3(x * r1, n.y, z * r2) + Exitvector3;
    shot->SetPosition(start->Position());
    float h = shot->LocalPosition().y;
    if (auto* fx = m_ParticleSystemEffects.Get()) fx->Play();
    Tween = engine::Tweens::LocalMoveX(shot, landing.x, 0.2f)
                .SetEase(engine::Ease::Linear)
                .OnUpdate([shot] { Spin(shot); })
                .SetTarget(this);
    engine::Tweens::LocalMoveZ(shot, landing.z, 0.2f).SetEase(engine::Ease::Linear).SetTarget(this);
    int birth = BirthCount;
    // The peak is five thirds of the start height, so 90 gives 150. The lambda is mutable so that
    // the callback can be moved on into the falling leg.
    engine::Tweens::LocalMoveY(shot, h * 1.6666666f, 0.07f)
        .SetEase(engine::Ease::OutCubic)
        .SetTarget(this)
        .OnComplete([this, shot, landing, birth, callback = std::move(callback)]() mutable {
            if (BirthCount != birth || !m_ParticleSystem) return;
            engine::Tweens::LocalMoveY(shot, landing.y, 0.13f)
                .SetEase(engine::Ease::InSine)
                .SetTarget(this)
                .OnComplete([this, birth, callback = std::move(callback)] {
                    engine::Transform* s = m_ParticleSystem.Get();
                    if (BirthCount != birth || !s) return;
                    // Ends the X flight, whose update does the spinning, before the rotation is
                    // reset; a further update would tilt the shot again.
                    Tween.Kill();
                    s->SetLocalEulerAngles({0.f, 0.f, 0.f});
                    if (auto* fx = m_ParticleSystemEffects.Get()) fx->Stop();
                    if (auto* fx = m_ShotParticleSystemEffects.Get()) fx->Play();
                    if (callback) callback(s);
                    After(kReturnSeconds, [this] {
                        if (m_ParticleSystem && StartPos) m_ParticleSystem->SetPosition(StartPos->Position());
                    });
                });
        });
}

void ZombiesBasic::SummonFission(std::function<void()> callback) {
    if (auto* fx = m_ParticleSystemEffects.Get()) fx->Play();
    if (auto* b = body.Get()) b->SetActive(false);
    // CommonID 0 skips the callback but not the recycling, which waits two seconds with the body
    // hidden and the effect started.
    if (heroesData->CommonID != 0 && callback) callback();
    After(2.f, [this] { ModeRecycleDataRecycle(); });
}
