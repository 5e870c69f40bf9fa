// A headless world on the shipped tables and scenes that loads "MainScene" straight away, with
// the state holder made as the boot makes it; tests prepare the save record before Enter().
#pragma once
#include <filesystem>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/io/Files.h"
#include "foundation/IOHelper.h"
#include "foundation/MediumManager.h"
#include "foundation/SaveData.h"
#include "foundation/UIManager.h"
#include "menu/lobby/UIMainContentPanel.h"
#include "menu/lobby/UIMainPanel.h"
#include "scenes/GameScenes.h"
#include "support/HeadlessWorld.h"

class LobbyFixture : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        // Tests register their own "MainScene" elsewhere; take the game's back.
        RegisterGameScenes();
        std::filesystem::create_directories(std::filesystem::path(DataDir()) / "Data");
        save = SaveData::GetDefaultSaveData();
    }
    // Writes `save` as the save file, wakes the state holder and loads the lobby.
    void Enter(int frames = 2) {
        ASSERT_TRUE(IOHelper::SetData(DataDir() + "/Data/Save", save));
        MediumManager* m = MediumManager::Instance();
        m->PowerFightPanel = "Prefabs/UIPanelType/UIFightPowerPanel";
        Prepare(*m);
        engine::SceneManager::LoadSceneImmediate("MainScene");
        Step(frames);
    }
    // Cross-scene state a test wants at entry (the last battle's stars, a won box, ...).
    virtual void Prepare(MediumManager&) {}

    UIMainPanel* Frame() {
        return dynamic_cast<UIMainPanel*>(UIManager::Instance()->GetUI(UIPanelType::UIMainPanel));
    }
    UIMainContentPanel* Stage() {
        return dynamic_cast<UIMainContentPanel*>(
            UIManager::Instance()->GetUI(UIPanelType::UIMainContentPanel));
    }
    SaveData& Live() { return *SaveData::Instance(); }
    std::string Attribution() const {
        return engine::Files::Read(DataDir() + "/sdk/attribution.jsonl").value_or("");
    }

    SaveData save;
};
