/*
 * Runs a prize wheel: a spin is free, paid in gold or earned with a video, the slot it stops on
 * pays out, and one of three offers then refills that slot. Init fills parallel lists with one
 * entry per slot, and ran, drawn in RotatePanel, indexes them through the payout and the refill.
 * Control passes in a ring from RotatePanel to GetReward, FreshChoose, Choose and back, mostly
 * through routines. IsRotating, CanChoose and CanRotate mark the stage of that ring, so a new spin
 * has to wait until an offer is picked. Gold, money and cards are credited before their animation
 * ends.
 */
#include "menu/rewards/UIPrizePanel.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "foundation/AudioMananger.h"
#include "foundation/EventCenter.h"
#include "foundation/GunData.h"
#include "foundation/GunDataManager.h"
#include "foundation/LanguageData.h"
#include "foundation/MediumManager.h"
#include "foundation/ObjectPool.h"
#include "foundation/PrizeDataManager.h"
#include "foundation/ResourceMananger.h"
#include "foundation/SaveData.h"
#include "foundation/SkillData.h"
#include "foundation/SkillDataManager.h"
#include "foundation/UIEventListener.h"
#include "foundation/UIManager.h"
#include "menu/lobby/LobbyWidgets.h"
#include "menu/progression/ProgressionUi.h"
#include "menu/rewards/DrawPools.h"
#include "menu/rewards/RewardTemplates.h"
#include "menu/rewards/UIGetPrizePanel.h"
#include "services/LogServerManager.h"

namespace {

constexpr float kPopTime = 0.04f;
// A tick is 100 nanoseconds, so there are 10,000,000 in a second; dividing a tick difference by
// this gives hours.
constexpr double kTicksPerHour = 3600.0 * 10'000'000.0;
constexpr int kFirstOffer = 8;

void Play(DBMusic m) { AudioMananger::GetAudioMananger()->SoundPlay(m); }

bool IsBox(RewardType t) { return t == RewardType::Box1 || t == RewardType::Box2 || t == RewardType::Box3; }
bool IsCard(RewardType t) { return t == RewardType::Card1 || t == RewardType::Card2; }

// Gives the image a sprite at a multiple of the sprite's own size. SetNativeSize comes first so
// that the factor applies to the new sprite and does not build up over repeated calls: a sprite
// 400 wide at 0.25 is 100 wide each time. A null image is ignored.
void SizeIcon(engine::Image* img, const std::shared_ptr<engine::Sprite>& sprite, float factor) {
    if (!img) return;
    img->SetSprite(sprite);
    img->SetNativeSize();
    if (auto* rt = engine::RectTransform::Of(img->GetGameObject()))
        rt->SetSizeDelta(rt->SizeDelta() * factor);
}

// Adds f to the button's mouse-down event. Handlers are appended, so calling this twice for one
// button would run the action twice per press; SetUp does it once. An unset button is skipped.
void Press(const engine::Ref<engine::GameObject>& go, std::function<void()> f) {
    if (go)
        UIEventListener::GET(go.Get())->OnMouseDown +=
            UIEventListener::UIEventProxy([f](engine::GameObject*) { f(); });
}

}  // namespace

// Text of row i of the panel's language rows, or an empty string when there is no such row.
// OnEnter loads the rows, so before that every index gives an empty string.
std::string UIPrizePanel::Text(size_t i) const {
    return i < languageDatas.size() ? MediumManager::Instance()->NeedShowString(*languageDatas[i])
                                    : std::string();
}

void UIPrizePanel::Look(const engine::Ref<engine::GameObject>& button,
                        const std::shared_ptr<engine::Sprite>& sprite) {
    if (!button) return;
    if (auto* img = button->GetComponent<engine::Image>()) img->SetSprite(sprite);
}

void UIPrizePanel::Start() { StartRoutine("SetUp", SetUp()); }

// One-time setup, run a frame after Start. It reads texts that OnEnter loads on the first opening,
// so OnEnter must have run by the time it resumes.
engine::Routine UIPrizePanel::SetUp() {
    co_await engine::NextFrame();
    save = SaveData::Instance();
    Press(btn_Back, [this] { Close(); });
    if (btn_BackBg)
        UIEventListener::GET(btn_BackBg.Get())->OnClick +=
            UIEventListener::UIEventProxy([this](engine::GameObject*) { Close(); });
    Press(btn_Ads, [this] { WatchAds(); });
    Press(btn_Buy, [this] { Buy(); });
    for (int i = 0; i < 3; ++i) {
        Press(btn_ChoosePool[i], [this, i] { Choose(i); });
        Look(btn_ChoosePool[i], btn_Sprite_red);
        // The resting places of the offer icons and amounts. A picked offer flies to the wheel,
        // and FreshChoose uses these to bring it back.
        if (ChooseImagePool[i]) ChooseImageInitPos[i] = ChooseImagePool[i]->GetTransform()->LocalPosition();
        if (ChooseTextPool[i]) ChooseTextInitPos[i] = ChooseTextPool[i]->GetTransform()->LocalPosition();
        if (text_choose[i]) text_choose[i]->SetText(Text(1));
    }
    if (text_Title) text_Title->SetText(Text(0));
    if (text_Watch) text_Watch->SetText(Text(2));
    // OpenShowPanel puts the prize widgets back at these local positions before each reveal, since
    // the previous one sent them flying to their targets.
    if (Card)
        CardInitPos = Card->GetTransform()->Position(), cardLocal_ = Card->GetTransform()->LocalPosition();
    if (Money)
        MoneyInitPos = Money->GetTransform()->Position(),
        moneyLocal_ = Money->GetTransform()->LocalPosition();
    if (Gold)
        GoldInitPos = Gold->GetTransform()->Position(), goldLocal_ = Gold->GetTransform()->LocalPosition();
    EventCenter::AddListener(EventTypeEnum::PrizeRotate, ::CallBack<>(this, &UIPrizePanel::CallBack));
    // OnDestroy removes the listener only if this is set, which covers a panel destroyed before
    // this routine got past its first frame.
    listening_ = true;
    AppendDrawPools(TotalSkillDatas, TotalgunDatas);
    // From now on OnEnter checks the clock itself. On the first opening OpenTime is still 0 there,
    // and the check is made at the end of this routine instead.
    ++OpenTime;
    Init();
    ComputeLastRotateTime();
}

