/*
 * Settles a finished battle in Start, then lets two buttons lead out of the screen. DataShow reads
 * the battle's figures from MediumManager, turns them into a rating, money, experience and
 * progress, writes these into SaveData and builds the reward items hidden; waitToDataShow then
 * reveals items, stars and buttons in turn. The normal payout is saved before a button is pressed,
 * so Single only plays the exit and loads the lobby. Double starts a video, and its reward event
 * reaches DoubleCallBack, which adds the same sum once more and runs Single itself. HaveGet lets
 * one exit through, and paid_ lets one claim count.
 */
#include "battle/flow/UIBalancePanel.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Trace.h"
#include "engine/core/Transform.h"
#include "engine/io/DateTime.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "foundation/AudioMananger.h"
#include "foundation/DiffData.h"
#include "foundation/DiffDataManager.h"
#include "foundation/EventCenter.h"
#include "foundation/ExpData.h"
#include "foundation/ExpDataManager.h"
#include "foundation/LanguageData.h"
#include "foundation/MediumManager.h"
#include "foundation/ResourceMananger.h"
#include "foundation/SaveData.h"
#include "foundation/UIEventListener.h"
#include "foundation/UIManager.h"
#include "foundation/WaveDataStage.h"
#include "foundation/ZombiesDataMananger.h"
#include "menu/lobby/LobbyWidgets.h"
#include "services/AttributionEventManager.h"
#include "services/LogServerManager.h"

using engine::GameObject;

namespace {
// Caps both the player level and the experience row that Start asks for.
constexpr int kMaxLevel = 101;
constexpr float kCurtainIn = 0.4f;
constexpr float kCurtainOut = 0.5f;
constexpr float kPopTime = 0.3f;
// Position of the offline message in languageDatasTips; Offline tests the list's size before using
// it.
constexpr int kOfflineTip = 4;
constexpr int kDoubleAd = 2;
constexpr float kItemGap = 260.f;
constexpr const char* kItemPath = "Prefabs/UIPanelType/UIBalancePanel/Item";

// The entry of `level` (1-based) in a per-level list, grown when the list is short.
int& Entry(std::vector<int>& list, int level) {
    // Level 5 is index 4, and a shorter list grows to 5 entries filled with 0. A level of 0 or
    // below falls on the first entry. The returned reference holds only until the same list grows
    // again.
    const size_t i = static_cast<size_t>(std::max(level, 1) - 1);
    if (list.size() <= i) list.resize(i + 1, 0);
    return list[i];
}
engine::Text* ChildText(engine::Transform* t, const char* name) {
    engine::Transform* c = t ? t->Find(name) : nullptr;
    return c ? c->GetGameObject()->GetComponent<engine::Text>() : nullptr;
}
engine::Image* ChildImage(engine::Transform* t, const char* name) {
    engine::Transform* c = t ? t->Find(name) : nullptr;
    return c ? c->GetGameObject()->GetComponent<engine::Image>() : nullptr;
}
}  // namespace

// The curtain starts opaque so that the screen fades in from black. The callback holds a Ref and
// tests it, because the image may be gone when the fade ends.
void UIBalancePanel::Awake() {
    if (engine::Image* curtain = JumpImage.Get()) {
        curtain->SetColor({0.f, 0.f, 0.f, 1.f});
        curtain->GetGameObject()->SetActive(true);
        engine::Ref<engine::Image> ref = JumpImage;
        engine::Tweens::Fade(curtain, 0.f, kCurtainIn).OnComplete([ref] {
            if (ref) ref->GetGameObject()->SetActive(false);
        });
    }
}

// DataShow uses Save, diffData and expData, so these are fetched before it runs. The buttons stay
// hidden until waitToDataShow pops them in.
void UIBalancePanel::Start() {
    diffData = DiffDataManager::GetDiffInfo(1);
    if (btn_Single) btn_Single->SetActive(false);
    if (btn_Double) btn_Double->SetActive(false);
    Save = SaveData::Instance();
    // The row of the level being worked towards: a player at level 5 gets row 6, and one at 101 or
    // above keeps row 101.
    expData = ExpDataManager::GetExpInfo(Save->PlayerLevel >= kMaxLevel ? kMaxLevel : Save->PlayerLevel + 1);
    EventCenter::AddListener(EventTypeEnum::BalanceDoubleReward, this, &UIBalancePanel::DoubleCallBack);
    listening_ = true;
    if (btn_Single)
        UIEventListener::GET(btn_Single.Get())->OnMouseDown +=
            UIEventListener::UIEventProxy([this](GameObject*) { Single(); });
    if (btn_Double)
        UIEventListener::GET(btn_Double.Get())->OnMouseDown +=
            UIEventListener::UIEventProxy([this](GameObject*) { Double(); });
    DataShow();
    if (image_Video) image_Video->GetGameObject()->SetActive(true);
}

