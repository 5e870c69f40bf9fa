// AniEvent: hears the clip events of a zombie's model ("jiangshi") and turns them into strikes,
// sounds, projectiles, summons and the melt back into the pool. Installed per kind at birth.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/zombies/FortStrikes.h"
#include "engine/animation/ClipEvents.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class ClipPlayer;
class Renderer;
class Material;
class ParticleSystem;
class Sprite;
}  // namespace engine
class ZombiesBasic;
class ZombiesData;

class AniEvent : public engine::Component, public engine::ClipEventReceiver {
public:
    engine::Ref<engine::ClipPlayer> Animation;
    std::shared_ptr<ZombiesData> heroesData;
    ZombiesBasic* zombiesBasic = nullptr;  // the zombie on the same template, set at each birth
    std::vector<engine::Ref<engine::Renderer>> skinnedMeshRenderers;
    std::shared_ptr<engine::Sprite> NoisyPointTexturecOLOR, MainsTextureZD;  // loaded, read by nothing
    std::vector<std::shared_ptr<engine::Material>> materials;
    engine::Ref<engine::ParticleSystem> ParticleSystem_squirtBlood;

    // At every birth, after the bank is built and before the states are registered.
    void SetData(ZombiesBasic* zombies);
    // Once, when the pool prepares the instance: material set-up, then GetCommonpt.
    void m_OnDrawGizmos();
    void GetCommonpt();
    void EventAdd(engine::ClipPlayer* animation);
    // Adds the event to the shared clip unless the clip has one of that name; 0 is the row's damage.
    void NewMethod(engine::AnimationClip* clip, const std::string& evenname, float time, float damage);
    void ShaderReset();

    // Clip event handlers.
    void PlayerDamge(float damage);
    void PlayerMusic();
    void PlayAudio();
    void SetNavEnable();
    void LongAttack();
    void LongAttackTuDuYe();
    void LongAttackZhaohuan();
    void SummonGanSiRen();
    void DaZhizhuZhaoZhaohuan();
    void PenHuo(float time);
    void PenHuoStop();
    void AiDongGuaZibao(float damgae);
    void BossCure(float Hp);
    void SatrtMelt();
    // Area effect of radius 60 around the zombie; a negative damage heals.
    void RayTrrigle(float damage);

    void OnClipEvent(const engine::AnimationEvent& e) override;

    // Strikes the fortification, counted by the road it came by.
    static void Strike(float damage, FortStrikes::Source source);

private:
    // A tween of the zombie's: `onValue` on every update, `fn` at the end, both silent in a later life.
    engine::Tween Later(float seconds, std::function<void()> fn,
                        std::function<void(float)> onValue = nullptr);
};
