/*
 * Sells 4-star guns from a carousel and builds the panel that shows them. Start wires the buttons,
 * and the first OnEnter collects the guns with no cards and level 0 into NeedShowGunID. From then
 * on index picks the entry on display: Left, Right and BuyWeapon change it and SetGunData redraws.
 * ComputeGunStatus tests the list against the save to choose between the sale widgets and the
 * sold-out label, so it has to run before OnEnter reads NeedShow.
 */
#include "menu/progression/UISuperWeaponPanel.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIFactory.h"
#include "foundation/AudioMananger.h"
#include "foundation/EventCenter.h"
#include "foundation/GunData.h"
#include "foundation/IPrizeShow.h"
#include "foundation/MediumManager.h"
#include "foundation/MyGame.h"
#include "foundation/ResourceMananger.h"
#include "foundation/SaveData.h"
#include "foundation/UIEventListener.h"
#include "foundation/UIManager.h"
#include "menu/lobby/LobbyWidgets.h"
#include "menu/progression/ProgressionUi.h"

using progressui::At;

namespace {
constexpr float kPopTime = 0.04f;
constexpr int kCards = 30;
constexpr int kCardPrize = 2;
constexpr int kPrizeLevel = 3;
}  // namespace

void UISuperWeaponPanel::Start() {
    // Skips a widget that is not set, and drops the clicked object because the handlers work from
    // the panel's own state.
    auto bind = [](const engine::Ref<engine::GameObject>& go, std::function<void()> f) {
        if (go)
            UIEventListener::GET(go.Get())->OnClick +=
                UIEventListener::UIEventProxy([f](engine::GameObject*) { f(); });
    };
    bind(btn_Back, [this] { ClosePanel(); });
    bind(btn_Close, [this] { ClosePanel(); });
    bind(btn_Left, [this] { Left(); });
    bind(btn_Right, [this] { Right(); });
    bind(btn_Buy, [this] { BuyWeapon(); });
}

void UISuperWeaponPanel::OnEnter() {
    UIBase::OnEnter();
    if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
    EnterLook(kPopTime);
    // One-time setup: EnterTime goes up only inside this block, so later entries keep the lists
    // and arrow positions gathered here.
    if (EnterTime == 0) {
        if (!text_Money && btn_Buy)
            if (engine::Transform* t = btn_Buy->GetTransform()->Find("Text"))
                text_Money = t->GetGameObject()->GetComponent<engine::Text>();
        languageDatas = progressui::Rows("SuperWeapon");
        gunDatas.clear();
        for (const auto& row : MyGame::Instance()->m_gunData)
            if (row->Star == 4) gunDatas.push_back(row);
        save = SaveData::Instance();
        // The resting places are read before the tweens first move the arrows. Reading them on a
        // later entry would pick up a point in mid-swing and let the arrows drift.
        if (btn_Left) Pos_Left = btn_Left->GetTransform()->LocalPosition();
        if (btn_Right) Pos_Right = btn_Right->GetTransform()->LocalPosition();
        // Gun IDs start at 1 and the save lists at 0, so gun 5 is looked up in slot 4. A gun with
        // cards or a level above 0 is left out.
        for (const auto& g : gunDatas)
            if (At(save->WeaponCardNumList, g->ID - 1) == 0 && At(save->WeaponLevelList, g->ID - 1) == 0)
                NeedShowGunID.push_back(g->ID);
        MediumManager* m = MediumManager::Instance();
        if (text_Title && languageDatas.size() > 0) text_Title->SetText(m->NeedShowString(*languageDatas[0]));
        if (text_Tips && languageDatas.size() > 1) text_Tips->SetText(m->NeedShowString(*languageDatas[1]));
        ++EnterTime;
    }
    if (!languageDatas.empty())
        EventCenter::Broadcast(EventTypeEnum::SetTitleText,
                               MediumManager::Instance()->NeedShowString(*languageDatas[0]));
    ComputeGunStatus();
    SetGunData();
    if (NeedShow && btn_Left && btn_Right) {
        // The old tweens are stopped first so that two of them do not pull on the same arrow. Each
        // arrow then starts 20 units nearer the middle and swings to its resting x and back, one
        // second each way: with a left arrow resting at -380, between -360 and -380.
        tween_Left.Kill();
        tween_Right.Kill();
        btn_Left->GetTransform()->SetLocalPosition(Pos_Left + vector20);
        btn_Right->GetTransform()->SetLocalPosition(Pos_Right - vector20);
        tween_Left = engine::Tweens::LocalMoveX(btn_Left->GetTransform(), Pos_Left.x, 1.f)
                         .SetEase(engine::Ease::InQuad)
                         .SetLoops(-1, engine::LoopType::Yoyo);
        tween_Right = engine::Tweens::LocalMoveX(btn_Right->GetTransform(), Pos_Right.x, 1.f)
                          .SetEase(engine::Ease::InQuad)
                          .SetLoops(-1, engine::LoopType::Yoyo);
    }
}

