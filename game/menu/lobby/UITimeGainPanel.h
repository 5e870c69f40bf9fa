// UITimeGainPanel: the idle-income popup. Money (one per 36 s) and gold (one per 1800 s) accrue
// since their last collection, counted against the time a time service reports, never against
// the device clock. Until the service answers well the panel shows its spinner and grants nothing.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/io/DateTime.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "foundation/UIBase.h"

class UITimeGainPanel : public UIBase {
public:
    static constexpr const char* kPath = "/cgi-bin/gts/time5a.pr?a=1";
    static constexpr int kCap = 1'000'000;

    engine::Ref<engine::GameObject> btn_Close, btn_Bg, btn_GetMoney, btn_DoubleGetMoney, btn_GetCoins,
        btn_DoubleGetCoins;
    engine::Ref<engine::GameObject> Panel, Rotate;
    engine::Ref<engine::Text> text_Money, text_Coins;
    engine::Tween tween_Rotate;
    glm::vec3 ro{0.f, 0.f, -5.f};
    engine::DateTime nowTime;
    int money = 0, coins = 0;
    double MoneyTimeCha = 0, CoinsTimeCha = 0;
    engine::Ref<engine::CanvasGroup> canvasGroup;

    void OnEnter() override;
    void OnPause() override { SetTouchable(false); }
    void OnResume() override { SetTouchable(true); }
    void OnExit() override;

    void SetInfo();
    void GetMoney(int i);
    void GetDoubleMoney(int i);
    void OutCall(int i);

    // The instant a reply names: two prefix characters, then 10 to 16 digits of milliseconds since
    // 1970 UTC, as local time, between the years 2000 and 9999. Anything else is none.
    static std::optional<engine::DateTime> ReadReply(std::string_view reply);
    // The query's address on the setting "services.timeServer": https, or http to this machine
    // only; empty when the setting is empty or names anything else.
    static std::string QueryUrl();

    // Registers the template "Prefabs/UIPanelType/UITimeGainPanel".
    static void RegisterTemplate();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine waitToGetTime();
    bool listening_ = false;
};