// The listener is bound to this object, so it must go with it; the flag covers a panel destroyed
// before Start had subscribed.
void UIBalancePanel::OnDestroy() {
    if (listening_)
        EventCenter::RemoveListener(EventTypeEnum::BalanceDoubleReward, this,
                                    &UIBalancePanel::DoubleCallBack);
    listening_ = false;
}

void UIBalancePanel::DataShow() {
    MediumManager* medium = MediumManager::Instance();
    const float hp = medium->FinalHp;
    engine::Log::Error(std::to_string(hp) + "   当前血量");
    const int level = medium->SelectWave;
    const std::shared_ptr<WaveDataStage> stage = ZombiesDataMananger::GetWaveData(level);
    if (!stage)
        engine::Log::Error("result: no stage row for level " + std::to_string(level) + ", no star bonus");
    // The star bonus counts twice below: it is part of the sum behind the money, and it is added
    // to the experience.
    int bonus = 0;
    // FinalHp is read as a fraction of full health. 0.45, for example, gives num 2 and the Silver
    // bonus, while 0 gives num 0 and no bonus. Each lower bound belongs to the higher band, so
    // exactly 0.3 already rates 2.
    if (hp > 0.f && hp < 0.3f) {
        num = 1;
        bonus = stage ? stage->Bronze : 0;
    } else if (hp >= 0.3f && hp < 0.6f) {
        num = 2;
        bonus = stage ? stage->Silver : 0;
    } else if (hp >= 0.6f && hp <= 1.f) {
        num = 3;
        bonus = stage ? stage->Gold : 0;
    } else {
        num = 0;
    }
    YouWin = hp > 0.f;
    const bool hero = medium->now_Mode == GameEnum::ModeType::Hero;
    if (!hero) LogServerManager::Instance()->LogMissionPassEvent("关卡" + std::to_string(level), num);
    // The routine waits 0.1 s before it touches the screen, so it can start here although the
    // stars and items are set up further down.
    StartRoutine("waitToDataShow", waitToDataShow());
    // Each counted headshot-style unit in headCount is worth 3. With ZombieMoney 100, a bonus of
    // 50, headCount 10 and DoubleMoney 0 the sum is 180; a Money property of 0.5 makes totalMoney
    // 1.5 * 180 = 270. The fraction is cut off, not rounded.
    const double sum =
        static_cast<double>(medium->ZombieMoney) + bonus + 3.0 * medium->headCount + medium->DoubleMoney;
    totalMoney = static_cast<int>((static_cast<double>(Save->playerProp.Money) + 1.0) * sum);

    const double seconds = engine::DateTime::Now().SecondsSince(medium->_gamestarttime);
    // Sent before the progress below moves, with the level that was played; a win names the
    // following level as next, a loss the same one.
    AttributionEventManager::Instance()->SendEvent(
        "stage_end", {{"id", std::to_string(level)},
                      {"next_stage_id", std::to_string(YouWin ? level + 1 : level)},
                      {"time", std::to_string(std::llround(seconds))},
                      {"result", std::to_string(num)},
                      {"reason", hero ? "Hero" : "Mission"},
                      {"power_ok", YouWin ? "1" : "0"}});

    if (YouWin) {
        AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::GameOver);
        SetStarState(hp);
        // These references pick the hero or the mission record once, so the progress code below
        // serves both modes.
        int& next = hero ? Save->wave_Hero : Save->wave;
        std::vector<int>& stars = hero ? Save->HeroSNumList : Save->MissionSNumList;
        std::vector<int>& marks = hero ? Save->HaveGet3SReward_hero : Save->HaveGet3SReward;
        // Winning the level at the progress mark moves the mark on. Replaying an earlier one can
        // only raise its stars, and a level beyond the mark records nothing.
        if (next == level) {
            int& s = Entry(stars, next);
            s = std::max(s, num);
            // Called before the increment, so it reports the level just won.
            if (!hero) medium->logLevel(next);
            int& mark = Entry(marks, next);
            // Only a mark of 0 becomes 1, so a mark that already holds another value survives a
            // further three-star win.
            if (mark == 0 && num == 3) mark = 1;
            next += 1;
            const int n = next;
            // n - 1 is the level just won. Up to level 90 the stage reward is due on multiples of
            // 7, so winning 14 sets it; from level 91 on it is due on multiples of 9, such as 99.
            medium->needShowStageReward = n < 92 ? (n - 1) % 7 == 0 : (n - 1) % 9 == 0;
            if (!hero && n == 2 && Save->needShowNewPlayerPrize) medium->needShowStageReward = true;
            // Winning a level that is a multiple of 5 raises the gift flag from 0 to 1; a flag
            // that is no longer 0 is left alone.
            if (!Save->needToShowMark && (n - 1) % 5 == 0 && Save->Show5Gift == 0) Save->Show5Gift = 1;
        } else if (level < next) {
            int& s = Entry(stars, level);
            s = std::max(s, num);
            int& mark = Entry(marks, level);
            if (mark == 0 && num == 3) mark = 1;
        }
        if (!diffData) {
            engine::Log::Error("result: no difficulty row 1, the difficulty stays");
        } else if (hero) {
            // Each win adds one step of difficulty up to ALimit. For missions this starts once the
            // progress mark is at 31, which is read after the increment above, so a first win of
            // level 30 already counts. Replays add a step too.
            Save->WaveDiff = std::min(Save->WaveDiff + diffData->Add, diffData->ALimit);
        } else if (Save->wave >= 31) {
            Save->WaveDiffNormal = std::min(Save->WaveDiffNormal + diffData->Add, diffData->ALimit);
        }
        // Of the range 0 to 5, only 0.8 to 0.95 gives box 2 and 0.95 to 1 gives box 3; the rest
        // gives box 1. A lost battle does not draw and leaves BoxNumLevel as it was.
        const float r = engine::Random::RangeFloat(0.f, 5.f);
        medium->BoxNumLevel = r < 0.8f ? 1 : r < 0.95f ? 2 : r < 1.f ? 3 : 1;
    }

    // Paid here on a win or a loss, before the player presses a button; the claim itself adds
    // nothing.
    Save->PlayerMoney += totalMoney;
    Save->PlayerExp += bonus + medium->ZombieMoney;
    if (!expData) {
        engine::Log::Error("result: no experience row for the next player level, no level-up");
    } else if (Save->PlayerExp >= expData->Exp) {
        // One result raises the level by one at most. Experience beyond the row's requirement is
        // carried over: 130 against a requirement of 100 leaves 30.
        Save->PlayerLevel = std::min(Save->PlayerLevel + 1, kMaxLevel);
        Save->PlayerExp -= expData->Exp;
    }
    engine::Trace("grant money " + std::to_string(totalMoney) + " exp " +
                  std::to_string(bonus + medium->ZombieMoney) + " stars " + std::to_string(num) + " box " +
                  std::to_string(medium->BoxNumLevel));
    // Comes last because the items show totalMoney and depend on the box drawn above.
    AddRewardItem();
}

