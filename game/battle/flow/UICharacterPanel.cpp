// The battle HUD's frame: waking, the start routine, the battle-start handshake, the event
// subscriptions, the button map, the side switch, the ammunition counters and leaving.
#include "battle/flow/UICharacterPanel.h"

#include <cmath>

#include "battle/flow/ReadWave.h"
#include "battle/hero/CharacterControllerr.h"
#include "battle/hero/Gun.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/DateTime.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/AudioMananger.h"
#include "foundation/EventCenter.h"
#include "foundation/LanguageData.h"
#include "foundation/MediumManager.h"
#include "foundation/MyGame.h"
#include "foundation/ResourceMananger.h"
#include "foundation/SaveData.h"
#include "foundation/UIEventListener.h"
#include "foundation/UIManager.h"
#include "services/AttributionEventManager.h"
#include "services/LogServerManager.h"

using engine::GameObject;

namespace {
constexpr float kCurtainFade = 1.5f;
// The buttons react to nothing during the first 3 s after waking, because BindButtons runs only
// then.
constexpr float kBindDelay = 3.f;
constexpr float kSideDelay = 1.f;
constexpr float kSideInset = 80.f;
constexpr float kHeroInfoShift = 500.f;

// Widgets are optional throughout the panel: this and the helpers below skip a missing one, so
// callers need no test of their own.
void Show(const engine::Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
// Switches the whole object that carries the component, not just the component.
template <class T>
void ShowOf(const engine::Ref<T>& c, bool on) {
    if (c) c->GetGameObject()->SetActive(on);
}
void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (t) t->SetText(s);
}
engine::Text* ChildText(const engine::Ref<GameObject>& go, const char* name) {
    if (!go) return nullptr;
    engine::Transform* t = go->GetTransform()->Find(name);
    return t ? t->GetGameObject()->GetComponent<engine::Text>() : nullptr;
}
// "Mission" / "Hero": the battle mode's name as reports write it.
std::string ModeName(GameEnum::ModeType m) { return m == GameEnum::ModeType::Hero ? "Hero" : "Mission"; }
}  // namespace

// The row is a position among the rows whose Panel is "Game", in table order, not an id. Inserting
// such a row in the table therefore shifts the texts after it. A position outside the list gives
// an empty string.
std::string UICharacterPanel::GameText(int row) const {
    if (row < 0 || row >= static_cast<int>(languageDatasGame.size())) return "";
    return MediumManager::Instance()->NeedShowString(*languageDatasGame[row]);
}

// Same rule as GameText, counted among the "Main" rows.
std::string UICharacterPanel::MainText(int row) const {
    if (row < 0 || row >= static_cast<int>(languageDatasMain.size())) return "";
    return MediumManager::Instance()->NeedShowString(*languageDatasMain[row]);
}

void UICharacterPanel::Awake() {
    save = SaveData::Instance();
    // Splits the shared language table by panel and keeps its order, which the row numbers used in
    // this class depend on. The list is cleared first so that a second run cannot double it.
    auto collect = [](const char* panel, Rows& out) {
        out.clear();
        for (const auto& row : MyGame::Instance()->m_languageDatas)
            if (row->Panel == panel) out.push_back(row);
    };
    collect("Game", languageDatasGame);
    collect("Revive", languageDatasRevive);
    collect("BuyWeapon", languageDatasBuyWeapon);
    collect("BuySkill", languageDatasBuySkill);
    collect("Main", languageDatasMain);
    collect("Weapon", languageDatasWeapon);
    // Must follow the collecting above, as it reads the lists by position.
    SetContent();
    AddUIMananger();
    // Only the alpha is forced to 1, so the curtain keeps its own colour. It is a raycast target
    // while it fades, and switching its object off at the end lets touches through again.
    if (engine::Image* curtain = Image_WakeUp.Get()) {
        curtain->GetGameObject()->SetActive(true);
        curtain->SetRaycastTarget(true);
        glm::vec4 c = curtain->Color();
        curtain->SetColor({c.r, c.g, c.b, 1.f});
        engine::Tweens::Fade(curtain, 0.f, kCurtainFade)
            .SetEase(engine::Ease::InQuad)
            .OnComplete([ref = Image_WakeUp] {
                if (ref) ref->GetGameObject()->SetActive(false);
            });
    }
    // Keeps the children's order, so an index into teachList matches the child's place under
    // TeachPool.
    teachList.clear();
    if (TeachPool)
        for (engine::Transform* child : TeachPool->GetTransform()->Children())
            teachList.emplace_back(child->GetGameObject());
    ComputeGameMode();
    StartRoutine("waitToAddListener", waitToAddListener());
    StartRoutine("WaitSetPos", WaitSetPos());
}

