// The gun switch list on the real battle scene, opened by the HUD's gun button.
#include <gtest/gtest.h>

#include <cstdlib>

#include "BattleFixture.h"
#include "battle/flow/UISelectWeaponPanel.h"
#include "engine/core/Transform.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/HeadlessGlContext.h"
#include "engine/render/RenderService.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Text.h"
#include "foundation/GunData.h"
#include "foundation/GunDataManager.h"
#include "foundation/PlayerData.h"

// Checks which guns the switch list offers, which row it marks and what a pick or the back button
// changes, in Mission and in Hero mode. SetUp fills the save before the battle loads, Begin enters
// it and waits until the HUD can be touched, and Open taps the gun button and hands back the panel
// that the row helpers read. A test that wants Hero mode must set the mode before Begin, which
// branches on it. Taps go through the real buttons, so layout and input are tested along with the
// list.
class UISelectWeaponPanelTest : public BattleFixture {
protected:
    // Gun lists are indexed by id - 1, so index 2 is gun 3. The main gun (3) and the Hero-mode gun
    // (5) differ on purpose: the marked row then shows which of the two fields the list followed.
    void SetUp() override {
        BattleFixture::SetUp();
        save.WeaponLevelList.assign(27, 0);
        save.WeaponCardNumList.assign(27, 0);
        save.WeaponLevelList[0] = 1;
        save.WeaponLevelList[2] = 2;     // gun 3 by level
        save.WeaponCardNumList[4] = 1;   // gun 5 by cards only
        save.WeaponCardNumList[21] = 1;  // gun 22: its clip does not grow
        save.mainWeaponID = 3;
        save.HeroNowEquipGunID = 5;
        save.playerProp.Bullet = 0.5f;
        save.HeroSkills.clear();
        for (int id : {1, 2, 6, 7, 8, 9, 10, 11}) save.HeroSkills.emplace_back(id, 0);
        save.HeroGuns.clear();
        for (int id = 1; id <= 27; ++id) save.HeroGuns.emplace_back(id, 100);
    }
    void Prepare(MediumManager& m) override { m.now_Mode = mode; }
    // Mission opens with the skill pick, which has to be over before the gun button can be tapped.
    // The other branch waits for the hero's intro instead, for at most 600 steps, then 3 s more.
    void Begin() {
        Enter();
        if (mode == GameEnum::ModeType::Mission) {
            PastThePick();
        } else {
            ASSERT_TRUE(StepUntil([this] { return Hero() && Hero()->MoveComplete; }, 600));
            StepSeconds(3.f);
        }
    }
    // A function that returns a value cannot use ASSERT, so a missing panel is only recorded here
    // and each first caller asserts the pointer itself.
    UISelectWeaponPanel* Open() {
        Click("btn_Exchange");
        auto* list = dynamic_cast<UISelectWeaponPanel*>(
            UIManager::Instance()->GetUI(UIPanelType::UISelectWeaponPanel));
        EXPECT_NE(list, nullptr);
        StepSeconds(0.3f);  // the frame slides in
        return list;
    }
    // Ask only for a gun the list holds: a missing row is reported as a failure and comes back as
    // null.
    std::shared_ptr<HeroGunItem> Row(UISelectWeaponPanel* list, int id) {
        for (const auto& r : list->obj_Pool)
            if (r->ID == id) return r;
        ADD_FAILURE() << "no row for gun " << id;
        return nullptr;
    }
    void Pick(const std::shared_ptr<HeroGunItem>& row) {
        TapAt(engine::RectTransformUtility::ScreenCenter(engine::RectTransform::Of(row->btn_Click.Get())));
    }
    // Collects all marked rows, not just the first, so comparing with a one-element list also
    // proves that no other row is marked.
    std::vector<int> Marked(UISelectWeaponPanel* list) {
        std::vector<int> ids;
        for (const auto& r : list->obj_Pool)
            if (r->Select->ActiveSelf()) ids.push_back(r->ID);
        return ids;
    }
    // Closing hides the scroll and parks the panel at its hidden position. The panel object stays
    // alive, which is why a test can go on using the same pointer after a reopen.
    bool Closed(UISelectWeaponPanel* list) {
        return !list->scroll->ActiveSelf() && list->GetTransform()->LocalPosition() == list->DontShowPos;
    }
    // The clip as the table and the attribute give it.
    int Clip(int id) {
        auto gun = GunDataManager::GetGunInfo(id);
        const int clip = gun->Clipsize + gun->BulletAdd * save.WeaponLevelList[id - 1];
        // The factor is 1 plus the Bullet attribute of 0.5 from SetUp, and the cast drops the
        // fraction: a growing gun with a clip of 15 gives 22.5 and shows 22.
        return gun->BulletAdd == 0 ? clip : static_cast<int>(1.5f * static_cast<float>(clip));
    }

    GameEnum::ModeType mode = GameEnum::ModeType::Mission;
};

TEST_F(UISelectWeaponPanelTest, OwnedGunsInTableOrderWithTheHeldGunMarked) {
    Begin();
    UISelectWeaponPanel* list = Open();
    ASSERT_TRUE(list);
    // Guns 1 and 3 are owned by level, 5 and 22 by a card alone; all other ids have neither and
    // get no row.
    EXPECT_EQ(list->GunList, (std::vector<int>{1, 3, 5, 22}));
    EXPECT_TRUE(MediumManager::Instance()->isSetting) << "the battle stands paused";
    EXPECT_EQ(Marked(list), std::vector<int>{3});
    for (int id : {1, 3, 5, 22}) {
        auto row = Row(list, id);
        const std::string clip = std::to_string(Clip(id));
        EXPECT_EQ(row->BulletNum->GetText(), clip + "/" + clip) << id;
        // Guns 5 and 22 are owned at level 0, so their rows read "Lv.0".
        EXPECT_EQ(row->level->GetText(), "Lv." + std::to_string(save.WeaponLevelList[id - 1])) << id;
        EXPECT_EQ(row->Name->GetText(), GunDataManager::GetGunInfo(id)->Name) << id;
    }
    EXPECT_EQ(Row(list, 22)->BulletNum->GetText(), "1/1") << "no growth without a per-level add";
    EXPECT_NEAR(list->SelectBg->GetTransform()->LocalPosition().x, list->InitPos.x, 0.5f);
}

