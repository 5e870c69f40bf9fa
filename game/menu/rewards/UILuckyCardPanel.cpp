/*
 * Runs a paid draw among twelve cards. The player picks money or gold and a level, Prize takes the
 * price, GetRanMoney rolls a sum for every card, and the WaitToRotate coroutine runs a light round
 * the cards, stops on one and pays its sum. The first OnEnter builds the card list the other
 * methods work on. CanClose is the shared lock: it is false from the payment until the cards are
 * revealed, and the button handlers return early meanwhile, so currency, level and sums can't
 * change under a running draw.
 */
#include "menu/rewards/UILuckyCardPanel.h"

#include <string>

#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "foundation/AudioMananger.h"
#include "foundation/EventCenter.h"
#include "foundation/MediumManager.h"
#include "foundation/ResourceMananger.h"
#include "foundation/SaveData.h"
#include "foundation/UIEventListener.h"
#include "menu/lobby/LobbyWidgets.h"
#include "menu/progression/ProgressionUi.h"

namespace {

constexpr float kPopTime = 0.1f;
// Shared by the registration and both places that make cards, so the key has to stay the same for
// all of them.
constexpr const char* kCardTemplate = "Prefabs/LuckyCard/PrizeItem";

void Play(DBMusic m) { AudioMananger::GetAudioMananger()->SoundPlay(m); }

// Passes null through, so a missing child ends as a null field in the card instead of a crash;
// users of those fields test them.
engine::GameObject* At(engine::GameObject* go, const std::string& path) {
    if (!go) return nullptr;
    engine::Transform* t = go->GetTransform()->Find(path);
    return t ? t->GetGameObject() : nullptr;
}

template <class T>
T* Comp(engine::GameObject* go, const std::string& path) {
    engine::GameObject* c = At(go, path);
    return c ? c->GetComponent<T>() : nullptr;
}

void SetLook(const engine::Ref<engine::GameObject>& button, const std::shared_ptr<engine::Sprite>& sprite) {
    if (!button) return;
    if (auto* img = button->GetComponent<engine::Image>()) img->SetSprite(sprite);
}

}  // namespace

void UILuckyCardPanel::Start() {
    auto bind = [](const engine::Ref<engine::GameObject>& go, std::function<void()> f) {
        if (go)
            UIEventListener::GET(go.Get())->OnClick +=
                UIEventListener::UIEventProxy([f](engine::GameObject*) { f(); });
    };
    bind(btn_Back, [this] { ClosePanel(); });
    bind(btn_Close, [this] { ClosePanel(); });
    bind(btn_Prize, [this] { Prize(); });
    bind(btn_Add, [this] { AddAndReduce(false); });
    bind(btn_Reduce, [this] { AddAndReduce(true); });
    bind(btn_Money, [this] { Money(); });
    bind(btn_Gold, [this] { Gold(); });
}

void UILuckyCardPanel::OnEnter() {
    UIBase::OnEnter();
    // Turns off the light that the last draw left on its winner.
    if (currentSelect) currentSelect->SetEnabled(false);
    EnterLook(kPopTime);
    // OnExit parks the panel at DontShowPos, so each entry brings it back to the centre.
    if (auto* rt = engine::RectTransform::Of(GetGameObject())) rt->SetAnchoredPosition({0.f, 0.f});
    // Setup runs on the first entry alone; later ones keep the chosen currency, the levels and the
    // cards. AddItem goes before ShowBeiNum, which writes the factor on the cards it finds in
    // PrizePool.
    if (EnterTime == 0) {
        EnterTime = 1;
        money = ResourceMananger::GetMoneySprite("Icon_Money1");
        gold = ResourceMananger::GetMoneySprite("金条");
        type = TypeMoney::money;
        SetLook(btn_Money, sprite_MoneyOn);
        SetLook(btn_Gold, sprite_GoldOff);
        if (Icon_Money) {
            Icon_Money->SetSprite(money);
            // Native size resets the icon before it is scaled, so repeated changes don't add up: a
            // 100-wide icon is 80 each time, not 80 and then 64.
            Icon_Money->SetNativeSize();
            if (auto* rt = engine::RectTransform::Of(Icon_Money->GetGameObject()))
                rt->SetSizeDelta(rt->SizeDelta() * 0.8f);
        }
        AddItem();
        ShowBeiNum();
    }
}

