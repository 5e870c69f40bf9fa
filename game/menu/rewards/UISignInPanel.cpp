/*
 * Shows a grid of daily rewards and pays one cell per elapsed day, singly or doubled after a
 * video. Entering the panel starts a spinner and a routine that waits for the time, then builds
 * the cells once or refreshes them on later visits. The save's SignInStatus drives it: 1 is
 * signed, 0 is waiting to be claimed, -1 is not open yet. ComputeTime opens a cell, the button
 * claims pay through SendSignInGift and then record the day in Commit, and the tutorial's claim of
 * the first cell writes the save itself.
 */
#include "menu/rewards/UISignInPanel.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/io/DateTime.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "foundation/AudioMananger.h"
#include "foundation/EventCenter.h"
#include "foundation/LanguageData.h"
#include "foundation/MediumManager.h"
#include "foundation/MyGame.h"
#include "foundation/ResourceMananger.h"
#include "foundation/SaveData.h"
#include "foundation/SignInDataManager.h"
#include "foundation/UIEventListener.h"
#include "foundation/UIManager.h"
#include "menu/lobby/LobbyWidgets.h"
#include "services/LogServerManager.h"

using engine::GameObject;

namespace {
constexpr float kPopIn = 0.1f;
constexpr float kPopOut = 0.04f;
constexpr float kSpinDegreesPerSecond = 40.f;
constexpr double kSecondsPerDay = 86400.0;
// An index into MediumManager's languageDatasTips, not a duration.
constexpr int kNoTimeTip = 5;
constexpr const char* kItem = "Prefabs/SignIn/Item";

// Gives null for a missing cell or path, which lets the helpers below do nothing instead of
// failing.
GameObject* Child(GameObject* cell, const char* path) {
    if (!cell) return nullptr;
    engine::Transform* t = cell->GetTransform()->Find(path);
    return t ? t->GetGameObject() : nullptr;
}
void ShowChild(GameObject* cell, const char* path, bool on) {
    if (GameObject* go = Child(cell, path)) go->SetActive(on);
}
void SetChildText(GameObject* cell, const char* path, const std::string& text) {
    if (GameObject* go = Child(cell, path))
        if (auto* t = go->GetComponent<engine::Text>()) t->SetText(text);
}
// Reads back the number that Init stored as the cell's name. The whole name must parse: "12" gives
// 12, while "3x" and an empty name give -1. A name such as "-2" does parse, so callers test for
// any negative value.
int IndexOf(GameObject* cell) {
    if (!cell) return -1;
    const std::string& name = cell->Name();
    int i = -1;
    auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), i);
    if (ec != std::errc() || end != name.data() + name.size()) return -1;
    return i;
}
// The label has to be the button's first child; a button without children gives null, which
// callers check.
engine::Text* FirstChildText(engine::Image* button) {
    if (!button || button->GetTransform()->ChildCount() == 0) return nullptr;
    return button->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<engine::Text>();
}
// The tick on, the amount and today's highlight off.
void MarkSigned(GameObject* cell) {
    ShowChild(cell, "Bg/Right", true);
    ShowChild(cell, "Bg/Num", false);
    ShowChild(cell, "Bg/NowSelect", false);
}
std::string Amount(const std::shared_ptr<SignInData>& row) {
    return row ? "× " + std::to_string(row->Num) : "";
}
void Report(const char* name) {
    if (auto* log = LogServerManager::Instance()) log->LogStringEvent(name);
}
}  // namespace

// The index is a position among the rows whose Panel is "SignIn", so their order in the language
// table matters. An index out of range gives an empty string.
std::string UISignInPanel::Text(int i) const {
    if (i < 0 || i >= static_cast<int>(languageDatas.size()) || !languageDatas[i]) return "";
    return languageDatas[i]->English;
}