TEST_F(UISelectWeaponPanelTest, PickingSwitchesTheGunAndClosesTheMarkedRowDoesNothing) {
    Begin();
    UISelectWeaponPanel* list = Open();
    ASSERT_TRUE(list);
    const int before = Hero()->RealMainWeaponId;
    Pick(Row(list, 3));
    // Longer than the 0.2 s in which the list closes further down, so a wrongly started close
    // would be over by now.
    StepSeconds(0.3f);
    EXPECT_FALSE(Closed(list)) << "the marked row leaves the list open";
    EXPECT_EQ(Hero()->RealMainWeaponId, before);

    Pick(Row(list, 5));
    EXPECT_EQ(Hero()->RealMainWeaponId, 5);
    EXPECT_EQ(Marked(list), std::vector<int>{5});
    EXPECT_FALSE(MediumManager::Instance()->isSetting);
    StepSeconds(0.2f);
    EXPECT_TRUE(Closed(list));

    // Reopened: a gun owned since gets its row, and a gun held before shows the bullets it kept.
    StepSeconds(1.f);
    Live().WeaponCardNumList[6] = 1;
    // Read after the switch to gun 5, so this is what was left in gun 3 when it was put away.
    const int kept = Hero()->ShowBullet(3);
    ASSERT_GT(kept, 0);
    Open();
    // Gun 7 comes after 22: rows from the first opening keep their places and a newly owned gun
    // goes to the end.
    EXPECT_EQ(list->GunList, (std::vector<int>{1, 3, 5, 22, 7}));
    EXPECT_EQ(Row(list, 3)->BulletNum->GetText(), std::to_string(kept) + "/" + std::to_string(Clip(3)));
    // The back button closes without a switch.
    TapAt(engine::RectTransformUtility::ScreenCenter(engine::RectTransform::Of(list->btn_Back.Get())));
    StepSeconds(0.2f);
    EXPECT_TRUE(Closed(list));
    EXPECT_EQ(Hero()->RealMainWeaponId, 5);
}

TEST_F(UISelectWeaponPanelTest, InHeroModeTheHeroGunIsMarkedAndAPickIsStored) {
    mode = GameEnum::ModeType::Hero;
    Begin();
    UISelectWeaponPanel* list = Open();
    ASSERT_TRUE(list);
    // The main gun is still 3 in the save; Hero mode must mark the gun from HeroNowEquipGunID.
    EXPECT_EQ(Marked(list), std::vector<int>{5});
    Pick(Row(list, 1));
    EXPECT_EQ(Live().HeroNowEquipGunID, 1);
    EXPECT_EQ(Marked(list), std::vector<int>{1});
}

// Drawn over a Hero-mode battle: the list's close button is where the list says it is. With
// BARRICADE_SHOT_DIR set the frame is kept there as gun-list-hero.png.
TEST_F(UISelectWeaponPanelTest, DrawsOverAHeroModeBattle) {
    // The order matters: the context can only be judged once it is current.
    if (!engine::HeadlessGlContext::MakeCurrent() || !engine::GlRenderer::ContextUsable())
        GTEST_SKIP() << "no OpenGL context";
    mode = GameEnum::ModeType::Hero;
    // HeroSkills is indexed by position, not by id: SetUp added 1, 2, 6, 7, 8 first, so index 0 is
    // skill 1 and index 4 is skill 8.
    save.HeroSkills[0].Num = 2;
    save.HeroSkills[4].Num = 1;
    Begin();
    engine::RenderService::Get().SetBackend(std::make_unique<engine::GlRenderer>(-1));
    UISelectWeaponPanel* list = Open();
    ASSERT_TRUE(list);
    Step(1);
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(engine::RenderService::Get().Backend().ReadPixels(px, w, h));
    // The size is fixed because screen coordinates are used below as pixel indexes without
    // scaling.
    ASSERT_EQ(w, 1280);
    ASSERT_EQ(h, 720);
    // Beside the centre, clear of the caption.
    const glm::vec2 c = glm::vec2(-16.f, 0.f) + engine::RectTransformUtility::ScreenCenter(
                                                    engine::RectTransform::Of(list->btn_Back.Get()));
    // Screen y counts from the bottom and pixel rows from the top, with 4 bytes a pixel. At (100,
    // 700) the row is 720 - 1 - 700 = 19 and the index (19 x 1280 + 100) x 4 = 97680.
    const size_t at = (static_cast<size_t>(h - 1 - static_cast<int>(c.y)) * w + static_cast<size_t>(c.x)) * 4;
    // Compares red with green instead of an exact colour. The bytes widen to int first, so adding
    // 60 cannot wrap round.
    EXPECT_GT(px[at], px[at + 1] + 60) << "the red close button";
    if (const char* dir = std::getenv("BARRICADE_SHOT_DIR")) {
        // Makes each pixel opaque, or alpha left by blending would show as holes in the saved
        // picture.
        for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
        EXPECT_TRUE(engine::WritePng(std::string(dir) + "/gun-list-hero.png", px, w, h));
    }
}
