/*
 * Offers one randomly drawn gift, either as it is or tripled after a video. Start fills the texts,
 * wires the buttons and the DoubleFiveFreeGift event, and draws the gift last; the result stays in
 * type, total_Num, skill and level until it is taken. Both routes end in GetAward, which replaces
 * this panel with the prize pop-up and passes it those fields. The single button calls it
 * directly, while the video button only starts the video and leaves the rest to the event.
 */
#include "menu/rewards/UIFreeFiveGiftPanel.h"

#include <functional>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "foundation/AudioMananger.h"
#include "foundation/EventCenter.h"
#include "foundation/IPrizeShow.h"
#include "foundation/LanguageData.h"
#include "foundation/MediumManager.h"
#include "foundation/SaveData.h"
#include "foundation/UIEventListener.h"
#include "foundation/UIManager.h"
#include "menu/lobby/LobbyWidgets.h"
#include "menu/progression/ProgressionUi.h"
#include "services/LogServerManager.h"

using engine::GameObject;

namespace {
constexpr float kPopTime = 0.04f;
constexpr int kGiftGold = 4, kGiftMoney = 400, kGiftCards = 7;
// Upper bounds on one random number, not separate chances: below 0.4 is a skill gift, from 0.4 up
// to 0.8 star 1, and the rest star 2. With an even draw from 0 to 1 that makes 40, 40 and 20
// percent.
constexpr float kSkillOdds = 0.4f, kStar1Odds = 0.8f;

// Relies on the button having a child named "Text"; without one the caption is left as it was.
void SetCaption(const engine::Ref<GameObject>& button, const std::string& text) {
    if (!button) return;
    if (engine::Transform* t = button->GetTransform()->Find("Text"))
        if (auto* label = t->GetGameObject()->GetComponent<engine::Text>()) label->SetText(text);
}
// The icon takes the picture's own size, which overrides the 160 by 160 set in the template.
void ShowIcon(const engine::Ref<engine::Image>& icon, const std::shared_ptr<engine::Sprite>& sprite) {
    if (!icon) return;
    icon->SetSprite(sprite);
    icon->SetNativeSize();
}
}  // namespace

std::string UIFreeFiveGiftPanel::Text(int i) const {
    // An index out of range or a null row gives an empty string, so a short table blanks a caption
    // instead of reading past the end.
    if (i < 0 || i >= static_cast<int>(languageDatas.size()) || !languageDatas[i]) return "";
    return MediumManager::Instance()->NeedShowString(*languageDatas[i]);
}

void UIFreeFiveGiftPanel::Start() {
    save = SaveData::Instance();
    languageDatas = progressui::Rows("NewGift");
    if (text_Title) text_Title->SetText(Text(0));
    if (text_Info) text_Info->SetText(Text(1));
    SetCaption(btn_Single, Text(2));
    SetCaption(btn_AdDouble, Text(3));
    // ComputeAward multiplies the base amounts by this, so it has to be set before the draw at the
    // end of Start. At 1 the gift is the plain base amount.
    WhitchStage = 1;
    auto press = [](const engine::Ref<GameObject>& go, std::function<void()> f) {
        if (go)
            UIEventListener::GET(go.Get())->OnMouseDown +=
                UIEventListener::UIEventProxy([f = std::move(f)](GameObject*) { f(); });
    };
    press(btn_Single, [this] {
        AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::Click);
        GetAward(1);
    });
    press(btn_AdDouble, [this] { ShowAd(); });
    // The event calls the same method as the single button, but brings its own multiplier where
    // the button passes 1.
    EventCenter::AddListener(EventTypeEnum::DoubleFiveFreeGift, this, &UIFreeFiveGiftPanel::GetAward);
    listening_ = true;
    ComputeAward();
}

void UIFreeFiveGiftPanel::OnDestroy() {
    if (listening_)
        EventCenter::RemoveListener(EventTypeEnum::DoubleFiveFreeGift, this, &UIFreeFiveGiftPanel::GetAward);
    listening_ = false;
}

void UIFreeFiveGiftPanel::OnEnter() {
    UIBase::OnEnter();
    if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
    EnterLook(kPopTime);
}

void UIFreeFiveGiftPanel::OnExit() {
    UIBase::OnExit();
    ExitLook(kPopTime);
}

