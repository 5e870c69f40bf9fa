// The skills' effects on the hero: durations by slot and by id, the air raid's damage, the throw's
// refusals and the white flash.
#include <gtest/gtest.h>

#include "battle/hero/CharacterControllerr.h"
#include "battle/hero/HeroEffects.h"
#include "engine/core/Time.h"
#include "engine/render/WhiteBalanceEffect.h"
#include "foundation/CallBack.h"
#include "foundation/EventCenter.h"
#include "foundation/SkillData.h"
#include "foundation/SkillDataManager.h"
#include "game/battle/hero/HeroFixture.h"

using Status = CharacterControllerr::Status;

namespace {
// Starts skills and throws by calling the hero's methods directly, then steps frames until a flag
// clears, an event arrives or an item changes parent, and compares the time taken. Expected
// lengths and damage come from the skill table's row, with levels taken from or written to the
// save, where skill id n sits at index n - 1. BuildSkills has to come first, as it registers and
// wires the effects the skills use. Raid is the listener that notes when area damage is announced
// and how much.
struct Raid {
    std::vector<std::pair<double, float>> hits;
    // Holds the flag of the latest event, which is enough here because the test insists on exactly
    // one.
    bool doubled = false;
    void Damage(float d, bool money) {
        hits.push_back({engine::Time::TimeSinceStart(), d});
        doubled = money;
    }
};
}  // namespace

class HeroSkillTest : public HeroFixture {
protected:
    // Templates are registered before Build, whose callback wires them to the new hero. The mode
    // decides how a skill's argument is read: as a slot of the skill pool by default, as a skill
    // id in Hero mode. Each call makes another hero, so use the pointer it returns.
    CharacterControllerr* BuildSkills(bool heroMode = false) {
        HeroEffects::RegisterTemplates();
        CharacterControllerr* hero = Build(
            2, 0, [this] { HeroEffects::Wire(hero_, nullptr, engine::GameObject::Find("BulletPool")); });
        if (heroMode) hero->Mode = GameEnum::ModeType::Hero;
        return hero;
    }
    // Seconds until `flag` clears, in frames of 1/60 s.
    float SecondsWhile(const bool& flag) {
        const double start = engine::Time::TimeSinceStart();
        // The flag is a reference, so the condition sees it change while frames run. The wait
        // gives up after 3000 frames, about 50 s; a flag that never clears then fails the caller's
        // comparison.
        StepUntil([&] { return !flag; }, 3000);
        return static_cast<float>(engine::Time::TimeSinceStart() - start);
    }
};

TEST_F(HeroSkillTest, TimedSkillsLastTheirLevelsLengthBySlotOrById) {
    auto row = SkillDataManager::GetSkillInfo(6);
    ASSERT_TRUE(row);
    const float d = SkillData::LevelValue(row->Length, row->FinalLength, 4);
    for (bool heroMode : {false, true}) {
        SCOPED_TRACE(heroMode);
        CharacterControllerr* hero = BuildSkills(heroMode);
        auto* save = SaveData::Instance();
        // Slot 1, counted from zero, holds skill 6, so argument 1 by slot and argument 6 by id
        // reach the same skill.
        save->SkillPool = {1, 6, 4};
        // Index 5 is skill 6, and the level matches the 4 used for the expected length above.
        save->SkillLevelList[5] = 4;
        hero->FireDouble(heroMode ? 6 : 1);
        EXPECT_TRUE(hero->IAmFireDouble);
        EXPECT_NEAR(SecondsWhile(hero->IAmFireDouble), d, 0.05f);
    }
}

