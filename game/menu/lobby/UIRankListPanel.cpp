/*
 * Shows a ranking in which the player's power and rank are real saved values and the neighbours
 * are generated around them. OnEnter works out the rank and its change, starts the routine that
 * shows a spinner, and has InitChanged rebuild the rows if needFresh is set. When the wait ends,
 * ScrollBarTween runs the list from bottom to top while the player's fixed row counts its rank
 * down. That fixed row also holds the reward buttons: GetMoney pays at once, DoubleGet goes
 * through a video, and both payments end in DoubleCallBack. The red button sprite marks that
 * nothing can be collected.
 */
#include "menu/lobby/UIRankListPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "foundation/AudioMananger.h"
#include "foundation/EventCenter.h"
#include "foundation/MediumManager.h"
#include "foundation/MyGame.h"
#include "foundation/ResourceMananger.h"
#include "foundation/SaveData.h"
#include "foundation/UIEventListener.h"
#include "foundation/UIManager.h"
#include "menu/lobby/LobbyWidgets.h"
#include "services/LogServerManager.h"

using engine::GameObject;

namespace {
constexpr float kPop = 0.04f;
constexpr const char* kRow = "Prefabs/Lobby/RankItem";
// Relative to the top left corner of the scroll view: about half a row width of 679 across and
// four and a half row heights of 105 down, which is the middle of the fifth row slot.
constexpr glm::vec2 kPlayerRowAt{339.485f, -472.5f};
// Only x matters here; FillOther adds the label's own y to the zero.
constexpr glm::vec3 kRankTextAt{434.f, 0.f, 0.f};
constexpr float kSpinDegreesPerSecond = 60.f;
constexpr float kScrollSeconds = 2.f;
// Used as an exclusive upper bound, so the random avatars run from 0 to 11.
constexpr int kAvatars = 12;
// Power needed for one unit of gold; a smaller gain pays nothing.
constexpr int kRewardStep = 10;

// Accepts a null row and a missing child and returns null for both, so the row code can address
// optional widgets by path without checking each level.
template <typename T>
T* Part(GameObject* row, const char* path) {
    engine::Transform* t = row ? row->GetTransform()->Find(path) : nullptr;
    return t ? t->GetGameObject()->GetComponent<T>() : nullptr;
}
GameObject* PartObj(GameObject* row, const char* path) {
    engine::Transform* t = row ? row->GetTransform()->Find(path) : nullptr;
    return t ? t->GetGameObject() : nullptr;
}
// Does nothing when the path leads to no Text.
void SetText(GameObject* row, const char* path, const std::string& text) {
    if (auto* t = Part<engine::Text>(row, path)) t->SetText(text);
}
// The six widgets the scroll shows on the moving copy of the player's row.
constexpr const char* kPlayerWidgets[] = {"Name", "PowerLabel", "PowerLabel/Power",
                                          "Rank", "Badge",      "Avatar"};
}  // namespace

// Gives the width of the band around the player's power from which GetRanInt draws the neighbours.
// The tests run from the largest rank number down and the first match wins: rank 95000 fails
// 99000, passes 90000 and gets 100, while rank 500 falls through to 3000. The result is above zero
// for any rank, which the random ranges in GetRanInt rely on.
int UIRankListPanel::getCha(int rank) {
    if (rank >= 100000) return 10;
    if (rank >= 99000) return 50;
    if (rank >= 90000) return 100;
    if (rank >= 80000) return 300;
    if (rank >= 60000) return 500;
    if (rank >= 10000) return 1000;
    if (rank >= 1000) return 2000;
    return 3000;
}

// Fills fifty powers: five below the player's, the player's own, and forty-four from the player's
// power up to cha - 1 above it. Needs cha to be set for the current rank first.
void UIRankListPanel::GetRanInt() {
    const int power = SaveData::Instance()->FightPower;
    // A weak player could get negative neighbours: power 200 with a draw of -500 would be -300, so
    // it is raised to 0.
    for (int k = 0; k < 5; ++k)
        randomPower[k] = std::max(0, power + engine::Random::RangeInclusive(-cha, -1));
    randomPower[5] = power;
    for (int k = 6; k < 50; ++k) randomPower[k] = power + engine::Random::RangeExclusive(0, cha);
    // Ascending order puts the strongest at index 49, and InitChanged reads from that end so that
    // powers fall from one row to the next.
    std::sort(randomPower.begin(), randomPower.end());
}

