// UIBalancePanel: the result screen, placed in the scene "Balance". It settles a won battle at
// once (stars, money, progress, difficulty, the reward box, experience) and waits for the
// single claim or the video-doubled claim, either of which leaves for the lobby.
#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "foundation/UIBase.h"

namespace engine {
class GameObject;
class Image;
class Transform;
class ParticleSystem;
class CanvasGroup;
}  // namespace engine
class SaveData;
class ExpData;
class DiffData;

class UIBalancePanel : public UIBase {
public:
    static constexpr const char* TemplatePath = "Prefabs/UIPanelType/UIBalancePanel";
    static void RegisterTemplate();

    engine::Ref<engine::Image> JumpImage, image_Video;
    engine::Ref<engine::GameObject> btn_Single, btn_Double;
    engine::Ref<engine::Transform> Item, ItemParent, StarParent;
    engine::Ref<engine::ParticleSystem> DropMoneyPar;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    SaveData* Save = nullptr;
    std::shared_ptr<ExpData> expData;
    std::shared_ptr<DiffData> diffData;
    bool YouWin = false;
    int totalMoney = 0;
    bool HaveGet = false;
    int starCount = 0;
    int num = 0;
    glm::vec3 Big3{3.f, 3.f, 3.f};
    bool Seedouble = false;

    // The settlement; runs once, when the scene starts the panel.
    void DataShow();
    void SetStarState(float hp);
    void AddRewardItem();
    void Single();
    void Double();
    void DoubleCallBack();
    engine::Routine waitToDataShow();
    engine::Routine waitToShowEffect(engine::Ref<engine::GameObject> go, float time, float BigTime);

    void OnEnter() override;
    void OnPause() override;
    void OnResume() override;
    void OnExit() override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // No reachability: the offline tip, and the claim stops.
    bool Offline();
    bool listening_ = false;
    bool paid_ = false;  // a claim has paid; the result pays once per battle
};
