/*
 * Pays income for elapsed time as measured by a time service. OnEnter hides the amounts, turns the
 * spinner and starts waitToGetTime, which builds the query, reads the reply, stores the instant in
 * nowTime and in MediumManager's CNowTime, and only then lets SetInfo compute both amounts and
 * shows them. GetMoney pays at once and moves the matching stamp in SaveData to CNowTime;
 * GetDoubleMoney leaves twice the amount with MediumManager and starts a video. OutCall resets one
 * kind, called by GetMoney or through the TimeGainOutCall event. Kind 1 is money; any other value
 * means gold.
 */
#include "menu/lobby/UITimeGainPanel.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Application.h"
#include "engine/core/DeviceClock.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/net/HttpClient.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "foundation/AudioMananger.h"
#include "foundation/EventCenter.h"
#include "foundation/MediumManager.h"
#include "foundation/SaveData.h"
#include "foundation/UIEventListener.h"
#include "menu/lobby/LobbyWidgets.h"

using engine::GameObject;

namespace {
constexpr float kPop = 0.04f;
constexpr float kSpinStep = 0.1f;
constexpr double kTimeout = 10.0;
constexpr int64_t kMaxReply = 64;
constexpr double kMoneyPerSecond = 0.02777777798473835;  // 1/36 in single precision
constexpr double kSecondsPerGold = 1800.0;

// Clamps while the value is still a double, because converting one outside int's range is
// undefined. The fraction is dropped: 107 s of money gives 2.97 and pays 2, while exactly 36 s
// gives just over 1 and pays 1. Money reaches the cap after about 36,000,000 s.
int Amount(double value) {
    if (value < 0) return 0;
    if (value > UITimeGainPanel::kCap) return UITimeGainPanel::kCap;
    return static_cast<int>(value);
}

// Compares the whole host, so a longer name that merely starts with localhost does not match.
// Expects lower case, and brackets around an IPv6 host.
bool Loopback(std::string_view host) { return host == "127.0.0.1" || host == "localhost" || host == "[::1]"; }
}  // namespace

std::optional<engine::DateTime> UITimeGainPanel::ReadReply(std::string_view reply) {
    if (reply.size() < 2 + 10 || reply.size() > 2 + 16) return std::nullopt;
    std::string_view digits = reply.substr(2);
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int64_t ms = 0;
    for (char c : digits) ms = ms * 10 + (c - '0');  // at most 16 digits: no overflow
    // The start of 1970 taken as UTC, seen in local time.
    const int64_t offset = engine::DeviceClock::LocalTicks() - engine::DeviceClock::UtcTicks();
    // The offset is the difference of two readings of the same device clock, so an error in its
    // set time cancels out and the zone's offset remains.
    const int64_t epoch = engine::DateTime::FromParts(1970, 1, 1).Ticks() + offset;
    const int64_t ticksPerMs = engine::DateTime::kTicksPerSecond / 1000;
    // Checked by dividing the room left, since multiplying ms first could overflow before the
    // comparison.
    if (ms > (engine::DateTime::kMaxTicks - epoch) / ticksPerMs) return std::nullopt;
    const engine::DateTime at = engine::DateTime::FromTicks(epoch + ms * ticksPerMs);
    // Also catches counts in the wrong unit: ten digits of seconds such as 1700000000, read as
    // milliseconds, land in January 1970 and are refused.
    if (at.Year() < 2000 || at.Year() > 9999) return std::nullopt;
    return at;
}

std::string UITimeGainPanel::QueryUrl() {
    std::string base = engine::Application::SettingString("services.timeServer");
    if (base.empty()) return "";
    while (!base.empty() && base.back() == '/') base.pop_back();
    std::string lower = base;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (lower.rfind("https://", 0) == 0) return base + kPath;
    if (lower.rfind("http://", 0) == 0) {
        std::string_view rest = std::string_view(lower).substr(7);
        std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
        // In an authority the text before '@' is user information and the real host follows it, so
        // one containing '@' is refused outright rather than parsed.
        if (authority.find('@') == std::string_view::npos) {
            // A bracketed IPv6 host has colons of its own and is cut after ']'; any other host
            // ends at the port's colon, so "localhost:8080" becomes "localhost".
            std::string_view host = authority;
            if (host.front() == '[')
                host = host.substr(0, host.find(']') + 1);
            else
                host = host.substr(0, host.find(':'));
            if (Loopback(host)) return base + kPath;
        }
    }
    engine::Log::Warning("services.timeServer must be https, or http to this machine: " + base);
    return "";
}