// Index into the "Rank" texts in table order: 0 is the title, 1 the power label, 2 the prefix of
// the player's name. Returns an empty string for an index beyond the list, which includes any call
// before OnEnter has loaded it.
std::string UIRankListPanel::Row(size_t i) const {
    return i < languageDatas.size() ? MediumManager::Instance()->NeedShowString(*languageDatas[i]) : "";
}

void UIRankListPanel::Start() {
    if (text_Title) text_Title->SetText(Row(0));
    if (btn_Back)
        UIEventListener::GET(btn_Back.Get())->OnMouseDown +=
            UIEventListener::UIEventProxy([this](GameObject*) { Close(); });
    if (btn_BackBg)
        UIEventListener::GET(btn_BackBg.Get())->OnClick +=
            UIEventListener::UIEventProxy([this](GameObject*) { Close(); });
    // DoubleGet only starts the video; its reward arrives through this event.
    EventCenter::AddListener(EventTypeEnum::DoubleRankGold, this, &UIRankListPanel::DoubleCallBack);
    listening_ = true;
}

void UIRankListPanel::OnDestroy() {
    SaveData::Instance()->LastRank = NowRankNum;
    // The flag limits the removal to a listener that Start really added, as the panel can be
    // destroyed before Start has run.
    if (listening_)
        EventCenter::RemoveListener(EventTypeEnum::DoubleRankGold, this, &UIRankListPanel::DoubleCallBack);
    listening_ = false;
}

// Sends the title event with "0" before the pop, the counterpart of the title text OnEnter sends.
void UIRankListPanel::Close() {
    EventCenter::Broadcast(EventTypeEnum::SetTitleText, std::string("0"));
    UIManager::Instance()->PopPanel(GetGameObject()->Name());
}

void UIRankListPanel::OnEnter() {
    UIBase::OnEnter();
    if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
    EnterLook(kPop);
    SaveData* s = SaveData::Instance();
    MediumManager* m = MediumManager::Instance();
    if (enterTime == 0) {
        NowRankNum = m->GetRankNum();
        // A negative change means the player climbed: from 1200 to 1150 gives -50. A saved rank of
        // 0 counts as no earlier rank, so the change is 0.
        LastRankCha = s->LastRank != 0 ? NowRankNum - s->LastRank : 0;
        s->LastRank = NowRankNum;
        cha = getCha(NowRankNum);
        GetRanInt();
        ++enterTime;
        lastOpenFight = s->FightPower;
        languageDatas.clear();
        for (const auto& row : MyGame::Instance()->m_languageDatas)
            if (row->Panel == "Rank") languageDatas.push_back(row);
    } else {
        // Stored before NowRankNum is replaced below, so that the change is measured against the
        // rank shown last time.
        s->LastRank = NowRankNum;
        if (s->FightPower != lastOpenFight) {
            // A new rank and new rows are made only if the power has changed since the last open
            // and also exceeds the power at the last collected reward. Otherwise the old rows
            // stay.
            if (s->LastAddRankPower < s->FightPower) {
                NowRankNum = m->GetRankNum();
                LastRankCha = NowRankNum - s->LastRank;
                cha = getCha(NowRankNum);
                GetRanInt();
                needFresh = true;
            } else {
                needFresh = false;
            }
            lastOpenFight = s->FightPower;
        }
        if (currrentMyIndex < static_cast<int>(ItemList.size()))
            if (auto* avatar = Part<engine::Image>(ItemList[currrentMyIndex].Get(), "Avatar")) {
                auto sprite = ResourceMananger::GetAvatarSprite(s->PlayerAvatar);
                if (avatar->GetSprite() != sprite) avatar->SetSprite(sprite);
            }
    }
    EventCenter::Broadcast(EventTypeEnum::SetTitleText, Row(0));
    // InitChanged runs right after this in the same call, so the rows are built before the
    // routine's wait of at least 0.1 seconds is over.
    StartRoutine("waittoOpenScroll", waittoOpenScroll());
    InitChanged();
}

