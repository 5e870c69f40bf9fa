/*
 * Checks the two-page thank-you panel through its buttons. Yes pays 2000 and turns to the second
 * page, from which Cancel or GoTo leaves; No closes at once without paying. Either answer clears
 * needToShowMark.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/io/Files.h"
#include "engine/sdk/Device.h"
#include "game/menu/lobby/LobbySystemsFixture.h"
#include "menu/rewards/UIThanksPanel.h"
#include "services/StoreLink.h"

class UIThanksPanelTest : public LobbySystemsFixture {
protected:
    // Marks the sign-in calendar as already seen, so that it doesn't open over this panel.
    void Prepare(MediumManager& m) override { m.OpenFirstPanel[1] = true; }
    UIThanksPanel* OpenThanks() { return Open<UIThanksPanel>(UIPanelType::UIThanksPanel); }
    bool OnStack() {
        UIBase* p = UIManager::Instance()->GetUI(UIPanelType::UIThanksPanel);
        // True only while the panel is the topmost one; a panel that exists but is closed or
        // covered gives false.
        return p && UIManager::Instance()->GetTopObj() == p;
    }
};

TEST_F(UIThanksPanelTest, YesPaysOnceAndLeavesTheThankYouPage) {
    Enter();
    UIThanksPanel* p = OpenThanks();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(Shown(p->Panel1));
    EXPECT_FALSE(Shown(p->Panel2));
    ClickOn(p->btn_Yes);
    EXPECT_EQ(Live().PlayerMoney, 2000);
    EXPECT_FALSE(Live().needToShowMark);
    EXPECT_TRUE(Shown(p->Panel2));
    EXPECT_TRUE(OnStack()) << "stays open on the thank-you page";
    ClickOn(p->btn_Cancel);
    Step(3);
    EXPECT_FALSE(OnStack());
    // Checked again after Cancel, since leaving the second page must not pay a second time.
    EXPECT_EQ(Live().PlayerMoney, 2000);
    EXPECT_FALSE(Live().needToShowMark) << "no answer sets it again";
}

TEST_F(UIThanksPanelTest, NoPaysNothingAndGoToOpensTheStoreLink) {
    engine::Application::SetSetting("store.url", std::string("https://store.example/store/apps/details"));
    Enter();
    UIThanksPanel* p = OpenThanks();
    ClickOn(p->btn_No);
    Step(3);
    EXPECT_EQ(Live().PlayerMoney, 0);
    EXPECT_FALSE(Live().needToShowMark);
    EXPECT_FALSE(OnStack());

    p = OpenThanks();
    ClickOn(p->btn_Yes);
    ClickOn(p->btn_GoTo);
    Step(3);
    EXPECT_FALSE(OnStack());
    const std::string link = StoreLink::DetailsPage(engine::Device::Get().PackageName());
    EXPECT_NE(link.find("https://store.example/store/apps/details?id="), std::string::npos) << link;
    // A missing journal becomes an empty string, so the search below fails with a message and no
    // empty optional is read.
    const std::string journal = engine::Files::Read(DataDir() + "/sdk/device.jsonl").value_or("");
    EXPECT_NE(journal.find(link), std::string::npos) << journal;
    // Put back to empty so that the address doesn't carry over into later tests in the same
    // process.
    engine::Application::SetSetting("store.url", std::string());
}
