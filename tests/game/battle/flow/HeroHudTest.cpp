// Hero mode on the real battle scene: the charge buttons, their re-arm waits, the pick-up
// banner and the stock count.
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "battle/hero/Gun.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/GunData.h"
#include "foundation/GunDataManager.h"
#include "foundation/PlayerData.h"

namespace {
// An unset reference counts as hidden, and so does an object whose parent is inactive.
bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->ActiveInHierarchy(); }
template <class T>
bool ShownOf(const engine::Ref<T>& c) {
    return c && c->GetGameObject()->ActiveInHierarchy();
}
// Gives null when the parent has no such child, so a renamed part of the banner shows up at the
// caller.
engine::GameObject* Part(engine::GameObject* parent, const char* name) {
    engine::Transform* t = parent->GetTransform()->Find(name);
    return t ? t->GetGameObject() : nullptr;
}
}  // namespace

class HeroHudTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        // The lobby's repair fills these on a new save; the battle reads them as they are.
        save.HeroSkills.clear();
        // The position in this list is the button's index, not the skill's id: button 2 is skill
        // 6, button 4 is skill 8. Ids 3, 4 and 5 have no entry and so no button.
        for (int id : {1, 2, 6, 7, 8, 9, 10, 11}) save.HeroSkills.emplace_back(id, 0);
        save.HeroGuns.clear();
        for (int id = 1; id <= 27; ++id) save.HeroGuns.emplace_back(id, 0);
        // Levels are indexed by id minus one, unlike the charges above, so this list needs a place
        // for all eleven ids.
        save.SkillLevelList.assign(11, 0);
        save.SkillCardNumList.assign(11, 0);
        save.WeaponLevelList.assign(27, 0);
        save.WeaponLevelList[0] = 1;
        save.WeaponCardNumList.assign(27, 0);
    }
    // Enter calls this before it loads the scene, so the mode is already set when the scene's
    // objects start. A test that wants another mode must change the field before Begin.
    void Prepare(MediumManager& m) override { m.now_Mode = mode; }
    // The battle after the hero's intro, with the buttons bound.
    void Begin() {
        Enter();
        // No click is made here: in this mode the skill pick completes by itself, and the wait
        // merely lets it happen. Changes to save must be made before Begin, since Enter writes it
        // to disk.
        ASSERT_TRUE(StepUntil([] { return MediumManager::Instance()->HaveSelectSkill; }, 400));
        ASSERT_TRUE(StepUntil([this] { return Hero() && Hero()->MoveComplete; }, 600));
        StepSeconds(0.2f);
    }
    // Taps the button's centre on the screen, so the press takes the same path as a player's. A
    // hidden button fails the test instead of being tapped.
    void Press(int button) {
        engine::GameObject* b = Hud()->btn_HeroSkill[button].Get();
        ASSERT_TRUE(b && b->ActiveInHierarchy()) << button;
        TapAt(engine::RectTransformUtility::ScreenCenter(engine::RectTransform::Of(b)));
    }
    // Reads the live save by button index; the fixture's own save is the prepared copy and does
    // not show charges being spent.
    int Charges(int button) { return Live().HeroSkills[button].Num; }

    GameEnum::ModeType mode = GameEnum::ModeType::Hero;
};