// Hides the stars and only stores how many to show; waitToDataShow reveals the first starCount of
// them. A lost battle never gets here, so starCount stays 0 and no star appears.
void UIBalancePanel::SetStarState(float hp) {
    starCount = hp < 0.4f ? 1 : hp < 0.7f ? 2 : 3;
    if (StarParent)
        for (int i = 0; i < StarParent->ChildCount(); ++i)
            StarParent->GetChild(i)->GetGameObject()->SetActive(false);
    MediumManager::Instance()->lastMissionStarCount = starCount;
}

void UIBalancePanel::AddRewardItem() {
    if (!Item || !ItemParent) return;
    const int box = MediumManager::Instance()->BoxNumLevel;
    // Money has an item in either case, and a second item appears only when there is a box.
    const int count = box == 0 ? 1 : 2;
    for (int k = 0; k < count; ++k) {
        GameObject* item = engine::Templates::Clone(Item->GetGameObject(), ItemParent.Get());
        if (!item) return;
        item->SetName("Item" + std::to_string(k));
        // Centres the row: a single item sits at x 0, two sit at -130 and 130.
        item->GetTransform()->SetLocalPosition({(k - (count - 1) * 0.5f) * kItemGap, 0.f, 0.f});
        engine::Transform* t = item->GetTransform();
        engine::Image* image = ChildImage(t, "Image");
        engine::Text* text = ChildText(t, "NumText");
        if (k == 0) {
            if (image) image->SetSprite(ResourceMananger::GetMoneySprite("222"));
            if (text) text->SetText(std::to_string(totalMoney));
        } else {
            // Boxes count from 1 and their sprites from 0.
            if (image) image->SetSprite(ResourceMananger::GetBoxSprite(box - 1));
            if (text) text->SetText("1");
        }
        // Stays hidden until waitToShowEffect switches it on.
        item->SetActive(false);
    }
}