// Dresses a row as a generated player. Name and avatar are random on each call; rank and power
// come from the caller.
void UIRankListPanel::FillOther(GameObject* row, int rank, int power) {
    if (auto* badge = Part<engine::Image>(row, "Badge")) badge->SetSprite(sprite_OtherPeople);
    SetText(row, "Name", MediumManager::GetRandomName());
    SetText(row, "PowerLabel/Power", std::to_string(power));
    if (GameObject* r = PartObj(row, "Rank")) {
        // Measured from the row's pivot, its left edge.
        const glm::vec3 at = kRankTextAt + glm::vec3(0.f, r->GetTransform()->LocalPosition().y, 0.f);
        r->GetTransform()->SetLocalPosition(at);
    }
    SetText(row, "Rank", "NO." + std::to_string(rank));
    if (auto* avatar = Part<engine::Image>(row, "Avatar"))
        avatar->SetSprite(ResourceMananger::GetAvatarSprite(engine::Random::RangeExclusive(0, kAvatars)));
}

// Announces the rank on every open, but rebuilds the rows only when needFresh is set. The old rows
// are destroyed, new ones cloned and filled, and the player's row is built as a separate copy
// outside the scrolling content.
void UIRankListPanel::InitChanged() {
    EventCenter::Broadcast(EventTypeEnum::UpdateCharacterTitleRank, NowRankNum, true);
    if (!needFresh || !Content || !clone_item) return;
    SaveData* s = SaveData::Instance();
    // Aims at four rows above the player and five below. Rank 500 gives ten rows, index 4 and
    // ranks 496 to 505. Near the top there are fewer rows above: rank 3 gives eight rows, index 2
    // and ranks 1 to 8. The formula expects a rank of at least 1, as 0 would make the index
    // negative.
    const int n = NowRankNum < 6 ? NowRankNum + 5 : 10;
    currrentMyIndex = n - 6;
    for (auto* list : {&ItemList, &extraRows})
        for (auto& row : *list)
            if (row) engine::Destroy(row.Get());
    ItemList.clear();
    extraRows.clear();
    // This copy is in neither list, so it has to be destroyed on its own.
    if (playerRow) engine::Destroy(playerRow.Get());
    playerRow = nullptr;
    for (int k = 0; k < n; ++k) {
        GameObject* row = engine::Templates::Clone(clone_item.Get(), Content->GetTransform());
        ItemList.push_back(row);
    }
    for (int k = 0; k < n; ++k) {
        GameObject* row = ItemList[k].Get();
        const int rank = k + NowRankNum - currrentMyIndex;
        SetText(row, "PowerLabel", Row(1));
        if (k == currrentMyIndex) {
            // Placed under the scroll view instead of its content, so the player's row stays still
            // while the others move past.
            engine::Transform* frame = scroll ? scroll->GetTransform() : Content->GetTransform();
            GameObject* mine = engine::Templates::Clone(row, frame);
            playerRow = mine;
            mine->SetName("PlayerRow");
            auto* rect = engine::RectTransform::Of(mine);
            rect->SetAnchors({0.f, 1.f}, {0.f, 1.f});
            // The template's pivot is on the left edge; kPlayerRowAt refers to the row's centre,
            // so the pivot is moved first.
            rect->SetPivot({0.5f, 0.5f});
            rect->SetAnchoredPosition(kPlayerRowAt);
            SetText(mine, "PowerLabel", Row(1));
            moneyButton = Part<engine::Image>(mine, "btn_Get");
            DoubleButton = Part<engine::Image>(mine, "btn_Double");
            if (moneyButton)
                UIEventListener::GET(moneyButton->GetGameObject())->OnClick +=
                    UIEventListener::UIEventProxy([this](GameObject*) { GetMoney(); });
            if (DoubleButton)
                UIEventListener::GET(DoubleButton->GetGameObject())->OnClick +=
                    UIEventListener::UIEventProxy([this](GameObject*) { DoubleGet(); });
            _playerRand = Part<engine::Text>(mine, "Rank");
            if (auto* badge = Part<engine::Image>(mine, "Badge")) badge->SetSprite(sprite_My);
            SetText(mine, "Name", Row(2) + s->PlayerName);
            SetText(mine, "PowerLabel/Power", std::to_string(s->FightPower));
            if (auto* avatar = Part<engine::Image>(mine, "Avatar"))
                avatar->SetSprite(ResourceMananger::GetAvatarSprite(s->PlayerAvatar));
            for (const char* path : {"Name", "PowerLabel/Power", "PowerLabel", "Rank"})
                if (auto* t = Part<engine::Text>(mine, path)) t->SetColor(glm::vec4(1.f));
            SetText(mine, "Change", std::to_string(std::abs(LastRankCha)));
            SetText(mine, "Rank", "NO." + std::to_string(rank));
            // Power gained since the last collected reward. A gain of 47 gives 47 / 10 = 4 gold,
            // or 8 on the double button; a gain of 9 turns both buttons red.
            const int gained = s->FightPower - s->LastAddRankPower;
            if (gained > kRewardStep - 1) {
                if (moneyButton) moneyButton->SetSprite(sprite_Green);
                if (DoubleButton) DoubleButton->SetSprite(sprite_Double);
                money = gained / kRewardStep;
                SetText(mine, "btn_Get/Amount", std::to_string(money));
                SetText(mine, "btn_Double/Amount", std::to_string(2 * money));
            } else {
                if (moneyButton) moneyButton->SetSprite(sprite_Red);
                if (DoubleButton) DoubleButton->SetSprite(sprite_Red);
                SetText(mine, "btn_Get/Amount", "0");
                SetText(mine, "btn_Double/Amount", "0");
            }
            GameObject* up = PartObj(mine, "Up");
            GameObject* down = PartObj(mine, "Down");
            auto* change = Part<engine::Text>(mine, "Change");
            auto colourOf = [](GameObject* arrow) {
                auto* img = arrow ? arrow->GetComponent<engine::Image>() : nullptr;
                return img ? img->Color() : glm::vec4(1.f);
            };
            // A negative change is a climb to a smaller rank number, so it shows the up arrow. The
            // text shows the absolute value, and direction is told by the arrow and its colour,
            // which the text copies. With no change the up arrow is shown and the text keeps its
            // colour.
            if (LastRankCha < 0) {
                if (down) down->SetActive(false);
                if (up) up->SetActive(true);
                if (change) change->SetColor(colourOf(up));
                EventCenter::Broadcast(EventTypeEnum::UpdateCharacterTitleRank, NowRankNum, true);
            } else if (LastRankCha > 0) {
                if (up) up->SetActive(false);
                if (down) down->SetActive(true);
                if (change) change->SetColor(colourOf(down));
                EventCenter::Broadcast(EventTypeEnum::UpdateCharacterTitleRank, NowRankNum, false);
            } else {
                if (up) up->SetActive(true);
                if (down) down->SetActive(false);
            }
            // The template hides these, so they appear on the player's copy and not on the
            // neighbours' rows.
            for (const char* path : {"btn_Get", "btn_Double", "Change"})
                if (GameObject* go = PartObj(mine, path)) go->SetActive(true);
            mine->SetActive(true);
            // The player's slot in the list is filled too, because it is what travels with the
            // content during the scroll. It stays hidden until waittoOpenScroll activates the
            // rows.
            playerItem = row;
            FillOther(row, rank, randomPower[49 - k]);
            row->SetActive(false);
            continue;
        }
        FillOther(row, rank, randomPower[49 - k]);
        row->SetActive(true);
    }
    // Has to follow the loop, since AddItemCount reads the rank text of the last filled row.
    AddItemCount(kExtraRows);
    needFresh = false;
}

