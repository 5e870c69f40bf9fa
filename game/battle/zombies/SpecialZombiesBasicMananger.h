// SpecialZombiesBasicMananger: a zombie's ability switcher for one birth, holding one object per
// ability key and the key that runs now.
#pragma once
#include <map>
#include <memory>

#include "battle/zombies/SpecialBasic.h"
#include "engine/core/Ref.h"
#include "foundation/ZombiesEnums.h"

namespace engine {
class ClipPlayer;
}
class ZombiesBasic;

class SpecialZombiesBasicMananger {
public:
    explicit SpecialZombiesBasicMananger(ZombiesBasic* zombies);

    ZombiesBasic* m_ZombiesBasic = nullptr;
    engine::Ref<engine::ClipPlayer> Animation;
    SpecialEnemy n_SpecialEnemy = SpecialEnemy::One;
    std::map<SpecialEnemy, std::unique_ptr<SpecialBasic>> zombiesDic;
    SpecialEnemy ThisspecialEnemy = SpecialEnemy::One;

    // Builds the ten ability objects under their keys.
    void AddState();
    // Switches to the key's ability (starting it when it has not run); none when it is current.
    SpecialBasic* TriggleEvent(SpecialEnemy specialEnemy);
    void CoerceStop();
    void OnUpdate();
    // The ability object of the key, or none.
    SpecialBasic* GetZombiesSpecialStaet(SpecialEnemy specialEnemy) const;
    SpecialBasic* GetZombiesThisSpecialStaet() const { return GetZombiesSpecialStaet(ThisspecialEnemy); }
};