engine::Routine UIBalancePanel::waitToDataShow() {
    co_await engine::WaitSeconds(0.1f);
    // Starts at 1 because child 0 is the hidden template that the items were copied from.
    if (ItemParent)
        for (int i = 1; i < ItemParent->ChildCount(); ++i) {
            engine::Transform* t = ItemParent->GetChild(i);
            t->SetLocalScale(Big3);
            StartRoutine(waitToShowEffect(t->GetGameObject(), 0.04f, 0.04f));
        }
    // The stars share one delay, so they drop together, 0.2 s after this point, and the items
    // after 0.08 s.
    if (StarParent)
        for (int i = 0; i < starCount && i < StarParent->ChildCount(); ++i) {
            engine::Transform* t = StarParent->GetChild(i);
            t->SetLocalScale(Big3);
            StartRoutine(waitToShowEffect(t->GetGameObject(), 0.1f, 0.1f));
        }
    co_await engine::WaitSeconds(0.1f);
    for (const auto& b : {btn_Single, btn_Double}) {
        if (!b) continue;
        b->GetTransform()->SetLocalScale(Big3);
        StartRoutine(waitToShowEffect(b, 0.f, 0.f));
    }
}

// The object comes by value, so the coroutine keeps its own Ref after the caller's loop has moved
// on. It is tested after the wait, since the object may have been destroyed meanwhile. The callers
// set the scale to Big3 first, which makes the tween shrink it from 3 to 1.
engine::Routine UIBalancePanel::waitToShowEffect(engine::Ref<GameObject> go, float time, float BigTime) {
    // The button takes no touches while it pops in.
    co_await engine::WaitSeconds(time + BigTime);
    if (!go) co_return;
    go->SetActive(true);
    AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::StarFall);
    engine::Tweens::Scale(go->GetTransform(), glm::vec3(1.f), kPopTime).SetEase(engine::Ease::OutBounce);
}

// Returns true when the caller has to stop. The tip is skipped if the text table is too short, but
// the claim is still refused.
bool UIBalancePanel::Offline() {
    MediumManager* medium = MediumManager::Instance();
    if (medium->ComputeNetwork()) return false;
    if (kOfflineTip < static_cast<int>(medium->languageDatasTips.size()))
        SetTips(medium->NeedShowString(*medium->languageDatasTips[kOfflineTip]));
    return true;
}

// The offline test comes before HaveGet is set, so a refused press does not use up the claim.
// HaveGet then blocks further presses while the curtain closes.
void UIBalancePanel::Single() {
    MediumManager* medium = MediumManager::Instance();
    if (Offline()) return;
    if (HaveGet) return;
    HaveGet = true;
    paid_ = true;
    // A player who has just watched the reward video gets no interstitial on top.
    if (!Seedouble) medium->ShowInterstitial();
    AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::Click);
    if (DropMoneyPar) DropMoneyPar->Play();
    AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::DropMoney);
    medium->RecoverAward();
    engine::Trace("result claimed" + std::string(Seedouble ? " (double)" : ""));
    // The lobby loads when the curtain is fully black, or at once if there is no curtain.
    if (engine::Image* curtain = JumpImage.Get()) {
        curtain->GetGameObject()->SetActive(true);
        engine::Tweens::Fade(curtain, 1.f, kCurtainOut).SetEase(engine::Ease::OutQuad).OnComplete([] {
            UIManager::Instance()->LoadScene("MainScene");
        });
    } else {
        UIManager::Instance()->LoadScene("MainScene");
    }
}

// Leaves HaveGet and paid_ untouched, so the single claim remains open if the video brings no
// reward.
void UIBalancePanel::Double() {
    MediumManager* medium = MediumManager::Instance();
    if (Offline()) return;
    if (HaveGet) return;
    AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::Click);
    medium->WhitchAds = kDoubleAd;
    medium->ShowVideo();
}

