/*
 * Fills a long recycled list of reward rows, each with a gold and a silver cell. The list asks
 * OnGetItemByIndex for a row, which is set up once by Init and then refilled by SetItemData for
 * its current position. A tap goes through ClickUnlock, which either shows a tip or lets GetReward
 * pay and advance the track's counter. GetGoldVip and GetSilverVip in the save hold the last level
 * claimed on each track; together with wave they decide how every row looks, and they grow by 2
 * per claim, so rewards are taken in order.
 */
#include "menu/rewards/UIVipGiftPanel.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIFactory.h"
#include "foundation/AudioMananger.h"
#include "foundation/EventCenter.h"
#include "foundation/LanguageData.h"
#include "foundation/MediumManager.h"
#include "foundation/ResourceMananger.h"
#include "foundation/SaveData.h"
#include "foundation/UIEventListener.h"
#include "foundation/UIManager.h"
#include "menu/lobby/LobbyWidgets.h"

using engine::GameObject;

namespace {
constexpr int kTipEarlierUnclaimed = 8;
constexpr int kTipLocked = 10;
constexpr int kTipClaimed = 11;

// A missing cell, path or component gives an empty reference, and the code that uses the parts
// tests for that. The paths must match the names given in VipItem::RegisterTemplate.
template <typename T>
engine::Ref<T> Part(GameObject* cell, const char* path) {
    if (!cell) return {};
    engine::Transform* t = cell->GetTransform()->Find(path);
    return t ? engine::Ref<T>(t->GetGameObject()->GetComponent<T>()) : engine::Ref<T>();
}
engine::Ref<GameObject> PartObject(GameObject* cell, const char* path) {
    if (!cell) return {};
    engine::Transform* t = cell->GetTransform()->Find(path);
    return t ? engine::Ref<GameObject>(t->GetGameObject()) : engine::Ref<GameObject>();
}
void Show(const engine::Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
bool Shown(const engine::Ref<GameObject>& go) { return go && go->ActiveSelf(); }

// A row is not a panel, so it borrows the VIP panel to show its message. Without that panel or
// that tip row nothing appears.
void Tip(int row) {
    UIBase* panel = UIManager::Instance()->GetUI(UIPanelType::UIVipGiftPanel);
    const auto& tips = MediumManager::Instance()->languageDatasTips;
    if (panel && row < static_cast<int>(tips.size()) && tips[row]) panel->SetTips(tips[row]->English);
}
void Picture(const engine::Ref<engine::Image>& image, std::shared_ptr<engine::Sprite> sprite, float scale) {
    if (!image) return;
    image->SetSprite(std::move(sprite));
    // Rows are recycled, so the size is reset to the sprite's own before scaling; otherwise each
    // reuse would shrink the picture further.
    image->SetNativeSize();
    auto* rect = engine::RectTransform::Of(image->GetGameObject());
    rect->SetSizeDelta(rect->SizeDelta() * scale);
}
}  // namespace

// The largest divisor from 5 down to 2 wins, so the order of the list matters: 20 gives 5 and not
// 4, 12 gives 4, 6 gives 3, and 7 gives 1.
int VipItem::RewardIndexOf(int N) {
    for (int k : {5, 4, 3, 2})
        if (N % k == 0) return k;
    return 1;
}

// Collects the parts of both cells and adds the click listeners. It must run once per row object,
// since a second run would make a single tap act twice; OnGetItemByIndex guards this with
// setUpDone.
void VipItem::Init() {
    VipContent& v = thisVip;
    v.UpItem = UpItem;
    v.DownItem = DownItem;
    v.Slider = Slider;
    v.Center = Center;
    v.Level = Level;
    v.text_Level = text_Level;
    GameObject* up = UpItem.Get();
    GameObject* down = DownItem.Get();
    v.Upreward = Part<engine::Image>(up, "Reward/RewardImage");
    v.text_Upreward = Part<engine::Text>(up, "Reward/RewardText");
    v.UpClick = PartObject(up, "ClickButton");
    v.UpMask = PartObject(up, "Mask");
    v.UpRight = PartObject(up, "Right");
    v.UpGreen = PartObject(up, "CanClick");
    v.Downreward = Part<engine::Image>(down, "Reward/RewardImage");
    v.text_Downreward = Part<engine::Text>(down, "Reward/RewardText");
    v.DownClick = PartObject(down, "ClickButton");
    v.DownMask = PartObject(down, "Mask");
    v.DownRight = PartObject(down, "Right");
    v.DownGreen = PartObject(down, "CanClick");
    if (v.UpClick)
        UIEventListener::GET(v.UpClick.Get())->OnClick +=
            UIEventListener::UIEventProxy([this](GameObject*) { ClickUnlock(true); });
    if (v.DownClick)
        UIEventListener::GET(v.DownClick.Get())->OnClick +=
            UIEventListener::UIEventProxy([this](GameObject*) { ClickUnlock(false); });
}

// Shows reward N, counted from 1, in this row. The row may have shown another reward before, so
// both branches set every mark, mask and the slider anew.
void VipItem::SetItemData(int N) {
    VipContent& v = thisVip;
    const SaveData* s = SaveData::Instance();
    v.Index = N;
    v.RewardIndex = RewardIndexOf(N);
    const int need = 2 * N;
    // Row N belongs to level 2N and opens once wave has gone past it: row 3 needs level 6 and
    // opens at wave 7. At wave 7 its slider is half full, from wave 8 on it is full.
    if (need < s->wave) {
        Show(v.Level, false);
        Show(v.Center, true);
        if (v.Slider) v.Slider->SetValueWithoutNotify(s->wave - need == 1 ? 0.5f : 1.f);
        Show(v.UpMask, false);
        Show(v.DownMask, false);
        // The counter holds the last level claimed. With 4, rows 1 and 2 show as claimed, while
        // row 3 (level 6) and later open rows show as waiting.
        Show(v.UpRight, s->GetGoldVip >= need);
        Show(v.UpGreen, s->GetGoldVip <= need - 2);
        Show(v.DownRight, s->GetSilverVip >= need);
        Show(v.DownGreen, s->GetSilverVip <= need - 2);
    } else {
        if (v.text_Level) v.text_Level->SetText(std::to_string(need));
        Show(v.Level, true);
        Show(v.Center, false);
        if (v.Slider) v.Slider->SetValueWithoutNotify(0.f);
        Show(v.UpMask, true);
        Show(v.DownMask, true);
        Show(v.UpRight, false);
        Show(v.UpGreen, false);
        Show(v.DownRight, false);
        Show(v.DownGreen, false);
    }
    switch (v.RewardIndex) {
        case 5:
            // Row 5 gives box 1 on gold and box 0 on silver; row 10 gives boxes 2 and 1. The box
            // numbers are set only in this case and GetReward reads them only in the same case.
            UpboxNum = N % 2 == 0 ? 2 : 1;
            DownboxNum = UpboxNum - 1;
            v.UpRewardNum = v.DownRewardNum = 1;
            Picture(v.Upreward, ResourceMananger::GetBoxSprite(UpboxNum), 0.25f);
            Picture(v.Downreward, ResourceMananger::GetBoxSprite(DownboxNum), 0.25f);
            break;
        case 4:
        case 2:
            // Row 4 pays 24 gold on the gold track and 8 on the silver one.
            v.UpRewardNum = 6 * N;
            v.DownRewardNum = 2 * N;
            Picture(v.Upreward, ResourceMananger::GetMoneySprite("金条"), 1.f);
            Picture(v.Downreward, ResourceMananger::GetMoneySprite("金条"), 1.f);
            break;
        // Covers reward indexes 3 and 1: row 3 pays 600 money on the gold track and 180 on the
        // silver one.
        default:
            v.UpRewardNum = 200 * N;
            v.DownRewardNum = 60 * N;
            Picture(v.Upreward, ResourceMananger::GetMoneySprite("111"), 0.5f);
            Picture(v.Downreward, ResourceMananger::GetMoneySprite("222"), 0.5f);
            break;
    }
    // Done after the marks are set, because the amount is hidden in a cell that shows as claimed.
    if (v.text_Upreward) {
        v.text_Upreward->SetText(std::to_string(v.UpRewardNum));
        v.text_Upreward->GetGameObject()->SetActive(!Shown(v.UpRight));
    }
    if (v.text_Downreward) {
        v.text_Downreward->SetText(std::to_string(v.DownRewardNum));
        v.text_Downreward->GetGameObject()->SetActive(!Shown(v.DownRight));
    }
}

// Tests the cell's own mask and mark first, so a locked or claimed cell gets its own tip before
// the order of claims is looked at.
void VipItem::ClickUnlock(bool gold) {
    const VipContent& v = thisVip;
    const SaveData* s = SaveData::Instance();
    const int counter = gold ? s->GetGoldVip : s->GetSilverVip;
    if (Shown(gold ? v.UpMask : v.DownMask)) {
        Tip(kTipLocked);
        return;
    }
    if (Shown(gold ? v.UpRight : v.DownRight)) {
        Tip(kTipClaimed);
        return;
    }
    // Only the next reward in line can be taken: row 3 needs the counter at 4. With the counter at
    // 2, row 2 is still waiting, and a tap on row 3 gives the tip about earlier rewards.
    if (counter == 2 * v.Index - 2) {
        GetReward(gold);
        return;
    }
    Tip(kTipEarlierUnclaimed);
    engine::Log::Info("还有奖励未领取");
}

// Pays one cell and records it. The gold and silver tracks have separate counters, so a claim on
// one does not move the other.
void VipItem::GetReward(bool gold) {
    VipContent& v = thisVip;
    MediumManager* m = MediumManager::Instance();
    const int amount = gold ? v.UpRewardNum : v.DownRewardNum;
    switch (v.RewardIndex) {
        case 4:
        case 2:
            EventCenter::Broadcast(EventTypeEnum::ShowMoneyPurchasePar, 2);
            m->AddPlayerGold(amount, true, false);
            break;
        case 5:
            // The box number is passed one higher than the row stores it, so box 0 goes out as 1.
            // It has to be set before the panel that opens the box is pushed.
            m->OpenWhitchBox = (gold ? UpboxNum : DownboxNum) + 1;
            UIManager::Instance()->PushPanel(UIPanelType::UIOpenBoxPanel);
            break;
        default:
            EventCenter::Broadcast(EventTypeEnum::ShowMoneyPurchasePar, 1);
            m->AddPlayerMoney(amount, true, false);
            break;
    }
    SaveData* s = SaveData::Instance();
    (gold ? s->GetGoldVip : s->GetSilverVip) += 2;
    // The marks are changed by hand here because SetItemData is not run again after a claim; they
    // must match what it would show for the new counter.
    Show(gold ? v.UpGreen : v.DownGreen, false);
    Show(gold ? v.UpRight : v.DownRight, true);
    if (auto& t = gold ? v.text_Upreward : v.text_Downreward) t->GetGameObject()->SetActive(false);
}

// Supplies the row for a list position, and nothing for a position outside the list.
engine::RecyclingListRow* UIVipGiftPanel::OnGetItemByIndex(engine::RecyclingList& list, int index) {
    if (index < 0 || index >= totalNum) return nullptr;
    engine::RecyclingListRow* row = list.NewRow("Item");
    if (!row) return nullptr;
    auto* item = row->GetComponent<VipItem>();
    if (!item) return row;
    if (!row->setUpDone) {
        item->Init();
        row->setUpDone = true;
    }
    // List positions start at 0 and rewards at 1.
    item->SetItemData(index + 1);
    return row;
}

// Jumps to the first row with something unclaimed on the track that is further behind: gold at 6
// and silver at 4 give position 2, which is row 3.
void UIVipGiftPanel::MovePos() {
    const SaveData* s = SaveData::Instance();
    if (mLoopListView) mLoopListView->JumpTo(std::min(s->GetGoldVip, s->GetSilverVip) / 2, 0.f);
}

void UIVipGiftPanel::Start() {
    // 250 rows at two levels each reach up to level 500. The list has to be initialised before
    // MovePos can jump in it.
    totalNum = 250;
    if (mLoopListView)
        mLoopListView->Init(totalNum,
                            [this](engine::RecyclingList& list, int i) { return OnGetItemByIndex(list, i); });
    MovePos();
    if (btn_Close)
        UIEventListener::GET(btn_Close.Get())->OnClick +=
            UIEventListener::UIEventProxy([this](GameObject*) { ClosePanel(); });
}

void UIVipGiftPanel::OnEnter() {
    UIBase::OnEnter();
    if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
    GetTransform()->SetLocalPosition(glm::vec3(0.f));  // shown at once, with no pop-in
    if (canvasGroup) {
        canvasGroup->SetAlpha(1.f);
        canvasGroup->blocksRaycasts = true;
    }
    GetGameObject()->SetActive(true);
    // Skipped on the first entry. On later ones the rows still show what was written before, while
    // wave may have moved on, so the active rows are refreshed and the list jumps again.
    if (enterTime > 0) {
        if (Content) {
            engine::Transform* c = Content->GetTransform();
            for (int i = 0; i < c->ChildCount(); ++i) {
                GameObject* child = c->GetChild(i)->GetGameObject();
                if (!child->ActiveSelf()) continue;
                if (auto* item = child->GetComponent<VipItem>()) item->Fresh();
            }
        }
        MovePos();
    }
    ++enterTime;
}

// Switches the whole object off, which is why OnEnter has to activate it again.
void UIVipGiftPanel::OnExit() {
    UIBase::OnExit();
    GetGameObject()->SetActive(false);
    if (canvasGroup) canvasGroup->SetAlpha(0.f);
    GetTransform()->SetLocalPosition(DontShowPos);
}

void UIVipGiftPanel::ClosePanel() {
    AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::Click);
    engine::Log::Info("top panel " + UIManager::Instance()->GetTopPanel());
    UIManager::Instance()->PopPanel(GetGameObject()->Name());
}

