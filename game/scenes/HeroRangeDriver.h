// HeroRangeDriver: the gun range's stand-in for the battle HUD: it turns the hero by finger 0's
// drag steps and pulls the trigger by the crosshair test as the HUD does, runs the firing
// routine "Shot", maps keys to the HUD's buttons (R reload, Z zoom, X swap, F fire button, N
// next gun) and traces the bullet counters.
#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

class CharacterControllerr;

class HeroRangeDriver : public engine::Component {
public:
    engine::Ref<CharacterControllerr> character;
    float limit = 20;
    bool IsShooting = false;

    void NewShooting(bool isClick);
    void SetRotation(glm::vec3 star, glm::vec3 last);
    void FireButton(bool down);
    void NextGun();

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

    glm::vec3 StartPos{0.f}, LastPos{0.f}, imageStart_{0.f};
    int downTime = 0;
};
