// GiftItemsPanel: the four shop items the gift shop and the money panel share: a free 500 money
// every 2 hours and a level-2 box for a video every 12 hours, both timed on the device clock from
// the save, and boxes of level 3 and 4 for gold. The panels bind their own templates to it.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/io/DateTime.h"
#include "engine/routine/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/UIBase.h"

class LanguageData;
class SaveData;
namespace engine {
struct Sprite;
}

class GiftItemsPanel : public UIBase {
public:
    static constexpr double kFreePeriod = 7200.0;    // seconds between free gifts
    static constexpr double kDailyPeriod = 43200.0;  // seconds between daily boxes
    static constexpr int kFreeMoney = 500;
    static constexpr int kDailyBoxLevel = 2;
    static constexpr int kBoxPrice = 200, kBoxLevel = 3;
    static constexpr int kBigBoxPrice = 1800, kBigBoxLevel = 4;
    static constexpr int kDailyBoxAds = 7;  // the video code whose reward pays the daily box
    static constexpr const char* kReady = "GET";

    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::GameObject> btn_Back, Content;
    std::shared_ptr<engine::Sprite> red_sprite, green_Sprite;
    engine::Ref<engine::Text> moneyText, dailyMoneyText;
    engine::Ref<engine::Image> btn_GainGift, btn_DailyGain;
    engine::Ref<engine::GameObject> image_Video;
    std::vector<engine::Ref<engine::GameObject>> ItemPool;
    std::vector<std::shared_ptr<LanguageData>> languageDatas;
    SaveData* save = nullptr;

    // Free-gift timer state.
    engine::DateTime LastTime, nowTime;
    double TimeCha = 0;
    int hour = 0, minute = 0, second = 0;
    bool CanGain = false;
    // Daily-box timer state.
    engine::DateTime DailyLastTime, DailyNowTIme;
    double DailyTimeCha = 0;
    int dhour = 0, dminute = 0, dsecond = 0;
    bool DailyCanGain = false;

    void GetFreeReward();
    void GetDailyReward();
    void GetDailyRewardCallBack();
    void BuyBox() { Buy(kBoxPrice, kBoxLevel); }
    void BuyBigBox() { Buy(kBigBoxPrice, kBigBoxLevel); }

    // Text i of the panel's language rows, empty when missing.
    std::string Text(int i) const;

    // Pieces the two panels' code and templates share. A press on `go` runs `f`.
    static void OnPress(engine::GameObject* go, std::function<void()> f);
    // The object at `path` under `root`, and a component of it; nullptr when missing.
    static engine::GameObject* Find(engine::GameObject* root, const char* path);
    template <typename T>
    static T* FindPart(engine::GameObject* root, const char* path) {
        engine::GameObject* go = Find(root, path);
        return go ? go->GetComponent<T>() : nullptr;
    }
    // The gold price on a box's buy button.
    static void GoldPrice(engine::GameObject* button, const std::string& price);

    void OnPause() override { SetTouchable(false); }
    void OnResume() override { SetTouchable(true); }

protected:
    // The panel's rows of one key, read once.
    void LoadRows(const std::string& panel);
    // Where each panel's template keeps the parts of an item, relative to the item.
    struct ItemPaths {
        const char* giftButton;  // the free gift's and the daily box's button
        const char* label;       // their countdown labels
        const char* video;       // the daily box's video mark
        const char* buyButton;   // the gold boxes' button
    };
    // Collects the children of Content into ItemPool and binds the four items by name, on press;
    // children with other names are left alone.
    void BindItems(const ItemPaths& paths);
    // The item of ItemPool with that name.
    engine::GameObject* ItemNamed(const std::string& name) const;
    // The click, the title reset, both timers stopped, popped by its own name and deactivated.
    void CloseShop();
    void StartTimers();
    void StopTimers();

private:
    engine::Routine waitToGetGift();
    engine::Routine waitToGetDailyGift();
    // One timer frame: the label, the button's look and the video mark for `left` seconds;
    // returns whether the gift is ready.
    bool ShowTimer(double left, engine::Text* label, engine::Image* button, engine::GameObject* video, int& h,
                   int& m, int& s);
    void Buy(int price, int level);
};