// One gun in the list that still has no cards and level 0 is enough to keep the sale open; an
// empty list gives false and shows the sold-out label.
void UISuperWeaponPanel::ComputeGunStatus() {
    SaveData* s = SaveData::Instance();
    NeedShow = std::any_of(NeedShowGunID.begin(), NeedShowGunID.end(), [s](int id) {
        return At(s->WeaponCardNumList, id - 1) == 0 && At(s->WeaponLevelList, id - 1) == 0;
    });
    if (BuyItem) BuyItem->SetActive(NeedShow);
    if (SoldOut) SoldOut->SetActive(!NeedShow);
}

void UISuperWeaponPanel::SetGunData() {
    if (NeedShowGunID.empty()) return;
    // An index outside the list falls back to the first gun instead of reading past the end.
    if (index < 0 || index >= static_cast<int>(NeedShowGunID.size())) index = 0;
    const int id = NeedShowGunID[index];
    // index counts in NeedShowGunID, not in gunDatas, so the row is found by its gun ID.
    auto it = std::find_if(gunDatas.begin(), gunDatas.end(), [id](const auto& g) { return g->ID == id; });
    if (it == gunDatas.end()) return;
    // The name on screen doubles as the record of what is drawn, so the sprite and price are left
    // alone when the same gun comes up again, as with a single gun in the list.
    if (text_Name && text_Name->GetText() == (*it)->Name) return;
    if (text_Name) text_Name->SetText((*it)->Name);
    if (image_Gun) image_Gun->SetSprite(ResourceMananger::GetWeaponSprite(id));
    if (text_Money) text_Money->SetText(std::to_string((*it)->Price));
}

void UISuperWeaponPanel::Left() {
    const int n = static_cast<int>(NeedShowGunID.size());
    // Wraps round: with three guns, stepping left from 0 gives -1 and so lands on 2. With none
    // left, index ends at -1, which is why the readers test for an empty list first.
    index = index - 1 < 0 ? n - 1 : index - 1;
    if (n == 0) return;
    AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::Click);
    SetGunData();
}

void UISuperWeaponPanel::Right() {
    const int n = static_cast<int>(NeedShowGunID.size());
    // With three guns, stepping right from 2 gives 3 and so wraps to 0.
    index = index + 1 >= n ? 0 : index + 1;
    if (n == 0) return;
    AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::Click);
    SetGunData();
}

void UISuperWeaponPanel::BuyWeapon() {
    if (NeedShowGunID.empty() || index < 0 || index >= static_cast<int>(NeedShowGunID.size())) return;
    const int id = NeedShowGunID[index];
    auto it = std::find_if(gunDatas.begin(), gunDatas.end(), [id](const auto& g) { return g->ID == id; });
    if (it == gunDatas.end()) return;
    const int price = (*it)->Price;
    SaveData* s = SaveData::Instance();
    // Gold equal to the price is enough. Nothing has been changed yet, so a refusal only shows the
    // tip.
    if (s->ReviveGoldCoins < price) {
        SetTips(progressui::Tip(2));
        return;
    }
    // The gold goes only when the prize pop-up is up to grant the cards.
    UIManager* ui = UIManager::Instance();
    ui->PushPanel(UIPanelType::UIGetPrizePanel);
    // The prize panel counts as open only if it is both the registered panel and the one on top,
    // and can show prizes. Otherwise the purchase stops before the gold or the list is touched.
    UIBase* top = ui->GetTopObj();
    auto* prize =
        top && top == ui->GetUI(UIPanelType::UIGetPrizePanel) ? dynamic_cast<IPrizeShow*>(top) : nullptr;
    if (!prize) {
        engine::Log::Error("gun shop: no prize screen to grant gun " + std::to_string(id) +
                           "; nothing bought");
        return;
    }
    MediumManager::Instance()->AddPlayerGold(-price, true, false);
    prize->OpenShowPanel(kCardPrize, kCards, false, kPrizeLevel, id);
    // The id was read from this list above, so find has an element to hand to erase.
    NeedShowGunID.erase(std::find(NeedShowGunID.begin(), NeedShowGunID.end(), id));
    if (NeedShowGunID.empty()) {
        if (BuyItem) BuyItem->SetActive(false);
        if (SoldOut) SoldOut->SetActive(true);
    } else {
        // The carousel restarts at the first gun left: buying 7 out of 4, 7, 9 leaves 4, 9 and
        // shows 4.
        index = 0;
        SetGunData();
    }
    EventCenter::Broadcast(EventTypeEnum::OutUseSuperWeapon, id);
}