void UILuckyCardPanel::AddItem() {
    if (!Content || !PrizeItem) return;
    // Content already holds the template card, so one copy fewer than kCards is made.
    for (int i = 0; i < kCards - 1; ++i) {
        engine::GameObject* copy = engine::Templates::Instantiate(kCardTemplate, Content->GetTransform());
        if (copy) copy->SetName(PrizeItem->Name());
    }
    PrizePool.clear();
    engine::Transform* c = Content->GetTransform();
    // The pool follows child order, so a pool index is also the card's place in the grid, and the
    // light can run by index.
    for (int i = 0; i < c->ChildCount(); ++i) {
        engine::GameObject* go = c->GetChild(i)->GetGameObject();
        PrizeClass card;
        card.tf = go;
        card.Open = At(go, "UnOpenBg/Open");
        card.UnOpen = At(go, "UnOpenBg/UnOpen");
        card.text_Money = Comp<engine::Text>(go, "UnOpenBg/Open/Text");
        card.text_Bei = Comp<engine::Text>(go, "UnOpenBg/UnOpen/Text");
        card.image_Icon = Comp<engine::Image>(go, "UnOpenBg/Open/Image");
        card.highlight = Comp<engine::Image>(go, "UnOpenBg");
        PrizePool.push_back(card);
    }
}

void UILuckyCardPanel::ShowBeiNum() {
    // The factor doubles with each level: level 1 gives x1 and a price of 100, level 3 gives x4
    // and 400. Level must be at least 1, which AddAndReduce keeps. GetRanMoney shifts by the same
    // amount, so prizes grow in step with the price.
    const int factor = 1 << (Level() - 1);
    CostMoney = 100 * factor;
    for (auto& card : PrizePool) {
        // Turning the cards down also hides the sums of the last draw, which belong to the old
        // level or currency.
        if (card.Open) card.Open->SetActive(false);
        if (card.UnOpen) card.UnOpen->SetActive(true);
        if (card.text_Bei) card.text_Bei->SetText("x" + std::to_string(factor));
    }
    if (text_Money) text_Money->SetText(std::to_string(CostMoney));
}

void UILuckyCardPanel::AddAndReduce(bool Reduce) {
    if (!CanClose) return;
    Play(DBMusic::Click);
    // Money and gold keep separate levels. The reference lets the step below change the right one
    // in place, and switching back to a currency finds its level as it was.
    int& level = type == TypeMoney::money ? MoneyBeiNum : GoldBeiNum;
    // At either end of the range the press still clicks but changes nothing.
    if (Reduce ? level <= 1 : level >= kMaxLevel) return;
    level += Reduce ? -1 : 1;
    ShowBeiNum();
}

void UILuckyCardPanel::Money() { SetCurrency(TypeMoney::money); }

void UILuckyCardPanel::Gold() { SetCurrency(TypeMoney::gold); }

void UILuckyCardPanel::SetCurrency(TypeMoney t) {
    if (!CanClose || type == t) return;
    if (currentSelect) currentSelect->SetEnabled(false);
    Play(DBMusic::Click);
    type = t;
    SetLook(btn_Money, t == TypeMoney::money ? sprite_MoneyOn : sprite_MoneyOff);
    SetLook(btn_Gold, t == TypeMoney::gold ? sprite_GoldOn : sprite_GoldOff);
    if (Icon_Money) {
        Icon_Money->SetSprite(Icon());
        Icon_Money->SetNativeSize();
        if (auto* rt = engine::RectTransform::Of(Icon_Money->GetGameObject()))
            rt->SetSizeDelta(rt->SizeDelta() * 0.8f);
    }
    // The other currency may stand at another level, so price and factors are worked out again.
    ShowBeiNum();
}

