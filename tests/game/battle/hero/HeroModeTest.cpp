// Hero mode: the gun switch keeps clips, the saved main gun only for owned guns; the drop roll's
// lists and the box's flight to the hero.
#include <gtest/gtest.h>

#include <set>

#include "battle/hero/CharacterControllerr.h"
#include "battle/hero/HeroWeaponManager.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "foundation/CallBack.h"
#include "foundation/EventCenter.h"
#include "game/battle/hero/HeroFixture.h"

using Status = CharacterControllerr::Status;

namespace {
// Listener for boxes that reach the hero. Both vectors grow together, so at[i] is the time at
// which got[i] arrived.
struct Boxes {
    std::vector<std::pair<int, bool>> got;
    std::vector<double> at;
    void Got(int id, bool weapon) {
        got.push_back({id, weapon});
        at.push_back(engine::Time::TimeSinceStart());
    }
};
}  // namespace

class HeroModeTest : public HeroFixture {
protected:
    // Builds a hero holding gun 7, with the box manager attached before the rig is switched on,
    // and returns once the intro has played.
    CharacterControllerr* BuildHero() {
        HeroWeaponManager::RegisterTemplates();
        CharacterControllerr* hero = Build(7, 0, [this] {
            auto* pool = engine::GameObject::Create("HeroWeaponPool");
            pool->AddComponent<HeroWeaponManager>();
            hero_->HeroWeaponPool = pool;
        });
        Step(200);  // the intro
        return hero;
    }
    // Makes exactly the given guns owned. Levels and card counts are cleared too, so no earlier
    // progress can speak for another gun; gun g is stored at index g - 1.
    void Own(std::initializer_list<int> guns) {
        auto* save = SaveData::Instance();
        for (auto* list : {&save->PlayerWeaponList, &save->WeaponLevelList, &save->WeaponCardNumList})
            std::fill(list->begin(), list->end(), 0);
        for (int g : guns) save->PlayerWeaponList[g - 1] = 1;
    }
};

TEST_F(HeroModeTest, ASwitchKeepsEachGunsClipAndSavesOnlyOwnedGuns) {
    CharacterControllerr* hero = BuildHero();
    auto* save = SaveData::Instance();
    Own({7, 3});
    // A count set by hand, so that finding it again after two switches shows that the clip was
    // kept and not refilled.
    hero->nowbullet = 12;
    hero->SelectHeroGun(3);
    EXPECT_EQ(hero->status, Status::exchange);
    // 6 frames are 0.1 s, before the change; with the next 10 it is about 0.27 s, past the 0.2 s
    // delay.
    Step(6);
    EXPECT_EQ(hero->MainWeaponId, 7);  // 0.2 s later
    Step(10);
    EXPECT_EQ(hero->MainWeaponId, 3);
    EXPECT_EQ(save->mainWeaponID, 3);
    // The exchange has to finish before the next switch, which is meant to start from idle.
    StepUntil([&] { return hero->status == Status::idle; }, 120);
    hero->SelectHeroGun(7);
    Step(16);
    EXPECT_EQ(hero->MainWeaponId, 7);
    EXPECT_EQ(hero->nowbullet, 12);
    // Not owned: used, not saved; while firing: no exchange, the gun still changes.
    StepUntil([&] { return hero->status == Status::idle; }, 120);
    hero->status = Status::fire;
    hero->SelectHeroGun(9);
    EXPECT_EQ(hero->status, Status::fire);
    Step(16);
    EXPECT_EQ(hero->MainWeaponId, 9);
    // Still 7, the last owned gun chosen; gun 9 is in hand but was not written to the save.
    EXPECT_EQ(save->mainWeaponID, 7);
}

TEST_F(HeroModeTest, DropsComeOnlyFromTheListsAllowed) {
    CharacterControllerr* hero = BuildHero();
    auto* save = SaveData::Instance();
    struct Case {
        std::initializer_list<int> guns;
        // Gun 1 is owned in both cases and expected in neither, so owning it alone yields no gun
        // drops at all.
        std::set<int> gunDrops;
    } cases[] = {{{1}, {}}, {{1, 3, 9}, {3, 9}}};
    std::fill(save->SkillLevelList.begin(), save->SkillLevelList.end(), 1);
    save->HeroSkills.clear();
    // Skills 1 to 11 get a charge, except 3. Of these, 4 and 5 must not drop even with a charge,
    // which leaves the 8 expected below.
    for (int s = 1; s <= 11; ++s)
        if (s != 3) save->HeroSkills.push_back({s, 1});
    for (const Case& c : cases) {
        Own(c.guns);
        // Both lists on the hero are emptied so that the second case does not draw on what the
        // first one gathered.
        hero->GetHaveWeaponList.clear();
        hero->GetHaveSkillList.clear();
        // The fixed seed makes the 200 rolls repeatable, so the exact set comparisons below give
        // the same answer on each run.
        engine::Random::Seed(7);
        std::set<int> guns, skills;
        for (int i = 0; i < 200; ++i) {
            // 0 serves as the mark for "nothing dropped": if DropItem leaves it alone, the roll is
            // skipped.
            hero->ran = 0;
            hero->DropItem(glm::vec3(0.f, 0.f, 1000.f), 1.f);
            if (hero->ran == 0) continue;
            (hero->Dropweapon ? guns : skills).insert(hero->ran);
        }
        EXPECT_EQ(guns, c.gunDrops);
        EXPECT_EQ(skills.count(4) + skills.count(5), 0u);
        EXPECT_EQ(skills.count(3), 0u);  // no charge entry
        EXPECT_EQ(skills.size(), 8u);
    }
}

TEST_F(HeroModeTest, ABoxReachesTheHeroOneAndAHalfSecondsAfterTheDrop) {
    CharacterControllerr* hero = BuildHero();
    Boxes boxes;
    EventCenter::AddListener(EventTypeEnum::HeroGetInfoMove, CallBack<int, bool>(&boxes, &Boxes::Got));
    auto* manager = hero->HeroWeaponPool->GetComponent<HeroWeaponManager>();
    const double start = engine::Time::TimeSinceStart();
    manager->CreateBox({0, 0, 1000}, true, hero->GetTransform()->Position(), 9);
    Step(120);
    // Removed before the assertions, because a failing ASSERT returns at once and would leave a
    // listener pointing at the local `boxes`.
    EventCenter::RemoveListener(EventTypeEnum::HeroGetInfoMove, CallBack<int, bool>(&boxes, &Boxes::Got));
    ASSERT_EQ(boxes.got.size(), 1u);
    EXPECT_EQ(boxes.got[0], std::make_pair(9, true));
    EXPECT_NEAR(boxes.at[0] - start, 1.5, 0.05);
    // The box is the pool object's first child; after its arrival it stays there, switched off.
    EXPECT_FALSE(manager->GetTransform()->GetChild(0)->GetGameObject()->ActiveSelf());
}
