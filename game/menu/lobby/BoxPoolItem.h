// BoxPoolItem: the lobby's row of three reward-box slots. A won box waits in its slot and unlocks
// on the device clock (10 minutes, 1 hour or 12 hours by level); a locked box opens at once for
// gold priced by the time left, or after a video (level 1 opens, higher levels lose 30 minutes).
// The slots live in the save record; this component shows and changes them.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

class SaveData;
class LanguageData;

class BoxPoolItem : public engine::Component {
public:
    static constexpr int kSlots = 3;
    static constexpr std::array<float, 3> ReduceTime{600.f, 3600.f, 43200.f};
    static constexpr std::array<float, 3> chuNum{1.f / 60.f, 1.f / 120.f, 1.f / 540.f};

    std::vector<engine::Ref<engine::GameObject>> BoxPoolList;
    std::array<engine::Ref<engine::Text>, 3> timeText;
    std::array<engine::Ref<engine::Slider>, 3> sliders;        // set by the template
    std::array<engine::Ref<engine::Text>, 3> textGold;         // set by the template
    std::vector<std::shared_ptr<LanguageData>> languageDatas;  // the "Main" rows
    SaveData* Save = nullptr;
    int whitchIndex = -1;
    int showId = -1;
    int enterTime = 0;
    engine::Ref<engine::GameObject> tt;

    void AddBox(int i);
    void HideOpenBox();
    void VideoCallBack();
    // Button handlers; `button` is the button that was clicked, a child of its slot.
    void Click(engine::GameObject* button);
    void Open(engine::GameObject* button);
    void ShowVideoReduceTime(engine::GameObject* button);

    // The countdown text of `left` seconds: 11h59m59s, 59m59s or 59s.
    static std::string FormatLeft(double left);
    // The gold price of `left` seconds on a box of `level`, as the slot shows it (at least 1).
    static int Price(int level, double left);

    // Adds the row with its three slots to the lobby frame at (x, y).
    static void AddToFrame(engine::GameObject* frame, float x, float y);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OpenBox(int index);
    void ChangeShow(int i, bool ready, const std::string& time, double elapsed, float fraction);
    void ShowBox(int i);
    void Bind(int i);
    int IndexOf(engine::GameObject* button) const;
    engine::GameObject* Part(int i, const char* path) const;
    engine::Routine FreshBox(int i);
    engine::Routine waitToOpenShow(engine::Ref<engine::GameObject> slot);

    std::array<bool, 3> bound_{};
    bool listening_ = false;
};
