// FlightZombies: a zombie that flies the fortification's flight path and strikes from the air.
// Its flight belongs to the animation side; until then it behaves as a ground zombie.
#pragma once
#include "battle/zombies/Zombies.h"

class FlightZombies : public Zombies {
public:
    void AniCut() override;
    void DieDispose() override;
    void SetshadowTexture(bool, float) override {}
    void Info(int id) override;
    void OnUpdate() override;
};
