// Panel stack fixture: two scenes with a "UICanvas", recording panels registered as the templates
// of three kinds that no screen pushes, and a journal of the hooks they receive.
#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "foundation/UIBase.h"
#include "foundation/UIManager.h"
#include "support/HeadlessWorld.h"

inline std::vector<std::string> panelJournal;

class RecordingPanel : public UIBase {
public:
    std::string label;
    void OnEnter() override { Note("Enter"); }
    void OnPause() override { Note("Pause"); }
    void OnResume() override { Note("Resume"); }
    void OnExit() override { Note("Exit"); }

private:
    void Note(const char* hook) { panelJournal.push_back(label + ":" + hook); }
};

class PanelFixture : public HeadlessWorld {
protected:
    static constexpr UIPanelType kA = UIPanelType::UIMoneyPanel;
    static constexpr UIPanelType kB = UIPanelType::UIEquipmentPanel;
    static constexpr UIPanelType kC = UIPanelType::UISuperWeaponPanel;

    void SetUp() override {
        HeadlessWorld::SetUp();
        panelJournal.clear();
        for (auto [kind, label] : {std::pair{kA, "A"}, std::pair{kB, "B"}, std::pair{kC, "C"}}) {
            std::string l = label;
            engine::Templates::Register("Prefabs/UIPanelType/" + EnumName(kind), [l] {
                auto* go = engine::GameObject::Create("panel");
                go->AddComponent<RecordingPanel>()->label = l;
                return go;
            });
        }
        for (const char* scene : {"First", "Second", "MainScene", "Balance"})
            engine::SceneManager::Register(scene,
                                           [](engine::Scene&) { engine::GameObject::Create("UICanvas"); });
        engine::SceneManager::LoadSceneImmediate("First");
        ui = UIManager::Instance();
        Step();
    }
    // The copy's object name, which a panel pops with.
    std::string NameOf(UIPanelType kind) { return ui->GetUI(kind)->GetGameObject()->Name(); }

    UIManager* ui = nullptr;
};