void UITimeGainPanel::Start() {
    auto bind = [](const engine::Ref<GameObject>& go, std::function<void()> f) {
        if (go)
            UIEventListener::GET(go.Get())->OnClick +=
                UIEventListener::UIEventProxy([f = std::move(f)](GameObject*) { f(); });
    };
    bind(btn_Close, [this] { ClosePanel(); });
    bind(btn_Bg, [this] { ClosePanel(); });
    bind(btn_GetMoney, [this] { GetMoney(1); });
    bind(btn_DoubleGetMoney, [this] { GetDoubleMoney(1); });
    bind(btn_GetCoins, [this] { GetMoney(2); });
    bind(btn_DoubleGetCoins, [this] { GetDoubleMoney(2); });
    EventCenter::AddListener(EventTypeEnum::TimeGainOutCall, this, &UITimeGainPanel::OutCall);
    listening_ = true;
}

void UITimeGainPanel::OnDestroy() {
    // An object destroyed before Start has no listener to remove, and the flag tells the two cases
    // apart.
    if (listening_)
        EventCenter::RemoveListener(EventTypeEnum::TimeGainOutCall, this, &UITimeGainPanel::OutCall);
    listening_ = false;
}

void UITimeGainPanel::OnEnter() {
    UIBase::OnEnter();
    if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
    EnterLook(kPop);
    if (Panel) Panel->SetActive(false);
    if (Rotate) {
        Rotate->GetTransform()->SetLocalEulerAngles(glm::vec3(0.f));
        Rotate->SetActive(true);
        // The old tween is killed first, otherwise two would turn the same object. Each 0.1 s step
        // of the new one adds ro, 5 degrees, to where the last step ended, so a full turn takes
        // 7.2 s.
        tween_Rotate.Kill();
        tween_Rotate = engine::Tweens::LocalRotate(Rotate->GetTransform(), ro, kSpinStep)
                           .SetRelative()
                           .SetEase(engine::Ease::Linear)
                           .SetLoops(-1, engine::LoopType::Incremental);
    }
    StartRoutine("waitToGetTime", waitToGetTime());
}

void UITimeGainPanel::OnExit() {
    UIBase::OnExit();
    ExitLook(kPop);
    tween_Rotate.Kill();
    if (Rotate) Rotate->SetActive(false);
    if (Panel) Panel->SetActive(false);
    StopRoutine("waitToGetTime");  // cancels a query still on its way
}

engine::Routine UITimeGainPanel::waitToGetTime() {
    const std::string url = QueryUrl();
    if (url.empty()) co_return;  // no service: the panel waits as with no network
    engine::HttpRequestOptions options;
    options.url = url;
    options.timeout = kTimeout;
    options.maxReplyBytes = kMaxReply;
    auto request = engine::HttpClient::Get().Send(options);
    co_await request;
    const engine::HttpResponse& reply = request->Response();
    // Each early return leaves the spinner turning, and nothing retries until the panel is entered
    // again.
    if (!reply.Ok()) co_return;
    auto at = ReadReply(reply.body);
    if (!at) {
        engine::Log::Warning("the time service's reply is not a time");
        co_return;
    }
    nowTime = *at;
    // Has to be set before a claim is possible, because GetMoney stamps the save with it.
    MediumManager::Instance()->CNowTime = nowTime;
    tween_Rotate.Kill();
    if (Rotate) Rotate->SetActive(false);
    SetInfo();
    if (Panel) Panel->SetActive(true);
}

void UITimeGainPanel::SetInfo() {
    SaveData* s = SaveData::Instance();
    money = coins = 0;
    if (text_Money) text_Money->SetText("0");
    if (text_Coins) text_Coins->SetText("0");
    if (s->LastGetTimeMoney < nowTime) {
        MoneyTimeCha = nowTime.SecondsSince(s->LastGetTimeMoney);
        money = Amount(MoneyTimeCha * kMoneyPerSecond);
        if (text_Money) text_Money->SetText(std::to_string(money));
    }
    if (s->LastGetTimeCoins < nowTime) {
        CoinsTimeCha = nowTime.SecondsSince(s->LastGetTimeCoins);
        coins = Amount(CoinsTimeCha / kSecondsPerGold);
        if (text_Coins) text_Coins->SetText(std::to_string(coins));
    }
}