void UISignInPanel::Start() {
    if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
    // With press set, the action runs as the button goes down; otherwise it waits for a full
    // click, as the backdrop does.
    auto on = [](GameObject* go, bool press, std::function<void()> f) {
        if (!go) return;
        auto proxy = UIEventListener::UIEventProxy([f = std::move(f)](GameObject*) { f(); });
        if (press)
            UIEventListener::GET(go)->OnMouseDown += proxy;
        else
            UIEventListener::GET(go)->OnClick += proxy;
    };
    on(btn_Back.Get(), true, [this] { Close(); });
    on(btn_BackBg.Get(), false, [this] { Close(); });
    if (btn_SignIn) on(btn_SignIn->GetGameObject(), true, [this] { NewClickToSignIn(); });
    if (btn_Double) on(btn_Double->GetGameObject(), true, [this] { DoubleSignIn(); });
    EventCenter::AddListener(EventTypeEnum::TutorialOutSignIn, this, &UISignInPanel::OutSideClickToSignIn);
    EventCenter::AddListener(EventTypeEnum::DoubleSignInReward, this, &UISignInPanel::DoubleSignInCallBack);
    // Tells OnDestroy that there are listeners to remove.
    listening_ = true;
    // OnEnter may have loaded the rows already; adding them again would leave duplicates in the
    // list.
    if (languageDatas.empty())
        for (const auto& row : MyGame::Instance()->m_languageDatas)
            if (row->Panel == "SignIn") languageDatas.push_back(row);
    if (text_Title) text_Title->SetText(Text(0));
    // SetButtons writes through these two labels and skips them while they are null.
    text_SignIn = FirstChildText(btn_SignIn.Get());
    text_Double = FirstChildText(btn_Double.Get());
}

// The listeners were registered with this object's pointer, so they must go before the object
// does. If Start never ran, there is nothing to remove.
void UISignInPanel::OnDestroy() {
    if (!listening_) return;
    EventCenter::RemoveListener(EventTypeEnum::TutorialOutSignIn, this, &UISignInPanel::OutSideClickToSignIn);
    EventCenter::RemoveListener(EventTypeEnum::DoubleSignInReward, this,
                                &UISignInPanel::DoubleSignInCallBack);
    listening_ = false;
}

void UISignInPanel::OnEnter() {
    UIBase::OnEnter();
    if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
    EnterLook(kPopIn);
    if (RotateObj) {
        RotateObj->GetTransform()->SetLocalEulerAngles(glm::vec3(0.f));
        RotateObj->SetActive(true);
        // Kill the old tween before its handle is overwritten; an endless loop without a handle
        // could no longer be stopped from here.
        rotateTween.Kill();
        // Adds 40 degrees in one second, and each incremental loop goes on from where the last one
        // ended: 40, 80, 120. With linear easing this is a steady turn without a jump back.
        rotateTween =
            engine::Tweens::LocalRotate(RotateObj->GetTransform(), {0.f, 0.f, kSpinDegreesPerSecond}, 1.f)
                .SetRelative()
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1, engine::LoopType::Incremental);
    }
    // EnterTime stays 0 until Init has run, so a visit that never got the time repeats this load.
    // The list is cleared first because Start may have filled it.
    if (EnterTime == 0) {
        save = SaveData::Instance();
        languageDatas.clear();
        for (const auto& row : MyGame::Instance()->m_languageDatas)
            if (row->Panel == "SignIn") languageDatas.push_back(row);
    }
    // Stops a wait left from an earlier visit, so that two routines cannot both reach Init and
    // build the cells twice.
    StopRoutine("waitToStart");
    StartRoutine("waitToStart", waitToStart());
    EventCenter::Broadcast(EventTypeEnum::SetTitleText, Text(0));
}

void UISignInPanel::OnExit() {
    UIBase::OnExit();
    rotateTween.Kill();
    // Without this, a time reply that comes after closing would still build or refresh the grid.
    StopRoutine("waitToStart");
    ExitLook(kPopOut);
    MediumManager::Instance()->OpenFirstPanel[1] = true;
}