void UICharacterPanel::SetContent() {
    SetText(text_Task, GameText(1));
    SetText(text_Defence, GameText(8));
    for (int i = 0; i < 3; ++i) SetText(text_TeachTips[i], GameText(i + 5));
    if (engine::Text* t = ChildText(HeroKuang, "Text")) t->SetText(MainText(15));
    SetText(text_Nobullet, GameText(12));
    // Only the upper bound is tested because the callers below pass 0 to 3.
    auto buySkill = [this](int row) {
        if (row >= static_cast<int>(languageDatasBuySkill.size())) return std::string();
        return MediumManager::Instance()->NeedShowString(*languageDatasBuySkill[row]);
    };
    SetText(text_BuySkillTitle, "+1 " + buySkill(0));
    SetText(text_BuySkillContent, buySkill(1));
    SetText(text_BuySkillYes, buySkill(2));
    SetText(text_BuySkillNo, buySkill(3));
    SetReviveContent();
}

void UICharacterPanel::OnEnter() { engine::Log::Info("UICharacterPanel OnEnter"); }

// Start itself cannot wait, so the set-up runs as a routine that can pause for a fixed step near
// its end.
void UICharacterPanel::Start() { StartRoutine(StartRoutineBody()); }

// Prepares the battle in a fixed order: fog, hero and widget references, the zombie total,
// subscriptions, first values, and then the check that the level can be played. Only after that
// check does the skill pick open, and the waves depend on that pick.
engine::Routine UICharacterPanel::StartRoutineBody() {
    auto* medium = MediumManager::Instance();
    engine::RenderSettings::fog = true;
    // One index reads all three channels, so colorG and colorB need at least as many entries as
    // colorR. The entries run to 255 and are scaled to the 0 to 1 range.
    const int row = engine::Random::RangeExclusive(0, static_cast<int>(colorR.size()));
    engine::RenderSettings::fogColor = glm::vec3(colorR[row], colorG[row], colorB[row]) / 255.f;
    SetFrogInfo();

    character = CharacterControllerr::Instance();
    if (Mode == GameEnum::ModeType::Mission) {
        if (Gun* gun = Gun::Instance()) {
            // Works out the magazine size to show. BulletNum 30, BulletAdd 5 and GunLevel 2 give
            // 40, and a Bullet property of 0.5 raises that to 60. A gun whose BulletAdd is 0 gets
            // no property bonus.
            float clip = static_cast<float>(gun->BulletNum + gun->BulletAdd * gun->GunLevel);
            if (gun->BulletAdd != 0) clip *= save->playerProp.Bullet + 1.f;
            const std::string text = "/" + std::to_string(static_cast<int>(clip));
            SetText(text_Total, text);
            SetText(text_NowBullet, text);
        }
    } else {
        Show(HeroInfo, true);
    }
    if (CharacterControllerr* hero = character.Get()) FpsCamera = hero->FpsCamera;
    if (UICanvas) rect = UICanvas->GetComponent<engine::RectTransform>();
    // Stores the resting place now, before the skill pick ends and SetDelayToInit calls
    // InitTaskMove.
    if (TaskTips) taskTipsPos = TaskTips->GetTransform()->LocalPosition();
    if (engine::Text* t = ChildText(btn_Coins, "Text")) CoinsText = t;
    // running() is false while this flag is set, so a value left over from an earlier battle would
    // hold the timers.
    medium->isSetting = false;

    // Looks up the parts of each skill button by child name. A missing button or child leaves its
    // reference empty, and the code here tests for that before use.
    for (int i = 0; i < 3; ++i) {
        GameObject* button = btn_Skill[i].Get();
        if (!button) continue;
        auto child = [button](const char* name) -> GameObject* {
            engine::Transform* t = button->GetTransform()->Find(name);
            return t ? t->GetGameObject() : nullptr;
        };
        if (GameObject* go = child("LostTimeText")) text_SkillCd[i] = go->GetComponent<engine::Text>();
        if (GameObject* go = child("ImageCD")) image_Cd[i] = go->GetComponent<engine::Image>();
        if (GameObject* go = child("Skill")) image_Skill[i] = go->GetComponent<engine::Image>();
        if (GameObject* go = child("OkImage")) image_CDOk[i] = go->GetComponent<engine::Image>();
        ShowOf(text_SkillCd[i], false);
        ShowOf(image_Cd[i], false);
        if (image_CDOk[i]) image_CDOk[i]->SetColor(mZero);
        // The ready cue starts for the first button in any case, for the second only if the skill
        // has been bought, and not for the third.
        if (i == 0 || (i == 1 && save->HaveBuySkill3)) StartRoutine(WaitToShowCdOkImage(i));
        // Alpha 0 keeps the icon invisible while its object stays active.
        if (image_Skill[i]) image_Skill[i]->SetColor({1.f, 1.f, 1.f, 0.f});
    }

    // The reader builds its zombies when it wakes, so the count is complete by now.
    // LevelUnplayable and ResetData both rely on this total.
    if (ReadWave* reader = ReadWave::_readWave.Get()) TotalZombieCount = reader->GetEenemyCount();
    if (SupportTimeObj) SupportTimePos = SupportTimeObj->GetTransform()->LocalPosition();
    Subscribe();
    Init();
    // A level that cannot be built would never end (a goal of 0): leave as the back button does.
    if (LevelUnplayable()) {
        BackToMain();
        co_return;
    }
    // Cleared before the pick opens. SetDelayToInit and running() wait for it, so a leftover true
    // would start the waves and the timers before the player has chosen.
    medium->HaveSelectSkill = false;
    StartRoutine("waitToOpenSelectPanel", waitToOpenSelectPanel());
    AudioMananger::GetAudioMananger()->BGMPlay("BGM" + std::to_string(engine::Random::RangeInclusive(1, 3)));
    if (text_doubleMoney && text_doubleMoney->GetTransform()->ChildCount() > 0)
        image_Cash =
            text_doubleMoney->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<engine::Image>();
    medium->LogEnterLevel();
    if (Mode == GameEnum::ModeType::Mission) LogServerManager::Instance()->LogEnterLevel();
    // With 0 the result screen shows the money item alone; a won battle draws a box there and
    // overwrites it.
    medium->BoxNumLevel = 0;
    co_await engine::WaitFixedStep();
    if (GetHeroInfo) {
        GetHeroInfoOriginalPos = GetHeroInfo->GetTransform()->LocalPosition();
        GetHeroInfo->GetTransform()->SetLocalPosition(GetHeroInfoOriginalPos -
                                                      glm::vec3(kHeroInfoShift, 0, 0));
    }
}