void UITimeGainPanel::GetMoney(int i) {
    AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::Click);
    MediumManager* m = MediumManager::Instance();
    SaveData* s = SaveData::Instance();
    if (i == 1) {
        if (money <= 0) return;
        m->AddPlayerMoney(money, true, false);
        EventCenter::Broadcast(EventTypeEnum::ShowMoneyPurchasePar, 1);
        // The stamp is the service's time from this opening, not the moment of the press, so
        // seconds spent looking at the panel count toward the next claim. A fraction of a unit is
        // not carried over: 71 s pays 1 and the count starts again.
        s->LastGetTimeMoney = m->CNowTime;
        // Comes last because it zeroes money, which the payment needed; the zero then stops a
        // second press from paying again.
        OutCall(1);
    } else {
        if (coins <= 0) return;
        m->AddPlayerGold(coins, true, false);
        EventCenter::Broadcast(EventTypeEnum::ShowMoneyPurchasePar, 2);
        s->LastGetTimeCoins = m->CNowTime;
        OutCall(2);
    }
}

void UITimeGainPanel::GetDoubleMoney(int i) {
    AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::Click);
    MediumManager* m = MediumManager::Instance();
    if (i == 1) {
        if (money <= 0) return;
        // No payment and no stamp here: with 150 money the pending amount becomes 300, and the
        // panel's own count stays until OutCall. Twice the cap is 2,000,000, which fits an int.
        // WhitchAds records which kind the video is for.
        m->TimeMoney = 2 * money;
        m->WhitchAds = 12;
    } else {
        if (coins <= 0) return;
        m->TimeCoins = 2 * coins;
        m->WhitchAds = 13;
    }
    m->ShowVideo();
}

// Also clears the pending doubled amount, so a plain claim discards one left from an earlier video
// request.
void UITimeGainPanel::OutCall(int i) {
    MediumManager* m = MediumManager::Instance();
    if (i == 1) {
        if (text_Money) text_Money->SetText("0");
        money = 0;
        m->TimeMoney = 0;
    } else {
        if (text_Coins) text_Coins->SetText("0");
        coins = 0;
        m->TimeCoins = 0;
    }
}

void UITimeGainPanel::RegisterTemplate() {
    using namespace lobbyui;
    engine::Templates::Register("Prefabs/UIPanelType/UITimeGainPanel", [] {
        GameObject* root = engine::UIFactory::CreateRect("UITimeGainPanel", nullptr, {1920.f, 1080.f});
        engine::RectTransform::Of(root)->Stretch();
        auto* group = root->AddComponent<engine::CanvasGroup>();
        auto* p = root->AddComponent<UITimeGainPanel>();
        p->canvasGroup = group;
        engine::Image* bg = Img("btn_Bg", root, {0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f, 0.f, 0.55f});
        engine::RectTransform::Of(bg->GetGameObject())->Stretch();
        p->btn_Bg = bg->GetGameObject();
        GameObject* box =
            Img("Bg", root, {900.f, 600.f}, {0.f, 0.f}, kWhite, "Sprites/UI/Panel")->GetGameObject();
        Label("Title", box, "IDLE INCOME", {600.f, 60.f}, {0.f, 240.f}, 44, engine::TextAnchor::MiddleCenter,
              kGold);
        p->btn_Close = Tap("btn_Close", box, {70.f, 70.f}, {410.f, 260.f}, kRed, "X", 34, "Sprites/UI/Knob");
        engine::Image* spin =
            Img("Rotate", box, {120.f, 120.f}, {0.f, 0.f}, kWhite, "Prefabs/Lobby/Spinner1");
        spin->SetRaycastTarget(false);
        // The spinner hangs on the box and not on Panel, because Panel is inactive while it turns.
        p->Rotate = spin->GetGameObject();
        GameObject* panel = engine::UIFactory::CreateRect("Panel", box, {860.f, 420.f}, {0.f, -40.f});
        p->Panel = panel;
        auto side = [&](float y, const std::string& icon, const std::string& name,
                        engine::Ref<engine::Text>& text, engine::Ref<GameObject>& get,
                        engine::Ref<GameObject>& twice) {
            Img(name + "Icon", panel, {80.f, 80.f}, {-330.f, y}, kWhite, icon)->SetRaycastTarget(false);
            text = Label("text_" + name, panel, "0", {220.f, 60.f}, {-170.f, y}, 40,
                         engine::TextAnchor::MiddleLeft);
            get = Tap("btn_Get" + name, panel, {200.f, 80.f}, {80.f, y}, kGreen, "GET", 30);
            twice = Tap("btn_DoubleGet" + name, panel, {200.f, 80.f}, {300.f, y}, kAccent, "x2 AD", 30);
        };
        side(90.f, "Prefabs/MoneySprite/Icon_Money1", "Money", p->text_Money, p->btn_GetMoney,
             p->btn_DoubleGetMoney);
        side(-70.f, "Prefabs/MoneySprite/金条", "Coins", p->text_Coins, p->btn_GetCoins,
             p->btn_DoubleGetCoins);
        panel->SetActive(false);
        return root;
    });
}