// Keeps the grid hidden until the time has arrived, because ComputeTime decides from it which cell
// is open. If no time can be had, it shows a tip and ends with the grid hidden, the spinner on and
// EnterTime unchanged.
engine::Routine UISignInPanel::waitToStart() {
    if (ScrollGameobject) ScrollGameobject->SetActive(false);
    MediumManager* m = MediumManager::Instance();
    m->GetRealTime();
    // The routine is suspended here until the flag is set. OnExit can stop it by name in the
    // meantime.
    co_await engine::WaitUntil([m] { return m->HaveGetTime; });
    if (m->NoContent) {
        const auto& tips = m->languageDatasTips;
        if (kNoTimeTip < static_cast<int>(tips.size()) && tips[kNoTimeTip])
            SetTips(tips[kNoTimeTip]->English);
        co_return;
    }
    // Init clones the cells, so it may run only once; later visits redraw the cells that exist.
    if (EnterTime == 0)
        Init();
    else
        FreshNeedFresh();
    if (RotateObj) RotateObj->SetActive(false);
    rotateTween.Kill();
    if (ScrollGameobject) ScrollGameobject->SetActive(true);
}

// The sprites are more than looks: NewClickToSignIn and DoubleSignIn compare the button's current
// sprite to decide whether a claim is allowed. Setting one elsewhere changes what the button
// accepts.
void UISignInPanel::SetButtons(bool ready) {
    if (btn_SignIn) btn_SignIn->SetSprite(ready ? Green_Sprite : Red_Sprite);
    if (btn_Double) btn_Double->SetSprite(ready ? Double_Sprite : Red_Sprite);
    if (text_SignIn) text_SignIn->SetText(Text(ready ? 0 : 1));
    if (text_Double) text_Double->SetText(Text(ready ? 3 : 1));
}

// Decides whether a new day has begun and, if so, opens one cell. Days are full 24-hour spans
// since the last sign-in, not calendar dates: 23 hours gives 0.96, cut to 0, and 36 hours gives
// 1.5, cut to 1.
void UISignInPanel::ComputeTime() {
    // Cleared before the early return, so an empty list tells FreshNeedFresh that there is nothing
    // to redraw.
    numList.clear();
    if (!save) save = SaveData::Instance();
    engine::Log::Info("LastSignInTime " + save->LastSignInTime.ToIso());
    const double days = engine::DateTime::Now().SecondsSince(save->LastSignInTime) / kSecondsPerDay;
    OfflineDays = static_cast<int>(days);  // toward zero: a clock set back is no new day
    if (OfflineDays <= 0) {
        SetButtons(false);
        return;
    }
    SetButtons(true);
    auto& status = save->SignInStatus;
    // Finds the first unsigned cell and stops there, so five days away still open only one. With
    // 1, 1, -1, -1 the third entry becomes 0; an entry that is already 0 stays the open one.
    for (int i = 0; i < kCells && i < static_cast<int>(status.size()); ++i) {
        if (status[i] == -1 || status[i] == 0) {
            status[i] = 0;
            // On the first visit EnterTime is still 0 and Init draws the cells itself, so only
            // later visits need the index.
            if (EnterTime != 0) numList.push_back(i);
            break;
        }
    }
}

