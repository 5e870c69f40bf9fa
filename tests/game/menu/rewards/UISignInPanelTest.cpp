/*
 * Exercises the daily sign-in calendar against a clock the tests move by hand. In SignInStatus -1
 * means not reached, 0 open for signing and 1 signed. Opening the panel compares the clock with
 * LastSignInTime and may turn the next -1 into 0; the button, the video reward or the tutorial
 * event then turns that 0 into 1 and pays. Because the day is judged on opening, each test sets
 * the clock and the save data before it calls OpenCalendar.
 */
#include <gtest/gtest.h>

#include "game/menu/lobby/LobbySystemsFixture.h"
#include "game/menu/lobby/StandInPanels.h"
#include "menu/rewards/UISignInPanel.h"

namespace {
constexpr const char* kT = "2027-01-10T10:00:00";
// The text must be a valid timestamp, because the parse result is dereferenced straight away.
engine::DateTime At(const char* iso) { return *engine::DateTime::Parse(iso); }
}  // namespace

class UISignInPanelTest : public LobbySystemsFixture {
protected:
    void SetUp() override {
        LobbySystemsFixture::SetUp();
        SetClock(kT);
        StandInPanel::Register({UIPanelType::UIOpenBoxPanel});
    }
    // Opens the calendar and waits for the clock to answer.
    UISignInPanel* OpenCalendar() {
        auto* p = Open<UISignInPanel>(UIPanelType::UISignInPanel, 20);
        // ASSERT macros need a void function, so this helper records the failure with EXPECT and
        // guards the pointer itself. Callers can still receive null.
        EXPECT_NE(p, nullptr);
        if (p) {
            EXPECT_TRUE(Shown(p->ScrollGameobject));
        }
        return p;
    }
    void CloseCalendar(UISignInPanel* p) {
        p->Close();
        Step(3);
    }
    // Readiness is read from the sprite, the same sign the player sees, so these checks also cover
    // the redraw after signing.
    bool Ready(UISignInPanel* p) { return p->btn_SignIn->GetSprite() == p->Green_Sprite; }
    bool DoubleReady(UISignInPanel* p) { return p->btn_Double->GetSprite() == p->Double_Sprite; }
    bool Ticked(UISignInPanel* p, int i) {
        return Shown(engine::Ref<engine::GameObject>(
            p->SignInObjPool[i]->GetTransform()->Find("Bg/Right")->GetGameObject()));
    }
    // Statuses 0..n-1 signed, the rest not reached, the last sign-in days ago.
    static void SignedCells(SaveData& s, int n) {
        // The record holds 30 entries although the calendar shows 15 cells. With n signed, cell n
        // is the next one due, so n = 14 prepares the last cell.
        s.SignInStatus.assign(30, -1);
        for (int i = 0; i < n; ++i) s.SignInStatus[i] = 1;
        s.LastSignInTime = At("2027-01-01T00:00:00");
    }
};

TEST_F(UISignInPanelTest, ANewPlayerSignsTheFirstCellOnce) {
    Enter();
    auto* p = OpenCalendar();
    ASSERT_EQ(p->SignInObjPool.size(), 15u);
    EXPECT_EQ(Live().SignInStatus[0], 0) << "cell 0 is today's cell";
    EXPECT_TRUE(Ready(p));
    EXPECT_TRUE(DoubleReady(p));
    EXPECT_EQ(p->text_SignIn->GetText(), p->Text(0));
    EXPECT_EQ(p->text_Double->GetText(), p->Text(3));
    // The object's name is its cell index written as text, which is how the tests tell which cell
    // is due.
    EXPECT_EQ(p->NeedSignInObj->Name(), "0");
    EXPECT_EQ(p->SignInObjPool[0]
                  ->GetTransform()
                  ->Find("Bg/Num")
                  ->GetGameObject()
                  ->GetComponent<engine::Text>()
                  ->GetText(),
              "× 500");

    // The first press pays 500 and takes the button out of its ready state. If the second one
    // counted as well, the balance would be 1000.
    Press(p->btn_SignIn->GetGameObject());
    Press(p->btn_SignIn->GetGameObject());  // not ready any more: nothing
    EXPECT_EQ(Live().PlayerMoney, 500);
    EXPECT_EQ(Live().SignInStatus[0], 1);
    // Signing doesn't open the following cell; that waits for an opening at least one whole day
    // later.
    EXPECT_EQ(Live().SignInStatus[1], -1);
    EXPECT_EQ(Live().SignInTimes, 1);
    EXPECT_TRUE(Live().HaveSignInFirst);
    EXPECT_NEAR(Live().LastSignInTime.SecondsSince(At(kT)), 0.0, 2.0) << "stamped with the device clock";
    EXPECT_FALSE(Ready(p));
    EXPECT_EQ(p->text_SignIn->GetText(), p->Text(1));
    EXPECT_TRUE(Ticked(p, 0));
    CloseCalendar(p);
    EXPECT_TRUE(MediumManager::Instance()->OpenFirstPanel[1]);
}

