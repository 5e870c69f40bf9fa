// UILevelBoxPanel: a ladder of level boxes paid with rewarded videos. Each video opens a box of
// the current level; after a box of level 1 to 11 the level may be raised by one for free, and
// the video at level 12 opens the top box and sends the ladder back to level 1.
#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/UIBase.h"

class UILevelBoxPanel : public UIBase {
public:
    static constexpr int kTopLevel = 12;

    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Image> big_Bg, image_Box;
    engine::Ref<engine::GameObject> btn_lvUp, btn_VideoGet;
    engine::Ref<engine::Text> text_Content, text_Title, text_Yes, text_Open;
    int currentBoxLevel = 1;

    // "开启" N "级宝箱".
    static std::string LevelText(int level);

    void LevelUpBox();
    void ShowParticle(glm::vec3 pos, engine::GameObject* parent);
    void ShowVideo();
    void OpenLevelBoxCallBack();
    void Close();
    void SetContent() {}

    void OnEnter() override;
    void OnExit() override;
    void OnPause() override { SetTouchable(false); }
    void OnResume() override { SetTouchable(true); }

    static void RegisterTemplate();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void ShowLevel(int level);
    bool listening_ = false;
};