void UISignInPanel::Init() {
    ComputeTime();
    // Set after ComputeTime, which must still see 0 on the first visit.
    EnterTime = 1;
    if (!Content || !Item) return;
    const auto& status = save->SignInStatus;
    for (int i = 0; i < kCells; ++i) {
        GameObject* cell = engine::Templates::Clone(Item.Get(), Content->GetTransform());
        SignInObjPool.push_back(cell);
        // Reward rows are numbered from 1 and cells from 0, so cell 0 shows row 1.
        SignIn = SignInDataManager::GetSignInInfo(i + 1);
        // IndexOf turns this name back into the index when a claim is made. Renaming a cell would
        // make it impossible to claim.
        cell->SetName(std::to_string(i));
        SetChildText(cell, "Bg/Name", Text(2) + std::to_string(i + 1));
        if (GameObject* obj = Child(cell, "Bg/Obj"))
            if (auto* image = obj->GetComponent<engine::Image>()) {
                // A day without a reward row is drawn as Box3, and the last branch below also
                // takes any type not named before it.
                const RewardType type = SignIn ? SignIn->RewardType : RewardType::Box3;
                if (type == RewardType::Money)
                    image->SetSprite(sprite_Money);
                else if (type == RewardType::Gold)
                    image->SetSprite(sprite_Gold);
                else if (type == RewardType::Box2)
                    image->SetSprite(ResourceMananger::GetBoxSprite(1));
                else
                    image->SetSprite(ResourceMananger::GetBoxSprite(2));
                // Must come before the scaling, which multiplies the current size. A 200 by 200
                // sprite ends at 50 by 50 for types 3 to 5 and at 100 by 100 for the others.
                image->SetNativeSize();
                const int t = static_cast<int>(type);
                const float scale = t >= 3 && t <= 5 ? 0.25f : 0.5f;
                auto* rect = engine::RectTransform::Of(obj);
                rect->SetSizeDelta(rect->SizeDelta() * scale);
            }
        const bool signed_ = i < static_cast<int>(status.size()) && status[i] == 1;
        ShowChild(cell, "Bg/Right", signed_);
        if (signed_)
            ShowChild(cell, "Bg/Num", false);
        else
            SetChildText(cell, "Bg/Num", Amount(SignIn));
        FreshItem(cell, i);
        // The template item is inactive, so its clone has to be switched on.
        cell->SetActive(true);
    }
}

// Draws a cell from its saved status: 1 hides the amount and the highlight, 0 shows both and makes
// this the cell to claim, -1 shows the amount alone. A status list shorter than the grid counts as
// -1. The tick is left to the callers.
void UISignInPanel::FreshItem(GameObject* cell, int i) {
    // SignIn is a shared scratch member that may still hold another day's row, so it is loaded
    // again here.
    SignIn = SignInDataManager::GetSignInInfo(i + 1);
    const auto& status = save->SignInStatus;
    const int s = i < static_cast<int>(status.size()) ? status[i] : -1;
    if (s == 1) {
        ShowChild(cell, "Bg/Num", false);
        ShowChild(cell, "Bg/NowSelect", false);
        return;
    }
    SetChildText(cell, "Bg/Num", Amount(SignIn));
    ShowChild(cell, "Bg/Num", true);
    ShowChild(cell, "Bg/NowSelect", s == 0);
    if (s == 0) NeedSignInObj = cell;
}

// Redraws from the newly opened cell to the end. If cell 3 opens, cells 0 to 2 keep their ticks;
// after a finished round cell 0 opens, so the loop clears the old ticks from the whole grid.
void UISignInPanel::FreshNeedFresh() {
    ComputeTime();
    if (numList.empty()) return;
    for (int i = numList.front(); i < kCells && i < static_cast<int>(SignInObjPool.size()); ++i) {
        GameObject* cell = SignInObjPool[i].Get();
        if (!cell) continue;
        ShowChild(cell, "Bg/Right", false);
        SetChildText(cell, "Bg/Num", "");
        FreshItem(cell, i);
    }
}

// Returns the remembered cell's index only while the save still has it at 0. NeedSignInObj is not
// cleared after a claim, so this second look is what keeps an old handle from being paid again.
int UISignInPanel::NeedIndex() const {
    const int i = IndexOf(NeedSignInObj.Get());
    if (!save || i < 0 || i >= static_cast<int>(save->SignInStatus.size())) return -1;
    return save->SignInStatus[i] == 0 ? i : -1;
}