void UIPrizePanel::OnDestroy() {
    if (listening_)
        EventCenter::RemoveListener(EventTypeEnum::PrizeRotate, ::CallBack<>(this, &UIPrizePanel::CallBack));
    listening_ = false;
}

// Icon for a prize type. The unnamed flag is ignored, so gun cards and skill cards look the same
// until they are won. Box sprites count from 0, so Box2 uses sprite 1. A type outside the list
// gives null.
std::shared_ptr<engine::Sprite> UIPrizePanel::GetItemSprite(RewardType rewardType, bool) const {
    switch (rewardType) {
        case RewardType::Gold:
            return sprite_Gold;
        case RewardType::Money:
            return sprite_Money;
        case RewardType::Box2:
            return ResourceMananger::GetBoxSprite(1);
        case RewardType::Box3:
            return ResourceMananger::GetBoxSprite(2);
        case RewardType::Box1:
            return ResourceMananger::GetBoxSprite(0);
        case RewardType::Card1:
        case RewardType::Card2:
            return sprite_Card;
    }
    return nullptr;
}

// Reads the wheel slots and their prizes. Every child adds one entry to each list, even when its
// row or widgets are missing, so that one index fits all the lists. The lists are appended to and
// not cleared, so this must run once per panel.
void UIPrizePanel::Init() {
    if (!RotatePool) return;
    engine::Transform* pool = RotatePool->GetTransform();
    for (int k = 0; k < pool->ChildCount(); ++k) {
        engine::GameObject* slot = pool->GetChild(k)->GetGameObject();
        RotatePoolList.push_back(slot);
        // Prize rows count from 1 and slots from 0: slot 0 takes row 1.
        auto row = PrizeDataManager::GetPrizeInfo(k + 1);
        prizeDatas.push_back(row);
        IsSkillPool.push_back(false);
        engine::Transform* it = slot->GetTransform()->Find("Image");
        engine::Transform* nt = slot->GetTransform()->Find("Num");
        auto* img = it ? it->GetGameObject()->GetComponent<engine::Image>() : nullptr;
        auto* num = nt ? nt->GetGameObject()->GetComponent<engine::Text>() : nullptr;
        if (row) {
            SizeIcon(img, GetItemSprite(row->RewardType, false),
                     IsBox(row->RewardType)    ? 0.25f
                     : IsCard(row->RewardType) ? 0.5f
                                               : 1.f);
            if (num) num->SetText(std::to_string(row->Num));
        }
        images.push_back(img);
        texts.push_back(num);
    }
    IsRotating = false;
}

// Decides whether the next paid-button spin is free. The button is put in its waiting state first,
// and waitToGetNowTime ends that state once the time is known.
void UIPrizePanel::ComputeLastRotateTime() {
    SetBuyButtonStatus(false);
    MediumManager::Instance()->GetRealTime();
    StartRoutine("waitToGetNowTime", waitToGetNowTime());
}

engine::Routine UIPrizePanel::waitToGetNowTime() {
    MediumManager* m = MediumManager::Instance();
    co_await engine::WaitUntil([m] { return m->HaveGetTime; });
    // Leaving here keeps the waiting icon on, and Buy refuses presses while that icon is active.
    // Without a time, no free spin is given and no gold is taken.
    if (m->NoContent) co_return;
    TimeCha = static_cast<double>(m->NowTime.Ticks() - SaveData::Instance()->LastRotateTime.Ticks()) /
              kTicksPerHour;
    // The cast drops the fraction, so a free spin needs 12 full hours: 11.9 becomes 11 and still
    // costs gold, while 12.0 becomes 12 and is free. HaveRotatePrize is true when the free spin is
    // used up and the price applies.
    if (static_cast<long long>(TimeCha) > 11) {
        HaveRotatePrize = false;
        if (text_Price) text_Price->SetText(Text(3));
    } else {
        HaveRotatePrize = true;
        if (text_Price) text_Price->SetText(std::to_string(kSpinPrice));
    }
    SetBuyButtonStatus(true);
}