void UILuckyCardPanel::Prize() {
    if (!CanClose) return;
    SaveData* s = SaveData::Instance();
    MediumManager* m = MediumManager::Instance();
    if (type == TypeMoney::gold) {
        // A balance equal to the price is enough. Nothing is rolled or locked when the player
        // can't pay.
        if (s->ReviveGoldCoins < CostMoney) {
            SetTips(progressui::Tip(2));
            return;
        }
        m->AddPlayerGold(-CostMoney, true, false);
    } else {
        if (s->PlayerMoney < CostMoney) {
            SetTips(progressui::Tip(0));
            return;
        }
        m->AddPlayerMoney(-CostMoney, true, false);
    }
    GetRanMoney();
    ShowAllCard(false);
    Play(DBMusic::Click);
    CanClose = false;  // before the routine's first frame, so no button slips in
    StartRoutine("WaitToRotate", WaitToRotate());
}

void UILuckyCardPanel::GetRanMoney() {
    const int level = Level();
    // The upper bound is exclusive, so the usual roll is 20 to 180, money at levels 1 and 2 gives
    // 40 to 200, and gold at level 1 gives 30 to 190. Against a base price of 100, the middles of
    // these ranges are 100, 120 and 110.
    int lo = 20, hi = 181;
    if (type == TypeMoney::money && level <= 2) lo = 40, hi = 201;
    if (type == TypeMoney::gold && level == 1) lo = 30, hi = 191;
    for (int i = 0; i < kCards; ++i) {
        ranMoney[i] = engine::Random::RangeExclusive(lo, hi);
        // At level 3 a roll of 50 becomes 200, against a price of 400. Every card gets a sum,
        // because the losing ones are shown at the end too.
        realMoney[i] = ranMoney[i] << (level - 1);
        if (i < static_cast<int>(PrizePool.size()) && PrizePool[i].text_Money)
            PrizePool[i].text_Money->SetText(std::to_string(realMoney[i]));
    }
}

void UILuckyCardPanel::Light(int i) {
    // The old light goes off before the new one comes on, so one card at most is lit. An index
    // beyond the pool lights nothing.
    if (currentSelect) currentSelect->SetEnabled(false);
    currentSelect =
        i < static_cast<int>(PrizePool.size()) ? PrizePool[i].highlight : engine::Ref<engine::Image>();
    if (currentSelect) currentSelect->SetEnabled(true);
}

engine::Routine UILuckyCardPanel::WaitToRotate() {
    CanClose = false;
    // The winner is picked before the light moves; the run only acts it out.
    const int ran = engine::Random::RangeExclusive(0, kCards);
    lastSteps = 0;
    // 36 steps are three full laps of twelve, so the run ends on the card picked: for ran = 5 the
    // last step is 41, and 41 % 12 = 5. A different number of cards would need a run that is still
    // whole laps.
    for (int i = 0; i <= ran + 36; ++i) {
        Light(i % kCards);
        Play(DBMusic::Ding);
        ++lastSteps;
        // One card per frame at first, then the last seven steps slow down with waits of 0, 0.02
        // and so on up to 0.12 seconds.
        if (i < ran + 30)
            co_await engine::NextFrame();
        else
            co_await engine::WaitSeconds((i - ran - 30) * 0.02);
    }
    // Blink on the winner.
    co_await engine::WaitSeconds(0.1);
    // Off, on, off, on, at 0.2 seconds each, so the blink ends with the winner lit.
    for (int k = 0; k < 4; ++k) {
        if (currentSelect) currentSelect->SetEnabled(k % 2 == 1);
        co_await engine::WaitSeconds(0.2);
    }
    // Turn the winner up and pay it.
    co_await engine::WaitSeconds(0.2);
    if (currentSelect) currentSelect->SetEnabled(true);
    if (ran < static_cast<int>(PrizePool.size())) {
        PrizeClass& card = PrizePool[ran];
        if (card.UnOpen) card.UnOpen->SetActive(false);
        if (card.Open) card.Open->SetActive(true);
        // The face is built with the money icon, so it is set to the currency of this draw before
        // it is seen.
        if (card.image_Icon) {
            card.image_Icon->SetSprite(Icon());
            card.image_Icon->SetNativeSize();
        }
    }
    const bool isGold = type == TypeMoney::gold;
    EventCenter::Broadcast(EventTypeEnum::ShowMoneyPurchasePar, isGold ? 2 : 1);
    Play(DBMusic::DropMoney);
    // The payment stands outside the pool check: sums are rolled for all kCards even if fewer
    // cards were built.
    if (isGold)
        MediumManager::Instance()->AddPlayerGold(realMoney[ran], true, false);
    else
        MediumManager::Instance()->AddPlayerMoney(realMoney[ran], true, false);
    co_await engine::WaitSeconds(0.8);
    // The winner stays alone for 0.8 seconds before the others turn up. The lock opens last, and
    // the cards then stay face up until the next draw, a change of level or currency, or closing.
    ShowAllCard(true);
    CanClose = true;
}