// Records a claim that has already been paid. It checks neither the index nor the save pointer, so
// callers must have validated both, as NeedIndex does.
void UISignInPanel::Commit(int index) {
    auto& status = save->SignInStatus;
    status[index] = 1;
    if (index == 0 && !save->HaveSignInFirst) save->HaveSignInFirst = true;
    int signedCount = 0;
    for (int s : status) signedCount += s == 1;
    // True once kCells entries are signed, which ends the round.
    if (signedCount > kCells - 1) {
        // Reset to -1 and not to 0, so that no cell can be claimed until ComputeTime opens the
        // first one a full day later. The ticks on screen stay until then.
        for (int& s : status) s = -1;
        save->SignInFreshTime += 1;
    }
    // The next day is counted from this moment.
    save->LastSignInTime = engine::DateTime::Now();
    save->SignInTimes += 1;
    // Sent last, so a listener that reads the save finds the finished state.
    EventCenter::Broadcast(EventTypeEnum::FreshSignInRed);
}

void UISignInPanel::NewClickToSignIn() {
    if (!btn_SignIn || !Green_Sprite || btn_SignIn->GetSprite() != Green_Sprite) {
        engine::Log::Error("未到签到时间");
        return;
    }
    // Taken before Commit, after which NeedIndex would return -1 for this cell.
    const int index = NeedIndex();
    if (index < 0) return;
    // Turning the buttons red first makes the sprite check above refuse a second press.
    SetButtons(false);
    SendSignInGift(index, 1);
    MarkSigned(NeedSignInObj.Get());
    Commit(index);
    Report("每日签到");
}

// Pays nothing itself: it only starts the video. Payment follows in DoubleSignInCallBack, when the
// DoubleSignInReward event arrives.
void UISignInPanel::DoubleSignIn() {
    if (!btn_Double || !Double_Sprite || btn_Double->GetSprite() != Double_Sprite) {
        engine::Log::Error("未到签到时间");
        return;
    }
    if (NeedIndex() < 0) return;
    MediumManager* m = MediumManager::Instance();
    // Has to be set before ShowVideo, which takes no argument to say what the video is for.
    m->WhitchAds = 9;
    m->ShowVideo();
}

// Pays only a cell still waiting: a stale or repeated video reward must not pay a signed cell.
void UISignInPanel::DoubleSignInCallBack() {
    const int index = NeedIndex();
    if (index < 0) {
        engine::Log::Warning("double sign-in reward with no cell waiting; nothing paid");
        return;
    }
    // The name means "ad, daily sign-in doubled", so these claims are reported apart from the
    // plain ones, which share a single name.
    Report("广告_每日签到双倍");
    SetButtons(false);
    SendSignInGift(index, 2);
    MarkSigned(NeedSignInObj.Get());
    Commit(index);
}

// Claims the first cell for the tutorial event, if that cell is open, and closes the panel either
// way. The event may come before the first OnEnter, so the save is fetched here and the cells may
// not exist yet.
void UISignInPanel::OutSideClickToSignIn() {
    if (!save) save = SaveData::Instance();
    auto& status = save->SignInStatus;
    if (!status.empty() && status[0] == 0) {
        if (firstBtn) {
            firstBtn->SetSprite(Red_Sprite);
            if (auto* t = FirstChildText(firstBtn.Get())) t->SetText(Text(1));
        }
        SendSignInGift(0, 1);
        // No cell holds a button, so the tick goes straight on the first cell.
        GameObject* first = SignInObjPool.empty() ? nullptr : SignInObjPool[0].Get();
        MarkSigned(first);
        // Updates the save directly, without Commit's count of a finished round. With the status
        // at 1, NeedIndex refuses this cell from now on.
        status[0] = 1;
        save->HaveSignInFirst = true;
        save->LastSignInTime = engine::DateTime::Now();
        save->SignInTimes += 1;
        EventCenter::Broadcast(EventTypeEnum::FreshSignInRed);
        Report("每日签到");
    }
    Close();
}