// Draws the kind first and, for cards, the sort of card with a second random number. The panel
// calls it once, from Start, with level still at 0, so gold, money and skill gifts go out with
// level 0.
void UIFreeFiveGiftPanel::ComputeAward() {
    const int k = engine::Random::RangeExclusive(1, 4);
    // The draw gives 1, 2 or 3 because the upper bound is excluded; less one, it matches the
    // pop-up's kinds 0, 1 and 2.
    type = k - 1;
    skill = false;
    if (k == 1) {
        total_Num = kGiftGold * WhitchStage;
        sprite = sprites[0];
    } else if (k == 2) {
        total_Num = kGiftMoney * WhitchStage;
        sprite = sprites[1];
    } else {
        total_Num = kGiftCards * WhitchStage;
        // For example, 0.5 is not below 0.4 but is below 0.8, so the gift is seven star-1 cards
        // with level 1 and picture 3.
        const float r = engine::Random::Value();
        if (r < kSkillOdds) {
            skill = true;
            sprite = sprites[2];
        } else if (r < kStar1Odds) {
            level = 1;
            sprite = sprites[3];
        } else {
            level = 2;
            sprite = sprites[4];
        }
    }
    ShowIcon(image_Icon, sprite);
    ShowIcon(image_Icon2, sprite);
    if (text_Num) text_Num->SetText(" X " + std::to_string(total_Num));
    // total_Num itself stays untripled. A money gift at stage 1 shows 400 here on one side and
    // 1200 on the other, and GetAward does the real multiplying, so the event has to carry the
    // same factor as kTripled for the label to hold.
    if (text_Num2) text_Num2->SetText(" X " + std::to_string(kTripled * total_Num));
}

void UIFreeFiveGiftPanel::GetAward(int bei) {
    UIManager* ui = UIManager::Instance();
    // This panel leaves the stack before the pop-up is pushed, and GetTopObj is read only after
    // that, so that the top object is the prize screen.
    ui->PopPanel(GetGameObject()->Name());
    ui->PushPanel(UIPanelType::UIGetPrizePanel);
    // The gift is passed on only through this interface. If the top panel does not implement it,
    // the error is logged and no prize is handed over.
    if (auto* prize = dynamic_cast<IPrizeShow*>(ui->GetTopObj()))
        prize->OpenShowPanel(type, bei * total_Num, skill, level, 0);
    else
        engine::Log::Error("free gift: no prize screen on top; gift not shown");
    if (auto* log = LogServerManager::Instance()) log->LogStringEvent("广告_5关间隔礼物");
}

void UIFreeFiveGiftPanel::ShowAd() {
    MediumManager* m = MediumManager::Instance();
    // The code must be stored before ShowVideo, which takes no argument to tell one reward from
    // another.
    m->WhitchAds = kVideoCode;
    AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::Click);
    m->ShowVideo();
}

void UIFreeFiveGiftPanel::RegisterTemplate() {
    using namespace lobbyui;
    engine::Templates::Register("Prefabs/UIPanelType/UIFreeFiveGiftPanel", [] {
        GameObject* root = engine::UIFactory::CreateRect("UIFreeFiveGiftPanel", nullptr, {1920.f, 1080.f});
        engine::RectTransform::Of(root)->Stretch();
        auto* group = root->AddComponent<engine::CanvasGroup>();
        auto* p = root->AddComponent<UIFreeFiveGiftPanel>();
        p->canvasGroup = group;
        engine::Image* dim = Img("Bg", root, {0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f, 0.f, 0.6f});
        engine::RectTransform::Of(dim->GetGameObject())->Stretch();
        GameObject* box =
            Img("Panel", root, {1100.f, 680.f}, {0.f, 0.f}, kWhite, "Sprites/UI/Panel")->GetGameObject();
        p->text_Title = Label("text_Title", box, "", {900.f, 70.f}, {0.f, 270.f}, 48,
                              engine::TextAnchor::MiddleCenter, kGold);
        p->text_Info = Label("text_Info", box, "", {960.f, 90.f}, {0.f, 185.f}, 28);
        // One offer: a card with the gift's picture and amount over its button.
        struct Offer {
            const char *card, *icon, *num, *button;
            float x;
            glm::vec4 color;
        };
        auto offer = [&](const Offer& o, engine::Ref<engine::Image>& icon, engine::Ref<engine::Text>& num,
                         engine::Ref<GameObject>& button) {
            GameObject* card = Img(o.card, box, {420.f, 300.f}, {o.x, -10.f}, kCard)->GetGameObject();
            icon = Img(o.icon, card, {160.f, 160.f}, {0.f, 40.f});
            icon->SetRaycastTarget(false);
            num = Label(o.num, card, "", {400.f, 60.f}, {0.f, -100.f}, 40);
            button =
                Tap(o.button, box, {320.f, 96.f}, {o.x, -240.f}, o.color, " ", 34);  // captioned at start
        };
        offer({"Single", "image_Icon", "text_Num", "btn_Single", -250.f, kGreen}, p->image_Icon, p->text_Num,
              p->btn_Single);
        offer({"Tripled", "image_Icon2", "text_Num2", "btn_AdDouble", 250.f, kAccent}, p->image_Icon2,
              p->text_Num2, p->btn_AdDouble);
        const char* pictures[] = {"Prefabs/FiveGift/Gold",  "Prefabs/FiveGift/Money",
                                  "Prefabs/FiveGift/Skill", "Prefabs/FiveGift/Star1",
                                  "Prefabs/FiveGift/Star2", "Prefabs/FiveGift/Star3"};
        // The order of the pictures is the order of the indexes used in ComputeAward: gold, money,
        // skill, star 1, star 2. Moving an entry would show the wrong picture for a gift.
        for (int i = 0; i < 6; ++i) p->sprites[i] = engine::Resources::LoadSprite(pictures[i]);
        return root;
    });
}
