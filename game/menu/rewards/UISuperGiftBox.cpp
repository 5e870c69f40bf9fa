/*
 * Runs a prize board on which one tile is drawn at a time. Init deals prizes to the tiles; the
 * free button or the SuperGiftReward event then leads through OnGetPrizeButtonDown to DrawPrize,
 * which ends in GetPrize and the prize pop-up. prizeToggles, prizeTypes and prizeNums are parallel
 * lists that must be filled and erased together. hasRandomPrize is the lock that holds off a
 * second draw and closing while the light runs. needShowAd counts draws: it picks the button for
 * the next draw and also decides when ClosePanel refuses.
 */
#include "menu/rewards/UISuperGiftBox.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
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

namespace {

constexpr float kPopTime = 0.1f;
constexpr int kStageRhythm = 2;      // free, free, video
constexpr int kNewPlayerRhythm = 1;  // after six free draws: video, free in turn
// The counter climbs by one per draw, so from -5 it takes six draws to reach kNewPlayerRhythm (1),
// where the video button first appears.
constexpr int kNewPlayerStart = -5;

void Play(DBMusic m) { AudioMananger::GetAudioMananger()->SoundPlay(m); }

// Looks the child up by name, so the "UnOpenBg" built in RegisterTemplate has to keep that name;
// without it the light would run unseen.
engine::GameObject* Highlight(const engine::Ref<engine::Toggle>& tile) {
    if (!tile) return nullptr;
    engine::Transform* t = tile->GetTransform()->Find("UnOpenBg");
    return t ? t->GetGameObject() : nullptr;
}

// Takes the first child of the tile's first child, which depends on the order in which
// RegisterTemplate creates the parts and not on their names.
engine::Image* PrizeImage(const engine::Ref<engine::Toggle>& tile) {
    engine::Transform* t = tile ? tile->GetTransform() : nullptr;
    if (!t || t->ChildCount() == 0) return nullptr;
    engine::Transform* first = t->GetChild(0);
    if (first->ChildCount() == 0) return nullptr;
    return first->GetChild(0)->GetGameObject()->GetComponent<engine::Image>();
}

// Looks at direct children only and returns the first one that carries a Text.
engine::Text* AmountText(const engine::Ref<engine::Toggle>& tile) {
    if (!tile) return nullptr;
    for (int i = 0; i < tile->GetTransform()->ChildCount(); ++i)
        if (auto* text = tile->GetTransform()->GetChild(i)->GetGameObject()->GetComponent<engine::Text>())
            return text;
    return nullptr;
}

void SetCaption(const engine::Ref<engine::GameObject>& button, const std::string& text) {
    if (!button) return;
    if (engine::Transform* t = button->GetTransform()->Find("Text"))
        if (auto* label = t->GetGameObject()->GetComponent<engine::Text>()) label->SetText(text);
}

// Adds to the click event and replaces nothing, so binding the same button twice would run its
// action twice per click.
void Bind(const engine::Ref<engine::GameObject>& go, std::function<void()> f) {
    if (go)
        UIEventListener::GET(go.Get())->OnClick +=
            UIEventListener::UIEventProxy([f](engine::GameObject*) { f(); });
}

}  // namespace

bool UISuperGiftBox::IsStageGift() {
    return SaveData::Instance()->wave > 2 || MediumManager::Instance()->now_Mode == GameEnum::ModeType::Hero;
}

int UISuperGiftBox::ModeLevel() {
    SaveData* s = SaveData::Instance();
    return MediumManager::Instance()->now_Mode == GameEnum::ModeType::Hero ? s->wave_Hero : s->wave;
}

// A row that is not loaded gives an empty string, so languageDatas has to be filled before a
// caption is built.
std::string UISuperGiftBox::Text(size_t i) const {
    return i < languageDatas.size() ? MediumManager::Instance()->NeedShowString(*languageDatas[i])
                                    : std::string();
}

void UISuperGiftBox::Start() { StartRoutine("FirstFrame", FirstFrame()); }

engine::Routine UISuperGiftBox::FirstFrame() {
    co_await engine::NextFrame();
    // The captions are written only here and read languageDatas, which OnEnter loads.
    SetContent();
    EventCenter::AddListener(EventTypeEnum::SuperGiftReward,
                             CallBack<>(this, &UISuperGiftBox::CallBackPrizeDown));
    listening_ = true;
    Bind(btn_BackBg, [this] { ClosePanel(); });
    Bind(freeGetPrize, [this] {
        Play(DBMusic::Click);
        OnGetPrizeButtonDown();
    });
    Bind(adGetPrize, [this] {
        Play(DBMusic::Click);
        ShowAd();
    });
}

