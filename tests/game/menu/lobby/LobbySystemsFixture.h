// The lobby on a prepared save with helpers for the lobby's popups: press and click by object,
// the panel of a kind, and a record of events.
#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "foundation/EventCenter.h"
#include "foundation/UIEventListener.h"
#include "foundation/UIManager.h"
#include "game/menu/lobby/LobbyFixture.h"

inline void Press(const engine::Ref<engine::GameObject>& go) {
    ASSERT_TRUE(go);
    UIEventListener::GET(go.Get())->OnMouseDown.Invoke(go.Get());
}
inline void ClickOn(const engine::Ref<engine::GameObject>& go) {
    ASSERT_TRUE(go);
    UIEventListener::GET(go.Get())->OnClick.Invoke(go.Get());
}
inline bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->ActiveInHierarchy(); }

class LobbySystemsFixture : public LobbyFixture {
protected:
    template <class T>
    T* Panel(UIPanelType kind) {
        return dynamic_cast<T*>(UIManager::Instance()->GetUI(kind));
    }
    template <class T>
    T* Open(UIPanelType kind, int frames = 3) {
        UIManager::Instance()->PushPanel(kind);
        Step(frames);
        return Panel<T>(kind);
    }
    // Loads the lobby again on the live record (the first time from `save`).
    void Reenter() {
        if (!entered_) {
            entered_ = true;
            Enter();
            return;
        }
        engine::SceneManager::LoadSceneImmediate("MainScene");
        Step(2);
    }
    bool entered_ = false;
    std::string Top() { return UIManager::Instance()->GetTopPanel(); }
    static bool OnTop(UIPanelType kind) {
        UIManager* ui = UIManager::Instance();
        return ui->GetTopObj() && ui->GetTopObj() == ui->GetUI(kind);
    }
};
