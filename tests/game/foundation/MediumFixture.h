// A headless world with the data tables in a temporary resource store and a helper that wakes
// the cross-scene state holder; a recorder of event-bus broadcasts that unsubscribes itself.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "foundation/EventCenter.h"
#include "foundation/MediumManager.h"
#include "foundation/SaveData.h"
#include "game/foundation/DataAssetsFixture.h"

class EventRecorder {
public:
    template <EventTypeEnum K>
    void Listen() {
        EventCenter::AddListener(K, this, &EventRecorder::On<K>);
        removers_.push_back([this] { EventCenter::RemoveListener(K, this, &EventRecorder::On<K>); });
    }
    template <EventTypeEnum K, class A>
    void Listen() {
        EventCenter::AddListener(K, this, &EventRecorder::OnArg<K, A>);
        removers_.push_back([this] { EventCenter::RemoveListener(K, this, &EventRecorder::OnArg<K, A>); });
    }
    ~EventRecorder() {
        for (auto& r : removers_) r();
    }
    std::vector<std::string> heard;

private:
    template <EventTypeEnum K>
    void On() {
        heard.push_back(EnumName(K));
    }
    template <EventTypeEnum K, class A>
    void OnArg(A value) {
        if constexpr (std::is_same_v<A, bool>)
            heard.push_back(std::string(EnumName(K)) + "(" + (value ? "true" : "false") + ")");
        else
            heard.push_back(std::string(EnumName(K)) + "(" + std::to_string(value) + ")");
    }
    std::vector<std::function<void()>> removers_;
};

// Runs a check every frame after the updates, before a scene switch can replace the scene.
struct LateProbe : engine::Component {
    std::function<void()> probe;
    void LateUpdate() override {
        if (probe) probe();
    }
};

class MediumFixture : public DataAssetsFixture {
protected:
    // Every gun gets a row, so that the cost curves can be built.
    void SetUp() override {
        DataAssetsFixture::SetUp();
        // The resource store moved, so the settings file is not there; give the key directly.
        engine::Application::SetSetting("save.keyText", "TestKeyTextOfThirtyTwoLettersAbc");
        std::string guns = "ID,Star,TotalPrice\n";
        for (int id = 1; id <= 27; ++id)
            guns += std::to_string(id) + "," + (id % 9 == 0 ? "4" : "1") + "," +
                    (id == 1 ? "100000" : "50000") + "\n";
        WriteTable("GunData", guns);
        WriteTable(
            "LanguageData",
            "ID,Panel,Chinese,English\n1,Tips,钱不够,Not enough money\n2,Main,x,y\n3,Tips,金币,Gold\n");
    }
    void TearDown() override {
        DataAssetsFixture::TearDown();
        engine::Application::LoadSettings();
    }
    MediumManager* Wake() { return MediumManager::Instance(); }
    SaveData& Save() { return *SaveData::Instance(); }
};