// Switches the button between its price and a turning wait icon. The icon is more than decoration:
// Buy reads its active state as a lock.
void UIPrizePanel::SetBuyButtonStatus(bool CanClick) {
    if (CanClick) {
        rotateImgeTween.Kill();
        if (waitRotate) waitRotate->SetActive(false);
        if (text_Price) text_Price->GetGameObject()->SetActive(true);
        if (Image_Gold) Image_Gold->GetGameObject()->SetActive(true);
        return;
    }
    if (waitRotate) {
        waitRotate->SetActive(true);
        // The rotation loops without end, so the old tween is killed before a new one starts;
        // otherwise repeated calls would leave several turning the same icon.
        rotateImgeTween.Kill();
        rotateImgeTween = engine::Tweens::LocalRotate(waitRotate->GetTransform(), {0.f, 0.f, 20.f}, 1.f,
                                                      engine::RotateMode::FastBeyond360)
                              .SetEase(engine::Ease::Linear)
                              .SetLoops(-1, engine::LoopType::Incremental);
    }
    if (Image_Gold) Image_Gold->GetGameObject()->SetActive(false);
    if (text_Price) text_Price->GetGameObject()->SetActive(false);
}

void UIPrizePanel::OnEnter() {
    UIBase::OnEnter();
    EnterLook(kPopTime);
    SetBuyButtonStatus(false);
    // The language rows are loaded on the first opening and kept for later ones.
    if (OpenTime != 0)
        ComputeLastRotateTime();
    else
        languageDatas = progressui::Rows("Prize");
    // Green buttons mean offers are still waiting to be picked, because FreshChoose turns them
    // green and Choose turns them red. OnExit stopped their pulses, possibly halfway, so the scale
    // returns to 1 before they start again.
    if (btn_ChoosePool[0])
        if (auto* img = btn_ChoosePool[0]->GetComponent<engine::Image>();
            img && img->GetSprite() == btn_Sprite_Green)
            for (int i = 0; i < 3; ++i) {
                if (btn_ChoosePool[i]) btn_ChoosePool[i]->GetTransform()->SetLocalScale(glm::vec3(1.f));
                Pulse(i);
            }
    EventCenter::Broadcast(EventTypeEnum::SetTitleText, Text(0));
}

// Makes offer i swell and shrink until its tween is killed. The tween starts from the button's
// current scale, so callers need it back at 1 first or the pulse would swing between the wrong
// sizes.
void UIPrizePanel::Pulse(int i) {
    Scaletweens[i].Kill();
    if (btn_ChoosePool[i])
        Scaletweens[i] = engine::Tweens::Scale(btn_ChoosePool[i]->GetTransform(), vector1dot1, 1.f)
                             .SetEase(engine::Ease::Linear)
                             .SetLoops(-1, engine::LoopType::Yoyo);
}

void UIPrizePanel::Close() {
    // IsRotating stays set from the start of the spin until the prize has been shown and new
    // offers are up, so the panel cannot be closed in between. Closing with offers still open is
    // allowed.
    if (IsRotating) return;
    EventCenter::Broadcast(EventTypeEnum::SetTitleText, std::string("0"));
    UIManager::Instance()->PopPanel(GetGameObject()->Name());
    Play(DBMusic::Click);
}

// Only asks for the video. The spin starts when the PrizeRotate event reaches CallBack, which goes
// through RotatePanel and its own check.
void UIPrizePanel::WatchAds() {
    Play(DBMusic::Click);
    if (!CanRotate) return;
    MediumManager* m = MediumManager::Instance();
    m->WhitchAds = 5;
    m->ShowVideo();
}

void UIPrizePanel::CallBack() {
    RotatePanel();
    LogServerManager::Instance()->LogStringEvent("广告_转盘");
}

// Spins for free or for gold. The payment and the use of the free spin are both settled before
// RotatePanel is called.
void UIPrizePanel::Buy() {
    Play(DBMusic::Click);
    // The CanRotate test repeats the one in RotatePanel on purpose: without it, a press during a
    // spin would take the gold and then start nothing.
    if ((waitRotate && waitRotate->ActiveSelf()) || !CanRotate) return;
    if (HaveRotatePrize) {
        // A balance equal to the price is enough. With less, a tip is shown and nothing changes.
        if (SaveData::Instance()->ReviveGoldCoins < kSpinPrice) {
            SetTips(progressui::Tip(2));
            return;
        }
        MediumManager::Instance()->AddPlayerGold(-kSpinPrice, true, false);
    } else {
        LogServerManager::Instance()->LogStringEvent("免费转盘");
        // The free spin is used up at once, so the next press pays even if the panel stays open.
        // The stored time is the one MediumManager holds, the same value the 12-hour check
        // compares.
        HaveRotatePrize = true;
        if (text_Price) text_Price->SetText(std::to_string(kSpinPrice));
        SaveData::Instance()->LastRotateTime = MediumManager::Instance()->NowTime;
        EventCenter::Broadcast(EventTypeEnum::FreshRotateRed, true);
    }
    RotatePanel();
}

