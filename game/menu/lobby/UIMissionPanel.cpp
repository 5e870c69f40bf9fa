/*
 * Shows four missions in a popup and pays out their rewards. On the first open of an instance,
 * OnEnter brings the first count in line with the saved wave and AddItem builds the rows; later
 * opens only refresh the existing rows from SaveData. FreshItem turns a count and its target into
 * text and a button sprite, and that sprite is the state GetReward checks before it pays. A
 * payment raises the saved target and refreshes the row. Each row's object name is its index,
 * which links a clicked button to its mission, reward and saved numbers.
 */
#include "menu/lobby/UIMissionPanel.h"

#include <charconv>

#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "foundation/AudioMananger.h"
#include "foundation/EventCenter.h"
#include "foundation/MediumManager.h"
#include "foundation/ResourceMananger.h"
#include "foundation/SaveData.h"
#include "foundation/UIEventListener.h"
#include "menu/lobby/LobbyWidgets.h"

using engine::GameObject;

namespace {
constexpr float kPop = 0.04f;
constexpr int kMissions = 4;
// AddItem picks the icon and GetReward picks the currency with this same limit, so the two stay in
// step. With four rows, only row 3 lies above it.
constexpr int kLastMoneyRow = 2;  // rows above pay gold
constexpr const char* kItem = "Prefabs/Lobby/MissionItem";

// Takes the pattern by value because the replacements edit it in place, while MissionDes must keep
// its placeholders for the next refresh. Count 3 and target 5 turn "Passed Level ({0}/{1})" into
// "Passed Level (3/5)".
std::string Format(std::string pattern, int count, int target) {
    // Replaces the first occurrence only, and leaves the pattern as it is when the key does not
    // occur.
    auto put = [&](const std::string& key, int v) {
        if (auto at = pattern.find(key); at != std::string::npos)
            pattern.replace(at, key.size(), std::to_string(v));
    };
    put("{0}", count);
    put("{1}", target);
    return pattern;
}
// A missing child gives an empty Ref instead of a failure, so callers test the result before use.
// The path may go down several levels, as in "btn_Get/text_Get".
template <typename T>
engine::Ref<T> Find(GameObject* row, const char* path) {
    engine::Transform* t = row->GetTransform()->Find(path);
    return t ? engine::Ref<T>(t->GetGameObject()->GetComponent<T>()) : engine::Ref<T>();
}
}  // namespace

void UIMissionPanel::Start() {
    auto close = UIEventListener::UIEventProxy([this](GameObject*) { UIBase::ClosePanel(); });
    if (btn_Close) UIEventListener::GET(btn_Close.Get())->OnClick += close;
    if (btn_Bg) UIEventListener::GET(btn_Bg.Get())->OnClick += close;
}

void UIMissionPanel::OnEnter() {
    UIBase::OnEnter();
    if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
    EnterLook(kPop);
    SaveData* s = SaveData::Instance();
    if (enterTime == 0) {
        // The first mission's count follows the wave: at wave 8 it has to be 7, and any other
        // value is overwritten. An empty saved list is left alone.
        if (!s->NowMissionTarget.empty() && s->wave != s->NowMissionTarget[0] + 1)
            s->NowMissionTarget[0] = s->wave - 1;
        AddItem();
        ++enterTime;
    } else {
        // The rows already exist, but counts may have moved while the popup was closed.
        for (int i = 0; i < static_cast<int>(MissionList.size()); ++i) FreshItem(i);
    }
}

void UIMissionPanel::OnExit() {
    UIBase::OnExit();
    ExitLook(kPop);
}

// Item is itself the first child of Content, so three clones bring the total to four. Cloning ends
// before the loop below fills any row, so the copies come from a row without text or click
// handler.
void UIMissionPanel::AddItem() {
    if (!Content || !Item) return;
    engine::Transform* content = Content->GetTransform();
    while (content->ChildCount() < kMissions) engine::Templates::Clone(Item.Get(), content);
    MissionList.clear();
    for (int i = 0; i < content->ChildCount() && i < kMissions; ++i) {
        GameObject* row = content->GetChild(i)->GetGameObject();
        // GetReward parses this name back into the index, so a renamed row can no longer pay.
        row->SetName(std::to_string(i));
        MissionClass m;
        m.tf = row;
        m.text_Name = Find<engine::Text>(row, "text_Name");
        m.Icon = Find<engine::Image>(row, "Icon");
        m.text_Money = Find<engine::Text>(row, "text_Money");
        m.btn_Get = Find<engine::Image>(row, "btn_Get");
        m.text_Get = Find<engine::Text>(row, "btn_Get/text_Get");
        if (m.btn_Get)
            UIEventListener::GET(m.btn_Get->GetGameObject())->OnClick +=
                UIEventListener::UIEventProxy([this](GameObject* b) { GetReward(b); });
        // The template carries the money icon, so just the gold row needs another sprite. The
        // native size is applied afterwards because it depends on the sprite that is set.
        if (i > kLastMoneyRow && m.Icon) {
            m.Icon->SetSprite(ResourceMananger::GetMoneySprite("金条"));
            m.Icon->SetNativeSize();
        }
        if (m.text_Money) m.text_Money->SetText("X " + std::to_string(reward[i]));
        // The entry has to be in the list before FreshItem runs, since that method rejects an
        // index the list does not hold yet.
        MissionList.push_back(m);
        FreshItem(i);
        row->SetActive(true);
    }
}