// Needs TotalZombieCount, so it is valid only after the start routine has read it. Each condition
// means that there is nothing to fight: no reader, no stage row, no waves or no zombies.
bool UICharacterPanel::LevelUnplayable() const {
    ReadWave* reader = ReadWave::_readWave.Get();
    return !reader || !reader->GetSetWaveDataStage() || reader->WaveCount() == 0 || TotalZombieCount <= 0;
}

void UICharacterPanel::SetFrogInfo() {
    engine::RenderSettings::fog = true;
    engine::RenderSettings::fogMode = engine::FogMode::Linear;
    const std::string s = engine::SceneManager::ActiveSceneName();
    // Plain substring tests, taken in order. In hero mode a scene name that holds both 1 and 4
    // therefore gets 1666, not 2300. A name that matches nothing keeps the fog distance already
    // set.
    auto has = [&s](const char* part) { return s.find(part) != std::string::npos; };
    if (Mode == GameEnum::ModeType::Hero) {
        if (has("1") || has("2") || has("3"))
            engine::RenderSettings::fogEndDistance = 1666.f;
        else if (has("4"))
            engine::RenderSettings::fogEndDistance = 2300.f;
        else if (has("5"))
            engine::RenderSettings::fogEndDistance = 3000.f;
    } else if (has("11") || has("12") || has("13") || has("14") || has("15") || has("16") || has("7")) {
        engine::RenderSettings::fogEndDistance = 3000.f;
    }
}

