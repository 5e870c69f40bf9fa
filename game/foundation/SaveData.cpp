#include "foundation/SaveData.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/io/Files.h"
#include "foundation/GameDefines.h"
#include "foundation/IOHelper.h"

namespace {
// The cached record lives in a world service, so a world reset (a new test) starts afresh.
struct SaveDataStore : engine::Service {
    std::unique_ptr<SaveData> record;
};

SaveDataStore& Store() { return engine::World::Get().GetService<SaveDataStore>(); }

std::unique_ptr<SaveData> LoadOrCreate() {
    const std::string file = GameDefines::SAVEDATA_FILENAME();
    if (IOHelper::IsFileExists(file)) {
        std::string error;
        if (auto read = IOHelper::GetData<SaveData>(file, &error))
            return std::make_unique<SaveData>(std::move(*read));
        // A damaged file must not stop the boot: keep it for inspection and start afresh.
        const std::string aside = file + ".bad";
        engine::Log::Error("save file " + file + " is " + error + "; moved to " + aside +
                           ", starting from the default record");
        if (!engine::Files::Move(file, aside)) engine::Log::Error("could not move " + file + " aside");
    }
    auto record = std::make_unique<SaveData>(SaveData::GetDefaultSaveData());
    IOHelper::CreateDirectory(GameDefines::SAVEDATA_DIRECTORY());
    IOHelper::SetData(file, *record);
    return record;
}
}  // namespace

SaveData* SaveData::Instance() {
    auto& store = Store();
    if (!store.record) store.record = LoadOrCreate();
    return store.record.get();
}

SaveData* SaveData::Loaded() {
    auto* store = engine::World::Get().FindService<SaveDataStore>();
    return store ? store->record.get() : nullptr;
}

SaveData SaveData::GetDefaultSaveData() {
    SaveData d;
    const auto y2000 = engine::DateTime::FromParts(2000, 1, 1);
    d.BgmVolume = 1;
    d.EffectVolume = 1;
    d.wave = 1;
    d.mainWeaponID = 1;
    d.subWeaponID = 1;
    d.Mouselimit = 0.5f;
    d.PlayerLevel = 1;
    d.FirstEnterGame = true;
    d.LastGainRewardTime = y2000;
    d.LastDailyRewardGainTime = y2000;
    d.LastSignInTime = y2000;
    d.LastOpenGiftTime = y2000;
    d.LastRotateTime = y2000;
    d.NeedShowTutorial = true;
    d.SelectSkillTutorial = true;
    d.needToShowMark = true;
    d.needShowNewPlayerPrize = true;
    d.wave_Hero = 1;
    d.ShowSettingTeach = true;
    return d;
}

nlohmann::ordered_json SaveData::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
#define SAVE_DATA_PUT(type, name) j[#name] = engine::Json::Put(name);
    SAVE_DATA_FIELDS(SAVE_DATA_PUT)
#undef SAVE_DATA_PUT
    return j;
}

bool SaveData::FromJson(const nlohmann::json& j, SaveData& out) {
    if (!j.is_object()) return false;
    SaveData r;
    bool ok = true;
#define SAVE_DATA_GET(type, name)                                                                 \
    if (ok && !engine::Json::Field(j, #name, r.name)) {                                           \
        engine::Log::Error("save record: field " #name " has the wrong type or does not fit it"); \
        ok = false;                                                                               \
    }
    SAVE_DATA_FIELDS(SAVE_DATA_GET)
#undef SAVE_DATA_GET
    if (ok) out = std::move(r);
    return ok;
}