// A late or repeated reward pays nothing once a claim has paid.
void UIBalancePanel::DoubleCallBack() {
    if (paid_) {
        engine::Log::Info("result: the double reward came after a claim, nothing paid");
        return;
    }
    // Set before paying, so a repeated event stops at the test above. If Single then stops on the
    // offline check, HaveGet is still false and the claim button can finish the exit without
    // paying again.
    paid_ = true;
    Save->PlayerMoney += totalMoney;
    Seedouble = true;
    Single();
    MediumManager::Instance()->LogVideoReward();
    LogServerManager::Instance()->LogRewardVideo();
}

void UIBalancePanel::OnEnter() { EnterLook(0.1f); }
void UIBalancePanel::OnPause() { SetTouchable(false); }
void UIBalancePanel::OnResume() { SetTouchable(true); }
void UIBalancePanel::OnExit() { ExitLook(0.1f); }

// Registers builders that run when a template is asked for. The panel's builder instantiates the
// item template, so kItemPath has to be registered by the time a panel is built.
void UIBalancePanel::RegisterTemplate() {
    using namespace lobbyui;
    engine::Templates::Register(kItemPath, [] {
        GameObject* item =
            Img("Item", nullptr, {220.f, 220.f}, {0.f, 0.f}, kCard, "Sprites/UI/Panel")->GetGameObject();
        Img("Image", item, {150.f, 150.f}, {0.f, 20.f})->SetRaycastTarget(false);
        Label("NumText", item, "", {220.f, 50.f}, {0.f, -80.f}, 34);
        item->SetActive(false);
        return item;
    });
    engine::Templates::Register(TemplatePath, [] {
        GameObject* root = engine::UIFactory::CreateRect("UIBalancePanel", nullptr, {1920.f, 1080.f});
        auto* group = root->AddComponent<engine::CanvasGroup>();
        GameObject* w = engine::UIFactory::CreateRect("Widgets", root, {1920.f, 1080.f});
        Img("Shade", w, {1920.f, 1080.f}, {0.f, 0.f}, {0.f, 0.f, 0.f, 0.7f});
        Img("Board", w, {1100.f, 760.f}, {0.f, 0.f}, kBar, "Sprites/UI/Panel");
        Label("Title", w, "Victory", {800.f, 80.f}, {0.f, 300.f}, 56, engine::TextAnchor::MiddleCenter,
              kGold);
        GameObject* stars = engine::UIFactory::CreateRect("StarParent", w, {600.f, 160.f});
        stars->GetTransform()->SetLocalPosition({0.f, 160.f, 0.f});
        for (int i = 0; i < 3; ++i)
            Img("Star" + std::to_string(i), stars, {140.f, 140.f}, {-180.f + 180.f * i, 0.f}, kGold,
                "Sprites/Icon/Star")
                ->GetGameObject()
                ->SetActive(false);
        GameObject* items = engine::UIFactory::CreateRect("ItemParent", w, {800.f, 220.f});
        items->GetTransform()->SetLocalPosition({0.f, -40.f, 0.f});
        // The item template: hidden, the first child of ItemParent; the items are its copies.
        GameObject* item = engine::Templates::Instantiate(kItemPath, items->GetTransform());
        // Gives the template a plain name, while AddRewardItem numbers its copies Item0 and Item1.
        item->SetName("Item");
        GameObject* single = Tap("btn_Single", w, {320.f, 100.f}, {-200.f, -270.f}, kAccent, "Claim", 34);
        GameObject* twice = Tap("btn_Double", w, {320.f, 100.f}, {200.f, -270.f}, kGreen, "Claim x2", 34);
        engine::Image* video =
            Img("image_Video", twice, {44.f, 44.f}, {-125.f, 0.f}, {0.9f, 0.2f, 0.2f, 1.f});
        video->SetRaycastTarget(false);
        GameObject* drop = engine::UIFactory::CreateRect("DropMoneyPar", w, {10.f, 10.f});
        // The fields are wired by hand here; the names given to the children matter only where
        // code looks them up, such as Image and NumText in an item.
        auto* p = root->AddComponent<UIBalancePanel>();
        p->canvasGroup = group;
        p->StarParent = stars->GetTransform();
        p->ItemParent = items->GetTransform();
        p->Item = item->GetTransform();
        p->btn_Single = single;
        p->btn_Double = twice;
        p->image_Video = video;
        p->DropMoneyPar = drop->AddComponent<engine::ParticleSystem>();
        p->JumpImage = Img("JumpImage", root, {1920.f, 1080.f}, {0.f, 0.f}, {0.f, 0.f, 0.f, 1.f});
        p->JumpImage->SetRaycastTarget(false);
        return root;
    });
}