TEST_F(HeroHudTest, ChargeButtonsReplaceTheSkillBar) {
    save.HeroSkills[0].Num = 2;  // Invincible
    save.HeroSkills[4].Num = 1;  // Air Support
    Begin();
    UICharacterPanel* hud = Hud();
    for (const auto& b : hud->btn_Skill) EXPECT_FALSE(Shown(b));
    EXPECT_TRUE(Shown(hud->HeroKuang));
    EXPECT_TRUE(Shown(hud->HeroInfo));
    ASSERT_EQ(hud->btn_HeroSkill.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(hud->btn_HeroSkill[i]->Name(), std::to_string(i));
        EXPECT_EQ(Shown(hud->btn_HeroSkill[i]), i == 0 || i == 4) << i;
        EXPECT_EQ(hud->heroSkillCanUse[i], i == 0 || i == 4) << i;
    }
    EXPECT_EQ(hud->hero_Text_Num[0]->GetText(), "X2");
    EXPECT_EQ(hud->hero_Image_Skill[0]->Color().a, 1.f);

    // The last charge hides the button; a skill pick-up brings it back with one charge.
    Press(4);
    EXPECT_EQ(Charges(4), 0);
    EXPECT_FALSE(Shown(hud->btn_HeroSkill[4]));
    EXPECT_FALSE(hud->heroSkillCanUse[4]);
    // The first argument is the skill's id, so 8 reaches button 4; false marks a skill, true a
    // gun.
    hud->GetHeroInfoShow(8, false);
    EXPECT_TRUE(Shown(hud->btn_HeroSkill[4]));
    EXPECT_EQ(hud->hero_Text_Num[4]->GetText(), "X1");
    EXPECT_EQ(Charges(4), 1);

    // Skill 3 has no charge entry: the banner says "1" and nothing else changes.
    std::vector<HeroSkill> before = Live().HeroSkills;
    hud->GetHeroInfoShow(3, false);
    EXPECT_EQ(Live().HeroSkills, before);
    engine::GameObject* banner = hud->GetHeroInfo.Get();
    EXPECT_EQ(Part(banner, "SkillNum")->GetComponent<engine::Text>()->GetText(), "1");
    EXPECT_FALSE(Part(banner, "WeaponNum")->ActiveSelf());

    // While the fortification is down no button does anything.
    hud->HaveFail = true;
    // The button is still visible, so the tap does land; the charge stays at 2 because the press
    // is ignored.
    Press(0);
    EXPECT_EQ(Charges(0), 2);
}

TEST_F(HeroHudTest, InvincibleAndDoubleFireReArmAfterTheirTimePlusTwoSeconds) {
    // Invincible: 5 s to 10 s, at level 4 7 s; Double Fire: 5 s to 15 s, at level 4 9 s.
    const struct {
        int button, skill;
        // Seconds until the button is ready again: the effect at level 4 plus two, so 7 + 2 = 9
        // and 9 + 2 = 11.
        float wait;
        bool UICharacterPanel::*ready;
    } cases[] = {{0, 1, 9.f, &UICharacterPanel::CanHeroWuDi},
                 {2, 6, 11.f, &UICharacterPanel::CanHeroDoubleFire}};
    for (const auto& c : cases) {
        save.HeroSkills[c.button].Num = 3;
        save.SkillLevelList[c.skill - 1] = 4;
    }
    Begin();
    UICharacterPanel* hud = Hud();
    for (const auto& c : cases) {
        Press(c.button);
        EXPECT_EQ(Charges(c.button), 2) << c.skill;
        EXPECT_FALSE(hud->*c.ready) << c.skill;
        // A second press while it waits keeps the charge.
        Press(c.button);
        EXPECT_EQ(Charges(c.button), 2) << c.skill;
        // Paused time does not count.
        MediumManager::Instance()->isSetting = true;
        // A whole wait passes while paused and the button must still be unready, so the timer
        // stands still instead of running on unscaled steps.
        StepSeconds(c.wait);
        EXPECT_FALSE(hud->*c.ready) << c.skill;
        MediumManager::Instance()->isSetting = false;
        // The next two checks close in on the moment from both sides: still waiting 0.3 seconds
        // before the end, ready 0.1 seconds after it.
        StepSeconds(c.wait - 0.3f);
        EXPECT_FALSE(hud->*c.ready) << c.skill;
        StepSeconds(0.4f);
        EXPECT_TRUE(hud->*c.ready) << c.skill;
        Press(c.button);
        EXPECT_EQ(Charges(c.button), 1) << c.skill;
    }
    // Double Fire was pressed last, a moment ago, so its effect is still running here.
    EXPECT_TRUE(Hero()->IAmFireDouble);
}

