// LogServerManager: reports gameplay events to the makers' event server, one JSON post per event,
// sent at once and never batched, retried or kept; also the stage report, the once-per-install
// deep-link report, and a country lookup and ad-view revenue report that nothing calls yet.
#pragma once
#include <array>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/sdk/DeepLinkPlugin.h"
#include "foundation/MonoSingleton.h"

class LogServerManager : public MonoSingleton<LogServerManager>, public engine::DeepLinkReceiver {
public:
    // One event as the server files it; members in the order written.
    struct NeedSend {
        std::optional<std::string> name, uid, uid_field, app_name, phone_platform;
        int value = 0;
        int income = 0;
        std::optional<std::string> version;
        int64_t created = 0;
        std::optional<std::string> adid, idfa, imei, ad_platform, android_id;
        std::string type = "normal";
        nlohmann::ordered_json ToJson() const;
    };
    // The empty custom member of a stage report.
    struct ZiDingYi {};
    struct Stage {
        std::optional<std::string> sid, uid, app_name, uid_field;
        int64_t created = 0;
        std::optional<std::string> phone_platform, stage_version;
        int time = 0;
        int result = 0;
        ZiDingYi custom;
        nlohmann::ordered_json ToJson() const;
    };
    // The country lookup's reply.
    struct IpAndCountry {
        std::string ip, country;
        // Nothing when the body is not an object with string members "ip" and "country".
        static std::optional<IpAndCountry> Parse(const std::string& body);
    };
    template <class T>
    struct Serialization {
        std::vector<T> target;
        std::vector<T> ToList() const { return target; }
    };

    std::string url;  // the event server's base address followed by "/event/"; empty when off
    std::map<std::string, NeedSend> ma;
    std::map<std::string, Stage> StageDic;
    std::optional<std::string> EventName;
    int EventValue = 0;
    int EventIncome = 0;
    std::string PhoneUid = "null";
    std::string PhoneUid_Field = "adid";
    std::string App_name;  // the setting "services.appName"
    std::string Phone_Platform = "android";
    std::optional<std::string> Version;
    std::optional<std::string> StageLevel;
    int levelTime = 0;
    std::optional<std::string> adid;
    std::array<int, 3> ShowTimes{20, 50, 100};
    bool isRequest = false;

    LogServerManager();

    // Event reports: each stores its name and starts one post.
    void LogStringEvent(const std::string& name);
    void LogEnterLevel();
    void LogChioceSkill(const std::string& skill);
    void LogHelpSkill();
    void LogReviveVideo();
    void LogRewardVideo();
    void LogLockGun(const std::string& name);
    void LogEnterFirstLevel();
    void LogMissionEvent(const std::string& stage);
    void AB(const std::string& name);
    // These two only store the name; the next report overwrites it.
    void LogReviveEvent();
    void LogEnterFirst();
    // The stage report of a won mission battle: stage "关卡N", value the stars.
    void LogMissionPassEvent(const std::string& stage, int value);

    void ReceiveURI(const std::string& uri) override;
    void SendDeepLink(const std::string& uri);
    void SendUrlMessage();
    void SendUrlLevelMessage();
    void Init();
    // Counts an ad view and reports revenue at the view counts of ShowTimes.
    void synchronousIp();

    // The bodies as posted: {"event":{...}} and {"stage":{...}}.
    std::string BuildEventBody();
    std::string BuildStageBody();
    // Whole seconds since 1970-01-01 UTC by the device clock.
    static int64_t CreatedNow();
    // "video" for a name with "广告", "screen" for one with "插屏" (which wins), else "normal".
    static std::string TypeOf(const std::optional<std::string>& name);

protected:
    void Start() override;

private:
    void GetAdID();
    engine::Routine Post(std::string body);
    engine::Routine PostLevel(std::string body);
    engine::Routine PostDeepLink(std::string uri);
    engine::Routine synchronousIpTor();
    void SendEvent(const std::string& name);
    std::string deepLinkUrl_;    // the deep-link server's address and path; empty when off
    std::string countryUrl_;     // the event server's country lookup; empty when off
    std::string revenueMarker_;  // the setting "services.revenueMarker"
};