TEST_F(UISignInPanelTest, WholeDaysSinceTheLastSignInOpenTheNextCell) {
    save.SignInStatus.assign(30, -1);
    save.SignInStatus[0] = 1;
    save.LastSignInTime = At(kT);
    Enter();
    struct Case {
        const char* now;
        bool ready;
        int status1;
    };
    // The gaps are 23 h 59 min, one hour backwards, exactly 24 h and ten days. Ten days open just
    // one cell, so missed days aren't made up. The refused cases have to run first, because the
    // third writes 0 into entry 1 and nothing resets it between rounds.
    for (Case c : {Case{"2027-01-11T09:59:00", false, -1}, Case{"2027-01-10T09:00:00", false, -1},
                   Case{"2027-01-11T10:00:00", true, 0}, Case{"2027-01-20T10:00:00", true, 0}}) {
        SetClock(c.now);
        auto* p = OpenCalendar();
        EXPECT_EQ(Ready(p), c.ready) << c.now;
        EXPECT_EQ(DoubleReady(p), c.ready) << c.now;
        EXPECT_EQ(Live().SignInStatus[1], c.status1) << c.now << ": opening writes today's cell";
        if (c.ready) {
            EXPECT_EQ(p->NeedSignInObj->Name(), "1");
        }
        CloseCalendar(p);
    }
    // Four openings without a press leave the count at zero, so only real sign-ins are counted.
    EXPECT_EQ(Live().SignInTimes, 0);
}

TEST_F(UISignInPanelTest, TheFifteenthSignInResetsAllThirtyEntries) {
    SignedCells(save, 14);
    Enter();
    auto* p = OpenCalendar();
    EXPECT_EQ(p->NeedSignInObj->Name(), "14");
    Press(p->btn_SignIn->GetGameObject());
    // All thirty entries are cleared, including the one just signed, so the next round starts from
    // cell 0.
    for (int s : Live().SignInStatus) EXPECT_EQ(s, -1);
    EXPECT_EQ(Live().SignInStatus.size(), 30u);
    EXPECT_EQ(Live().SignInFreshTime, 1);
    EXPECT_EQ(MediumManager::Instance()->OpenWhitchBox, 3) << "cell 14 is a level-3 box";
    EXPECT_EQ(StandInPanel::Kinds(), std::vector<std::string>{"UIOpenBoxPanel"});
    EXPECT_TRUE(Ticked(p, 14)) << "the ticks stay until the next day";
    // The box screen lies over the calendar and has to go before the calendar is closed.
    StandInPanel::Close(UIPanelType::UIOpenBoxPanel);
    CloseCalendar(p);

    // The minute on top of 24 hours leaves room for a stamp taken slightly after 10:00:00, which
    // would otherwise fall short of a whole day.
    SetClock("2027-01-11T10:01:00");
    p = OpenCalendar();
    EXPECT_EQ(Live().SignInStatus[0], 0);
    EXPECT_EQ(p->NeedSignInObj->Name(), "0");
    for (int i = 0; i < 15; ++i) EXPECT_FALSE(Ticked(p, i)) << i;
}