TEST_F(HeroHudTest, GunPickUpAddsFourWholeClipsAndTheBannerSlidesAway) {
    auto gun = GunDataManager::GetGunInfo(7);
    ASSERT_TRUE(gun);
    // A 30-round clip that grows by 2 a level.
    struct Restore {
        // The gun's record is shared with the table, so the changes below would reach later tests.
        // The old numbers are copied before they are overwritten, and the destructor puts them
        // back even when an assertion leaves the test early.
        std::shared_ptr<GunData> g;
        int clip, add;
        ~Restore() {
            g->Clipsize = clip;
            g->BulletAdd = add;
        }
    } restore{gun, gun->Clipsize, gun->BulletAdd};
    gun->Clipsize = 30;
    gun->BulletAdd = 2;
    // Gun 7 at level 5 has a clip of 30 + 5 * 2 = 40, and the quarter bonus makes it 50. Four
    // clips are the 200 on the banner.
    save.WeaponLevelList[6] = 5;
    save.playerProp.Bullet = 0.25f;
    save.HeroNowEquipGunID = 7;
    save.HeroGuns[6].Bullet = 100;
    Begin();
    UICharacterPanel* hud = Hud();
    // The shown stock, 70, is set apart from the saved 100. The pick-up adds 200 to each, giving
    // 270 on the display and 300 in the save.
    hud->FreshHeroInfoBullet(30, 70, 7);
    EXPECT_EQ(hud->text_HeroTotalBullet->GetText(), "70");
    hud->GetHeroInfoShow(7, true);
    engine::GameObject* banner = hud->GetHeroInfo.Get();
    EXPECT_EQ(Part(banner, "WeaponNum")->GetComponent<engine::Text>()->GetText(), "+200");
    EXPECT_TRUE(Part(banner, "GunImage")->ActiveSelf());
    EXPECT_FALSE(Part(banner, "SkillImage")->ActiveSelf());
    EXPECT_EQ(Part(banner, "Box")->GetComponent<engine::Image>()->GetSprite(), hud->BoxColorSprite[1]);
    EXPECT_EQ(Live().HeroGuns[6].Bullet, 300);
    EXPECT_EQ(hud->text_HeroTotalBullet->GetText(), "270") << "the held gun's stock grows";
    // Another gun's pick-up changes its stock only.
    hud->GetHeroInfoShow(2, true);
    EXPECT_EQ(hud->text_HeroTotalBullet->GetText(), "270");
    const float home = hud->GetHeroInfoOriginalPos.x;
    // The banner first rests at its home position; by about 2.5 seconds after the pick-ups it has
    // moved 500 units to the left.
    StepSeconds(0.3f);
    EXPECT_NEAR(banner->GetTransform()->LocalPosition().x, home, 0.5f);
    StepSeconds(2.2f);
    EXPECT_NEAR(banner->GetTransform()->LocalPosition().x, home - 500.f, 0.5f);

    const struct {
        int total, id;
        const char* shown;
    } stock[] = {{50, 1, "∞"}, {0, 7, "0"}, {-3, 7, "0"}, {12, 7, "12"}};
    // Gun 1 shows the infinity sign whatever its total, here 50. Other guns show the number, with
    // a negative total such as -3 shown as 0.
    for (const auto& s : stock) {
        hud->FreshHeroInfoBullet(5, s.total, s.id);
        EXPECT_EQ(hud->text_HeroTotalBullet->GetText(), s.shown) << s.total << " " << s.id;
        EXPECT_EQ(hud->text_NowBullet->GetText(), "5");
    }
}

TEST_F(HeroHudTest, AThrowRefusedWhileAPumpGunReloadsKeepsItsCharge) {
    save.HeroSkills[3].Num = 2;  // Grenade
    Begin();
    Gun* gun = Gun::Instance();
    ASSERT_TRUE(gun);
    // Kept so that the gun can be put back; the second press then differs from the first in the
    // gun type and the reload state alone.
    const WeaponType held = gun->weaponType;
    gun->weaponType = WeaponType::M870;
    Hero()->status = CharacterControllerr::Status::reload;
    Press(3);
    EXPECT_EQ(Charges(3), 2);
    gun->weaponType = held;
    Hero()->status = CharacterControllerr::Status::idle;
    // With the hero idle again the same button works and the stock drops from 2 to 1, which shows
    // that the first press was refused for the reload and not for the button.
    Press(3);
    EXPECT_EQ(Charges(3), 1);
}
