// FlightZombies: a zombie that flies the scene's flight path in timed hops, strikes the
// fortification from the path's fifth point once a lap, and circles until it dies. A flyer whose
// row names Destruction dives into a ranged attack point instead and explodes there.
#pragma once
#include "battle/zombies/Zombies.h"

class FlightZombies : public Zombies {
public:
    engine::Ref<engine::ParticleSystem> DieParticleSystem;
    std::vector<engine::Ref<engine::Transform>> MovePostList;  // the flight path
    float SpeedTime = 0.f;
    int Index = 0;
    int Strikes = 0;  // strikes fired this life (tests and the arena count them)

    void AniCut() override;
    void DieDispose() override;
    void SetshadowTexture(bool, float) override {}
    void Info(int id) override;
    void OnUpdate() override;
    void StateMananger() override;
    void MoveFligth();
    void Attack();

private:
    bool Diver() const;
    void ShowBody(bool on);
    void Dive();
    // The fortification takes the row's damage unless the flyer died on the way.
    void StrikeLanded();
};

// Turns `t` to look at `target` (world) over `seconds`; the tween belongs to `owner`.
void TurnTowards(engine::Transform* t, const glm::vec3& target, float seconds,
                 const engine::Component* owner);