TEST_F(UISignInPanelTest, AVideoPaysTodaysCellTwice) {
    struct Case {
        int cell;
        int money, gold, boxLevel, manyBox;
    };
    Enter();
    MediumManager* m = MediumManager::Instance();
    // Cell 0 pays 500 for a plain sign-in and 1000 here. The box cells open one box at once and
    // set BuyManyBox to 1 for the second; the money and gold cells must leave it at the -1 set
    // before each round.
    for (Case c :
         {Case{0, 1000, 0, 0, -1}, Case{1, 0, 20, 0, -1}, Case{3, 0, 0, 2, 1}, Case{6, 0, 0, 3, 1}}) {
        // Written to the live record because Enter has already run. The last sign-in is nine days
        // back, so the chosen cell is due as soon as the calendar opens.
        SignedCells(Live(), c.cell);
        Live().PlayerMoney = Live().ReviveGoldCoins = Live().SignInTimes = 0;
        engine::SceneManager::LoadSceneImmediate("MainScene");  // a fresh calendar
        Step(2);
        m->CanAsk = true;
        m->BuyManyBox = -1;
        m->OpenWhitchBox = 0;
        auto* p = OpenCalendar();
        Press(p->btn_Double->GetGameObject());
        // The press only requests the video. Payment hangs on the broadcast below, so a player who
        // breaks off the video gets nothing and keeps the cell open.
        EXPECT_EQ(m->WhitchAds, 9);
        EXPECT_EQ(Live().SignInStatus[c.cell], 0) << "nothing changes before the video";
        EventCenter::Broadcast(EventTypeEnum::DoubleSignInReward);
        EXPECT_EQ(Live().PlayerMoney, c.money) << c.cell;
        EXPECT_EQ(Live().ReviveGoldCoins, c.gold) << c.cell;
        EXPECT_EQ(m->OpenWhitchBox, c.boxLevel) << c.cell;
        EXPECT_EQ(m->BuyManyBox, c.manyBox) << c.cell << ": two boxes in a row";
        EXPECT_EQ(Live().SignInStatus[c.cell], 1);
        EXPECT_EQ(Live().SignInTimes, 1);
        EXPECT_FALSE(DoubleReady(p));

        // A repeated or stale reward pays nothing more.
        EventCenter::Broadcast(EventTypeEnum::DoubleSignInReward);
        // By now the cell is 1 and no longer 0, so the second broadcast finds nothing open to pay.
        EXPECT_EQ(Live().PlayerMoney, c.money) << c.cell;
        EXPECT_EQ(Live().ReviveGoldCoins, c.gold) << c.cell;
        EXPECT_EQ(Live().SignInTimes, 1);
        EXPECT_EQ(Live().SignInStatus[c.cell + 1], -1);
    }
}

TEST_F(UISignInPanelTest, TheTutorialSignsTheFirstCellOnlyWhileItWaits) {
    Enter();
    auto* p = OpenCalendar();
    EventCenter::Broadcast(EventTypeEnum::TutorialOutSignIn);
    Step(3);
    // The tutorial pays the plain 500, not the doubled amount, and closes the calendar in the same
    // go.
    EXPECT_EQ(Live().PlayerMoney, 500);
    EXPECT_EQ(Live().SignInStatus[0], 1);
    EXPECT_TRUE(Live().HaveSignInFirst);
    EXPECT_EQ(Live().SignInTimes, 1);
    EXPECT_TRUE(Ticked(p, 0));
    EXPECT_NE(Top(), p->GetGameObject()->Name());

    p = OpenCalendar();
    EventCenter::Broadcast(EventTypeEnum::TutorialOutSignIn);
    Step(3);
    EXPECT_EQ(Live().PlayerMoney, 500) << "cell 0 already signed: only closes";
    EXPECT_EQ(Live().SignInTimes, 1);
    // A closed calendar is moved to its hidden position and not destroyed, which is why p can
    // still be read here.
    EXPECT_EQ(UIManager::Instance()->GetUI(UIPanelType::UISignInPanel)->GetTransform()->LocalPosition(),
              p->DontShowPos);
}