void UIPrizePanel::RotatePanel() {
    // A video reward that lands mid-spin or before the pick starts nothing.
    if (!CanRotate) return;
    Play(DBMusic::RotatePrize);
    // Both flags change before the routine starts. CanRotate comes back after an offer is picked,
    // and IsRotating ends earlier, when the offers appear.
    CanRotate = false;
    IsRotating = true;
    Look(btn_Ads, btn_Sprite_red);
    Look(btn_Buy, btn_Sprite_red);
    // The routine adds its steps to the current angle, so the wheel must start from 0 for the
    // final angle to match the slot drawn.
    if (RotateObj) RotateObj->GetTransform()->SetLocalEulerAngles(glm::vec3(0.f));
    ran = engine::Random::RangeExclusive(0, kSlots);
    // A slot spans 51.4 degrees, and 5 to 45 keeps the stop away from its edges. For ran = 2 the
    // angle lies between 107.8 and 147.8, around the slot's middle at 127.8. The prize is fixed
    // here and the animation only leads to it.
    ranEuler = engine::Random::RangeFloat(51.4f * ran + 5.f, 51.4f * ran + 45.f);
    totalEuler = ranEuler + 360.f;
    StartRoutine("waitToRotate", waitToRotate());
}

// Turns the wheel frame by frame, first at a steady speed and then slowing down, and pays out when
// it stops. Steps are counted in frames, so the length of the spin depends on the frame rate.
engine::Routine UIPrizePanel::waitToRotate() {
    // Steps that shrink evenly from step to 0 in 70 frames add up to 35 * step, which is
    // totalEuler. With ranEuler = 120, totalEuler is 480, step is about 13.71 and d about 0.199,
    // and the sum is 480 again: one full turn plus 120.
    const float step = totalEuler * 2.f / 70.f;
    const float d = step / 69.f;
    // From here on totalEuler holds the size of the next step, no longer the whole angle.
    totalEuler = step;
    co_await engine::NextFrame();
    engine::Transform* t = RotateObj ? RotateObj->GetTransform() : nullptr;
    auto turn = [t](float deg) {
        if (t) t->SetLocalEulerAngles(t->LocalEulerAngles() + glm::vec3(0.f, 0.f, deg));
    };
    // 72 steps of 20 degrees are 1440, exactly four turns, so this phase does not move the
    // stopping point. Another count or step must also give whole turns, or the wheel would stop on
    // a slot other than ran.
    for (int i = 0; i < 72; ++i) {
        turn(20.f);
        co_await engine::NextFrame();
    }
    for (;;) {
        turn(totalEuler);
        totalEuler -= d;
        // Stops before a step turns negative and the wheel runs backwards.
        if (totalEuler <= 0.f) break;
        co_await engine::NextFrame();
    }
    GetReward();
}

// Pays the prize of slot ran and fades the slot out, leaving it empty for the offer picked next.
void UIPrizePanel::GetReward() {
    if (ran >= static_cast<int>(prizeDatas.size()) || !prizeDatas[ran]) return;
    if (images[ran]) engine::Tweens::Fade(images[ran].Get(), 0.f, 0.5f);
    if (texts[ran]) engine::Tweens::Fade(texts[ran].Get(), 0.f, 0.5f);
    Play(DBMusic::GetBox);
    const auto& row = *prizeDatas[ran];
    // The amount is read from the slot's label because FreshChoose rolls gold and money amounts
    // that are kept nowhere else. If the row says 20 but the offer rolled 27, the label reads 27
    // and 27 is paid. The row's number is used when there is no label.
    const int amount = texts[ran] ? std::atoi(texts[ran]->GetText().c_str()) : row.Num;
    switch (row.RewardType) {
        case RewardType::Gold:
            OpenShowPanel(0, amount, 1);
            break;
        case RewardType::Money:
            OpenShowPanel(1, amount, 1);
            break;
        case RewardType::Box2:
        case RewardType::Box3:
        case RewardType::Box1:
            // Set before the push, so the choice is in place when the box screen opens.
            MediumManager::Instance()->OpenWhitchBox = row.RewardType == RewardType::Box2   ? 2
                                                       : row.RewardType == RewardType::Box3 ? 3
                                                                                            : 1;
            UIManager::Instance()->PushPanel(UIPanelType::UIOpenBoxPanel);
            // A box shows no reveal of its own here, so the routine that ends the spin is started
            // directly. Other prizes reach it through waitToCloseShowPanel.
            StartRoutine("waitToChangeRotateStatus", waitToChangeRotateStatus());
            break;
        case RewardType::Card1:
            OpenShowPanel(2, row.Num, 1);
            break;
        case RewardType::Card2:
            OpenShowPanel(2, row.Num, 2);
            break;
    }
}

