// The lobby for the shops built on the gift items: both free gifts last taken at kT, no popup over
// the lobby, and a stand-in for the box screen the boxes open.
#pragma once
#include "engine/core/DeviceClock.h"
#include "engine/io/DateTime.h"
#include "game/menu/lobby/LobbySystemsFixture.h"
#include "game/menu/lobby/StandInPanels.h"

class GiftShopFixture : public LobbySystemsFixture {
protected:
    static inline const engine::DateTime kT = *engine::DateTime::Parse("2027-03-01T12:00:00");

    void SetUp() override {
        LobbySystemsFixture::SetUp();
        StandInPanel::Register({UIPanelType::UIOpenBoxPanel});
        save.FirstEnterGame = false;
        save.LastGainRewardTime = kT;
        save.LastDailyRewardGainTime = kT;
    }
    // No calendar or wheel over the lobby.
    void Prepare(MediumManager& m) override { m.OpenFirstPanel = {true, true, true}; }
    // The device clock `seconds` after kT, to the tick.
    static void ClockAt(double seconds) { engine::DeviceClock::Set(kT.AddSeconds(seconds).Ticks()); }
};
