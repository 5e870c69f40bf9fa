// FireBottle: an explosive barrel. Shots spend its health; when it runs out the barrel burns for
// 3 s and then blasts its `Damage` over 80 units. It explodes once and stays in the scene.
#pragma once
#include "battle/hero/Prop.h"
#include "engine/routine/Routine.h"

class FireBottle : public Prop {
public:
    float hp = 1;
    engine::Ref<engine::GameObject> firePar;
    bool HaveBoom = false;

    void BeHit(float damage, engine::GameObject* par, engine::GameObject* fire);

private:
    engine::Routine Blast();
};