// Adds lower ranks below the list to give the opening scroll some distance. They go to extraRows,
// so ItemList keeps just the rows around the player and InitChanged can still destroy both groups.
void UIRankListPanel::AddItemCount(int count) {
    if (ItemList.empty() || !Content) return;
    GameObject* last = ItemList.back().Get();
    int lastRank = 0;
    if (auto* t = Part<engine::Text>(last, "Rank")) {
        // Reads the number after the dot: "NO.505" gives 505, so the first extra row becomes 506.
        // Without a dot the search result plus one wraps to 0 and the whole text is parsed.
        const std::string& text = t->GetText();
        lastRank = std::atoi(text.substr(text.find('.') + 1).c_str());
    }
    for (int a = 0; a < count; ++a) {
        GameObject* row = engine::Templates::Clone(last, Content->GetTransform());
        extraRows.push_back(row);
        SetText(row, "PowerLabel", Row(1));
        FillOther(row, lastRank + a + 1, randomPower[49 - a]);
        row->SetActive(true);
    }
    _bar = scroll ? scroll->VerticalScrollbar() : nullptr;
}

// Hides the list behind a turning spinner for a short random time, then reveals it and starts the
// scroll. OnExit stops the routine by its name.
engine::Routine UIRankListPanel::waittoOpenScroll() {
    if (rotate_Obj) {
        rotate_Obj->SetActive(true);
        rotate_Obj->GetTransform()->SetLocalEulerAngles(glm::vec3(0.f));
        looptween.Kill();
        // Each loop adds another 60 degrees to where the last one ended, which gives a steady turn
        // without a jump back. It never ends by itself, so it is killed after the wait and also in
        // OnExit.
        looptween =
            engine::Tweens::LocalRotate(rotate_Obj->GetTransform(), {0.f, 0.f, kSpinDegreesPerSecond}, 1.f)
                .SetRelative()
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1, engine::LoopType::Incremental);
    }
    if (scroll) scroll->GetGameObject()->SetActive(false);
    co_await engine::WaitSeconds(engine::Random::RangeFloat(0.1f, 0.5f));
    if (scroll) scroll->GetGameObject()->SetActive(true);
    looptween.Kill();
    if (rotate_Obj) rotate_Obj->SetActive(false);
    // This includes the player's slot that InitChanged had switched off.
    for (auto& row : ItemList)
        if (row) row->SetActive(true);
    ScrollBarTween();
}

