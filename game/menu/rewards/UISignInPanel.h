// UISignInPanel: the daily sign-in calendar. Fifteen cells, one sign-in every 24 hours of the
// device clock paying the next unsigned cell (twice after a rewarded video); after the fifteenth
// the calendar starts over.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/UIBase.h"

class LanguageData;
class SaveData;
class SignInData;
namespace engine {
struct Sprite;
}

class UISignInPanel : public UIBase {
public:
    static constexpr int kCells = 15;

    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::GameObject> btn_Back, btn_BackBg;
    engine::Ref<engine::Image> btn_SignIn, btn_Double, firstBtn;
    engine::Ref<engine::GameObject> ScrollGameobject, Content, Item, RotateObj;
    std::shared_ptr<engine::Sprite> Green_Sprite, Red_Sprite, Double_Sprite, sprite_Money, sprite_Gold;
    engine::Ref<engine::Text> text_Title, text_SignIn, text_Double;

    SaveData* save = nullptr;
    std::vector<engine::Ref<engine::GameObject>> SignInObjPool;
    std::vector<std::shared_ptr<LanguageData>> languageDatas;
    int EnterTime = 0;
    engine::Tween rotateTween;
    std::shared_ptr<SignInData> SignIn;
    engine::Ref<engine::GameObject> NeedSignInObj;
    int OfflineDays = 0;
    std::vector<int> numList;

    void OnEnter() override;
    void OnPause() override { SetTouchable(false); }
    void OnResume() override { SetTouchable(true); }
    void OnExit() override;

    void ComputeTime();
    void Init();
    void FreshItem(engine::GameObject* cell, int i);
    void FreshNeedFresh();
    void NewClickToSignIn();
    void DoubleSignIn();
    void DoubleSignInCallBack();
    void OutSideClickToSignIn();
    // A sign-in button inside a cell; its parent cell's name is the index.
    void ClickToSignIn(engine::GameObject* button);
    void SendSignInGift(int i, int bei);
    void Close();

    // "SignIn" text row i, empty when missing.
    std::string Text(int i) const;

    static void RegisterTemplate();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine waitToStart();
    void SetButtons(bool ready);
    void Commit(int index);
    int NeedIndex() const;
    bool listening_ = false;
};
