// Resolution and quality: the render size table, the saved level, the lobby reset.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/Engine.h"
#include "engine/ui/Screen.h"
#include "foundation/MediumManager.h"
#include "foundation/ResolutionMananger.h"
#include "foundation/SaveData.h"
#include "support/HeadlessWorld.h"

// The quality level is remembered before each test and put back afterwards, so the levels set here
// do not leak into other tests.
class ResolutionManangerTest : public HeadlessWorld {
protected:
    // The engine's quality level is process-wide.
    void SetUp() override {
        HeadlessWorld::SetUp();
        quality_ = engine::Screen::QualityLevel();
    }
    void TearDown() override {
        engine::Screen::SetQualityLevel(quality_);
        HeadlessWorld::TearDown();
    }
    int quality_ = 0;
    // The size must be set before the frame runs: the component takes the screen size at its start
    // as the native size and derives the later sizes from it.
    ResolutionMananger* StartOn(int w, int h) {
        engine::Screen::SetSize(w, h);
        auto* res = engine::GameObject::Create("ResolutionMananger")->AddComponent<ResolutionMananger>();
        Step();
        return res;
    }
    glm::ivec2 Size() { return {engine::Screen::Width(), engine::Screen::Height()}; }
};

TEST_F(ResolutionManangerTest, StartMeasuresTheNativeSize) {
    ResolutionMananger* res = StartOn(1080, 2340);
    EXPECT_EQ(ResolutionMananger::_instance.Get(), res);
    EXPECT_EQ(MediumManager::Instance()->scWidth, 1080);
    EXPECT_EQ(MediumManager::Instance()->scHeight, 2340);
    EXPECT_TRUE(engine::Log::Contains("1080  ---  2340"));
}

TEST_F(ResolutionManangerTest, QualityLevelsUseIntegerDivisions) {
    struct Case {
        int w, h, level;
        glm::ivec2 size;
    };
    // Level 1 is half the native size, level 2 two thirds and level 3 the full size. Fractions are
    // cut off: 1125 / 2 gives 562, while 1125 * 2 / 3 is exactly 750.
    const Case cases[] = {
        {1080, 2340, 1, {540, 1170}}, {1080, 2340, 2, {720, 1560}}, {1080, 2340, 3, {1080, 2340}},
        {1125, 2436, 2, {750, 1624}}, {1125, 2436, 1, {562, 1218}},
    };
    for (const Case& c : cases) {
        // The native size is measured once per component, so each case needs a new world and a new
        // component.
        engine::RestartWorld();
        ResolutionMananger* res = StartOn(c.w, c.h);
        res->OutSetQuality(c.level);
        EXPECT_EQ(Size(), c.size) << c.w << "x" << c.h << " level " << c.level;
        EXPECT_EQ(glm::ivec2(res->GetSaveCanvas(c.level)), c.size);
    }
}

TEST_F(ResolutionManangerTest, EngineQualityDropsForLevelsOneAndTwoOnly) {
    ResolutionMananger* res = StartOn(1080, 2340);
    // A nonzero starting level makes the drop to 0 visible.
    engine::Screen::SetQualityLevel(3);
    res->OutSetQuality(3);
    EXPECT_EQ(engine::Screen::QualityLevel(), 3);
    res->OutSetQuality(2);
    EXPECT_EQ(engine::Screen::QualityLevel(), 0);
    res->OutSetQuality(3);  // native size again, quality left as it was
    EXPECT_EQ(Size(), glm::ivec2(1080, 2340));
    EXPECT_EQ(engine::Screen::QualityLevel(), 0);
    // Levels outside 1 to 3 change nothing, so the native size set just before remains.
    res->OutSetQuality(4);
    res->OutSetQuality(0);
    EXPECT_EQ(Size(), glm::ivec2(1080, 2340));
}

TEST_F(ResolutionManangerTest, SavedLevelDrivesSetWHAndGetCanvas) {
    ResolutionMananger* res = StartOn(1080, 2340);
    SaveData::Instance()->QualityLevel = 0;
    // 700 x 700 matches no computed size, so it shows that SetWH leaves the screen alone at saved
    // level 0. GetCanvas still answers with the native size, not the current one.
    engine::Screen::SetSize(700, 700);
    res->SetWH();
    EXPECT_EQ(Size(), glm::ivec2(700, 700));
    EXPECT_EQ(res->GetCanvas(), glm::vec2(1080, 2340));
    SaveData::Instance()->QualityLevel = 1;
    res->SetWH();
    // Half of the native 1080 x 2340, not half of the 700 x 700 the screen had.
    EXPECT_EQ(Size(), glm::ivec2(540, 1170));
    EXPECT_EQ(res->GetCanvas(), glm::vec2(540, 1170));
    // Returns to the native size even though the saved level is still 1.
    res->ResetWH();
    EXPECT_EQ(Size(), glm::ivec2(1080, 2340));
}
