// The real battle scene "new11" on the shipped tables, loaded straight away on a prepared save
// (level 1 unless a test picks another), with the HUD, the hero, the reader and the skill pick.
#pragma once
#include <filesystem>
#include <string>

#include "battle/flow/ReadWave.h"
#include "battle/flow/UICharacterPanel.h"
#include "battle/flow/UISelectPanel.h"
#include "battle/hero/CharacterControllerr.h"
#include "engine/core/FindObjects.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Files.h"
#include "foundation/IOHelper.h"
#include "foundation/MediumManager.h"
#include "foundation/SaveData.h"
#include "foundation/UIManager.h"
#include "scenes/GameScenes.h"
#include "support/UiWorld.h"

class BattleFixture : public UiWorld {
protected:
    void SetUp() override {
        UiWorld::SetUp();
        RegisterGameScenes();
        std::filesystem::create_directories(std::filesystem::path(DataDir()) / "Data");
        save = SaveData::GetDefaultSaveData();
    }
    // Writes `save`, sets the level and loads the battle scene.
    void Enter(int level = 1, const std::string& scene = "new11", int frames = 2) {
        ASSERT_TRUE(IOHelper::SetData(DataDir() + "/Data/Save", save));
        MediumManager* m = MediumManager::Instance();
        m->SelectWave = level;
        Prepare(*m);
        engine::SceneManager::LoadSceneImmediate(scene);
        Step(frames);
    }
    virtual void Prepare(MediumManager&) {}
    // Steps through the hero's intro and the skill pick (one pick, the first row).
    void PastThePick() {
        ASSERT_TRUE(StepUntil([] { return engine::GameObject::Find("SelectButton") != nullptr; }, 400));
        Click("SelectButton");
        ASSERT_TRUE(StepUntil([] { return MediumManager::Instance()->HaveSelectSkill; }, 60));
        ASSERT_TRUE(StepUntil([this] { return Hero() && Hero()->MoveComplete; }, 600));
        Step(5);  // the pick folds away
    }
    UICharacterPanel* Hud() {
        auto huds = engine::FindObjectsOfType<UICharacterPanel>();
        return huds.empty() ? nullptr : huds.front();
    }
    UISelectPanel* Pick() {
        return dynamic_cast<UISelectPanel*>(UIManager::Instance()->GetUI(UIPanelType::UISelectPanel));
    }
    ReadWave* Reader() { return ReadWave::_readWave.Get(); }
    CharacterControllerr* Hero() { return CharacterControllerr::Instance(); }
    SaveData& Live() { return *SaveData::Instance(); }
    void StepSeconds(float s) { Step(static_cast<int>(s * 60.f + 0.5f)); }
    std::string Attribution() const {
        return engine::Files::Read(DataDir() + "/sdk/attribution.jsonl").value_or("");
    }

    SaveData save;
};