void UIRankListPanel::ScrollBarTween() {
    // With a bar running from bottom to top, 0 is the lowest row and 1 the highest, so the list
    // starts at the extra rows.
    if (_bar) _bar->SetValue(0.f);
    barScrollValue = 0.f;
    // The end of an earlier scroll hid these widgets, so a reopened panel has to show them again.
    for (const char* path : kPlayerWidgets)
        if (GameObject* go = PartObj(playerItem.Get(), path)) go->SetActive(true);
    engine::Ref<UIRankListPanel> self(this);
    scrollTween.Kill();
    scrollTween =
        engine::Tweens::Value(
            0.f, 1.f, kScrollSeconds,
            [self](float v) {
                if (!self) return;
                self->barScrollValue = v;
                if (self->_bar) self->_bar->SetValue(v);
                if (self->_playerRand) {
                    // The fixed row's number falls in step with the bar, from kExtraRows places
                    // below the real rank to the rank itself. Halfway, at v = 0.5, half of
                    // kExtraRows is still added.
                    const float from = static_cast<float>(self->NowRankNum + kExtraRows);
                    const float to = static_cast<float>(self->NowRankNum);
                    self->_playerRand->SetText("NO." + std::to_string(std::lround(from + (to - from) * v)));
                }
            })
            .SetEase(engine::Ease::InOutCirc)
            .SetTarget(this)
            .OnComplete([self] {
                if (!self) return;
                // The player's slot now keeps only its background, so its texts do not show
                // together with those of the fixed row.
                for (const char* path : kPlayerWidgets)
                    if (GameObject* go = PartObj(self->playerItem.Get(), path)) go->SetActive(false);
            });
}

void UIRankListPanel::GetMoney() {
    AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::Click);
    if (moneyButton && moneyButton->GetSprite() != sprite_Red) DoubleCallBack(1);
}

// Pays nothing itself: DoubleCallBack does that when the DoubleRankGold event arrives, and until
// then the buttons keep their sprites.
void UIRankListPanel::DoubleGet() {
    AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::Click);
    if (!DoubleButton || DoubleButton->GetSprite() == sprite_Red) return;
    MediumManager* m = MediumManager::Instance();
    m->WhitchAds = 6;
    m->ShowVideo();
}