void UISuperGiftBox::OnDestroy() {
    // The routine may not have got past its first frame when the panel is destroyed, so the
    // listener is removed only if it was added. The callback is built again from the same object
    // and method.
    if (listening_)
        EventCenter::RemoveListener(EventTypeEnum::SuperGiftReward,
                                    CallBack<>(this, &UISuperGiftBox::CallBackPrizeDown));
    listening_ = false;
}

void UISuperGiftBox::SetContent() {
    SetCaption(adGetPrize, Text(3));
    SetCaption(freeGetPrize, Text(2));
}

void UISuperGiftBox::OnEnter() {
    UIBase::OnEnter();
    EnterLook(kPopTime);
    if (auto* rt = engine::RectTransform::Of(GetGameObject())) rt->SetAnchoredPosition({0.f, 0.f});
    // Loaded before Init and the title broadcast below, since both build their text from these
    // rows.
    if (languageDatas.empty()) languageDatas = progressui::Rows("SuperGift");
    if (firstEntry_) {
        firstEntry_ = false;
        if (btn_Back && UIEventListener::GET(btn_Back.Get())->OnMouseDown.Empty())
            UIEventListener::GET(btn_Back.Get())->OnMouseDown +=
                UIEventListener::UIEventProxy([this](engine::GameObject*) { ClosePanel(); });
    }
    Init();
    EventCenter::Broadcast(EventTypeEnum::SetTitleText, IsStageGift() ? Text(0) + " " + Text(5) : Text(4));
}

// Resets the buttons and the draw counter, then deals a new prize to each tile still in
// prizeToggles. It needs the language rows for the title and sets save, which GetPrize uses later.
void UISuperGiftBox::Init() {
    save = SaveData::Instance();
    for (auto& tile : prizeToggles)
        if (tile) tile->SetIsOn(true);
    if (freeGetPrize) freeGetPrize->SetActive(true);
    if (adGetPrize) adGetPrize->SetActive(false);
    if (IsStageGift()) {
        // From 0 the stage rhythm gives two free draws and then a video one.
        needShowAd = 0;
        // Whole-number division: level 24 shows 3, and so does level 31.
        if (text_Title) text_Title->SetText(Text(0) + " " + std::to_string(ModeLevel() / 8) + " " + Text(1));
        if (image_Box) {
            image_Box->SetSprite(sprite_StageBox);
            image_Box->SetNativeSize();
        }
    } else {
        needShowAd = kNewPlayerStart;
        if (text_Title) text_Title->SetText(Text(4));
        if (image_Box) {
            image_Box->SetSprite(sprite_NewPlayerGiftBox);
            image_Box->SetNativeSize();
        }
    }
    prizeTypes.clear();
    prizeNums.clear();
    // The quotas add up to twelve, the number of tiles the template builds, so a full board holds
    // exactly five money, four gold and three card prizes in random places.
    int quota[3] = {5, 4, 3};  // money, gold, cards
    int cards = 0;
    static constexpr int kOrder[3][3] = {{0, 1, 2}, {1, 2, 0}, {2, 0, 1}};
    for (auto& tile : prizeToggles) {
        // k chooses which kind is tried first; a kind whose quota is used up passes the tile to
        // the next in its row of kOrder. With k = 1 and no gold left, the tile gets a card, or
        // money if the cards are gone too. The third choice needs no check, because on a
        // twelve-tile board something is left whenever the first two are empty.
        const int k = engine::Random::RangeExclusive(0, 3);
        int pick = kOrder[k][2];
        for (int j = 0; j < 2; ++j)
            if (quota[kOrder[k][j]] > 0) {
                pick = kOrder[k][j];
                break;
            }
        int kind = 0, amount = 0;
        std::shared_ptr<engine::Sprite> sprite;
        float scale = 1.f;
        if (pick == 0) {
            amount = engine::Random::RangeExclusive(300, 1001);
            kind = 0;
            sprite = sprite_Money;
        } else if (pick == 1) {
            amount = engine::Random::RangeExclusive(3, 11);
            kind = 1;
            sprite = sprite_Gold;
        } else {
            amount = engine::Random::RangeExclusive(3, 11);
            // Card tiles take kinds 2, 3 and 4 in the order they are dealt, so a full board has
            // one of each.
            kind = cards + 2;
            ++cards;
            sprite = kind == 2 ? sprite_SkillCard : kind == 3 ? sprite_BlueCard : sprite_VioletCard;
            scale = 0.6f;
        }
        --quota[pick];
        if (engine::Image* img = PrizeImage(tile)) {
            img->SetSprite(sprite);
            // Going back to the native size first keeps the 0.6 card scale from piling up when the
            // same tile is dealt again.
            img->SetNativeSize();
            if (auto* rt = engine::RectTransform::Of(img->GetGameObject()); rt && scale != 1.f)
                rt->SetSizeDelta(rt->SizeDelta() * scale);
        }
        if (engine::Text* text = AmountText(tile)) text->SetText(std::to_string(amount));
        // Pushed even for a tile with no image or text, so that index i means the same tile in all
        // three lists.
        prizeTypes.push_back(kind);
        prizeNums.push_back(amount);
    }
}