// Puts the HUD into its state for a fresh battle. It runs after Subscribe and before the
// playability check, so it must cope with a level that is about to be left.
void UICharacterPanel::Init() {
    if (HpSlider) HpSlider->SetValue(1.f);
    if (DefenceSlider) DefenceSlider->SetValue(1.f);
    if (MissionSlider) {
        // The value is set before the listener is added, so this reset does not call
        // GetSliderValue.
        MissionSlider->SetValue(0.f);
        MissionSlider->onValueChanged.AddListener([this](float v) { GetSliderValue(v); });
    }
    SetText(text_Percentage, "0%");
    if (Image_Avatar) Image_Avatar->SetSprite(ResourceMananger::GetAvatarSprite(save->PlayerAvatar));
    wave = MediumManager::Instance()->SelectWave;
    const std::string label = GameText(9) + " " + std::to_string(wave);
    SetText(text_NowMission, label);
    SetText(text_NowLevel, label);
    canUse[2] = save->HaveBuySkill3;
    Show(skill3Add, !save->HaveBuySkill3);
    SetLimit();
    StartRoutine("waitToChangeSlider", waitToChangeSlider());
}

// The battle-start handshake: it sleeps until the skill pick sets HaveSelectSkill, then shows the
// level and task and releases the waves. ZombiesActive is meant to be called once per battle, so
// this routine must not be started twice.
engine::Routine UICharacterPanel::SetDelayToInit() {
    co_await engine::WaitUntil([] { return MediumManager::Instance()->HaveSelectSkill; });
    ShowNowLevel();
    InitTaskMove();
    if (ReadWave* reader = ReadWave::_readWave.Get()) reader->ZombiesActive();
}

// Applies the saved side after a second, since ChangePos depends on the parent's width. Passing 0
// leaves the saved choice unchanged.
engine::Routine UICharacterPanel::WaitSetPos() {
    co_await engine::WaitSeconds(kSideDelay);
    ChangePos(0);
}

engine::Routine UICharacterPanel::waitToAddListener() {
    co_await engine::WaitSeconds(kBindDelay);
    BindButtons();
}

// Handlers are added with +=, so a second call would make every button act twice. A press reacts
// when the finger goes down, a click goes through OnClick. Missing buttons are skipped.
void UICharacterPanel::BindButtons() {
    auto on = [](const GO& go) -> UIEventListener* { return go ? UIEventListener::GET(go.Get()) : nullptr; };
    auto press = [&](const GO& go, std::function<void()> f) {
        if (UIEventListener* l = on(go))
            l->OnMouseDown += UIEventListener::UIEventProxy([f](GameObject*) { f(); });
    };
    auto click = [&](const GO& go, std::function<void()> f) {
        if (UIEventListener* l = on(go))
            l->OnClick += UIEventListener::UIEventProxy([f](GameObject*) { f(); });
    };
    press(btn_Fire, [this] { FirePress(); });
    // Fire also needs the release, because FirePress and FireRelease work as a pair.
    if (UIEventListener* l = on(btn_Fire))
        l->OnMouseUp += UIEventListener::UIEventProxy([this](GameObject*) { FireRelease(); });
    press(btn_Reload, [this] {
        if (character) character->Reload(true);
    });
    press(btn_Zoom, [this] {
        if (character) character->Zoom(true);
    });
    press(btn_Exchange, [] { UIManager::Instance()->PushPanel(UIPanelType::UISelectWeaponPanel); });
    press(btn_Pause, [] {
        // Time stops before the panel is pushed. If no settings panel comes up, the scale goes
        // straight back to 1.
        engine::Time::SetTimeScale(0.f);
        AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::Click);
        UIManager::Instance()->PushPanel(UIPanelType::UISettingPanel);
        // Until the settings panel exists nothing would restore the time scale.
        if (!UIManager::Instance()->GetUI(UIPanelType::UISettingPanel)) engine::Time::SetTimeScale(1.f);
    });
    press(btn_Back, [this] { BackToMain(); });
    click(btn_Coins, [this] { UseReviveCoins(); });
    click(btn_BuySkill, [this] { Buyskill3(); });
    click(btn_DontBuyl, [this] { GiveupBuySkill3(); });
    press(btn_WatchAds, [this] { WatchToRevive(); });
    click(btn_CloseRevive, [this] { Quit(0); });
    click(btn_UpWeapon, [this] { Quit(1); });
    click(btn_UpSkill, [this] { Quit(2); });
    click(btn_Change, [this] { ChangePos(1); });
    // Hero mode binds its own skill buttons and returns here, so the mission skill buttons below
    // get no handlers in that mode.
    if (Mode == GameEnum::ModeType::Hero) {
        for (const GO& b : btn_HeroSkill)
            if (UIEventListener* l = on(b))
                l->OnClick +=
                    UIEventListener::UIEventProxy([this](GameObject* pressed) { HerSkill(pressed); });
        return;
    }
    // During the cooldown the press only plays a sound.
    press(btn_Skill[0], [this] {
        if (canUse[0])
            Skill(0);
        else
            AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::isCD);
    });
    // Until the skill has been bought, this button freezes time and opens the purchase offer,
    // which btn_BuySkill and btn_DontBuyl answer.
    press(btn_Skill[1], [this] {
        if (!save->HaveBuySkill3) {
            engine::Time::SetTimeScale(0.f);
            Show(BuySkillPanel, true);
        } else if (canUse[1]) {
            Skill(1);
        } else {
            AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::isCD);
        }
    });
}

