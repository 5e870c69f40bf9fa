// UILoadingPanel: the screen of "LoadingScene". It shows a random background and tip, then
// loads the selected level's battle scene ("new" + wave type + 10) behind the progress bar.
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
class Image;
class Text;
struct Sprite;
}  // namespace engine

class UILoadingPanel : public UIBase {
public:
    // Set by the screen's template.
    engine::Ref<engine::Image> processBar;  // the 0..1 bar, drawn as a horizontally filled image
    engine::Ref<engine::Text> rate;
    engine::Ref<engine::Text> text_Tips;
    engine::Ref<engine::Text> text_Load;
    engine::Ref<engine::Text> text_Info;
    engine::Ref<engine::Image> JumpImage;
    engine::Ref<engine::Image> Black;
    engine::Ref<engine::Image> Image_Bg;
    std::vector<std::shared_ptr<engine::Sprite>> bgSprites;

    std::shared_ptr<engine::AsyncOperation> _async;
    std::vector<std::shared_ptr<LanguageData>> languageDatas;
    std::vector<std::shared_ptr<LanguageData>> languageDatasLogin;
    int nowProcess = 0;
    float value = 0;
    bool isAndroid = false;
    bool _isOnce = true;

    float BarValue() const { return bar_; }
    // The scene the loading screen asked for, "" until it has.
    const std::string& LoadingSceneName() const { return sceneName_; }

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Routine LoadBattle();
    void SetBar(float v);
    float bar_ = 0;
    std::string sceneName_;
};