void VipItem::RegisterTemplate() {
    using namespace lobbyui;
    engine::Templates::Register(kTemplate, [] {
        engine::Image* bgImg = Img("Item", nullptr, {1300.f, 300.f}, {0.f, 0.f}, kCard, "Sprites/UI/Panel");
        bgImg->SetRaycastTarget(false);
        GameObject* row = bgImg->GetGameObject();
        auto* item = row->AddComponent<VipItem>();
        item->Slider = Bar("Slider", row, {24.f, 260.f}, {-560.f, 0.f}, kAccent);
        item->Slider->direction = engine::Slider::Direction::BottomToTop;
        GameObject* center =
            Img("Center", row, {90.f, 90.f}, {-470.f, 0.f}, kGold, "Prefabs/Rank/My")->GetGameObject();
        item->Center = center;
        GameObject* level = Img("Level", row, {110.f, 90.f}, {-470.f, 0.f}, kDim, "Prefabs/LevelSprite/Lock")
                                ->GetGameObject();
        item->text_Level = Label("text_Level", level, "", {110.f, 40.f}, {0.f, -60.f}, 28);
        item->Level = level;
        // Builds one track's cell. The gold and silver cells use the same child names, which lets
        // VipItem::Init search both with the same paths.
        auto cell = [&](const char* name, float y, glm::vec4 color) {
            GameObject* c =
                Img(name, row, {900.f, 130.f}, {120.f, y}, color, "Sprites/UI/Panel")->GetGameObject();
            GameObject* reward = engine::UIFactory::CreateRect("Reward", c, {300.f, 120.f}, {-200.f, 0.f});
            Img("RewardImage", reward, {96.f, 96.f}, {-60.f, 0.f}, kWhite)->SetRaycastTarget(false);
            Label("RewardText", reward, "", {160.f, 50.f}, {80.f, 0.f}, 32, engine::TextAnchor::MiddleLeft);
            Tap("ClickButton", c, {200.f, 80.f}, {300.f, 0.f}, kGreen, "GET", 30);
            Img("CanClick", c, {28.f, 28.f}, {390.f, 40.f}, kRed, "Sprites/UI/Knob")->SetRaycastTarget(false);
            Img("Right", c, {64.f, 64.f}, {150.f, 0.f}, kWhite, "Prefabs/SignIn/Right")
                ->SetRaycastTarget(false);
            engine::Image* mask = Img("Mask", c, {900.f, 130.f}, {0.f, 0.f}, {0.f, 0.f, 0.f, 0.55f});
            // The mask covers the whole cell, button included. Letting touches through means a tap
            // on a locked cell still reaches ClickUnlock, which answers with the locked tip.
            mask->SetRaycastTarget(false);
            return c;
        };
        item->UpItem = cell("UpItem", 70.f, {0.55f, 0.43f, 0.12f, 1.f});
        item->DownItem = cell("DownItem", -70.f, {0.42f, 0.46f, 0.52f, 1.f});
        return row;
    });
}

