// SpecialBasic: one special ability (or the hit reaction) of a zombie for one birth.
#pragma once
#include "engine/core/Ref.h"
#include "foundation/ZombiesEnums.h"

namespace engine {
class ClipPlayer;
}
class ZombiesBasic;

class SpecialBasic {
public:
    virtual ~SpecialBasic() = default;

    ZombiesBasic* m_ZombiesBasic = nullptr;  // the owner, which outlives its abilities
    GameEnum::ZombiesSpecialStaet zombiesSpecialStaet = GameEnum::ZombiesSpecialStaet::One;
    engine::Ref<engine::ClipPlayer> Animation;
    bool probability = false;  // the crawl roll's one-shot flag

    virtual void OnStart() = 0;
    virtual void OnGetState() = 0;
    virtual void OnUpdate() = 0;
    virtual void OnExit() = 0;
    virtual void OnCooling() = 0;
    virtual GameEnum::ZombiesSpecialStaet GetZombiesSpecialStaet() = 0;
    virtual bool GetDataDisposeStaet() { return false; }
};