void UILuckyCardPanel::ShowAllCard(bool show) {
    for (auto& card : PrizePool) {
        if (show) {
            // A card already face up is skipped, which leaves the winner as it is.
            if (card.Open && !card.Open->ActiveSelf()) {
                if (card.image_Icon) {
                    card.image_Icon->SetSprite(Icon());
                    card.image_Icon->SetNativeSize();
                }
                card.Open->SetActive(true);
                if (card.UnOpen) card.UnOpen->SetActive(false);
            }
        } else {
            if (card.UnOpen) card.UnOpen->SetActive(true);
            if (card.Open) card.Open->SetActive(false);
        }
    }
}

void UILuckyCardPanel::ClosePanel() {
    if (!CanClose) return;
    // Later entries don't reset the cards, so they are turned down here, before the panel leaves.
    ShowAllCard(false);
    UIBase::ClosePanel();
}

void UILuckyCardPanel::OnPause() {}

void UILuckyCardPanel::OnResume() {}

void UILuckyCardPanel::OnExit() {
    UIBase::OnExit();
    // Leaves on game time, unlike the shared unscaled collapse.
    engine::Ref<UILuckyCardPanel> self(this);
    // The panel is made transparent and moved away after the collapse has ended; doing so earlier
    // would hide the movement. The Ref covers a panel destroyed before then.
    engine::Tweens::ScaleY(GetTransform(), 0.f, kPopTime).OnComplete([self] {
        if (!self) return;
        if (auto* group = self->GetComponent<engine::CanvasGroup>()) group->SetAlpha(0.f);
        self->GetTransform()->SetLocalPosition(self->DontShowPos);
    });
}

