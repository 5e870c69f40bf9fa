// UIMissionPanel: the popup of running missions. Each row counts something the player does
// against a target; once the count reaches the target the reward can be collected and the target
// rises by one, so a count several steps ahead allows as many collections, one per tap.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/UIBase.h"

namespace engine {
struct Sprite;
}

struct MissionClass {
    engine::Ref<engine::GameObject> tf;
    engine::Ref<engine::Text> text_Name;
    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::Text> text_Money;
    engine::Ref<engine::Image> btn_Get;
    engine::Ref<engine::Text> text_Get;
};

class UIMissionPanel : public UIBase {
public:
    engine::Ref<engine::GameObject> Content, Item;
    std::shared_ptr<engine::Sprite> sprite_Can, sprite_CanNot;
    engine::Ref<engine::GameObject> btn_Close, btn_Bg;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    int enterTime = 0;
    std::vector<MissionClass> MissionList;
    std::vector<std::string> MissionDes{"Passed Level ({0}/{1})", "Upgrade weapons ({0}/{1})",
                                        "Upgrade skills ({0}/{1})", "Upgrade attributes ({0}/{1})"};
    std::vector<int> reward{100, 150, 150, 2};

    void OnEnter() override;
    void OnPause() override { SetTouchable(false); }
    void OnResume() override { SetTouchable(true); }
    void OnExit() override;

    void AddItem();
    void FreshItem(int i);
    // `button` is the collect button that was clicked; its parent's name is the row index.
    void GetReward(engine::GameObject* button);

    // Registers the template "Prefabs/UIPanelType/UIMissionPanel".
    static void RegisterTemplate();

protected:
    void Start() override;
};
