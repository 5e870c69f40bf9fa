// The skill pick on the real battle scene: the draw from the owned skills, one pick per open
// slot, the close, the get-all reward and the rows' texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "BattleFixture.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/EventCenter.h"

using engine::GameObject;

class UISelectPanelTest : public BattleFixture {
protected:
    // Owns the skills of these indexes (id - 1) by a card each.
    void Own(std::initializer_list<int> indexes, bool thirdSlot) {
        save.SkillLevelList.assign(11, 0);
        save.SkillCardNumList.assign(11, 0);
        for (int i : indexes) save.SkillCardNumList[i] = 1;
        save.HaveBuySkill3 = thirdSlot;
        Enter();
        ASSERT_TRUE(StepUntil([this] { return Pick() != nullptr; }, 400));
        Step(2);
    }
    std::vector<GameObject*> Buttons() {
        std::vector<GameObject*> out;
        for (auto& row : Pick()->ItemPoolList)
            if (engine::Transform* b = row->GetTransform()->Find("SelectButton");
                b && b->GetGameObject()->ActiveSelf())
                out.push_back(b->GetGameObject());
        return out;
    }
    bool Closed() { return MediumManager::Instance()->HaveSelectSkill; }
};

TEST_F(UISelectPanelTest, OnePickClosesWithoutTheThirdSlot) {
    Own({0, 3, 5, 8}, false);
    ASSERT_EQ(Buttons().size(), 3u);
    EXPECT_EQ(Pick()->text_Title->GetText(), "Choose your skills");
    EXPECT_EQ(
        Buttons()[0]->GetTransform()->Find("Text")->GetGameObject()->GetComponent<engine::Text>()->GetText(),
        "Select");
    GameObject* row = Pick()->ItemPoolList[0].Get();  // the first active "SelectButton" is its
    const int picked = std::stoi(row->Name()) + 1;
    Click("SelectButton");
    EXPECT_EQ(Live().SkillPool[0], picked);
    auto* now = row->GetTransform()->Find("NowSkill")->GetGameObject()->GetComponent<engine::Text>();
    EXPECT_EQ(now->GetText(), "SLOT 1");
    EXPECT_TRUE(Hud()->image_Skill[0]->Color().a > 0.99f) << "the slot shows its icon";
    ASSERT_TRUE(StepUntil([this] { return Closed(); }, 5));
}

TEST_F(UISelectPanelTest, TwoPicksWithTheThirdSlotFillSlotOne) {
    Own({1, 2, 6}, true);
    std::set<int> offered;
    for (auto& row : Pick()->ItemPoolList) offered.insert(std::stoi(row->Name()));
    EXPECT_EQ(offered, (std::set<int>{1, 2, 6})) << "exactly three owned: all three are offered";
    Pick()->SetSkill(Buttons()[0]);
    StepSeconds(0.2f);
    EXPECT_FALSE(Closed()) << "the second slot is still open";
    ASSERT_EQ(Buttons().size(), 2u) << "a picked row cannot be picked again";
    Pick()->SetSkill(Buttons()[1]);
    ASSERT_TRUE(StepUntil([this] { return Closed(); }, 5));
    EXPECT_NE(Live().SkillPool[0], Live().SkillPool[1]);
    EXPECT_GT(Live().SkillPool[1], 0);
}

// Fewer owned skills than rows: as many rows as skills, and no more picks than rows.
TEST_F(UISelectPanelTest, OneOwnedSkillDrawsOneRowAndClosesAfterIt) {
    Own({4}, true);
    ASSERT_EQ(Buttons().size(), 1u);
    EXPECT_FALSE(Pick()->ItemPoolList[1]->GetTransform()->Find("Name")->GetGameObject()->ActiveSelf());
    Pick()->SetSkill(Buttons()[0]);
    ASSERT_TRUE(StepUntil([this] { return Closed(); }, 5));
    EXPECT_EQ(Live().SkillPool[0], 5);
}

TEST_F(UISelectPanelTest, NoOwnedSkillEndsThePickAtOnce) {
    Own({}, false);
    EXPECT_TRUE(Closed());
}

// The get-all reward grants the drawn rows in order and ends the pick in both slot cases.
class UISelectPanelGetAllTest : public UISelectPanelTest, public ::testing::WithParamInterface<bool> {};

TEST_P(UISelectPanelGetAllTest, GrantsTheDrawnRowsAndEndsThePick) {
    const bool third = GetParam();
    Own({0, 1, 3, 6, 9}, third);
    if (third) Pick()->SetSkill(Buttons()[2]);
    std::vector<int> rows;
    for (auto& row : Pick()->ItemPoolList) rows.push_back(std::stoi(row->Name()) + 1);
    EventCenter::Broadcast(EventTypeEnum::ShowADToGetAllSkills);
    EXPECT_EQ(Live().SkillPool, rows);
    ASSERT_TRUE(StepUntil([this] { return Closed(); }, 5));
}

INSTANTIATE_TEST_SUITE_P(ThirdSlot, UISelectPanelGetAllTest, ::testing::Bool());
