#include <gtest/gtest.h>

#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "foundation/UILoadingPanel.h"
#include "game/foundation/MediumFixture.h"

class UILoadingPanelTest : public MediumFixture {
protected:
    void SetUp() override {
        MediumFixture::SetUp();
        WriteTable("LanguageData",
                   "ID,Panel,English\n1,Login,L0\n2,Login,L1\n3,Loading,T0\n4,Loading,T1\n5,Loading,T2\n"
                   "6,Loading,T3\n7,Loading,T4\n");
        WriteTable("WaveDataStage", "ID,WaveType\n1,1\n2,3\n");
        // The last digit is the wave type: type 1 leads to new11 and type 3 to new13.
        for (const char* name : {"new11", "new13"})
            engine::SceneManager::Register(name,
                                           [](engine::Scene&) { engine::GameObject::Create("Battle"); });
        Wake();
    }
    UILoadingPanel* Make() {
        auto* canvas = engine::UIFactory::CreateCanvas("UICanvas")->GetGameObject();
        auto* go = engine::UIFactory::CreateRect("UILoadingPanel", canvas);
        auto* p = go->AddComponent<UILoadingPanel>();
        // Awake has run; these are the parts it fills on later frames.
        p->rate = engine::UIFactory::CreateText("rate", go, "");
        p->processBar = engine::UIFactory::CreateImage("processBar", go);
        return p;
    }
};

TEST_F(UILoadingPanelTest, TipIsNeverTheLastLoadingRow) {
    std::set<std::string> tips;
    // Four tips can appear, and with even draws the chance that sixty seeds miss a given one is
    // 0.75 to the power 60, so the complete set can be expected.
    for (int seed = 0; seed < 60; ++seed) {
        engine::Random::Seed(seed);
        auto* canvas = engine::UIFactory::CreateCanvas("UICanvas")->GetGameObject();
        auto* go = engine::UIFactory::CreateRect("UILoadingPanel", canvas);
        // On an active object Awake would run inside AddComponent, before the two texts are
        // assigned.
        go->SetActive(false);
        auto* p = go->AddComponent<UILoadingPanel>();
        p->text_Tips = engine::UIFactory::CreateText("text_Tips", go, "");
        p->text_Load = engine::UIFactory::CreateText("text_Load", go, "");
        go->SetActive(true);  // wakes with its parts set
        tips.insert(p->text_Tips->GetText());
        EXPECT_EQ(p->text_Load->GetText(), "L0");
        engine::Destroy(canvas);
        Step();
    }
    // T4 stands in the last Loading row and must not turn up, and neither may the Login texts.
    EXPECT_EQ(tips, (std::set<std::string>{"T0", "T1", "T2", "T3"}));
}

TEST_F(UILoadingPanelTest, LoadsTheBattleSceneOfTheLevelsWaveType) {
    // Level 99 has no row in the wave table, so it falls back to type 1 and loads new11.
    for (auto [level, scene] : {std::pair{1, "new11"}, std::pair{2, "new13"}, std::pair{99, "new11"}}) {
        MediumManager::Instance()->SelectWave = level;
        UILoadingPanel* p = Make();
        std::vector<float> bars;
        engine::GameObject::Create("Probe")->AddComponent<LateProbe>()->probe = [&] {
            bars.push_back(p->BarValue());
        };
        ASSERT_TRUE(StepUntil([&] { return engine::SceneManager::ActiveSceneName() == scene; }, 600))
            << scene;

        // Guards the index below. Sample 29 is the thirtieth frame, 0.5 s at 60 frames a second,
        // and the bar has moved 0.005 in each: 30 * 0.005 = 0.15.
        ASSERT_GT(bars.size(), 30u);
        EXPECT_NEAR(bars[29], 30 * 0.005f, 1e-5) << "creeps during the first 0.5 s";
        for (size_t i = 1; i < bars.size(); ++i) ASSERT_GE(bars[i], bars[i - 1]) << "never backwards";
        EXPECT_FLOAT_EQ(bars.back(), 1.f);
    }
}
