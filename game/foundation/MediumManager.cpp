/*
 * Wakes, starts and ticks the state that outlives scenes. Waking loads the level waves and the
 * save, repairs the record and builds the cost curves; starting brings up the SDK and vibrator.
 * Updates then count down the wait between video requests. The rest hands out cached data or
 * resets battle results.
 */
#include "foundation/MediumManager.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "foundation/GunData.h"
#include "foundation/Help.h"
#include "foundation/LanguageData.h"
#include "foundation/MyGame.h"
#include "foundation/SaveData.h"
#include "foundation/ZombiesDataMananger.h"
// upward include: the start-up event is named on the log server manager directly, as the game does.
#include "services/LogServerManager.h"

MediumManager::MediumManager() : url("/event/country/") {}
MediumManager::~MediumManager() = default;

void MediumManager::Awake() {
    IsResource = true;
    LogServerManager::Instance()->EventName = "启动";
    language = LanguageManager::IsForeigner;
    LevelData = Get();
    engine::Application::SetTargetFrameRate(60);
    engine::SceneManager::DontDestroyOnLoad(GetGameObject());
    save = SaveData::Instance();
    lastWave = save->wave;
    lastHeroWave = save->wave_Hero;
    LastFightPower = save->FightPower;
    // save must be set before this, because the repair dereferences it.
    InitFirstData();
    BuildCostCurves();
    Taggle = TaggleEnum::MainContent;
    now_Mode = GameEnum::ModeType::Mission;
    // Logging goes off last, so errors from the steps above can still be written.
    engine::Log::SetEnabled(false);
}

void MediumManager::Start() {
    InitSDK();
    SetUpVibrator();
    ZombiesDataMananger::WaveDataStageInstance();
}

void MediumManager::Update() {
    // Unscaled: a page that holds time at 0 (the revive page) must still let a retry through.
    if (!CanAsk) {
        reduceTime -= engine::Time::UnscaledDeltaTime();
        // ShowVideo clears CanAsk and loads reduceTime with AskTime; running out here lets the
        // next request in.
        if (reduceTime <= 0) CanAsk = true;
    }
}

void MediumManager::OnAppPause(bool paused) {
    if (!paused) InitSDK();
}

std::shared_ptr<const Class::LevelData> MediumManager::Get() {
    if (!LevelData) LevelData = Help::GetWaveDataJsonToObject();
    return LevelData;
}

engine::Transform* MediumManager::CanvasTransform() {
    // The search repeats while the reference is empty, so a canvas absent now can be found by a
    // later call.
    if (!canvasTransform_) {
        if (engine::GameObject* canvas = engine::GameObject::Find("UICanvas"))
            canvasTransform_ = canvas->GetTransform();
    }
    return canvasTransform_.Get();
}

std::string MediumManager::NeedShowString(const ::LanguageData& row) const { return row.English; }

void MediumManager::RecoverAward() {
    shotAwared = 0;
    IAmWinner = false;
    shotDieCount = 0;
    headCount = 0;
    ZombieMoney = 0;
    DoubleMoney = 0;
}

void MediumManager::InitFirstData() {
    RepairSave(*save);
    // Cleared first so that a second call does not list the tips twice.
    languageDatasTips.clear();
    for (const auto& row : MyGame::Instance()->m_languageDatas)
        if (row->Panel == "Tips") languageDatasTips.push_back(row);
    GetSystemLanguage();
    GameLanguage = LanguageType::English;
}
