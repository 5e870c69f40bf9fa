/*
 * Posts game events, stage results and deep links as HTTP reports, and looks up the player's
 * country for the ad revenue reports. Callers leave a name and numbers in shared fields; a body
 * builder copies them into a record, clears the numbers and returns JSON text, which a routine
 * then posts. Start() fills in the device id and version that the records carry, while the
 * advertising id arrives later through a callback. The ad counter drives both the country lookup
 * and the revenue reports.
 */
#include "services/LogServerManager.h"

#include <cmath>
#include <limits>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/io/DateTime.h"
#include "engine/io/Json.h"
#include "engine/net/HttpClient.h"
#include "engine/sdk/Device.h"
#include "engine/sdk/SocialSdk.h"
#include "foundation/MediumManager.h"
#include "foundation/MyGame.h"
#include "foundation/SaveData.h"
#include "foundation/TableLookup.h"
#include "services/AttributionEventManager.h"

namespace {
using Json = nlohmann::ordered_json;

// An unset value becomes JSON null, so its key is still present in the record.
Json Nullable(const std::optional<std::string>& s) { return s ? Json(*s) : Json(nullptr); }

// Compact, with UTF-8 as it is; a broken sequence in a name is replaced rather than thrown on.
std::string Dump(const Json& j) { return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

// A server's base address with the fixed path appended; empty (the service off) when unset.
std::string Address(const char* setting, const char* path) {
    // Trailing slashes are stripped because each path brings its own leading one. A setting made
    // only of slashes therefore also counts as unset.
    std::string base = engine::Application::SettingString(setting);
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base.empty() ? "" : base + path;
}
}  // namespace

Json LogServerManager::NeedSend::ToJson() const {
    return Json{{"name", Nullable(name)},
                {"uid", Nullable(uid)},
                {"uid_field", Nullable(uid_field)},
                {"app_name", Nullable(app_name)},
                {"phone_platform", Nullable(phone_platform)},
                {"value", value},
                {"income", income},
                {"version", Nullable(version)},
                {"created", created},
                {"adid", Nullable(adid)},
                {"idfa", Nullable(idfa)},
                {"imei", Nullable(imei)},
                {"ad_platform", Nullable(ad_platform)},
                {"android_id", Nullable(android_id)},
                {"type", type}};
}

Json LogServerManager::Stage::ToJson() const {
    return Json{{"sid", Nullable(sid)},
                {"uid", Nullable(uid)},
                {"app_name", Nullable(app_name)},
                {"uid_field", Nullable(uid_field)},
                {"created", created},
                {"phone_platform", Nullable(phone_platform)},
                {"stage_version", Nullable(stage_version)},
                {"time", time},
                {"result", result},
                {"custom", Json::object()}};
}

// The country is required and must be a string. The ip may be absent, but if it is there and is
// not a string the whole reply is rejected.
std::optional<LogServerManager::IpAndCountry> LogServerManager::IpAndCountry::Parse(const std::string& body) {
    auto j = engine::Json::Parse(body);
    if (!j || !j->is_object() || !j->contains("country") || !(*j)["country"].is_string()) return std::nullopt;
    IpAndCountry out;
    out.country = (*j)["country"].get<std::string>();
    if (j->contains("ip")) {
        if (!(*j)["ip"].is_string()) return std::nullopt;
        out.ip = (*j)["ip"].get<std::string>();
    }
    return out;
}

// Events and stage results share one address; deep links and the country lookup have their own.
LogServerManager::LogServerManager()
    : url(Address("services.eventServer", "/event/")),
      App_name(engine::Application::SettingString("services.appName", "Varnholt")),
      deepLinkUrl_(Address("services.deepLinkServer", "/event/adtracker/facebook/deeplink/")),
      countryUrl_(Address("services.eventServer", "/event/country/")),
      revenueMarker_(engine::Application::SettingString("services.revenueMarker")) {}

void LogServerManager::Start() {
    auto& device = engine::Device::Get();
    PhoneUid = device.DeviceId();
    GetAdID();
    Version = device.AppVersion();
    // The id known now: the platform's answer comes in a later frame, so this is usually none.
    AttributionEventManager::Instance()->SendEvent("set_player_id", {{"player_id", adid.value_or("")}});
    engine::DeepLinkPlugin::Get().Start(GetGameObject()->Name());
    // The boot names the start of the game as it wakes, before the logger has the device facts;
    // that moment is reported here, once, with them.
    if (EventName == "启动") SendUrlMessage();
}

void LogServerManager::GetAdID() {
    // The answer may come after this component is gone, so the callback holds a Ref and checks it
    // before storing the id.
    engine::Ref<LogServerManager> self(this);
    engine::Device::Get().RequestAdvertisingId(
        [self](const std::string& id, bool tracking, const std::string& error) {
            engine::Log::Info("advertisingId " + id + " " + (tracking ? "True" : "False") + " " + error);
            if (auto* me = self.Get()) me->adid = id;
        });
}

// Whole seconds since 1970 in UTC, with the fraction dropped by the integer division: exactly one
// day after the epoch gives 86400.
int64_t LogServerManager::CreatedNow() {
    constexpr int64_t kEpochTicks = 621355968000000000;  // 1970-01-01 in ticks since year 1
    return (engine::DateTime::UtcNow().Ticks() - kEpochTicks) / engine::DateTime::kTicksPerSecond;
}

// Sorts events by substring. "广告_视频复活" contains "广告" and gives "video"; a name holding both
// markers gives "screen", because the second test overrides the first. No name, or neither marker,
// gives "normal".
std::string LogServerManager::TypeOf(const std::optional<std::string>& name) {
    std::string type = "normal";
    if (!name) return type;
    if (name->find("广告") != std::string::npos) type = "video";
    if (name->find("插屏") != std::string::npos) type = "screen";
    return type;
}

// Building a body consumes the pending numbers, so it must be called once per report. The name is
// kept and would be sent again by a SendUrlMessage() that sets no new one.
std::string LogServerManager::BuildEventBody() {
    NeedSend record;
    record.name = EventName;
    record.uid = PhoneUid;
    record.uid_field = PhoneUid_Field;
    record.app_name = App_name;
    record.phone_platform = "android";
    record.value = EventValue;
    record.income = EventIncome;
    record.version = Version;
    record.created = CreatedNow();
    // An empty id is treated like one that has not arrived and is left unset.
    if (adid && !adid->empty()) record.adid = adid;
    record.type = TypeOf(EventName);
    // Cleared so that the next event does not repeat this one's value and income.
    EventValue = 0;
    EventIncome = 0;
    // Replaces the previous event under the same key, so the map does not grow from one report to
    // the next.
    ma["event"] = record;
    Json body = Json::object();
    for (const auto& [key, value] : ma) body[key] = value.ToJson();
    return Dump(body);
}

std::string LogServerManager::BuildStageBody() {
    // Stage time is measured from the stamp in MediumManager to now, and the fraction is cut: 93.7
    // seconds is reported as 93.
    double seconds = engine::DateTime::Now().SecondsSince(MediumManager::Instance()->LastEnterTime);
    // A battle start that was never stamped would overflow the field.
    levelTime = static_cast<int>(std::clamp(std::trunc(seconds), double{std::numeric_limits<int>::min()},
                                            double{std::numeric_limits<int>::max()}));
    Stage record;
    record.sid = StageLevel;
    record.uid = PhoneUid;
    record.app_name = App_name;
    record.uid_field = PhoneUid_Field;
    record.created = CreatedNow();
    record.phone_platform = "android";
    record.stage_version = Version;
    record.time = levelTime;
    // The stage result travels in EventValue, which LogMissionPassEvent() sets just before the
    // body is built.
    record.result = EventValue;
    // The stage report clears the same two numbers as the event report, so an income still pending
    // for an event is dropped here.
    EventIncome = 0;
    EventValue = 0;
    levelTime = 0;
    StageDic["stage"] = record;
    Json body = Json::object();
    for (const auto& [key, value] : StageDic) body[key] = value.ToJson();
    return Dump(body);
}

// ---- reports ------------------------------------------------------------------------------------

void LogServerManager::SendEvent(const std::string& name) {
    // Must be set before the send, since the body builder takes both the name and the type from
    // this field.
    EventName = name;
    SendUrlMessage();
}

void LogServerManager::LogStringEvent(const std::string& name) { SendEvent(name); }
void LogServerManager::LogEnterLevel() { SendEvent("进入关卡"); }
void LogServerManager::LogChioceSkill(const std::string& skill) { SendEvent("技能名:" + skill); }
void LogServerManager::LogHelpSkill() { SendEvent("帮助技能"); }
// The "广告" in this name and the next is what makes TypeOf() label them "video", so rewording them
// changes the reported type.
void LogServerManager::LogReviveVideo() { SendEvent("广告_视频复活"); }
void LogServerManager::LogRewardVideo() { SendEvent("广告_视频双倍"); }
void LogServerManager::LogLockGun(const std::string& name) { SendEvent("解锁枪" + name); }
void LogServerManager::LogEnterFirstLevel() { SendEvent("进入第一关"); }
void LogServerManager::LogMissionEvent(const std::string& stage) { SendEvent(stage); }
void LogServerManager::AB(const std::string& name) { SendEvent(name); }
// This and LogEnterFirst() only set the name and send nothing. Start() sends the name set by
// LogEnterFirst(); this one waits for a SendUrlMessage() and is lost if another name is set first.
void LogServerManager::LogReviveEvent() { EventName = "金条复活"; }
void LogServerManager::LogEnterFirst() { EventName = "启动"; }

void LogServerManager::LogMissionPassEvent(const std::string& stage, int value) {
    StageLevel = stage;
    EventValue = value;
    SendUrlLevelMessage();
}

// The body is built here, before the routine is started, so later changes to the shared fields
// cannot alter a report already under way.
void LogServerManager::SendUrlMessage() { StartRoutine("Post", Post(BuildEventBody())); }
void LogServerManager::SendUrlLevelMessage() { StartRoutine("PostLevel", PostLevel(BuildStageBody())); }

void LogServerManager::Init() {
    EventIncome = 0;
    EventValue = 0;
}

// Takes the body by value because the routine outlives the caller's string while it waits. The
// status is only logged; a failed report is not sent again.
engine::Routine LogServerManager::Post(std::string body) {
    auto request = engine::HttpClient::Get().PostJson(url, body);
    co_await request;
    engine::Log::Info("Status Code: " + std::to_string(request->Response().status));
    co_await engine::NextFrame();
}

engine::Routine LogServerManager::PostLevel(std::string body) {
    auto request = engine::HttpClient::Get().PostJson(url, body);
    co_await request;
}

// ---- deep link ----------------------------------------------------------------------------------

void LogServerManager::ReceiveURI(const std::string& uri) {
    SaveData* save = SaveData::Instance();
    // An empty link returns before the flag is set, so it does not use up the single report.
    if (uri.empty() || save->HaveSendDeep) return;
    StartRoutine("PostDeepLink", PostDeepLink(uri));
    // Marked before the outcome is known: a failed report is never repeated.
    save->HaveSendDeep = true;
}

// Sends without looking at or setting HaveSendDeep, so the once-only rule of ReceiveURI() does not
// apply here.
void LogServerManager::SendDeepLink(const std::string& uri) {
    StartRoutine("PostDeepLink", PostDeepLink(uri));
}

engine::Routine LogServerManager::PostDeepLink(std::string uri) {
    std::vector<engine::MultipartField> form{{"app_name", App_name},
                                             {"uid", PhoneUid},
                                             {"uid_field", PhoneUid_Field},
                                             {"phone_platform", Phone_Platform},
                                             {"ad", uri}};
    // The attribution event goes out before the upload starts, so it does not depend on how the
    // upload ends.
    AttributionEventManager::Instance()->SendEvent("deeplink", {{"link", uri}});
    auto request = engine::HttpClient::Get().PostMultipart(deepLinkUrl_, std::move(form));
    co_await request;
    const auto& reply = request->Response();
    // A transport error is checked first, since the status matters only once a reply has come. Any
    // status below 400 is logged as complete.
    if (!reply.error.empty())
        engine::Log::Info(reply.error);
    else if (reply.status >= 400)
        engine::Log::Info("HTTP error " + std::to_string(reply.status));
    else
        engine::Log::Info("Form upload complete!");
}

// ---- country and revenue ------------------------------------------------------------------------

engine::Routine LogServerManager::synchronousIpTor() {
    constexpr double kRetrySeconds = 10;
    while (true) {
        // Stays true through failed tries and the waits between them, which keeps synchronousIp()
        // from starting a second lookup. It is cleared only once a country has been read.
        isRequest = true;
        auto request = engine::HttpClient::Get().GetUrl(countryUrl_);
        co_await request;
        const auto& reply = request->Response();
        if (reply.Ok() && reply.status == 200) {
            if (auto parsed = IpAndCountry::Parse(reply.body)) {
                isRequest = false;
                SaveData::Instance()->nowCountry = parsed->country;
                co_return;
            }
            engine::Log::Warning("country reply is not an object with ip and country: " +
                                 reply.body.substr(0, 200));
        }
        // Reached after a failed request, a status other than 200 or an unusable body. The loop
        // has no limit on tries.
        co_await engine::WaitSeconds(kRetrySeconds);
    }
}

// Counts one more watched ad, starts the country lookup if it is still needed, and reports revenue
// when the count hits a value in ShowTimes.
void LogServerManager::synchronousIp() {
    SaveData* save = SaveData::Instance();
    save->ShowAdTimes += 1;
    engine::Log::Info(std::to_string(save->ShowAdTimes) + "   观看广告次数");
    // The lookup finishes in a later frame, so the code below still sees an empty country on the
    // call that starts it.
    if (save->nowCountry.empty() && !isRequest) StartRoutine("synchronousIpTor", synchronousIpTor());
    for (int t : ShowTimes) {
        // The count must match exactly, so counts between the listed values report nothing.
        if (save->ShowAdTimes != t) continue;
        auto row = TableLookup::First(MyGame::Instance()->m_countryDatas, [&](const CountryData& c) {
            return c.Upper_country_code == save->nowCountry;
        });
        // The rate is per thousand ads and is multiplied by all the ads counted so far. With CPM0
        // = 2 and t = 5 the amount is 2 / 1000 * 5 = 0.01. Without a matching country row it is 5
        // * 0.001 = 0.005, the same as a CPM0 of 1.
        double amount = row ? static_cast<double>(row->CPM0) / 1000.0 * t : t * 0.001;
        engine::SocialSdk::Get().LogRevenue(amount, "USD", {{"mygame_packagename", revenueMarker_}});
    }
}
