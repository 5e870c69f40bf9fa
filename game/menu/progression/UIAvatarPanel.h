// UIAvatarPanel: the avatar choice, pushed by the lobby header's avatar. A grid of the twelve
// avatar pictures with a mark on the current one; a tap makes another the player's avatar.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/UIBase.h"

class SaveData;
class LanguageData;

class UIAvatarPanel : public UIBase {
public:
    engine::Ref<engine::GameObject> avatar;        // item template: an image whose first child is "Select"
    engine::Ref<engine::GameObject> avatarParent;  // the grid
    engine::Ref<engine::GameObject> SelectNow;     // the item carrying the mark
    engine::Ref<engine::GameObject> btn_Back, btn_BackBg;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    SaveData* Save = nullptr;
    int openTime = 0;
    std::vector<std::shared_ptr<LanguageData>> languageDatas;

    void OnEnter() override;
    void OnPause() override;
    void OnExit() override;
    void OnResume() override;
    void AddAvatar();
    // The click of an avatar item; `item` is the tapped object.
    void ChangeAvatar(engine::GameObject* item);
    void Close();

    static void RegisterTemplate();

protected:
    void Start() override;
};