// Pays i times the amount InitChanged computed; GetMoney passes 1. Both buttons turn red first, so
// one reward cannot be collected through both.
void UIRankListPanel::DoubleCallBack(int i) {
    if (moneyButton) moneyButton->SetSprite(sprite_Red);
    if (DoubleButton) DoubleButton->SetSprite(sprite_Red);
    SetText(playerRow.Get(), "btn_Get/Amount", "0");
    SetText(playerRow.Get(), "btn_Double/Amount", "0");
    SaveData* s = SaveData::Instance();
    // The next gain counts from the full current power, so a remainder is dropped. Collecting at
    // 1047 after 1000 pays 4 units of gold times i, and the next reward needs 1057 rather than
    // 1050.
    s->LastAddRankPower = s->FightPower;
    if (auto* log = LogServerManager::Instance())
        log->LogStringEvent(i == 1 ? "获得排行榜奖励" : "广告_双倍排行榜奖励");
    EventCenter::Broadcast(EventTypeEnum::FreshRankRed, false);
    MediumManager::Instance()->AddPlayerGold(i * money, true, false);
    EventCenter::Broadcast(EventTypeEnum::ShowMoneyPurchasePar, 2);
}

void UIRankListPanel::OnExit() {
    // Only this panel's own tweens: a kill-all would stop the lobby's endless animations.
    looptween.Kill();
    scrollTween.Kill();
    UIBase::OnExit();
    ExitLook(kPop);
    if (scroll) scroll->GetGameObject()->SetActive(false);
    // Without this, closing during the wait would let the routine show the scroll view and start
    // its tween on a closed panel.
    StopRoutine("waittoOpenScroll");
}

