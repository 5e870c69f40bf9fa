/*
 * Drives the money shop panel by pushing it directly, then checks its captions, purchases,
 * closing, language filter and drawn colours. Items are looked up by their path under the panel's
 * Content, and presses are judged by what changes in the live save and in MediumManager. SetUp
 * puts the clock where both gifts are ready, so a test that needs a countdown moves the last claim
 * time before Enter.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/HeadlessGlContext.h"
#include "engine/render/RenderService.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Screen.h"
#include "game/menu/lobby/StandInPanels.h"
#include "game/menu/rewards/GiftShopFixture.h"
#include "menu/rewards/UIMoneyPanel.h"

// Nothing in the game opens the money panel: these tests push it.
class UIMoneyPanelTest : public GiftShopFixture {
protected:
    void SetUp() override {
        GiftShopFixture::SetUp();
        ClockAt(50000);  // both gifts ready
    }
    UIMoneyPanel* Push() {
        UIManager::Instance()->PushPanel(UIPanelType::UIMoneyPanel);
        return Panel<UIMoneyPanel>(UIPanelType::UIMoneyPanel);
    }
    // Gives null when the path does not exist. Callers use the result directly, so a renamed item
    // stops the test there.
    static engine::GameObject* At(UIMoneyPanel* p, const std::string& path) {
        engine::Transform* t = p->Content->GetTransform()->Find(path);
        return t ? t->GetGameObject() : nullptr;
    }
    static std::string Caption(UIMoneyPanel* p, const std::string& item) {
        engine::GameObject* go = At(p, item + "/Bg/Title/Name");
        // A missing item yields a text that fails the comparison and names the trouble, where a
        // null pointer would end the whole run.
        return go ? go->GetComponent<engine::Text>()->GetText() : "(missing)";
    }
};

TEST_F(UIMoneyPanelTest, ItsOwnCaptionsAndTheSameItems) {
    Enter();
    // Collects the titles broadcast while the panel is pushed. It lives on the test's stack, so it
    // has to be unregistered before the test returns.
    struct Titles {
        std::vector<std::string> seen;
        void On(std::string t) { seen.push_back(std::move(t)); }
    } titles;
    EventCenter::AddListener(EventTypeEnum::SetTitleText, &titles, &Titles::On);
    UIMoneyPanel* p = Push();
    EventCenter::RemoveListener(EventTypeEnum::SetTitleText, &titles, &Titles::On);
    ASSERT_NE(p, nullptr);
    // Comparing the whole list also proves that the title is sent exactly once.
    EXPECT_EQ(titles.seen, std::vector<std::string>{"Shop"});
    EXPECT_EQ(Caption(p, "Free"), "Free Money");
    EXPECT_EQ(Caption(p, "DailyFree"), "Daily Free Box");
    EXPECT_EQ(Caption(p, "Box3"), "Level 3 Box");
    EXPECT_EQ(Caption(p, "BigBox"), "Super Box");
    EXPECT_EQ(p->moneyText->GetText(), "GET");
    EXPECT_TRUE(At(p, "DailyFree/ChoiceButton/Video")->ActiveSelf());
    Step(2);

    Press(At(p, "Free/ChoiceButton"));
    EXPECT_EQ(Live().PlayerMoney, save.PlayerMoney + 500);
    // Exactly the price of the level 3 box, so the purchase must leave 0.
    Live().ReviveGoldCoins = 200;
    Press(At(p, "Box3/BuyButton"));
    EXPECT_EQ(Live().ReviveGoldCoins, 0);
    EXPECT_EQ(MediumManager::Instance()->OpenWhitchBox, 3);
    // The box screen lies over the shop and has to go before the next item can be pressed.
    StandInPanel::Close(UIPanelType::UIOpenBoxPanel);
    Press(At(p, "DailyFree/ChoiceButton"));
    EXPECT_EQ(MediumManager::Instance()->WhitchAds, 7);
}

TEST_F(UIMoneyPanelTest, NoEventReachesItAndItsExitRunsOnGameTime) {
    Enter();
    MediumManager* m = MediumManager::Instance();
    UIMoneyPanel* p = Push();
    Step(2);
    // Zeroed so that a box opened by the broadcast below would leave a trace.
    m->OpenWhitchBox = 0;
    EventCenter::Broadcast(EventTypeEnum::MoneyPanelFreeBox);
    EXPECT_EQ(m->OpenWhitchBox, 0) << "its daily box is paid by no video reward";
    EXPECT_EQ(Live().LastDailyRewardGainTime, kT);
    EventCenter::Broadcast(EventTypeEnum::NewCloseMoney);
    EXPECT_EQ(Top(), "UIMoneyPanel(Clone)") << "the money tab's close is not its close";

    // Stopping game time separates what leaving does at once from what its animation does later.
    engine::Time::SetTimeScale(0.f);
    m->OpenFirstPanel[0] = false;
    Press(p->btn_Back);
    Step(10);
    // The panel gives up the top place even while time stands still; only the collapse is held
    // back.
    EXPECT_NE(Top(), "UIMoneyPanel(Clone)");
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.f) << "no time-scale reset";
    EXPECT_FALSE(m->OpenFirstPanel[0]);
    EXPECT_GT(p->Bg->GetTransform()->LocalScale().y, 0.f) << "the collapse waits for game time";
    engine::Time::SetTimeScale(1.f);
    Step(10);
    EXPECT_FLOAT_EQ(p->Bg->GetTransform()->LocalScale().y, 0.f);
    // Once the collapse has run, the panel is parked at its hidden position.
    EXPECT_EQ(p->GetTransform()->LocalPosition(), p->DontShowPos);
}

TEST_F(UIMoneyPanelTest, OnlyTheFirstTwoItemsShowAtHome) {
    struct Case {
        LanguageManager language;
        bool boxes;
    };
    // The foreign setting shows all four items, the Chinese one only the two free ones. Each case
    // enters afresh and sets the language before the push.
    for (Case c : {Case{LanguageManager::IsForeigner, true}, Case{LanguageManager::IsChinese, false}}) {
        Reenter();
        MediumManager::Instance()->language = c.language;
        UIMoneyPanel* p = Push();
        Step(2);
        EXPECT_TRUE(At(p, "Free")->ActiveSelf());
        EXPECT_TRUE(At(p, "DailyFree")->ActiveSelf());
        EXPECT_EQ(At(p, "Box3")->ActiveSelf(), c.boxes);
        EXPECT_EQ(At(p, "BigBox")->ActiveSelf(), c.boxes);
    }
}

// Drawn with the real renderer: the ready gift's button is green and the counting box's red. With
// BARRICADE_SHOT_DIR set the picture is kept there as money-panel.png.
TEST_F(UIMoneyPanelTest, DrawnWithAGreenReadyButtonAndARedCountdown) {
    if (!engine::HeadlessGlContext::MakeCurrent() || !engine::GlRenderer::ContextUsable())
        GTEST_SKIP() << "no OpenGL context";
    engine::Screen::SetSize(1280, 720);
    engine::RenderService::Get().SetBackend(std::make_unique<engine::GlRenderer>(-1));
    // The claim lies 3600 s before the clock's 50000, so one hour of a twelve-hour wait has
    // passed.
    save.LastDailyRewardGainTime = kT.AddSeconds(50000 - 3600);  // 11 hours to go
    save.ReviveGoldCoins = 250;
    Enter();
    UIMoneyPanel* p = Push();
    Step(10);
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(engine::RenderService::Get().Backend().ReadPixels(px, w, h));
    if (const char* dir = std::getenv("BARRICADE_SHOT_DIR"))
        engine::WritePng(std::string(dir) + "/money-panel.png", px, w, h);
    // Sampled left of the label, on the button's own face (rows top to bottom).
    auto colour = [&](const char* path) {
        auto* rect = engine::RectTransform::Of(At(p, path));
        glm::vec2 c = engine::RectTransformUtility::ScreenCenter(rect);
        // Screen positions count up from the bottom and picture rows down from the top, hence the
        // flip. In a picture 720 high, a centre at (640, 200) is sampled at x = 560 and y = 719 -
        // 200 + 30 = 549.
        const int x = static_cast<int>(c.x) - 80, y = h - 1 - static_cast<int>(c.y) + 30;
        // Four bytes per pixel, row after row; the cast keeps the product from being worked out in
        // int.
        const uint8_t* q = &px[(static_cast<size_t>(y) * w + x) * 4];
        return glm::ivec3(q[0], q[1], q[2]);
    };
    const glm::ivec3 ready = colour("Free/ChoiceButton");
    const glm::ivec3 counting = colour("DailyFree/ChoiceButton");
    // The margin of 40 keeps a greyish button from passing as green, and the same holds for red
    // below.
    EXPECT_GT(ready.g, ready.r + 40) << ready.r << "," << ready.g << "," << ready.b;
    EXPECT_GT(counting.r, counting.g + 40) << counting.r << "," << counting.g << "," << counting.b;
}
