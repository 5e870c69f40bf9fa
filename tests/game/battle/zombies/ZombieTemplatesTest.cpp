// The 58 zombie templates: class, root, children, zones, tags, layers, colliders, and every
// clip the row and the class ask for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/zombies/AniEvent.h"
#include "battle/zombies/Boss.h"
#include "battle/zombies/ColliderTriggle.h"
#include "battle/zombies/FlightZombies.h"
#include "battle/zombies/SnakeZombies.h"
#include "battle/zombies/SummonZombies.h"
#include "battle/zombies/WeaponZombies.h"
#include "battle/zombies/ZombieTemplates.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/Templates.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "foundation/DBEnemy.h"
#include "foundation/EnumNames.h"
#include "foundation/GameLayers.h"
#include "game/battle/zombies/ZombieFixture.h"
#include "support/HeadlessWorld.h"

namespace {

using ZombieTemplatesTest = ZombieFixture;

// Instantiates each template directly by its prefab name, without the pool or the wave reader, and
// checks the copy against the id's data row. The ASSERT lines guard the pointers used after them:
// one that fails ends the whole test, so the remaining ids are not looked at, while a failed
// EXPECT lets the loop go on. The trace names the id in either case.
TEST_F(ZombieTemplatesTest, EveryKindHasItsTemplateClassPartsAndClips) {
    auto ids = ZombieTemplates::Ids();
    ASSERT_EQ(ids.size(), 58u);
    for (int id : ids) {
        SCOPED_TRACE(id);
        auto row = ZombiesDataMananger::GetHerdData(id);
        ASSERT_TRUE(row);
        // The prefab path is built from the enumerator's name, so an id must have the same number
        // in DBEnemy as in the data table.
        engine::GameObject* root =
            engine::Templates::Instantiate("Prefabs/Enemy/" + EnumName(static_cast<DBEnemy>(id)));
        ASSERT_TRUE(root);
        auto* z = root->GetComponent<ZombiesBasic>();
        ASSERT_TRUE(z);
        const bool flyer = id == 100039 || id == 100040 || id == 100057;
        // The order of the branches matters. A row with a weapon must give a WeaponZombies even if
        // the row is also marked as a boss, and the ids with a class of their own are settled
        // before the boss test. The last branch compares the exact type, because a cast would also
        // accept a derived class.
        if (row->WeaponID != 0)
            EXPECT_TRUE(dynamic_cast<WeaponZombies*>(z));
        else if (flyer)
            EXPECT_TRUE(dynamic_cast<FlightZombies*>(z));
        else if (id == 100058)
            EXPECT_TRUE(dynamic_cast<SnakeZombies*>(z));
        else if (id == 100034)
            EXPECT_TRUE(dynamic_cast<SummonZombies*>(z));
        else if (row->Boos_Critters == GameEnum::Boos_Critters::Boss)
            EXPECT_TRUE(dynamic_cast<Boss*>(z));
        else
            EXPECT_EQ(typeid(*z), typeid(Zombies));
        EXPECT_EQ(root->Layer(), GameLayers::Enemy);
        auto* box = root->GetComponent<engine::BoxCollider>();
        ASSERT_TRUE(box);
        EXPECT_TRUE(box->IsTrigger());
        EXPECT_TRUE(root->GetComponent<engine::NavMeshAgent>());
        engine::Transform* t = root->GetTransform();
        for (const char* child : {"掉血2", "炸金币", "shadowTexture", "jiangshi", "sliderHp"})
            EXPECT_TRUE(t->Find(child)) << child;
        // Compares both ways: the child must exist for a Destruction row and must be absent for
        // the others.
        EXPECT_EQ(t->Find("自爆僵尸") != nullptr, row->Special == SpecialEnemy::Destruction);
        engine::Transform* model = t->Find("jiangshi");
        ASSERT_TRUE(model);
        EXPECT_TRUE(model->GetGameObject()->GetComponent<AniEvent>());
        auto* player = model->GetGameObject()->GetComponent<engine::ClipPlayer>();
        ASSERT_TRUE(player);
        struct ZoneCase {
            const char* path;
            const char* tag;
        };
        // The tags do not follow the object names: the Leg parts carry the arm tags and the Thigh
        // parts the leg tags. The left foot is a zone of its own below the thigh and shares its
        // tag, so a shot at either counts as legL.
        for (const ZoneCase& c :
             {ZoneCase{"body/head", "Head"}, ZoneCase{"body/torso", "middle"}, ZoneCase{"body/Leg_L", "armL"},
              ZoneCase{"body/Leg_R", "armR"}, ZoneCase{"body/Thigh_L", "legL"},
              ZoneCase{"body/Thigh_R", "legR"}, ZoneCase{"body/Thigh_L/Bip001 L Foot", "legL"}}) {
            engine::Transform* zone = model->Find(c.path);
            ASSERT_TRUE(zone) << c.path;
            EXPECT_EQ(zone->GetGameObject()->Tag(), c.tag) << c.path;
            EXPECT_TRUE(zone->GetGameObject()->GetComponent<ColliderTriggle>()) << c.path;
            // Asked for as the general Collider, so the shape of a zone is left open, unlike the
            // root, which must have a box.
            auto* col = zone->GetGameObject()->GetComponent<engine::Collider>();
            ASSERT_TRUE(col) << c.path;
            EXPECT_TRUE(col->IsTrigger());
        }
        // Only rows with a weapon have these mounts. All six weapon ids must hang under weaponR
        // whichever one the row names, since a zombie's weapon id can be replaced after it is
        // made, as the fixture's Born does.
        if (row->WeaponID != 0) {
            auto* armed = dynamic_cast<WeaponZombies*>(z);
            ASSERT_TRUE(armed && armed->weaponL && armed->weaponR);
            for (int w = 500001; w <= 500006; ++w) {
                engine::Transform* weapon = armed->weaponR->Find(std::to_string(w));
                ASSERT_TRUE(weapon);
                // The tag and the box sit on the weapon's first child, not on the object named
                // after the id, so the child order is part of what is checked.
                EXPECT_EQ(weapon->GetChild(0)->GetGameObject()->Tag(), "Weapon");
                EXPECT_TRUE(weapon->GetChild(0)->GetGameObject()->GetComponent<engine::BoxCollider>());
            }
            EXPECT_TRUE(armed->weaponL->Find("WeaponExplode"));
        }
        // Clips the row and the class ask for.
        std::vector<std::string> wanted = {"Idle_1",
                                           "Walk_1",
                                           "Run_1",
                                           "Sleep_1",
                                           "Death_From_Stroke_1",
                                           "Death_Shooting_1",
                                           "Baotousiwang_01",
                                           "Attack",
                                           "Daigongjizhuangtai",
                                           "Get_hit_1",
                                           "Get_Hit_L_1",
                                           "Get_Hit_R_1",
                                           "Born"};
        // Clips the row names itself. None means the row asks for no clip in that slot, so it must
        // not be looked up by name.
        for (AnimatorType a : {row->LongAttackAni, row->SummonAni, row->weaponIdel, row->weaponWalk,
                               row->weaponRun, row->weaponAttack})
            if (a != AnimatorType::None) wanted.push_back(EnumName(a));
        if (id == 100032) wanted.push_back("Tiaochu");
        if (flyer) wanted.push_back("Fly");
        if (row->AttackType == ::AttackType::Long) wanted.push_back("LongAttack");
        for (const auto& name : wanted) EXPECT_TRUE(player->GetClip(name)) << name;
        // Runs over the states the player really has, so extra clips beyond the wanted list are
        // held to the same rules. rfind(prefix, 0) == 0 is true only if the name starts with the
        // prefix: Death_Shooting_1 matches Death. A death clip that looped would start over
        // instead of ending.
        for (const auto& s : player->States()) {
            if (s.name.rfind("Death", 0) == 0 || s.name.rfind("Baotou", 0) == 0 || s.name == "Paxingsiwang") {
                EXPECT_FALSE(s.clip->Loop()) << s.name;
            }
            if (s.name.rfind("Attack", 0) == 0 || s.name == "LongAttack" || s.name == "weaponAttack") {
                // The attack event must fall inside the clip. With an event at 0.5, a clip of
                // length 0.5 fails and one of 0.6 passes. weaponAttack has to be named apart,
                // since it does not start with Attack.
                EXPECT_GT(s.clip->Length(), row->AttackEventTime) << s.name;
            }
            if (s.name == "FenLie") {
                EXPECT_LT(s.clip->Length(), 4.f);
            }
        }
        engine::Destroy(root);
    }
}

using ZoneLookupTest = HeadlessWorld;

// Zones are remembered by their object: each answer must follow the object's components as they
// are now, over more objects than are remembered.
TEST_F(ZoneLookupTest, AnObjectsZoneFollowsItsComponents) {
    std::vector<engine::GameObject*> objects;
    std::vector<ColliderTriggle*> zones;
    for (int i = 0; i < 40; ++i) {
        objects.push_back(engine::GameObject::Create("zone" + std::to_string(i)));
        zones.push_back(objects.back()->AddComponent<ColliderTriggle>());
    }
    // The second round asks again after 40 different objects have been looked up, so an answer has
    // to be right whether it is still remembered or has to be found anew.
    for (int round = 0; round < 2; ++round)
        for (size_t i = 0; i < objects.size(); ++i) EXPECT_EQ(ColliderTriggle::Of(objects[i]), zones[i]) << i;
    EXPECT_EQ(ColliderTriggle::Of(engine::GameObject::Create("plain")), nullptr);

    // A zone being destroyed is gone at once; one added behind it answers, before and after the free.
    engine::Destroy(zones[3]);
    // Destroy only marks the zone and the free comes with the next step, so the lookup must
    // already pass over a zone that is still attached.
    EXPECT_EQ(ColliderTriggle::Of(objects[3]), nullptr);
    auto* second = objects[3]->AddComponent<ColliderTriggle>();
    EXPECT_EQ(ColliderTriggle::Of(objects[3]), second);
    Step();
    EXPECT_EQ(ColliderTriggle::Of(objects[3]), second);

    // With two zones the first answers; when it goes, the second.
    auto* behind = objects[4]->AddComponent<ColliderTriggle>();
    EXPECT_EQ(ColliderTriggle::Of(objects[4]), zones[4]);
    // DestroyImmediate frees within the call, so unlike the case above there is no step before the
    // next lookup.
    engine::World::Get().DestroyImmediate(zones[4]);
    EXPECT_EQ(ColliderTriggle::Of(objects[4]), behind);

    // A freed object's id may go to a new one, which has no zone until it is given one.
    engine::World::Get().DestroyImmediate(objects[5]);
    // The check holds whether or not the new object gets the freed id. If it does, an answer
    // remembered for the old object would show up here as a zone.
    engine::GameObject* fresh = engine::GameObject::Create("fresh");
    EXPECT_EQ(ColliderTriggle::Of(fresh), nullptr);
    auto* own = fresh->AddComponent<ColliderTriggle>();
    EXPECT_EQ(ColliderTriggle::Of(fresh), own);
}

}  // namespace