void UIRankListPanel::RegisterTemplate() {
    using namespace lobbyui;
    engine::Templates::Register(kRow, [] {
        engine::Image* back = Img("RankItem", nullptr, {679.f, 105.f}, {0.f, 0.f}, kCard, "Sprites/UI/Panel");
        back->SetRaycastTarget(false);
        GameObject* row = back->GetGameObject();
        // Pivot on the left edge: the rank text sits 434 units from it.
        engine::RectTransform::Of(row)->SetPivot({0.f, 0.5f});
        Img("Badge", row, {70.f, 70.f}, {-295.f, 0.f}, kWhite, "Prefabs/Rank/OtherPeople")
            ->SetRaycastTarget(false);
        Img("Avatar", row, {70.f, 70.f}, {-215.f, 0.f}, kWhite, "Prefabs/Avatar/0")->SetRaycastTarget(false);
        Label("Name", row, "", {240.f, 40.f}, {-50.f, 18.f}, 26, engine::TextAnchor::MiddleLeft, kDim);
        engine::Text* label = Label("PowerLabel", row, "", {90.f, 34.f}, {-125.f, -22.f}, 22,
                                    engine::TextAnchor::MiddleLeft, kDim);
        // A child of the label, which is why the code addresses it as "PowerLabel/Power".
        Label("Power", label->GetGameObject(), "", {140.f, 34.f}, {110.f, 0.f}, 22,
              engine::TextAnchor::MiddleLeft, kGold);
        // Positions here count from the row's centre, so 339.5, half the width of 679, is
        // subtracted. The result of 94.5 is the same spot as 434 from the left edge in FillOther.
        Label("Rank", row, "", {130.f, 44.f}, {434.f - 339.5f, -8.f}, 28, engine::TextAnchor::MiddleCenter,
              kDim);
        GameObject* get =
            Tap("btn_Get", row, {84.f, 50.f}, {200.f, -10.f}, kWhite, "", 22, "Prefabs/Rank/Red");
        Label("Amount", get, "0", {84.f, 50.f}, {0.f, 0.f}, 24);
        // The buttons, the change text and the arrows start hidden; InitChanged shows them on the
        // player's copy.
        get->SetActive(false);
        GameObject* twice =
            Tap("btn_Double", row, {84.f, 50.f}, {290.f, -10.f}, kWhite, "", 22, "Prefabs/Rank/Red");
        Label("Amount", twice, "0", {84.f, 50.f}, {0.f, 0.f}, 24);
        twice->SetActive(false);
        Label("Change", row, "", {60.f, 30.f}, {120.f, 32.f}, 20)->GetGameObject()->SetActive(false);
        for (const char* arrow : {"Up", "Down"}) {
            engine::Image* a = Img(arrow, row, {20.f, 20.f}, {85.f, 32.f}, arrow[0] == 'U' ? kGreen : kRed,
                                   "Sprites/UI/Knob");
            a->SetRaycastTarget(false);
            a->GetGameObject()->SetActive(false);
        }
        return row;
    });
    engine::Templates::Register("Prefabs/UIPanelType/UIRankListPanel", [] {
        GameObject* root = engine::UIFactory::CreateRect("UIRankListPanel", nullptr, {1920.f, 1080.f});
        engine::RectTransform::Of(root)->Stretch();
        auto* group = root->AddComponent<engine::CanvasGroup>();
        auto* p = root->AddComponent<UIRankListPanel>();
        p->canvasGroup = group;
        engine::Image* bg = Img("btn_BackBg", root, {0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f, 0.f, 0.55f});
        engine::RectTransform::Of(bg->GetGameObject())->Stretch();
        p->btn_BackBg = bg->GetGameObject();
        GameObject* box =
            Img("Bg", root, {800.f, 800.f}, {0.f, 0.f}, kWhite, "Sprites/UI/Panel")->GetGameObject();
        p->text_Title = Label("text_Title", box, "", {600.f, 60.f}, {0.f, 350.f}, 44,
                              engine::TextAnchor::MiddleCenter, kGold);
        p->btn_Back = Tap("btn_Back", box, {70.f, 70.f}, {360.f, 360.f}, kRed, "X", 34, "Sprites/UI/Knob");
        engine::ScrollRect* scroll =
            engine::UIFactory::CreateScrollView("scroll", box, true, {679.f, 630.f}, {-10.f, -30.f});
        p->scroll = scroll;
        engine::Scrollbar* bar =
            engine::UIFactory::CreateScrollbar("Scrollbar", box, true, {16.f, 630.f}, {350.f, -30.f});
        // ScrollBarTween counts on this direction, with 1 at the top.
        bar->direction = engine::Scrollbar::Direction::BottomToTop;
        scroll->SetVerticalScrollbar(bar);
        GameObject* content = scroll->Content()->GetGameObject();
        auto* col = content->AddComponent<engine::VerticalLayoutGroup>();
        col->childAlignment = engine::TextAnchor::UpperCenter;
        col->childForceExpandHeight = false;
        col->childForceExpandWidth = false;
        // Lets the content grow with the number of rows, which gives the scroll view its range.
        // The view is 630 high, so six rows of 105 are visible at once.
        content->AddComponent<engine::ContentSizeFitter>()->verticalFit =
            engine::ContentSizeFitter::FitMode::PreferredSize;
        p->Content = content;
        GameObject* item = engine::Templates::Instantiate(kRow, content->GetTransform());
        // Kept inactive so that the source takes no place in the layout. InitChanged activates the
        // clones after filling them.
        item->SetActive(false);
        p->clone_item = item;
        engine::Image* spin =
            Img("rotate_Obj", box, {120.f, 120.f}, {0.f, 0.f}, kWhite, "Prefabs/Lobby/Spinner2");
        spin->SetRaycastTarget(false);
        spin->GetGameObject()->SetActive(false);
        p->rotate_Obj = spin->GetGameObject();
        p->sprite_Red = engine::Resources::LoadSprite("Prefabs/Rank/Red");
        p->sprite_Green = engine::Resources::LoadSprite("Prefabs/Rank/Green");
        p->sprite_Double = engine::Resources::LoadSprite("Prefabs/Rank/Double");
        p->sprite_OtherPeople = engine::Resources::LoadSprite("Prefabs/Rank/OtherPeople");
        p->sprite_My = engine::Resources::LoadSprite("Prefabs/Rank/My");
        return root;
    });
}
