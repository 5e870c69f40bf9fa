/*
 * Keeps the player record in a world service, reads it from the save file on first use and
 * converts it to and from JSON. Instance() fills the store through LoadOrCreate(), which asks
 * FileProblem() before it touches the file; that answer is cached in the same store. Both
 * conversions expand the one field list, so a field added there is saved and loaded without
 * further code here.
 */
#include "foundation/SaveData.h"

#include <memory>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/io/Files.h"
#include "foundation/GameDefines.h"
#include "foundation/IOHelper.h"
#include "foundation/MyGame.h"

namespace {
// The cached record lives in a world service, so a world reset (a new test) starts afresh.
struct SaveDataStore : engine::Service {
    std::unique_ptr<SaveData> record;
    // Unset means not yet asked; an empty string means asked and no obstacle found.
    std::optional<std::string> fileProblem;  // decided once a run: tables and settings do not change
};

SaveDataStore& Store() {
    auto& world = engine::World::Get();
    if (auto* store = world.FindService<SaveDataStore>()) return *store;
    return world.Install<SaveDataStore>("SaveDataStore");
}

std::unique_ptr<SaveData> LoadOrCreate() {
    const std::string file = GameDefines::SAVEDATA_FILENAME();
    // A run that cannot boot (damaged tables, an unusable key) leaves the file as it is.
    if (!SaveData::FileProblem().empty()) return std::make_unique<SaveData>(SaveData::GetDefaultSaveData());
    if (IOHelper::IsFileExists(file)) {
        std::string error;
        if (auto read = IOHelper::GetData<SaveData>(file, &error))
            return std::make_unique<SaveData>(std::move(*read));
        // A damaged file must not stop the boot: keep it for inspection (never over an earlier
        // one) and start afresh.
        if (auto aside = engine::Files::SetAside(file))
            engine::Log::Error("save file " + file + " is " + error + "; moved to " + *aside +
                               ", starting from the default record");
        else
            engine::Log::Error("save file " + file + " is " + error + " and could not be moved aside");
    }
    // Reached for a missing file as well as after a damaged one.
    auto record = std::make_unique<SaveData>(SaveData::GetDefaultSaveData());
    IOHelper::CreateDirectory(GameDefines::SAVEDATA_DIRECTORY());
    IOHelper::SetData(file, *record);
    return record;
}
}  // namespace

SaveData* SaveData::Instance() {
    auto& store = Store();
    // The store keeps ownership, so callers must not delete the pointer or hold it past a world
    // reset.
    if (!store.record) store.record = LoadOrCreate();
    return store.record.get();
}

std::string SaveData::FileProblem() {
    auto& store = Store();
    if (!store.fileProblem) {
        // The key is checked only once the tables are known to have loaded.
        if (std::string fault = MyGame::BootFault(); !fault.empty())
            store.fileProblem = "the game data did not load: " + fault;
        else
            store.fileProblem = IOHelper::KeyProblem();
    }
    return *store.fileProblem;
}

SaveData* SaveData::Loaded() {
    // Looks the service up directly, since Store() would install one merely to answer the
    // question.
    auto* store = engine::World::Get().FindService<SaveDataStore>();
    return store ? store->record.get() : nullptr;
}

SaveData SaveData::GetDefaultSaveData() {
    // Fields not assigned below keep their construction values: PlayerMoney stays 0 and the lists
    // stay empty.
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
// For wave this expands to j["wave"] = engine::Json::Put(wave), so renaming a member also renames
// its key in the file.
#define SAVE_DATA_PUT(type, name) j[#name] = engine::Json::Put(name);
    SAVE_DATA_FIELDS(SAVE_DATA_PUT)
#undef SAVE_DATA_PUT
    return j;
}

bool SaveData::FromJson(const nlohmann::json& j, SaveData& out) {
    if (!j.is_object()) return false;
    // Filled apart from out, which stays unchanged on failure. It starts from construction values,
    // not the new-install defaults: a file without BgmVolume yields 0, not 1.
    SaveData r;
    bool ok = true;
// Once ok is false the remaining fields are skipped, so only the first bad one is logged.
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
