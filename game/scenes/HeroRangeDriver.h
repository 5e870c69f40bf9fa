// HeroRangeDriver: the gun range's stand-in for the battle HUD: it turns the hero by finger 0's
// drag steps and pulls the trigger by the crosshair test as the HUD does, runs the firing
// routine "Shot", maps keys to the HUD's buttons (R reload, Z zoom, X swap, F fire button, N
// next gun; 1-3 the skill slots, G/H/J/K the four throws, T the air raid, B a strike of a quarter
// of the fortification, V a revive) and traces the bullet counters, the fortification's ratio
// and the tallies; it hands the air raid's damage to the live stand-ins as the wave reader would.
#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

class CharacterControllerr;
class RangeZombie;

class HeroRangeDriver : public engine::Component {
public:
    engine::Ref<CharacterControllerr> character;
    std::vector<engine::Ref<RangeZombie>> standIns;
    float limit = 20;
    bool IsShooting = false;

    void NewShooting(bool isClick);
    void SetRotation(glm::vec3 star, glm::vec3 last);
    void FireButton(bool down);
    void NextGun();
    // As the HUD's skill button of `slot` (the save's skill pool) calls the hero.
    void Skill(int slot);
    void Throw(int skillType);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine Shot();
    void RestartShot();
    void Release();
    void SetWait(bool on);
    void M134SetWait();
    void ShowNowBullet(int n);
    void ShowNowBulletString(std::string s);
    void ShowTotalBullet(int n);
    void AllDamage(float damage, bool isAwared);
    void ShowFortHp(float ratio);
    void SendCharactorInfo();

    glm::vec3 StartPos{0.f}, LastPos{0.f}, imageStart_{0.f};
    int downTime = 0;
};