// Shows and credits a won prize: openwhitch is 0 for gold, 1 for money and 2 for a card. For a
// card, level is the star of gun to draw; gold and money ignore it.
void UIPrizePanel::OpenShowPanel(int openwhitch, int num, int level) {
    if (ShowPanel) ShowPanel->SetActive(true);
    if (text_Num) {
        text_Num->SetText(std::to_string(num));
        text_Num->GetTransform()->SetLocalScale(glm::vec3(0.f));
    }
    if (Light) {
        engine::Transform* lt = Light->GetTransform();
        lt->SetLocalScale(glm::vec3(0.f));
        if (auto* img = Light->GetComponent<engine::Image>()) engine::Tweens::Fade(img, 1.f, 0.1f);
        engine::Tweens::Scale(lt, 1.f, 0.5f).SetEase(engine::Ease::OutQuart);
        lt->SetLocalEulerAngles(glm::vec3(0.f));
        rotateTween.Kill();
        rotateTween =
            engine::Tweens::LocalRotate(lt, {0.f, 0.f, 20.f}, 1.f, engine::RotateMode::FastBeyond360)
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1, engine::LoopType::Incremental);
    }
    // Stays empty when no card could be drawn. The closing routine then skips the flight but still
    // ends the spin.
    engine::Ref<engine::GameObject> flying;
    bool skill = false;
    if (openwhitch == 2 && Card) {
        // Set by Choose when the offer was rolled as a skill card. Slots start with false, so the
        // wheel's first cards are drawn as guns when there are any.
        skill = ran < static_cast<int>(IsSkillPool.size()) && IsSkillPool[ran];
        int star = level;
        // The lists are indexed by star - 1. A two-star card for a player who owns only one-star
        // guns finds TotalgunDatas[1] empty and falls back to star 1.
        if (star < 1 || star > 3 || TotalgunDatas.size() < 3 || TotalgunDatas[star - 1].empty()) star = 1;
        // With no owned gun of the star nor of star 1, a star-1 skill card.
        if (!skill && (TotalgunDatas.empty() || TotalgunDatas[0].empty())) skill = true;
        // 0 stands for nothing drawn. It stays 0 when a skill is wanted but the skill list is
        // empty, and the branch below then credits nothing.
        int id = 0;
        if (skill && !TotalSkillDatas.empty() && !TotalSkillDatas[0].empty()) {
            const auto& list = TotalSkillDatas[0];
            id = list[engine::Random::RangeExclusive(0, static_cast<int>(list.size()))]->ID;
        } else if (!skill) {
            const auto& list = TotalgunDatas[star - 1];
            id = list[engine::Random::RangeExclusive(0, static_cast<int>(list.size()))]->ID;
        }
        if (id == 0) {
            engine::Log::Error("wheel: no star-1 skill to draw; card skipped");
        } else {
            Card->GetTransform()->SetLocalPosition(cardLocal_);
            UIGetPrizePanel::SetItemScale(Card->GetTransform(), true);
            Card->SetActive(true);
            if (engine::Transform* item = Card->GetTransform()->Find("Item"))
                if (auto* icon = item->GetGameObject()->GetComponent<engine::Image>()) {
                    auto sk = skill ? SkillDataManager::GetSkillInfo(id) : nullptr;
                    // Skill pictures are looked up by the skill's type and gun pictures by the
                    // gun's id. A skill without data gets a null sprite.
                    icon->SetSprite(skill ? (sk ? ResourceMananger::GetSkillSprite(sk->SkillType) : nullptr)
                                          : ResourceMananger::GetWeaponSprite(id));
                    item->SetLocalScale(glm::vec3(skill ? 0.8f : 1.2f));
                    icon->SetNativeSize();
                }
            std::string name;
            if (skill) {
                if (auto sk = SkillDataManager::GetSkillInfo(id)) name = sk->Name;
            } else if (auto g = GunDataManager::GetGunInfo(id)) {
                name = g->Name;
            }
            if (engine::Transform* n = Card->GetTransform()->Find("Name"))
                if (auto* t = n->GetGameObject()->GetComponent<engine::Text>()) t->SetText(name);
            if (engine::Transform* n = Card->GetTransform()->Find("Num"))
                if (auto* t = n->GetGameObject()->GetComponent<engine::Text>())
                    t->SetText(std::to_string(num));
            UIGetPrizePanel::SetItemScale(Card->GetTransform(), false);
            UIGetPrizePanel::CreditCard(*SaveData::Instance(), skill, id, num);
            flying = Card;
        }
    } else if (openwhitch == 0 || openwhitch == 1) {
        engine::Ref<engine::GameObject> item = openwhitch == 1 ? Money : Gold;
        if (item) {
            item->GetTransform()->SetLocalPosition(openwhitch == 1 ? moneyLocal_ : goldLocal_);
            UIGetPrizePanel::SetItemScale(item->GetTransform(), true);
            item->SetActive(true);
            UIGetPrizePanel::SetItemScale(item->GetTransform(), false);
        }
        // The balance grows even if the widget is missing; only the show depends on it.
        // ReviveGoldCoins is the same balance that Buy checks against the price.
        SaveData* s = SaveData::Instance();
        (openwhitch == 1 ? s->PlayerMoney : s->ReviveGoldCoins) += num;
        flying = item;
    }
    // A card shows its count on its own Num label, so the shared number is left out for cards.
    if (text_Num && openwhitch != 2) {
        text_Num->GetGameObject()->SetActive(true);
        UIGetPrizePanel::SetItemScale(text_Num->GetTransform(), false);
    }
    StartRoutine("waitToCloseShowPanel", waitToCloseShowPanel(flying, skill));
}