void UILuckyCardPanel::RegisterTemplate() {
    using namespace lobbyui;
    // One card: the highlight "UnOpenBg" holding the face "Open" and the back "UnOpen".
    engine::Templates::Register(kCardTemplate, [] {
        engine::GameObject* item = engine::UIFactory::CreateRect("PrizeItem", nullptr, {170.f, 230.f});
        // AddItem finds the parts by these names, as in "UnOpenBg/Open/Text". Renaming one leaves
        // its field null and that part stops updating without an error.
        engine::Image* light = Img("UnOpenBg", item, {170.f, 230.f}, {0.f, 0.f}, kGold, "Sprites/UI/Panel");
        light->SetRaycastTarget(false);
        // The image alone is disabled, not its object, so the face and back inside it can still be
        // seen.
        light->SetEnabled(false);
        engine::GameObject* open = Img("Open", light->GetGameObject(), {150.f, 210.f}, {0.f, 0.f},
                                       {0.93f, 0.9f, 0.8f, 1.f}, "Sprites/UI/Panel")
                                       ->GetGameObject();
        Img("Image", open, {96.f, 96.f}, {0.f, 25.f}, kWhite, "Prefabs/MoneySprite/Icon_Money1")
            ->SetRaycastTarget(false);
        Label("Text", open, "", {150.f, 40.f}, {0.f, -65.f}, 28, engine::TextAnchor::MiddleCenter, kGold);
        open->SetActive(false);
        engine::GameObject* unopen = Img("UnOpen", light->GetGameObject(), {150.f, 210.f}, {0.f, 0.f}, kWhite,
                                         "Prefabs/CardBack/Star1")
                                         ->GetGameObject();
        Label("Text", unopen, "x1", {150.f, 50.f}, {0.f, 0.f}, 36);
        return item;
    });
    engine::Templates::Register("Prefabs/UIPanelType/UILuckyCardPanel", [] {
        engine::GameObject* root =
            engine::UIFactory::CreateRect("UILuckyCardPanel", nullptr, {1920.f, 1080.f});
        root->AddComponent<engine::CanvasGroup>();
        auto* p = root->AddComponent<UILuckyCardPanel>();
        // The full-size shade is itself the close button. It is made before Box and so lies behind
        // it.
        p->btn_Close =
            Img("btn_Close", root, {1920.f, 1080.f}, {0.f, 0.f}, {0.f, 0.f, 0.f, 0.65f})->GetGameObject();
        engine::GameObject* box =
            Img("Box", root, {1300.f, 860.f}, {0.f, -20.f}, kCard, "Sprites/UI/Panel")->GetGameObject();
        Label("Title", box, "LUCKY CARD", {700.f, 64.f}, {0.f, 380.f}, 44, engine::TextAnchor::MiddleCenter,
              kGold);
        p->btn_Back = Tap("btn_Back", box, {76.f, 76.f}, {610.f, 390.f}, kRed, "X", 36, "Sprites/UI/Knob");
        auto load = [](const char* path) { return engine::Resources::LoadSprite(path); };
        p->sprite_MoneyOn = load("Sprites/UI/ButtonGreen");
        p->sprite_GoldOn = p->sprite_MoneyOn;
        p->sprite_MoneyOff = load("Sprites/UI/Button");
        p->sprite_GoldOff = p->sprite_MoneyOff;
        p->btn_Money =
            Tap("btn_Money", box, {200.f, 80.f}, {-520.f, 290.f}, kWhite, "MONEY", 28, "Sprites/UI/Button");
        p->btn_Gold =
            Tap("btn_Gold", box, {200.f, 80.f}, {-300.f, 290.f}, kWhite, "GOLD", 28, "Sprites/UI/Button");
        // Twelve cards in a grid of six by two: the template card and its eleven copies.
        engine::GameObject* content =
            engine::UIFactory::CreateRect("Content", box, {1200.f, 520.f}, {0.f, 0.f});
        auto* grid = content->AddComponent<engine::GridLayoutGroup>();
        // Six columns take 6 x 170 + 5 x 24 = 1140 of the 1200 width, and two rows 2 x 230 + 30 =
        // 490 of the 520 height. Larger cards or gaps would soon spill over.
        grid->cellSize = {170.f, 230.f};
        grid->spacing = {24.f, 30.f};
        grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = 6;
        grid->childAlignment = engine::TextAnchor::MiddleCenter;
        p->Content = content;
        // This card counts as the first of the twelve and must stay a child of Content, since
        // AddItem collects the children. Its template has to be registered before this builder
        // runs.
        engine::GameObject* item = engine::Templates::Instantiate(kCardTemplate, content->GetTransform());
        item->SetName("PrizeItem");
        p->PrizeItem = item;
        // Price, level buttons and the draw.
        p->btn_Reduce = Tap("btn_Reduce", box, {80.f, 80.f}, {-260.f, -330.f}, kAccent, "-", 44);
        p->btn_Add = Tap("btn_Add", box, {80.f, 80.f}, {260.f, -330.f}, kAccent, "+", 44);
        p->btn_Prize =
            Tap("btn_Prize", box, {340.f, 96.f}, {0.f, -330.f}, kWhite, "", 32, "Sprites/UI/ButtonGreen");
        p->Icon_Money = Img("Icon_Money", p->btn_Prize.Get(), {60.f, 60.f}, {-100.f, 0.f}, kWhite,
                            "Prefabs/MoneySprite/Icon_Money1");
        // Lets a click on the icon reach the draw button under it.
        p->Icon_Money->SetRaycastTarget(false);
        p->text_Money = Label("text_Money", p->btn_Prize.Get(), "100", {200.f, 60.f}, {30.f, 0.f}, 36);
        return root;
    });
}