// Moves the highlight by switching the old one off first. The old one is held by reference and not
// by index, so it still goes dark when its tile has since been erased from the list. An index
// outside the list leaves nothing lit.
void UISuperGiftBox::Light(int index) {
    if (currentSelectImage) currentSelectImage->SetActive(false);
    currentSelectImage = index >= 0 && index < static_cast<int>(prizeToggles.size())
                             ? engine::Ref<engine::GameObject>(Highlight(prizeToggles[index]))
                             : engine::Ref<engine::GameObject>();
    if (currentSelectImage) currentSelectImage->SetActive(true);
}

void UISuperGiftBox::OnGetPrizeButtonDown() {
    Play(DBMusic::Click);
    // A press during a running draw is dropped. DrawPrize has to set the flag again on every way
    // out, or both drawing and closing would stay blocked.
    if (!hasRandomPrize) return;
    hasRandomPrize = false;
    StartRoutine("OnGetPrizeButtonDown", DrawPrize());
}

// Sets up the button for the next draw, drops the tiles won earlier, runs the light to a random
// stop and hands that tile's prize to GetPrize.
engine::Routine UISuperGiftBox::DrawPrize() {
    const int rhythm = IsStageGift() ? kStageRhythm : kNewPlayerRhythm;
    // Advanced before the light runs, so the result describes the next draw, not this one. Stage
    // gift: 0 becomes 1 (free), 1 becomes 2 (video), and the video draw turns 2 back to 0 (free).
    if (needShowAd == rhythm)
        needShowAd = 0;
    else
        ++needShowAd;
    const bool video = needShowAd == rhythm;
    if (adGetPrize) adGetPrize->SetActive(video);
    if (freeGetPrize) freeGetPrize->SetActive(!video);

    // The tile won last time was only switched off; it leaves the lists here. Going from the back
    // keeps the indexes still to be visited valid, and the three erases must stay together.
    for (size_t i = prizeToggles.size(); i-- > 0;)
        if (!prizeToggles[i] || !prizeToggles[i]->IsOn()) {
            prizeToggles.erase(prizeToggles.begin() + i);
            prizeTypes.erase(prizeTypes.begin() + i);
            prizeNums.erase(prizeNums.begin() + i);
        }
    const int count = static_cast<int>(prizeToggles.size());
    if (count == 0) {  // an emptied board: nothing to draw
        engine::Log::Info("super gift: no tile left to draw");
        hasRandomPrize = true;
        co_return;
    }
    if (count < 2) {
        currentPrizeIndex = 0;
        Light(0);
    } else {
        // Gives 30 to 41 steps, twelve different counts, so on a full board each tile is the end
        // of exactly one of them. Starting at 0, 30 steps end on tile 6 and 41 on tile 5.
        const int steps = engine::Random::RangeExclusive(30, 42);
        double t = 0.01;
        // Starts from the last stop. That index may now lie past the shortened list, which is
        // harmless because p is used only modulo count.
        int p = currentPrizeIndex;
        co_await engine::WaitSeconds(t);
        for (int j = 1; j <= steps; ++j) {
            ++p;
            Light(p % count);
            Play(DBMusic::Ding);
            // The last four steps add 0.1 each, so the final three waits are 0.11, 0.21 and 0.31
            // seconds and the light visibly slows down. No wait follows the last step.
            if (j > steps - 4) t += 0.1;
            if (j < steps) co_await engine::WaitSeconds(t);
        }
        Play(DBMusic::RotateDown);
        // Six flips are an even number, so the highlight, lit at the start, ends lit.
        for (int i = 0; i < 6; ++i) {
            co_await engine::WaitSeconds(0.1);
            if (currentSelectImage) currentSelectImage->SetActive(!currentSelectImage->ActiveSelf());
        }
        currentPrizeIndex = p % count;
    }
    prizeToggles[currentPrizeIndex]->SetIsOn(false);
    // Must come before GetPrize: for the last tile that calls ClosePanel, which returns at once
    // while the flag is false.
    hasRandomPrize = true;
    GetPrize(prizeTypes[currentPrizeIndex], prizeNums[currentPrizeIndex]);
}