// Ends a reveal: half a second on display, then half a second for the flight to its target before
// the panel is hidden. The target follows from which widget is flying, and isskill separates the
// two card piles.
engine::Routine UIPrizePanel::waitToCloseShowPanel(engine::Ref<engine::GameObject> go, bool isskill) {
    co_await engine::WaitSeconds(0.5);
    rotateTween.Kill();
    if (Light)
        if (auto* img = Light->GetComponent<engine::Image>()) engine::Tweens::Fade(img, 0.f, 0.1f);
    if (text_Num) text_Num->GetGameObject()->SetActive(false);
    if (go) {
        const int kind = go == Gold ? 0 : go == Money ? 1 : 2;
        engine::Ref<engine::GameObject> target = kind == 0   ? GoldPos
                                                 : kind == 1 ? MoneyPos
                                                 : isskill   ? SkillPos
                                                             : WeaponPos;
        UIGetPrizePanel::FlyHome(go, kind, target.Get());
    }
    co_await engine::WaitSeconds(0.5);
    if (ShowPanel) ShowPanel->SetActive(false);
    StartRoutine("waitToChangeRotateStatus", waitToChangeRotateStatus());
}

// Last step of every spin that paid out. For a box it waits until the box screen is no longer on
// top, so the offers do not change behind it; for other prizes the wait normally ends at once.
// Closing is allowed again from here, but spinning is not.
engine::Routine UIPrizePanel::waitToChangeRotateStatus() {
    co_await engine::WaitUntil(
        [] { return UIManager::Instance()->GetTopPanel().find("UIOpenBoxPanel") == std::string::npos; });
    co_await engine::WaitSeconds(0.1);
    IsRotating = false;
    FreshChoose();
}

// Draws the prize row for one offer. Each threshold is the running total of the chances: 15% for
// row 8, 2% for 9, 23% each for 10 and 11, 5% for 12 and 32% for 13. A value of 0.65 gives row 12.
// The draws are independent, so two offers can be the same.
int UIPrizePanel::Get3Choose() {
    const float r = engine::Random::Value();
    if (r < 0.15f) return 8;
    if (r < 0.17f) return 9;
    if (r < 0.40f) return 10;
    if (r < 0.63f) return 11;
    if (r < 0.68f) return 12;
    return 13;
}

// Fills the three offers and opens the choice. A picked offer has flown away and faded, so its
// position and colour are restored as well.
void UIPrizePanel::FreshChoose() {
    Play(DBMusic::Fresh);
    for (int i = 0; i < 3; ++i) {
        prizeDatas3[i] = PrizeDataManager::GetPrizeInfo(Get3Choose());
        const auto& row = prizeDatas3[i];
        // A missing row leaves this button as it was, and Choose refuses it because its entry is
        // null.
        if (!row) continue;
        // About half of the Card1 offers become skill cards. Card2 offers never do, so they ask
        // for a two-star gun.
        ChooseSkill[i] = row->RewardType == RewardType::Card1 && engine::Random::Value() > 0.5f;
        SizeIcon(ChooseImagePool[i].Get(), GetItemSprite(row->RewardType, ChooseSkill[i]),
                 IsBox(row->RewardType)    ? 1.f / 3.f
                 : IsCard(row->RewardType) ? 1.f / 1.5f
                                           : 1.5f);
        int amount = row->Num;
        // The upper bound is excluded: gold is 10 to 30 and, below, money is 200 to 2200. The
        // rolled amount lives only in the label, which FreshRotateItem copies to the wheel and
        // GetReward reads back.
        if (row->RewardType == RewardType::Gold) amount = engine::Random::RangeExclusive(10, 31);
        if (row->RewardType == RewardType::Money) amount = engine::Random::RangeExclusive(200, 2201);
        if (ChooseTextPool[i]) ChooseTextPool[i]->SetText(std::to_string(amount));
        Look(btn_ChoosePool[i], btn_Sprite_Green);
        Pulse(i);
        if (ChooseTextPool[i]) {
            ChooseTextPool[i]->GetTransform()->SetLocalPosition(ChooseTextInitPos[i]);
            ChooseTextPool[i]->SetColor(glm::vec4(1.f));
        }
        if (ChooseImagePool[i]) {
            ChooseImagePool[i]->GetTransform()->SetLocalPosition(ChooseImageInitPos[i]);
            ChooseImagePool[i]->SetColor(glm::vec4(1.f));
            if (engine::Transform* holder = ChooseImagePool[i]->GetTransform()->Parent())
                ShowParticle(holder->Position(), GetGameObject());
        }
    }
    CanChoose = true;
}

// Plays a pooled burst at a world position. Position and scale are set after the burst is given
// its parent, so they hold under that parent. If the pool returns nothing, the effect is skipped.
void UIPrizePanel::ShowParticle(glm::vec3 pos, engine::GameObject* parent) {
    const auto effect = ResourceMananger::GetParticle(GameEnum::ParticleType::ChooseChangeParticle);
    engine::GameObject* burst = ObjectPool::Instance()->CreateObject("Fresh", effect, 1.5f, true);
    if (!burst) return;
    if (parent) burst->GetTransform()->SetParent(parent->GetTransform(), false);
    burst->GetTransform()->SetPosition(pos);
    burst->GetTransform()->SetLocalScale(glm::vec3(12.f));
    burst->SetActive(true);
    if (auto* ps = burst->GetComponent<engine::ParticleSystem>()) ps->Play();
}

