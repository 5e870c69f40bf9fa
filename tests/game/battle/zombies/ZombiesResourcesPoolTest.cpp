// The zombie pool: warming a level, first-in first-out reuse, ids without a template, clearing.
#include <gtest/gtest.h>

#include "battle/zombies/ZombiesResourcesPool.h"
#include "foundation/LevelData.h"
#include "foundation/SaveData.h"
#include "game/battle/zombies/ZombieFixture.h"

namespace {

class ZombiesResourcesPoolTest : public ZombieFixture {
protected:
    ZombiesResourcesPool* pool() { return ZombiesResourcesPool::Get(); }
    size_t Free(int id) { return pool()->zombiesObjDic[id].size(); }
};

TEST_F(ZombiesResourcesPoolTest, WarmsFiveOfEachDistinctIdOfTheNextLevelInOrder) {
    auto levels = std::make_shared<Class::LevelData>();
    Class::ListLevelData level;
    // Buffer warms the level after the saved wave, so the made-up level must carry wave + 1 to be
    // picked. 100001 stands in both waves but counts once: two distinct ids times five gives the
    // ten children below.
    level.Level = SaveData::Instance()->wave + 1;
    level.waveDatas.resize(2);
    level.waveDatas[0].zombiesIdList = {100001, 100002};
    level.waveDatas[1].zombiesIdList = {100001};
    levels->listLevelDatas.push_back(level);
    MediumManager::Instance()->LevelData = levels;
    // ObjClear leaves the freeing to the next step. Without the Step, old instances could still be
    // children of the pool and upset the count and the child order.
    pool()->ObjClear();
    Step();
    pool()->Buffer();
    EXPECT_EQ(Free(100001), 5u);
    EXPECT_EQ(Free(100002), 5u);
    EXPECT_EQ(pool()->GetTransform()->ChildCount(), 10);
    // Five of 100001 first, then five of 100002.
    EXPECT_EQ(pool()->GetTransform()->GetChild(0)->GetGameObject()->Name(), "xiaofang1");
    EXPECT_EQ(pool()->GetTransform()->GetChild(5)->GetGameObject()->Name(), "luren1");
    for (auto& ref : pool()->zombiesObjDic[100001]) {
        EXPECT_FALSE(ref->GetGameObject()->ActiveSelf());
        // IsActiva is already true on a parked zombie, so it does not tell whether the zombie is
        // in play; the inactive game object does.
        EXPECT_TRUE(ref->IsActiva);
        EXPECT_EQ(ref->EnemyId, 100001);
    }
}

TEST_F(ZombiesResourcesPoolTest, ReusesFirstInFirstOutAndMakesMoreOnDemand) {
    ZombiesBasic* a = pool()->GetZombiesObj(100003);  // made on demand
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->IsActiva);
    ZombiesBasic* b = pool()->GetZombiesObj(100003);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    // b goes back before a, so first-in first-out must hand out b first. A stack would give a.
    pool()->AddZombiesObj(100003, b);
    pool()->AddZombiesObj(100003, a);
    EXPECT_EQ(a->GetTransform()->LocalPosition(), glm::vec3(0.f));
    EXPECT_FALSE(a->GetGameObject()->ActiveSelf());
    EXPECT_EQ(a->GetGameObject()->Name(), "jingcha1");  // the copy's "(Clone)" is cut
    EXPECT_EQ(pool()->GetZombiesObj(100003), b);
    EXPECT_EQ(pool()->GetZombiesObj(100003), a);
}

TEST_F(ZombiesResourcesPoolTest, AnIdWithoutATemplateYieldsNothingAndLogs) {
    // Drops messages captured earlier, so the ones found below come from these calls. The pool and
    // the reader each log an error of their own and return null, which callers have to check.
    engine::Log::ClearCaptured();
    EXPECT_EQ(pool()->GetZombiesObj(123456), nullptr);
    EXPECT_TRUE(engine::Log::Contains("暂未有此id的对象=》》》》123456", engine::LogLevel::Error));
    EXPECT_EQ(reader->InatanceEnemyObj(123456), nullptr);
    EXPECT_TRUE(engine::Log::Contains("123456     资源不存在", engine::LogLevel::Error));
}

TEST_F(ZombiesResourcesPoolTest, ObjClearEmptiesTheMapAndDestroysTheInstances) {
    ZombiesBasic* a = pool()->GetZombiesObj(100001);
    pool()->AddZombiesObj(100001, a);
    // The reference turns false once its zombie is destroyed, so it can be tested after the step,
    // when the raw pointer a must no longer be used.
    engine::Ref<ZombiesBasic> ref(a);
    pool()->ObjClear();
    EXPECT_TRUE(pool()->zombiesObjDic.empty());
    Step();
    EXPECT_FALSE(ref);
    ZombiesBasic* fresh = pool()->GetZombiesObj(100001);
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(ref == fresh);
}

}  // namespace
