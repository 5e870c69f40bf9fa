// The lobby on a prepared save with helpers to open the progression screens and press their
// controls the way a click does.
#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "foundation/AudioMananger.h"
#include "foundation/UIEventListener.h"
#include "game/menu/lobby/LobbyFixture.h"

class ProgressionFixture : public LobbyFixture {
protected:
    template <class T>
    T* Panel(UIPanelType type) {
        return dynamic_cast<T*>(UIManager::Instance()->GetUI(type));
    }
    template <class T>
    T* Open(UIPanelType type, int frames = 3) {
        UIManager::Instance()->PushPanel(type);
        Step(frames);
        return Panel<T>(type);
    }
    static void Click(engine::GameObject* go) {
        ASSERT_NE(go, nullptr);
        UIEventListener::GET(go)->OnClick.Invoke(go);
    }
    static std::string TipShown() { return MediumManager::Instance()->TipsString; }
    static void ClearTip() { MediumManager::Instance()->TipsString.clear(); }
    // Whether a sound of that name was started since the lobby was entered.
    static bool Played(const std::string& name) {
        auto& d = AudioMananger::GetAudioMananger()->AudioDictionary;
        return d.count(name) > 0;
    }
    static void ForgetSounds() { AudioMananger::GetAudioMananger()->AudioDictionary.clear(); }
};