// Runs on the SuperGiftReward event and takes the same path as the free button, so the lock
// applies here as well.
void UISuperGiftBox::CallBackPrizeDown() {
    OnGetPrizeButtonDown();
    LogServerManager::Instance()->LogStringEvent("广告_摇奖");
}

// Starts no draw itself; the draw for a video begins in CallBackPrizeDown. WhitchAds is set before
// the video is asked for.
void UISuperGiftBox::ShowAd() {
    MediumManager* m = MediumManager::Instance();
    m->WhitchAds = 11;
    m->ShowVideo();
}

// Translates the board's prize kind into the arguments of OpenShowPanel. The numbering differs:
// money is 0 on the board but type 1 there, gold is 1 here but type 0, and the three card kinds
// share type 2, told apart by skill and Level.
void UISuperGiftBox::GetPrize(int prizeType, int prizeNum) {
    switch (prizeType) {
        case 0:
            type = 1, skill = false, Level = 0;
            break;
        case 1:
            type = 0, skill = false, Level = 0;
            break;
        case 2:
            type = 2, skill = true, Level = 0;
            break;
        case 3:
            type = 2, skill = false, Level = 1;
            break;
        default:
            type = 2, skill = false, Level = 2;
            break;
    }
    // The tile just won is still in the list, so a size of 1 means the board is now finished.
    // Setting the counter to 2 avoids both values at which ClosePanel refuses, 0 and -5.
    if (prizeToggles.size() == 1) {
        needShowAd = 2;
        ClosePanel();
    }
    UIManager* ui = UIManager::Instance();
    // Pushed after any closing above, because the next line expects the prize screen on top.
    ui->PushPanel(UIPanelType::UIGetPrizePanel);
    if (auto* prize = dynamic_cast<IPrizeShow*>(ui->GetTopObj()))
        prize->OpenShowPanel(type, prizeNum, skill, Level, 0);
    else
        engine::Log::Error("super gift: no prize screen on top; prize not shown");
    save->needShowNewPlayerPrize = false;
}

void UISuperGiftBox::ClosePanel() {
    if (!hasRandomPrize) return;
    // Below level 3 the refusing value is -5, the new-player count before its first draw, so that
    // board cannot be left untouched. From level 3 on it is 0, where Init starts the stage gift.
    const int refuseAt = ModeLevel() >= 3 ? 0 : kNewPlayerStart;
    if (needShowAd == refuseAt) {
        SetTips(Text(7));
        return;
    }
    MediumManager::Instance()->needShowStageReward = false;
    UIBase::ClosePanel();
}

void UISuperGiftBox::OnPause() { SetTouchable(false); }

void UISuperGiftBox::OnResume() { SetTouchable(true); }

void UISuperGiftBox::OnExit() {
    UIBase::OnExit();
    // Leaves on game time, unlike the shared unscaled collapse.
    engine::Transform* t = GetTransform();
    engine::Ref<UISuperGiftBox> self(this);
    // The panel can be gone by the time the tween ends, so the callback holds a Ref and tests it
    // before hiding the panel and moving it off screen.
    engine::Tweens::ScaleY(t, 0.f, kPopTime).OnComplete([self] {
        if (!self) return;
        if (auto* group = self->GetComponent<engine::CanvasGroup>()) group->SetAlpha(0.f);
        self->GetTransform()->SetLocalPosition(self->DontShowPos);
    });
    EventCenter::Broadcast(EventTypeEnum::SetTitleText, std::string("0"));
}