// Moves the skill buttons to the left or right edge. Any argument other than 0 flips the side and
// stores it, while 0 only applies the stored one. SaveChangePos acts as a sign, so it has to be 1
// or -1.
void UICharacterPanel::ChangePos(int times) {
    int c = save->SaveChangePos;
    if (times != 0) {
        c = -c;
        save->SaveChangePos = c;
    }
    float w = 0.f;
    if (engine::Transform* parent = GetTransform()->Parent())
        if (auto* r = parent->GetGameObject()->GetComponent<engine::RectTransform>()) w = r->Rect().width;
    // A parent 1920 wide gives 960 - 80 = 880, so the buttons stand at x 880 or -880, counted from
    // the centre.
    const float x = (w * 0.5f - kSideInset) * static_cast<float>(c);
    // Only x changes sides; each button keeps its height, and z is reset to 0.
    auto place = [x](const GO& go) {
        if (!go) return;
        engine::Transform* t = go->GetTransform();
        glm::vec3 p = t->LocalPosition();
        t->SetLocalPosition({x, p.y, 0.f});
    };
    for (const auto& b : btn_Skill) place(b);
    place(btn_Change);
    // Turns the switch button by half a turn, so that it looks different on each side.
    if (btn_Change)
        btn_Change->GetTransform()->SetLocalEulerAngles(c == -1 ? glm::vec3(0.f)
                                                                : glm::vec3(0.f, 0.f, 180.f));
}

// Adds zombies to the level's goal and redraws the progress. The total grows even when there is no
// hero yet, and a total of 0 stops before the division. With 12 shot and a total raised from 40 to
// 48, the ratio is 0.25 and the text reads "25 %".
void UICharacterPanel::ResetData(int count) {
    TotalZombieCount += count;
    CharacterControllerr* hero = character.Get();
    if (!hero || TotalZombieCount == 0) return;
    hero->ReEnemyCount(count);
    const float ratio = static_cast<float>(hero->shotDieCout) / static_cast<float>(TotalZombieCount);
    if (MissionSliderSlow) MissionSliderSlow->SetValue(ratio);
    SetText(text_Percentage, std::to_string(static_cast<int>(std::lround(ratio * 100.f))) + " %");
}

void UICharacterPanel::SetNowBullet(int nowbullet) { SetText(text_NowBullet, std::to_string(nowbullet)); }
void UICharacterPanel::SetNowBulletText(std::string content) { SetText(text_NowBullet, content); }
void UICharacterPanel::SetTotalBullet(int totalbullet) {
    SetText(text_Total, "/" + std::to_string(totalbullet));
}
void UICharacterPanel::CloseButtonPanel(bool IsTrue) { Show(buttonPanel, IsTrue); }

