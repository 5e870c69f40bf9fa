// SpecialBasicHelp: default bodies of an ability; the abilities and the hit state derive from it.
#pragma once
#include "battle/zombies/SpecialBasic.h"

class SpecialBasicHelp : public SpecialBasic {
public:
    explicit SpecialBasicHelp(ZombiesBasic* zombies) { m_ZombiesBasic = zombies; }

    void OnStart() override {}
    void OnGetState() override {}
    void OnUpdate() override {}
    // Clears the owner's hit overlay and finishes.
    void OnExit() override;
    // Waits the row's CollingTime, then exits.
    void OnCooling() override;
    GameEnum::ZombiesSpecialStaet GetZombiesSpecialStaet() override { return zombiesSpecialStaet; }
};