// Serves a button placed directly under its cell, whose name gives the index. A status other than
// 0 is refused before anything is changed or paid.
void UISignInPanel::ClickToSignIn(GameObject* button) {
    auto* image = button ? button->GetComponent<engine::Image>() : nullptr;
    if (!image || !Green_Sprite || image->GetSprite() != Green_Sprite) {
        engine::Log::Error("未到签到时间");
        return;
    }
    engine::Transform* parent = button->GetTransform()->Parent();
    GameObject* cell = parent ? parent->GetGameObject() : nullptr;
    const int index = IndexOf(cell);
    if (!save || index < 0 || index >= static_cast<int>(save->SignInStatus.size()) ||
        save->SignInStatus[index] != 0)
        return;
    image->SetSprite(Red_Sprite);
    if (auto* t = FirstChildText(image)) t->SetText(Text(1));
    SendSignInGift(index, 1);
    ShowChild(cell, "Bg/Right", true);
    ShowChild(cell, "Bg/Num", false);
    Commit(index);
    Report("每日签到");
}

// Pays day i, counted from 0, with bei as the multiplier: a Num of 50 pays 100 when bei is 2. It
// does not touch the sign-in status, so the caller must check beforehand and record afterwards.
void UISignInPanel::SendSignInGift(int i, int bei) {
    SignIn = SignInDataManager::GetSignInInfo(i + 1);
    AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::GiftReiceve);
    if (!SignIn) return;
    MediumManager* m = MediumManager::Instance();
    switch (SignIn->RewardType) {
        case RewardType::Gold:
            m->AddPlayerGold(bei * SignIn->Num, true, false);
            EventCenter::Broadcast(EventTypeEnum::ShowMoneyPurchasePar, 2);
            break;
        case RewardType::Money:
            m->AddPlayerMoney(bei * SignIn->Num, true, false);
            EventCenter::Broadcast(EventTypeEnum::ShowMoneyPurchasePar, 1);
            break;
        case RewardType::Box2:
        case RewardType::Box3:
            // Boxes are not multiplied by Num; a doubled claim adds 2 to BuyManyBox instead. Both
            // fields are set before the push, because the panel is opened by type alone and gets
            // no other arguments.
            if (bei == 2) m->BuyManyBox += 2;
            m->OpenWhitchBox = SignIn->RewardType == RewardType::Box2 ? 2 : 3;
            UIManager::Instance()->PushPanel(UIPanelType::UIOpenBoxPanel);
            break;
        default:
            break;
    }
}

void UISignInPanel::Close() {
    AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::Click);
    // The explicit std::string gives this event the same argument type as the title sent in
    // OnEnter.
    EventCenter::Broadcast(EventTypeEnum::SetTitleText, std::string("0"));
    // The panel is popped by its object's name, so that name has to stay the one UIManager knows.
    UIManager::Instance()->PopPanel(GetGameObject()->Name());
}