void UIMissionPanel::FreshItem(int i) {
    if (i < 0 || i >= static_cast<int>(MissionList.size())) return;
    SaveData* s = SaveData::Instance();
    // The saved lists may be shorter than the row list; such a row keeps the text and sprite it
    // has.
    if (i >= static_cast<int>(s->NowMissionTarget.size()) ||
        i >= static_cast<int>(s->NextMissionTarget.size()))
        return;
    MissionClass& m = MissionList[i];
    const int count = s->NowMissionTarget[i], target = s->NextMissionTarget[i];
    // Reaching the target is enough: 5 of 5 shows sprite_Can, 4 of 5 shows sprite_CanNot.
    const auto& look = count < target ? sprite_CanNot : sprite_Can;
    if (m.btn_Get && m.btn_Get->GetSprite() != look) m.btn_Get->SetSprite(look);
    if (m.text_Name) m.text_Name->SetText(Format(MissionDes[i], count, target));
}

void UIMissionPanel::GetReward(GameObject* button) {
    if (!button) return;
    engine::Transform* parent = button->GetTransform()->Parent();
    if (!parent) return;
    const std::string& name = parent->GetGameObject()->Name();
    int i = -1;
    // The whole name must be a number within the list: "2" gives row 2, while an empty name or
    // "2x" ends the call without a payment.
    auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), i);
    if (ec != std::errc() || end != name.data() + name.size() || i < 0 ||
        i >= static_cast<int>(MissionList.size()))
        return;
    MissionClass& m = MissionList[i];
    // The sprite set by the last FreshItem decides whether a reward is due; the counts are not
    // compared again here.
    if (m.btn_Get && m.btn_Get->GetSprite() == sprite_CanNot) return;
    AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::Click);
    MediumManager* mm = MediumManager::Instance();
    if (i > kLastMoneyRow) {
        mm->AddPlayerGold(reward[i], true, false);
        EventCenter::Broadcast(EventTypeEnum::ShowMoneyPurchasePar, 2);
    } else {
        mm->AddPlayerMoney(reward[i], true, false);
        EventCenter::Broadcast(EventTypeEnum::ShowMoneyPurchasePar, 1);
    }
    // Only the target moves, the count stays. At 5 of 5 the target becomes 6 and the refresh
    // blocks the button; at 7 of 5 it becomes 6 and the button still pays.
    SaveData::Instance()->NextMissionTarget[i] += 1;
    FreshItem(i);
}

void UIMissionPanel::RegisterTemplate() {
    using namespace lobbyui;
    // The child names below are the paths AddItem searches for, so both places must change
    // together.
    engine::Templates::Register(kItem, [] {
        engine::Image* item = Img("Item", nullptr, {900.f, 120.f}, {0.f, 0.f}, kCard, "Sprites/UI/Panel");
        item->SetRaycastTarget(false);
        GameObject* row = item->GetGameObject();
        Label("text_Name", row, "", {520.f, 60.f}, {-160.f, 0.f}, 32, engine::TextAnchor::MiddleLeft);
        Img("Icon", row, {56.f, 56.f}, {160.f, 0.f}, kWhite, "Prefabs/MoneySprite/Icon_Money1")
            ->SetRaycastTarget(false);
        Label("text_Money", row, "", {120.f, 50.f}, {250.f, 0.f}, 28, engine::TextAnchor::MiddleLeft);
        GameObject* get =
            Tap("btn_Get", row, {150.f, 80.f}, {370.f, 0.f}, kWhite, "", 28, "Prefabs/Lobby/MissionCan");
        Label("text_Get", get, "GET", {150.f, 80.f}, {0.f, 0.f}, 28);
        return row;
    });
    engine::Templates::Register("Prefabs/UIPanelType/UIMissionPanel", [] {
        GameObject* root = engine::UIFactory::CreateRect("UIMissionPanel", nullptr, {1920.f, 1080.f});
        engine::RectTransform::Of(root)->Stretch();
        auto* group = root->AddComponent<engine::CanvasGroup>();
        auto* p = root->AddComponent<UIMissionPanel>();
        p->canvasGroup = group;
        // Created without a size and then stretched over the panel, so that a tap beside the box
        // closes the popup.
        engine::Image* bg = Img("btn_Bg", root, {0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f, 0.f, 0.55f});
        engine::RectTransform::Of(bg->GetGameObject())->Stretch();
        p->btn_Bg = bg->GetGameObject();
        GameObject* box =
            Img("Bg", root, {1000.f, 720.f}, {0.f, 0.f}, kWhite, "Sprites/UI/Panel")->GetGameObject();
        Label("Title", box, "MISSION", {600.f, 60.f}, {0.f, 300.f}, 44, engine::TextAnchor::MiddleCenter,
              kGold);
        p->btn_Close = Tap("btn_Close", box, {70.f, 70.f}, {460.f, 320.f}, kRed, "X", 34, "Sprites/UI/Knob");
        GameObject* content = engine::UIFactory::CreateRect("Content", box, {920.f, 560.f}, {0.f, -40.f});
        auto* col = content->AddComponent<engine::VerticalLayoutGroup>();
        // Four rows of 120 and three gaps of 16 take 528 units, which fits the content height of
        // 560.
        col->spacing = 16.f;
        col->childAlignment = engine::TextAnchor::UpperCenter;
        col->childForceExpandHeight = false;
        col->childForceExpandWidth = false;
        p->Content = content;
        // This instance serves twice: as the first mission row and as the source AddItem clones.
        GameObject* row = engine::Templates::Instantiate(kItem, content->GetTransform());
        p->Item = row;
        p->sprite_Can = engine::Resources::LoadSprite("Prefabs/Lobby/MissionCan");
        p->sprite_CanNot = engine::Resources::LoadSprite("Prefabs/Lobby/MissionCanNot");
        return root;
    });
}
