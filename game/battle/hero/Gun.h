// Gun: the current-gun object into which the enabled gun model pushes its numbers. Only the
// part that others read so far is here: the one instance and its gun type.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "foundation/WeaponType.h"

class Gun : public engine::Component {
public:
    // The current gun; the first use makes an object named "Gun" carrying one.
    static Gun* Instance();

    WeaponType weaponType{};

protected:
    void Awake() override;

private:
    static inline engine::Ref<Gun> instance;
};