// Flies the hint across the screen from right to left, with a stop in the middle.
void UICharacterPanel::LastHintMove() {
    GameObject* hint = LastHint.Get();
    auto* hintRect = hint ? hint->GetComponent<engine::RectTransform>() : nullptr;
    auto* hud = GetGameObject()->GetComponent<engine::RectTransform>();
    if (!hintRect || !hud) return;
    engine::Transform* t = hint->GetTransform();
    // Half of each width puts the hint just outside the HUD: 400 and 1920 give 200 + 960 = 1160.
    // It starts at 1160 and leaves at -1160.
    const float out = hintRect->Rect().width * 0.5f + hud->Rect().width * 0.5f;
    glm::vec3 p = t->LocalPosition();
    t->SetLocalPosition({out, p.y, p.z});
    auto* image = hint->GetComponent<engine::Image>();
    if (image) {
        glm::vec4 c = image->Color();
        image->SetColor({c.r, c.g, c.b, 0.f});
        engine::Tweens::Fade(image, 1.f, 0.3f);
        // The delay of 2.3 s is the 0.3 s of flying in plus the 2 s stop, so the hint fades while
        // it flies out. Changing one of these times means changing the others.
        engine::Tweens::Fade(image, 0.f, 0.3f).SetDelay(2.3f);
    }
    // Holds a Ref and not the raw transform, as the hint may be destroyed before the first move
    // ends.
    engine::Tweens::LocalMoveX(t, 0.f, 0.3f).OnComplete([ref = LastHint, out] {
        if (ref) engine::Tweens::LocalMoveX(ref->GetTransform(), -out, 0.3f).SetDelay(2.f);
    });
}

// Leaves the battle without a result, from the back button or from a level that cannot be played.
void UICharacterPanel::BackToMain() {
    auto* medium = MediumManager::Instance();
    // Restored first, because a time scale of 0 would otherwise be carried into the lobby.
    engine::Time::SetTimeScale(1.f);
    // Clears the stars of an earlier win, which would otherwise still be stored after this exit.
    medium->lastMissionStarCount = 0;
    const std::string level = std::to_string(medium->SelectWave);
    const double seconds = engine::DateTime::Now().SecondsSince(medium->_gamestarttime);
    // A result of -1 sets leaving apart from the 0 to 3 that the result screen sends, and the next
    // stage stays the same level.
    AttributionEventManager::Instance()->SendEvent("stage_end",
                                                   {{"id", level},
                                                    {"next_stage_id", level},
                                                    {"time", std::to_string(std::llround(seconds))},
                                                    {"result", "-1"},
                                                    {"reason", ModeName(Mode)},
                                                    {"power_ok", "0"}});
    medium->RecoverAward();
    UIManager::Instance()->LoadScene("MainScene");
}

// Each listener added here needs its match in Unsubscribe, with the same event and method.
void UICharacterPanel::Subscribe() {
    EventCenter::AddListener(EventTypeEnum::ShowNowBullet, this, &UICharacterPanel::SetNowBullet);
    EventCenter::AddListener(EventTypeEnum::ShowNowBulletString, this, &UICharacterPanel::SetNowBulletText);
    EventCenter::AddListener(EventTypeEnum::ShowTotalBullet, this, &UICharacterPanel::SetTotalBullet);
    EventCenter::AddListener(EventTypeEnum::ShowHp, this, &UICharacterPanel::ShowReduceHp);
    EventCenter::AddListener(EventTypeEnum::ShowFortHp, this, &UICharacterPanel::ShowReduceFortHp);
    EventCenter::AddListener(EventTypeEnum::SetLimit, this, &UICharacterPanel::SetLimit);
    EventCenter::AddListener(EventTypeEnum::CloseButtonPanel, this, &UICharacterPanel::CloseButtonPanel);
    EventCenter::AddListener(EventTypeEnum::CallBackRevive, this, &UICharacterPanel::CallBackRevive);
    EventCenter::AddListener(EventTypeEnum::HPSkill, this, &UICharacterPanel::NewMethod);
    EventCenter::AddListener(EventTypeEnum::OpenHpSKill, this, &UICharacterPanel::OpenHpSkill);
    EventCenter::AddListener(EventTypeEnum::M134SetWait, this, &UICharacterPanel::M134SetWait);
    EventCenter::AddListener(EventTypeEnum::SetFightSkill, this, &UICharacterPanel::SetSkillImage);
    EventCenter::AddListener(EventTypeEnum::LastHintFly, this, &UICharacterPanel::LastHintMove);
    EventCenter::AddListener(EventTypeEnum::GetAllSkill, this, &UICharacterPanel::GetThreeSkill);
    // Remembers the mode at this moment, so that Unsubscribe removes exactly the hero listeners
    // that were added, even if Mode has changed by then.
    subscribedHero_ = Mode == GameEnum::ModeType::Hero;
    if (subscribedHero_) {
        EventCenter::AddListener(EventTypeEnum::HeroGetInfoMove, this, &UICharacterPanel::GetHeroInfoShow);
        EventCenter::AddListener(EventTypeEnum::FreshHeroInfoBullet, this,
                                 &UICharacterPanel::FreshHeroInfoBullet);
        EventCenter::AddListener(EventTypeEnum::ShowHeroNoBullet, this, &UICharacterPanel::SetNobulletOpen);
    }
    subscribed_ = true;
}