void UIVipGiftPanel::RegisterTemplate() {
    using namespace lobbyui;
    // The list builds its rows from this template, so it has to be registered before a panel is
    // created.
    VipItem::RegisterTemplate();
    engine::Templates::Register("Prefabs/UIPanelType/UIVipGiftPanel", [] {
        GameObject* root = engine::UIFactory::CreateRect("UIVipGiftPanel", nullptr, {1920.f, 1080.f});
        engine::RectTransform::Of(root)->Stretch();
        auto* group = root->AddComponent<engine::CanvasGroup>();
        auto* p = root->AddComponent<UIVipGiftPanel>();
        p->canvasGroup = group;
        engine::Image* bg = Img("Bg", root, {0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f, 0.f, 0.7f});
        engine::RectTransform::Of(bg->GetGameObject())->Stretch();
        GameObject* box =
            Img("Box", root, {1400.f, 980.f}, {0.f, 0.f}, kWhite, "Sprites/UI/Panel")->GetGameObject();
        Label("Title", box, "VIP PASS", {600.f, 60.f}, {0.f, 450.f}, 44, engine::TextAnchor::MiddleCenter,
              kGold);
        Label("GoldTrack", box, "GOLD", {200.f, 40.f}, {-200.f, 400.f}, 28, engine::TextAnchor::MiddleCenter,
              kGold);
        Label("SilverTrack", box, "SILVER", {200.f, 40.f}, {200.f, 400.f}, 28,
              engine::TextAnchor::MiddleCenter, kDim);
        p->btn_Close = Tap("btn_Close", box, {80.f, 80.f}, {650.f, 450.f}, kRed, "X", 36, "Sprites/UI/Knob");
        engine::ScrollRect* scroll =
            engine::UIFactory::CreateScrollView("mLoopListView", box, true, {1320.f, 840.f}, {0.f, -40.f});
        if (auto* img = scroll->GetGameObject()->GetComponent<engine::Image>()) img->SetColor(kBar);
        auto* list = scroll->GetGameObject()->AddComponent<engine::RecyclingList>();
        list->arrangement = engine::RecyclingList::Arrangement::TopToBottom;
        list->itemPadding = 12.f;
        // The key "Item" must be the same one that OnGetItemByIndex passes to NewRow.
        list->AddRowTemplate("Item", VipItem::kTemplate);
        p->mLoopListView = list;
        // OnEnter walks the children of this object to refresh the rows; with no content it skips
        // that.
        p->Content = scroll->Content() ? scroll->Content()->GetGameObject() : nullptr;
        return root;
    });
}