void UISuperGiftBox::RegisterTemplate() {
    using namespace lobbyui;
    engine::Templates::Register("Prefabs/UIPanelType/UISuperGiftBox", [] {
        engine::GameObject* root = engine::UIFactory::CreateRect("UISuperGiftBox", nullptr, {1920.f, 1080.f});
        root->AddComponent<engine::CanvasGroup>();
        auto* p = root->AddComponent<UISuperGiftBox>();
        p->btn_BackBg =
            Img("btn_BackBg", root, {1920.f, 1080.f}, {0.f, 0.f}, {0.f, 0.f, 0.f, 0.65f})->GetGameObject();
        engine::GameObject* box =
            Img("Box", root, {1240.f, 820.f}, {0.f, -20.f}, kCard, "Sprites/UI/Panel")->GetGameObject();
        p->text_Title = Label("text_Title", box, "", {800.f, 64.f}, {0.f, 360.f}, 44,
                              engine::TextAnchor::MiddleCenter, kGold);
        p->btn_Back = Tap("btn_Back", box, {76.f, 76.f}, {580.f, 370.f}, kRed, "X", 36, "Sprites/UI/Knob");
        p->image_Box =
            Img("image_Box", box, {140.f, 140.f}, {0.f, 250.f}, kWhite, "Prefabs/SuperGift/StageBox");
        p->image_Box->SetRaycastTarget(false);
        auto load = [](const char* path) { return engine::Resources::LoadSprite(path); };
        p->sprite_StageBox = load("Prefabs/SuperGift/StageBox");
        p->sprite_NewPlayerGiftBox = load("Prefabs/SuperGift/NewPlayerBox");
        p->sprite_Money = load("Prefabs/MoneySprite/Icon_Money1");
        p->sprite_Gold = load("Prefabs/MoneySprite/金条");
        p->sprite_SkillCard = load("Prefabs/CardBack/Skill");
        p->sprite_BlueCard = load("Prefabs/CardBack/Star1");
        p->sprite_VioletCard = load("Prefabs/CardBack/Star2");
        // Two rows of six; the light runs along the top row and back along the bottom one.
        glm::vec2 places[12];
        // Tile 11 lands directly under tile 0 and tile 6 under tile 5, so the light's jump from 11
        // back to 0 is a step to a neighbour like the others.
        for (int k = 0; k < 6; ++k) {
            places[k] = {-475.f + 190.f * k, 70.f};
            places[11 - k] = {-475.f + 190.f * k, -130.f};
        }
        for (int k = 0; k < 12; ++k) {
            engine::Image* bg = Img("Tile" + std::to_string(k), box, {180.f, 180.f}, places[k],
                                    {0.1f, 0.12f, 0.18f, 1.f}, "Sprites/UI/Panel");
            engine::GameObject* tile = bg->GetGameObject();
            // Has to be the tile's first child, with the icon as its own first child, because
            // PrizeImage finds the icon by position.
            engine::Image* on = Img("On", tile, {164.f, 164.f}, {0.f, 0.f}, {0.26f, 0.36f, 0.62f, 1.f});
            on->SetRaycastTarget(false);
            Img("Icon", on->GetGameObject(), {96.f, 96.f}, {0.f, 14.f}, kWhite,
                "Prefabs/MoneySprite/Icon_Money1")
                ->SetRaycastTarget(false);
            Label("Num", tile, "", {170.f, 40.f}, {0.f, -62.f}, 30, engine::TextAnchor::MiddleCenter, kGold);
            engine::Image* light = Img("UnOpenBg", tile, {192.f, 192.f}, {0.f, 0.f},
                                       {1.f, 0.85f, 0.25f, 0.45f}, "Sprites/UI/Panel");
            light->SetRaycastTarget(false);
            light->GetGameObject()->SetActive(false);
            auto* toggle = tile->AddComponent<engine::Toggle>();
            toggle->SetCheckGraphic(on);
            // "On" records that a tile is still to be won, so a tap must not flip it.
            toggle->SetInteractable(false);
            p->prizeToggles.push_back(toggle);
        }
        // Both draw buttons share one place; Init and DrawPrize keep just one of them active. The
        // blank captions are filled by SetContent.
        p->freeGetPrize =
            Tap("freeGetPrize", box, {300.f, 90.f}, {0.f, -310.f}, kWhite, " ", 32, "Sprites/UI/ButtonGreen");
        p->adGetPrize = Tap("adGetPrize", box, {300.f, 90.f}, {0.f, -310.f}, kAccent, " ", 32);
        p->adGetPrize->SetActive(false);
        return root;
    });
}
