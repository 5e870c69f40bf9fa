/*
 * Checks the lobby's energy meter: how many of its 20 pips are lit and what the countdown says for
 * a given time at which the meter will be full. That time, kept in the save, is the state
 * everything is worked out from; FullIn() sets it and has the meter count again at once, and video
 * refills move it.
 */
#include <gtest/gtest.h>

#include "engine/core/DeviceClock.h"
#include "foundation/IOHelper.h"
#include "game/menu/lobby/LobbySystemsFixture.h"
#include "menu/lobby/TiLiManager.h"
#include "services/AdNetworkManager.h"

class TiLiManagerTest : public LobbySystemsFixture {
protected:
    void SetUp() override {
        LobbySystemsFixture::SetUp();
        SetClock("2027-01-10T10:00:00");
    }
    // The meter full `seconds` from now, counted afresh at once.
    void FullIn(double seconds) {
        // The meter exists only in a loaded lobby, so the first call loads it; later calls reuse
        // it.
        if (!entered_) Reenter();
        Live().FullTiLiTime = engine::DateTime::Now().AddSeconds(seconds);
        Meter()->waitComputeTiLi(true);
    }
    TiLiManager* Meter() { return Frame()->GetGameObject()->GetComponentInChildren<TiLiManager>(); }
    int PipsShown() {
        int n = 0;
        for (auto& p : Meter()->TiLiList) n += p->ActiveSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(TiLiManagerTest, PipsAndCountdownBeforeAtAndAfterTheFullTime) {
    struct Case {
        double before;
        int pips;
        const char* text;
    };
    // A pip takes 600 s and the text counts down to the next one. 601 s leaves one whole pip and
    // the one under way dark, 20 - 2 = 18, with 601 - 600 = 1 s on the clock.
    for (Case c : {Case{30, 19, "00:30"}, Case{600, 18, "00:00"}, Case{601, 18, "00:01"},
                   Case{0, 20, "(MAX)"}, Case{-5, 20, "(MAX)"}}) {
        FullIn(c.before);
        ASSERT_EQ(Meter()->TiLiList.size(), 20u);
        EXPECT_EQ(PipsShown(), c.pips) << c.before;
        EXPECT_EQ(Live().Player_TiLi, c.pips) << c.before;
        EXPECT_EQ(Meter()->text_Time->GetText(), c.text) << c.before;
        // Gives the routine a turn to end without moving the clock.
        Step(1, 0.f);
        EXPECT_EQ(Meter()->IsRoutineRunning("ComputeTiLi"), c.before > 0) << "ends when full: " << c.before;
    }
}

TEST_F(TiLiManagerTest, RefillsMoveTheFullTimeAndANewSaveStaysFull) {
    FullIn(1000);
    AdNetworkManager::ApplyReward(14);
    Step(1, 0.f);
    EXPECT_EQ(Meter()->text_Time->GetText(), "(MAX)");

    // A refill takes 5 pips, or 3000 s, off the wait: 4000 s shows 13 pips, and the 1000 s left
    // show 18.
    FullIn(4000);
    EXPECT_EQ(PipsShown(), 13);
    AdNetworkManager::ApplyReward(14);
    Step(1, 0.f);
    EXPECT_EQ(PipsShown(), 18);
    EXPECT_EQ(Live().Player_TiLi, 18);
}

TEST_F(TiLiManagerTest, ARefillOnAFullMeterChangesNothingAndTheSaveStillReads) {
    Reenter();
    EXPECT_EQ(Meter()->text_Time->GetText(), "(MAX)");
    const engine::DateTime full = Live().FullTiLiTime;
    AdNetworkManager::ApplyReward(14);
    EXPECT_EQ(Live().FullTiLiTime, full);
    EXPECT_EQ(Live().Player_TiLi, 20);
    const std::string file = DataDir() + "/Data/Save";
    ASSERT_TRUE(IOHelper::SetData(file, Live()));
    auto back = IOHelper::GetData<SaveData>(file);
    ASSERT_TRUE(back) << "a restart reads the record";
    EXPECT_EQ(back->FullTiLiTime, full);
}

TEST_F(TiLiManagerTest, StartStopsTheCountdown) {
    FullIn(1200);
    EXPECT_EQ(Meter()->text_Time->GetText(), "00:00");
    EventCenter::Broadcast(EventTypeEnum::StartComputeTiLi, false);
    // Were the countdown still running, 1170 s would read 09:30.
    engine::DeviceClock::Shift(30);
    Step(3);
    EXPECT_EQ(Meter()->text_Time->GetText(), "00:00") << "the text keeps its last value";
    EXPECT_FALSE(Meter()->IsRoutineRunning("ComputeTiLi"));
}