// Does nothing if the panel was destroyed before it subscribed, and a second call is harmless
// because the flag is cleared first.
void UICharacterPanel::Unsubscribe() {
    if (!subscribed_) return;
    subscribed_ = false;
    EventCenter::RemoveListener(EventTypeEnum::ShowNowBullet, this, &UICharacterPanel::SetNowBullet);
    EventCenter::RemoveListener(EventTypeEnum::ShowNowBulletString, this,
                                &UICharacterPanel::SetNowBulletText);
    EventCenter::RemoveListener(EventTypeEnum::ShowTotalBullet, this, &UICharacterPanel::SetTotalBullet);
    EventCenter::RemoveListener(EventTypeEnum::ShowHp, this, &UICharacterPanel::ShowReduceHp);
    EventCenter::RemoveListener(EventTypeEnum::ShowFortHp, this, &UICharacterPanel::ShowReduceFortHp);
    EventCenter::RemoveListener(EventTypeEnum::SetLimit, this, &UICharacterPanel::SetLimit);
    EventCenter::RemoveListener(EventTypeEnum::CloseButtonPanel, this, &UICharacterPanel::CloseButtonPanel);
    EventCenter::RemoveListener(EventTypeEnum::CallBackRevive, this, &UICharacterPanel::CallBackRevive);
    EventCenter::RemoveListener(EventTypeEnum::HPSkill, this, &UICharacterPanel::NewMethod);
    EventCenter::RemoveListener(EventTypeEnum::OpenHpSKill, this, &UICharacterPanel::OpenHpSkill);
    EventCenter::RemoveListener(EventTypeEnum::M134SetWait, this, &UICharacterPanel::M134SetWait);
    EventCenter::RemoveListener(EventTypeEnum::SetFightSkill, this, &UICharacterPanel::SetSkillImage);
    EventCenter::RemoveListener(EventTypeEnum::LastHintFly, this, &UICharacterPanel::LastHintMove);
    EventCenter::RemoveListener(EventTypeEnum::GetAllSkill, this, &UICharacterPanel::GetThreeSkill);
    if (subscribedHero_) {
        EventCenter::RemoveListener(EventTypeEnum::HeroGetInfoMove, this, &UICharacterPanel::GetHeroInfoShow);
        EventCenter::RemoveListener(EventTypeEnum::FreshHeroInfoBullet, this,
                                    &UICharacterPanel::FreshHeroInfoBullet);
        EventCenter::RemoveListener(EventTypeEnum::ShowHeroNoBullet, this,
                                    &UICharacterPanel::SetNobulletOpen);
    }
}

// The listeners point at this object, so they must be removed before it goes; a later event would
// otherwise call into a destroyed panel.
void UICharacterPanel::OnDestroy() {
    Unsubscribe();
    UIManager::Instance()->ClearStack();
}

// True only while the fight is really under way: settings closed, the hero present and done moving
// in, no failure, and the skill picked.
bool UICharacterPanel::running() const {
    auto* medium = MediumManager::Instance();
    const CharacterControllerr* hero = character.Get();
    return !medium->isSetting && hero && hero->MoveComplete && !HaveFail && medium->HaveSelectSkill;
}

void UICharacterPanel::FixedUpdate() {
    // A step that falls outside the running state is dropped, not made up for later, so the battle
    // timers stand still during it.
    if (running()) FixedTimers();
}
