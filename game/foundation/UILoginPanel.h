// UILoginPanel: the first scene's screen. Touching the game data holder and the cross-scene
// state boots the game; then "MainScene" loads in the background behind the progress bar and
// is let in when the bar is full. Placed in its scene, never pushed on the panel stack.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "foundation/UIBase.h"

class LanguageData;
namespace engine {
class AsyncOperation;
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

class UILoginPanel : public UIBase {
public:
    // Set by the screen's template.
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Image> processBar;  // the 0..1 bar, drawn as a horizontally filled image
    engine::Ref<engine::Text> text_Num;
    engine::Ref<engine::Text> text_Loading;
    engine::Ref<engine::Text> text_Info;
    engine::Ref<engine::Text> text_EnterGame;
    engine::Ref<engine::Button> btn_Click;
    engine::Ref<engine::Image> Black;

    std::shared_ptr<engine::AsyncOperation> _async;
    std::vector<std::shared_ptr<LanguageData>> languageDatas;
    int nowProcess = 0;
    float value = 0;
    bool isAndroid = false;

    // The bar's position, 0 to 1.
    float BarValue() const { return bar_; }

    void OnEnter() override;
    void OnPause() override;
    void OnResume() override;
    void OnClosePanel();
    // The tap-to-enter presentation; unused while isAndroid holds.
    void ChangeClick() {}

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Routine Boot();
    engine::Routine LoadMainScene();
    void SetBar(float v);
    float bar_ = 0;
};