// Registers two builders that run when their template is needed. The panel's builder instantiates
// the item, so the item must be registered by then. The child names are also the paths that Init,
// FreshItem and MarkSigned look up; rename them together.
void UISignInPanel::RegisterTemplate() {
    using namespace lobbyui;
    engine::Templates::Register(kItem, [] {
        GameObject* item = engine::UIFactory::CreateRect("Item", nullptr, {200.f, 200.f});
        GameObject* bg =
            Img("Bg", item, {196.f, 196.f}, {0.f, 0.f}, kCard, "Sprites/UI/Panel")->GetGameObject();
        // At 208 against the background's 196, the highlight stands out by 6 units on each side
        // and shows as a border.
        Img("NowSelect", bg, {208.f, 208.f}, {0.f, 0.f}, kAccent, "Sprites/UI/Panel")
            ->SetRaycastTarget(false);
        bg->GetTransform()->Find("NowSelect")->SetAsFirstSibling();
        Label("Name", bg, "", {190.f, 40.f}, {0.f, 72.f}, 26, engine::TextAnchor::MiddleCenter, kGold);
        Img("Obj", bg, {96.f, 96.f}, {0.f, 4.f}, kWhite, "Prefabs/MoneySprite/111")->SetRaycastTarget(false);
        Label("Num", bg, "", {190.f, 40.f}, {0.f, -70.f}, 28);
        Img("Right", bg, {64.f, 64.f}, {58.f, -40.f}, kWhite, "Prefabs/SignIn/Right")
            ->SetRaycastTarget(false);
        return item;
    });
    engine::Templates::Register("Prefabs/UIPanelType/UISignInPanel", [] {
        GameObject* root = engine::UIFactory::CreateRect("UISignInPanel", nullptr, {1920.f, 1080.f});
        engine::RectTransform::Of(root)->Stretch();
        auto* group = root->AddComponent<engine::CanvasGroup>();
        auto* p = root->AddComponent<UISignInPanel>();
        p->canvasGroup = group;
        // Created before the box, so it lies behind it. It covers the whole panel, and a click on
        // it closes the panel.
        engine::Image* bg = Img("btn_BackBg", root, {0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f, 0.f, 0.55f});
        engine::RectTransform::Of(bg->GetGameObject())->Stretch();
        p->btn_BackBg = bg->GetGameObject();
        GameObject* box =
            Img("Bg", root, {1500.f, 960.f}, {0.f, 0.f}, kWhite, "Sprites/UI/Panel")->GetGameObject();
        p->text_Title = Label("text_Title", box, "", {700.f, 70.f}, {0.f, 430.f}, 48,
                              engine::TextAnchor::MiddleCenter, kGold);
        p->btn_Back = Tap("btn_Back", box, {80.f, 80.f}, {700.f, 430.f}, kRed, "X", 36, "Sprites/UI/Knob");
        GameObject* scroll =
            engine::UIFactory::CreateRect("ScrollGameobject", box, {1400.f, 760.f}, {0.f, 10.f});
        p->ScrollGameobject = scroll;
        // The size fits the grid exactly: five 200-wide columns with four gaps of 20 make 1080,
        // and three rows with two gaps make 640.
        GameObject* content = engine::UIFactory::CreateRect("Content", scroll, {1080.f, 640.f}, {0.f, 50.f});
        auto* grid = content->AddComponent<engine::GridLayoutGroup>();
        grid->cellSize = {200.f, 200.f};
        grid->spacing = {20.f, 20.f};
        grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = 5;
        p->Content = content;
        GameObject* item = engine::Templates::Instantiate(kItem, box->GetTransform());
        // Kept inactive because it serves only as the source for Init's clones.
        item->SetActive(false);
        p->Item = item;
        // Both claim buttons sit under the scroll object, so they stay hidden with the grid until
        // the time is known. Their captions are replaced by SetButtons.
        p->btn_SignIn = Tap("btn_SignIn", scroll, {320.f, 96.f}, {-220.f, -330.f}, kWhite, "SIGN IN", 34,
                            "Prefabs/SignIn/Green")
                            ->GetComponent<engine::Image>();
        p->btn_Double = Tap("btn_Double", scroll, {320.f, 96.f}, {220.f, -330.f}, kWhite, "x2", 34,
                            "Prefabs/SignIn/Double")
                            ->GetComponent<engine::Image>();
        // Placed under the box and not under the scroll object, so that it stays visible while the
        // grid is hidden.
        engine::Image* spin =
            Img("RotateObj", box, {120.f, 120.f}, {0.f, 0.f}, kWhite, "Prefabs/Lobby/Spinner1");
        spin->SetRaycastTarget(false);
        p->RotateObj = spin->GetGameObject();
        // SetButtons assigns these three pointers and the click checks compare against them, so a
        // null green or double sprite makes its button refuse every claim.
        p->Green_Sprite = engine::Resources::LoadSprite("Prefabs/SignIn/Green");
        p->Red_Sprite = engine::Resources::LoadSprite("Prefabs/SignIn/Red");
        p->Double_Sprite = engine::Resources::LoadSprite("Prefabs/SignIn/Double");
        p->sprite_Money = engine::Resources::LoadSprite("Prefabs/MoneySprite/111");
        p->sprite_Gold = engine::Resources::LoadSprite("Prefabs/MoneySprite/金条");
        return root;
    });
}