void UISuperWeaponPanel::ClosePanel() {
    // The arrow tweens loop without end, so they have to be stopped by hand.
    tween_Left.Kill();
    tween_Right.Kill();
    UIBase::ClosePanel();
}

void UISuperWeaponPanel::OnPause() { SetTouchable(false); }

void UISuperWeaponPanel::OnResume() { SetTouchable(true); }

void UISuperWeaponPanel::OnExit() {
    UIBase::OnExit();
    ExitLook(kPopTime);
    EventCenter::Broadcast(EventTypeEnum::SetTitleText, std::string("0"));
}

void UISuperWeaponPanel::RegisterTemplate() {
    using namespace lobbyui;
    engine::Templates::Register("Prefabs/UIPanelType/UISuperWeaponPanel", [] {
        engine::GameObject* root =
            engine::UIFactory::CreateRect("UISuperWeaponPanel", nullptr, {1920.f, 1080.f});
        root->AddComponent<engine::CanvasGroup>();
        auto* p = root->AddComponent<UISuperWeaponPanel>();
        // The dark backdrop is as large as the root and doubles as a close button, bound in Start.
        p->btn_Close =
            Img("btn_Close", root, {1920.f, 1080.f}, {0.f, 0.f}, {0.f, 0.f, 0.f, 0.65f})->GetGameObject();
        engine::GameObject* box =
            Img("Box", root, {1100.f, 720.f}, {0.f, 0.f}, kCard, "Sprites/UI/Panel")->GetGameObject();
        p->text_Title = Label("text_Title", box, "", {700.f, 64.f}, {0.f, 300.f}, 44,
                              engine::TextAnchor::MiddleCenter, kGold);
        p->text_Tips = Label("text_Tips", box, "", {900.f, 40.f}, {0.f, 240.f}, 26,
                             engine::TextAnchor::MiddleCenter, kDim);
        p->btn_Back = Tap("btn_Back", box, {76.f, 76.f}, {510.f, 320.f}, kRed, "X", 36, "Sprites/UI/Knob");
        // The sale widgets, arrows included, hang under this one object, so a single SetActive
        // swaps them for the sold-out label.
        engine::GameObject* buy = engine::UIFactory::CreateRect("BuyItem", box, {900.f, 460.f}, {0.f, -60.f});
        p->BuyItem = buy;
        p->text_Name = Label("text_Name", buy, "", {600.f, 60.f}, {0.f, 170.f}, 40);
        p->image_Gun = Img("image_Gun", buy, {360.f, 220.f}, {0.f, 20.f}, kWhite, "Prefabs/WeaponIcon/1");
        p->image_Gun->SetRaycastTarget(false);
        p->btn_Buy =
            Tap("btn_Buy", buy, {300.f, 96.f}, {0.f, -170.f}, kWhite, " ", 36, "Sprites/UI/ButtonGreen");
        // The icon lies on the buy button, so it must not take the pointer hits meant for it.
        Img("Gold", p->btn_Buy.Get(), {44.f, 44.f}, {-100.f, 0.f}, kWhite, "Prefabs/MoneySprite/金条")
            ->SetRaycastTarget(false);
        p->btn_Left = Tap("btn_Left", buy, {90.f, 130.f}, {-380.f, 20.f}, kAccent, "<", 54);
        p->btn_Right = Tap("btn_Right", buy, {90.f, 130.f}, {380.f, 20.f}, kAccent, ">", 54);
        engine::Text* sold = Label("SoldOut", box, "SOLD OUT", {700.f, 120.f}, {0.f, -60.f}, 72,
                                   engine::TextAnchor::MiddleCenter, kDim);
        sold->GetGameObject()->SetActive(false);
        p->SoldOut = sold->GetGameObject();
        return root;
    });
}