// Puts offer index into slot ran, the one the last spin emptied, so it can be won from the next
// spin on. ran must still hold that spin's slot, which is why spinning stays locked until the pick
// is done.
void UIPrizePanel::Choose(int index) {
    if (!CanChoose || index < 0 || index > 2 || !prizeDatas3[index]) return;
    Play(DBMusic::Select);
    prizeDatas[ran] = prizeDatas3[index];
    // The skill flag moves with the prize; otherwise the slot would keep the flag of the prize it
    // held before.
    IsSkillPool[ran] = ChooseSkill[index];
    FreshRotateItem(index, prizeDatas3[index]);
    // Closes the choice, so a second press cannot overwrite the slot while the first offer is
    // still flying.
    CanChoose = false;
    for (int i = 0; i < 3; ++i) {
        Look(btn_ChoosePool[i], btn_Sprite_red);
        Scaletweens[i].Kill();
        if (btn_ChoosePool[i]) btn_ChoosePool[i]->GetTransform()->SetLocalScale(glm::vec3(1.f));
    }
    StartRoutine("waitChooseFly", waitChooseFly());
}

// Sends the picked icon and amount to slot ran while they fade out and the slot's own widgets fade
// in with the same content.
void UIPrizePanel::FreshRotateItem(int i, const std::shared_ptr<PrizeData>& prizeData) {
    engine::Image* icon = ChooseImagePool[i].Get();
    engine::Text* text = ChooseTextPool[i].Get();
    if (icon && images[ran]) {
        engine::Tweens::Jump(icon->GetTransform(), images[ran]->GetTransform()->Position(), 5.f, 1, 0.5f);
        engine::Tweens::Fade(icon, 0.f, 0.5f).SetEase(engine::Ease::Linear);
        // The sprite is sized again because the wheel uses smaller factors than the buttons: a box
        // is shown at 1/3 on the button and at 1/4 in the slot.
        SizeIcon(images[ran].Get(), icon->GetSprite(),
                 IsBox(prizeData->RewardType)    ? 0.25f
                 : IsCard(prizeData->RewardType) ? 0.5f
                                                 : 1.f);
        engine::Tweens::Fade(images[ran].Get(), 1.f, 0.5f);
    }
    if (text && texts[ran]) {
        engine::Tweens::Jump(text->GetTransform(), texts[ran]->GetTransform()->Position(), 5.f, 1, 0.5f);
        engine::Tweens::Fade(text, 0.f, 0.5f).SetEase(engine::Ease::Linear);
        texts[ran]->SetText(text->GetText());
        engine::Tweens::Fade(texts[ran].Get(), 1.f, 0.5f);
    }
}

// Waits out the half-second flight started in FreshRotateItem, then unlocks spinning. A longer
// flight needs a longer wait here, or the wheel could turn while the offer is still on its way.
engine::Routine UIPrizePanel::waitChooseFly() {
    co_await engine::WaitSeconds(0.5);
    Look(btn_Ads, btn_Sprite_Double);
    Look(btn_Buy, btn_Sprite_Green);
    CanRotate = true;
}

void UIPrizePanel::OnPause() { SetTouchable(false); }

void UIPrizePanel::OnResume() { SetTouchable(true); }

void UIPrizePanel::OnExit() {
    UIBase::OnExit();
    // The tween can outlive the panel, so the callback holds a Ref and checks it before touching
    // anything.
    engine::Ref<UIPrizePanel> self(this);
    engine::Tweens::ScaleY(GetTransform(), 0.f, kPopTime).OnComplete([self] {
        if (!self) return;
        if (auto* group = self->GetComponent<engine::CanvasGroup>()) group->SetAlpha(0.f);
        self->GetTransform()->SetLocalPosition(self->DontShowPos);
    });
    // The pulses loop without end, so they are stopped while the panel is closed; OnEnter starts
    // them again if offers are still open.
    for (auto& t : Scaletweens) t.Kill();
    MediumManager::Instance()->OpenFirstPanel[2] = true;
}

