// Tip panel: one second on screen, the two-tips case, a covered tip, and time scale 0.
#include <gtest/gtest.h>

#include "PanelFixture.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "foundation/MediumManager.h"
#include "foundation/UITipsPanel.h"

using Journal = std::vector<std::string>;

class UITipsPanelTest : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        UITipsPanel::RegisterTemplate();
        ui->PushPanel(kA);
        base = ui->GetUI(kA);
        panelJournal.clear();
    }
    UITipsPanel* Tip() { return static_cast<UITipsPanel*>(ui->GetUI(UIPanelType::UITipsPanel)); }
    float BoxScaleY() { return Tip()->TipsBg->GetTransform()->LocalScale().y; }
    UIBase* base = nullptr;
};

TEST_F(UITipsPanelTest, ShowsTheTextForASecondThenParksItself) {
    base->SetTips("not enough gold");
    ASSERT_NE(Tip(), nullptr);
    EXPECT_EQ(MediumManager::Instance()->TipsString, "not enough gold");
    EXPECT_EQ(Tip()->text_Tips->GetText(), "not enough gold");
    EXPECT_EQ(ui->GetTopObj(), Tip());
    Step(20);
    EXPECT_NEAR(BoxScaleY(), 1.f, 1e-3);
    Step(45);  // past 1 s
    EXPECT_EQ(ui->GetTopObj(), base);
    EXPECT_EQ(panelJournal, (Journal{"A:Pause", "A:Resume"}));
    Step(20);
    EXPECT_NEAR(BoxScaleY(), 0.f, 1e-3);
    EXPECT_EQ(Tip()->GetTransform()->LocalPosition(), Tip()->DontShowPos);
    EXPECT_EQ(Tip()->canvasGroup->Alpha(), 0.f);
}

TEST_F(UITipsPanelTest, TwoTipsHalfASecondApart) {
    base->SetTips("first");
    Step(30);
    base->SetTips("second");
    EXPECT_EQ(ui->panelStack.size(), 3u);  // the same tip stands twice
    EXPECT_EQ(Tip()->text_Tips->GetText(), "second");
    Step(32);  // 1.03 s: the first routine closes the top entry
    EXPECT_EQ(ui->panelStack.size(), 2u);
    EXPECT_EQ(ui->GetTopObj(), Tip());
    Step(30);  // the second routine closes the other
    EXPECT_EQ(ui->GetTopObj(), base);
    EXPECT_EQ(panelJournal, (Journal{"A:Pause", "A:Resume"}));
}

TEST_F(UITipsPanelTest, CoveredTipStillLeavesTheStack) {
    base->SetTips("covered");
    Step(20);
    ui->PushPanel(kB);
    Step(50);  // the tip's second has ended under B
    ASSERT_EQ(ui->panelStack.size(), 2u);
    EXPECT_EQ(ui->GetTopObj(), ui->GetUI(kB));
    EXPECT_EQ(panelJournal, (Journal{"A:Pause", "B:Enter"}));  // B is not resumed by the tip
    ui->PopPanel(NameOf(kB));
    EXPECT_EQ(ui->GetTopObj(), base);
    EXPECT_EQ(panelJournal.back(), "A:Resume");
}

// A tip over the frozen battle (the gift shop on the revive page) must not stay for good.
TEST_F(UITipsPanelTest, AtTimeScaleZeroTheTipStillShowsForASecondAndLeaves) {
    engine::Time::SetTimeScale(0);
    base->SetTips("paused");
    Step(20);
    EXPECT_NEAR(Tip()->GetTransform()->LocalScale().y, 1.f, 1e-3);
    EXPECT_NEAR(BoxScaleY(), 1.f, 1e-3);
    EXPECT_EQ(ui->GetTopObj(), Tip());
    Step(45);
    EXPECT_EQ(ui->GetTopObj(), base);
    Step(20);
    EXPECT_EQ(Tip()->GetTransform()->LocalPosition(), Tip()->DontShowPos);
    engine::Time::SetTimeScale(1);
}