TEST_F(HeroSkillTest, EachTimedSkillSetsAndClearsItsFlag) {
    // In Hero mode the table's ids can be passed straight in, without filling the skill pool.
    CharacterControllerr* hero = BuildSkills(true);
    struct Case {
        int id;
        void (CharacterControllerr::*start)(int);
        bool CharacterControllerr::*flag;
    } cases[] = {
        {1, &CharacterControllerr::Invincible, &CharacterControllerr::IAmInvincible},
        {4, &CharacterControllerr::MoneyDouble, &CharacterControllerr::IAmMoneyDouble},
        {5, &CharacterControllerr::BulletInfinite, &CharacterControllerr::IAmBulletInfinite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto row = SkillDataManager::GetSkillInfo(c.id);
        ASSERT_TRUE(row);
        const float d = SkillData::LevelValue(row->Length, row->FinalLength,
                                              SaveData::Instance()->SkillLevelList[c.id - 1]);
        (hero->*c.start)(c.id);
        EXPECT_TRUE(hero->*c.flag);
        // Doubled money is also flagged in MediumManager, beside the hero's own flag; the check
        // after the loop makes sure that copy is cleared too.
        if (c.id == 4) {
            EXPECT_TRUE(MediumManager::Instance()->IsDoubleMoney);
        }
        // Waits out the skill as well as timing it, so the next one starts with this one over.
        EXPECT_NEAR(SecondsWhile(hero->*c.flag), d, 0.05f);
    }
    EXPECT_FALSE(MediumManager::Instance()->IsDoubleMoney);
}

TEST_F(HeroSkillTest, TheAirRaidsDamageComesTwoAndAHalfSecondsLater) {
    auto row = SkillDataManager::GetSkillInfo(8);
    ASSERT_TRUE(row);
    for (bool points : {true, false}) {
        SCOPED_TRACE(points);
        CharacterControllerr* hero = BuildSkills();
        // Without bomb points there is nowhere to drop anything, yet the damage still has to be
        // announced on time.
        if (!points) hero->BoomPoints.clear();
        Raid raid;
        EventCenter::AddListener(EventTypeEnum::ZomAllDamage, CallBack<float, bool>(&raid, &Raid::Damage));
        // A level of 2 in the save, so that damage read from the save would differ from the final
        // value expected below.
        SaveData::Instance()->SkillLevelList[7] = 2;
        hero->IAmMoneyDouble = true;
        const double start = engine::Time::TimeSinceStart();
        hero->AirRaids(8, true);
        // 200 frames are 3.3 s, past the 2.5 s delay and long enough for a second, unwanted event
        // to show.
        Step(200);
        // The callback points at raid on this stack frame, so it is removed before raid goes away.
        // It also has to precede the ASSERT below, which leaves the test when it fails.
        EventCenter::RemoveListener(EventTypeEnum::ZomAllDamage, CallBack<float, bool>(&raid, &Raid::Damage));
        ASSERT_EQ(raid.hits.size(), 1u);
        EXPECT_NEAR(raid.hits[0].first - start, 2.5, 0.05);
        EXPECT_FLOAT_EQ(raid.hits[0].second, row->FinalHurt);  // level 10 whatever the save says
        EXPECT_TRUE(raid.doubled);
    }
}

TEST_F(HeroSkillTest, AThrowIsRefusedWhileFiringAndCutsAReload) {
    CharacterControllerr* hero = BuildSkills();
    Step(200);
    // The status is set by hand, without real firing; a refused throw must leave it as it was.
    for (Status s : {Status::fire, Status::continuousFire}) {
        hero->status = s;
        hero->Grenade(7);
        EXPECT_EQ(hero->status, s);
    }
    hero->status = Status::reload;
    hero->Grenade(7);
    EXPECT_EQ(hero->status, Status::grenade);
    // Type 7 takes the hand grenade's original as the item to throw.
    EXPECT_EQ(hero->ThrowItem.Get(), hero->GrenadeOrigin.Get());
}

TEST_F(HeroSkillTest, TheFlashTurnsTheViewWhiteAndBack) {
    CharacterControllerr* hero = BuildSkills();
    ASSERT_TRUE(hero->whiteBalance);
    hero->FlashEffect();
    EXPECT_TRUE(hero->whiteBalance->Enabled());
    Step(4);  // white at once, then slowly back
    // The view is white when the reference white is near zero, not near one; at rest it is
    // 128/255, about 0.5.
    EXPECT_LT(hero->whiteBalance->referenceWhite.r, 0.02f);
    Step(200);
    EXPECT_FALSE(hero->whiteBalance->Enabled());
    EXPECT_NEAR(hero->whiteBalance->referenceWhite.r, 128 / 255.f, 1e-4f);
}

TEST_F(HeroSkillTest, AThrowLeavesTheHandAfterItsRigsTime) {
    struct Case {
        int gun;
        double seconds;
    } cases[] = {{2, 0.26}, {7, 0.42}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gun);
        // Builds the hero here because BuildSkills is tied to gun 2, while this test needs two
        // guns with different rigs.
        HeroEffects::RegisterTemplates();
        CharacterControllerr* hero = Build(
            c.gun, 0, [this] { HeroEffects::Wire(hero_, nullptr, engine::GameObject::Find("BulletPool")); });
        Step(200);
        hero->Grenade(7);
        ASSERT_TRUE(StepUntil([&] { return bool(hero->NewItem); }, 120));
        // The clock starts when the item appears in the hand, not at the call to Grenade, so the
        // animation before that does not count.
        const double inHand = engine::Time::TimeSinceStart();
        engine::Transform* pool = hero->BulletPool->GetTransform();
        ASSERT_TRUE(StepUntil([&] { return hero->NewItem->GetTransform()->Parent() == pool; }, 120));
        // Both moments are seen at frame ends, so the difference may be off by one frame, plus a
        // little for rounding.
        EXPECT_NEAR(engine::Time::TimeSinceStart() - inHand, c.seconds, 1 / 60.0 + 1e-6);
    }
}