void UIPrizePanel::RegisterTemplate() {
    using namespace lobbyui;
    engine::Templates::Register("Prefabs/UIPanelType/UIPrizePanel", [] {
        engine::GameObject* root = engine::UIFactory::CreateRect("UIPrizePanel", nullptr, {1920.f, 1080.f});
        root->AddComponent<engine::CanvasGroup>();
        auto* p = root->AddComponent<UIPrizePanel>();
        p->btn_BackBg =
            Img("btn_BackBg", root, {1920.f, 1080.f}, {0.f, 0.f}, {0.f, 0.f, 0.f, 0.65f})->GetGameObject();
        engine::GameObject* box =
            Img("Box", root, {1400.f, 880.f}, {0.f, -20.f}, kCard, "Sprites/UI/Panel")->GetGameObject();
        p->text_Title = Label("text_Title", box, "", {700.f, 64.f}, {0.f, 390.f}, 44,
                              engine::TextAnchor::MiddleCenter, kGold);
        p->btn_Back = Tap("btn_Back", box, {76.f, 76.f}, {650.f, 400.f}, kRed, "X", 36, "Sprites/UI/Knob");
        auto load = [](const char* path) { return engine::Resources::LoadSprite(path); };
        p->sprite_Gold = load("Prefabs/MoneySprite/金条");
        p->sprite_Money = load("Prefabs/MoneySprite/Icon_Money1");
        p->sprite_Card = load("Prefabs/CardBack/Star1");
        p->btn_Sprite_Green = load("Sprites/UI/ButtonGreen");
        p->btn_Sprite_red = load("Sprites/UI/ButtonRed");
        p->btn_Sprite_Double = load("Sprites/UI/Button");
        // The wheel: slot k sits clockwise from the top by 51.4 k + 25 degrees, so it is under
        // the pointer when the wheel has turned anticlockwise by 51.4 k + 5 to 51.4 k + 45.
        engine::Image* wheel = Img("RotateObj", box, {620.f, 620.f}, {-300.f, -30.f}, {0.2f, 0.3f, 0.5f, 1.f},
                                   "Sprites/UI/Knob");
        p->RotateObj = wheel->GetGameObject();
        // The slots hang under RotateObj, so turning that one object carries them all.
        engine::GameObject* pool =
            engine::UIFactory::CreateRect("RotatePool", p->RotateObj.Get(), {620.f, 620.f});
        p->RotatePool = pool;
        for (int k = 0; k < kSlots; ++k) {
            // Measured clockwise from the top, hence sine for x and cosine for y. Slot 0 at 25
            // degrees lands at about (89, 190) on a circle of radius 210. The angles must match
            // the ranges in RotatePanel, or the wheel would pay a slot other than the one it
            // points at.
            const float a = glm::radians(51.4f * k + 25.f);
            engine::GameObject* slot = engine::UIFactory::CreateRect(
                std::to_string(k), pool, {150.f, 150.f}, {210.f * std::sin(a), 210.f * std::cos(a)});
            // Each slot is tilted by its own angle, so it stands upright when it comes to the
            // pointer.
            slot->GetTransform()->SetLocalEulerAngles({0.f, 0.f, -(51.4f * k + 25.f)});
            // Init finds the icon and the label by the names Image and Num, so these names must
            // stay as they are.
            Img("Image", slot, {90.f, 90.f}, {0.f, 20.f})->SetRaycastTarget(false);
            Label("Num", slot, "", {150.f, 40.f}, {0.f, -45.f}, 28, engine::TextAnchor::MiddleCenter, kGold);
        }
        // Placed over the wheel's centre at x -300. The rim's top is at -30 + 310 = 280, so the
        // pointer, reaching from 265 to 335, overlaps it slightly.
        Img("Pointer", box, {40.f, 70.f}, {-300.f, 300.f}, kRed, "Sprites/UI/Knob")->SetRaycastTarget(false);
        // Spin buttons.
        p->btn_Buy =
            Tap("btn_Buy", box, {300.f, 96.f}, {300.f, 180.f}, kWhite, "", 30, "Sprites/UI/ButtonGreen");
        p->Image_Gold = Img("Image_Gold", p->btn_Buy.Get(), {50.f, 50.f}, {-90.f, 0.f}, kWhite,
                            "Prefabs/MoneySprite/金条");
        p->Image_Gold->SetRaycastTarget(false);
        p->text_Price = Label("text_Price", p->btn_Buy.Get(), "", {200.f, 60.f}, {30.f, 0.f}, 34);
        engine::Image* wait =
            Img("waitRotate", p->btn_Buy.Get(), {50.f, 50.f}, {0.f, 0.f}, kWhite, "Prefabs/Prize/Light");
        // The wait icon lies on the buy button and must not catch its presses.
        wait->SetRaycastTarget(false);
        p->waitRotate = wait->GetGameObject();
        p->btn_Ads = Tap("btn_Ads", box, {300.f, 96.f}, {300.f, 60.f}, kWhite, "", 30, "Sprites/UI/Button");
        p->text_Watch = Label("text_Watch", p->btn_Ads.Get(), "", {280.f, 60.f}, {0.f, 0.f}, 30);
        // The three offers.
        for (int i = 0; i < 3; ++i) {
            const std::string n = std::to_string(i);
            // The offers are 170 wide and 185 apart, at x 120, 305 and 490, which leaves gaps of
            // 15.
            engine::GameObject* b = Tap("btn_Choose" + n, box, {170.f, 230.f}, {120.f + 185.f * i, -190.f},
                                        kWhite, "", 24, "Sprites/UI/ButtonRed");
            p->btn_ChoosePool[i] = b;
            p->ChooseImagePool[i] =
                Img("Icon", b, {80.f, 80.f}, {0.f, 30.f}, {1.f, 1.f, 1.f, 0.f});  // until an offer
            p->ChooseImagePool[i]->SetRaycastTarget(false);
            p->ChooseTextPool[i] = Label("Num", b, "", {160.f, 40.f}, {0.f, -40.f}, 28);
            p->text_choose[i] = Label("text_choose", b, "", {160.f, 36.f}, {0.f, -90.f}, 24);
        }
        // The reveal of a won prize.
        p->GoldPos = engine::UIFactory::CreateRect("GoldPos", root, {10.f, 10.f}, {150.f, 500.f});
        p->MoneyPos = engine::UIFactory::CreateRect("MoneyPos", root, {10.f, 10.f}, {-200.f, 500.f});
        p->WeaponPos = engine::UIFactory::CreateRect("WeaponPos", root, {10.f, 10.f}, {-380.f, -480.f});
        p->SkillPos = engine::UIFactory::CreateRect("SkillPos", root, {10.f, 10.f}, {-190.f, -480.f});
        BuildPrizeReveal(p, root, "Prefabs/CardBack/Star2", "");
        return root;
    });
}
