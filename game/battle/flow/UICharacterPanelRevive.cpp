// The fortification's health on the HUD and its fall: the stars, the revive page, the gold and
// video revives, the three exits to the lobby and the heal flash.
#include <cmath>
#include <cstdio>

#include "battle/flow/UICharacterPanel.h"
#include "battle/hero/CharacterControllerr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/Transform.h"
#include "engine/io/DateTime.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/AudioMananger.h"
#include "foundation/DiffData.h"
#include "foundation/DiffDataManager.h"
#include "foundation/MediumManager.h"
#include "foundation/SaveData.h"
#include "foundation/UIManager.h"
#include "services/AttributionEventManager.h"
#include "services/LogServerManager.h"

namespace {
// A gold revive costs this times BeiIndex: 20 with BeiIndex at 1, then 40 and 80, since
// UseReviveCoins doubles BeiIndex after a paid revive.
constexpr int kRevivePrice = 20;
constexpr float kQuitFade = 1.f;
constexpr float kFlashFade = 3.f;
constexpr int kQuitLevel = 30;

// Just the upper bound is tested, so i has to be zero or more. A missing row or a row with fewer
// stars is skipped quietly.
void ShowStar(const engine::Ref<engine::Transform>& parent, int i, bool on) {
    if (!parent || i >= parent->ChildCount()) return;
    parent->GetChild(i)->GetGameObject()->SetActive(on);
}
}  // namespace

// The trailing bar starts moving 0.1 s after the main bar has jumped and takes 0.2 s, so it
// settles about 0.3 s after the hit. Both lambdas hold their own reference and test it, because
// the slider may be gone while the tween still runs.
void UICharacterPanel::TrailSlider(const SliderRef& slow, float value) {
    if (!slow) return;
    engine::Tweens::Float([slow] { return slow ? slow->Value() : 0.f; },
                          [slow](float v) {
                              if (slow) slow->SetValue(v);
                          },
                          value, 0.2f)
        .SetDelay(0.1f)
        .SetTarget(slow.Get());
}

// The value is a share of full health, from 1 down to 0. At 0.5 stars 2 and 1 are lit and star 0
// is dark; at 0.3 just star 2 is left. At zero or below the fall begins.
void UICharacterPanel::ShowReduceFortHp(float value) {
    if (DefenceSlider) DefenceSlider->SetValue(value);
    TrailSlider(DefenceSliderSlow, value);
    char buf[32];
    std::snprintf(buf, sizeof buf, "fortification %.3f", value);
    engine::Trace(buf);
    if (value > 0.f) {
        ShowStar(_starParent, 2, true);
        ShowStar(_starParent, 1, value >= 0.4f);
        ShowStar(_starParent, 0, value >= 0.7f);
        return;
    }
    // The last kill's slow-motion shot is out: the victory follows whatever the wall says.
    if (MediumManager::Instance()->IAmWinner) return;
    // Further hits on a fallen wall come through here again. The flag lets the first one open the
    // page and holds back the rest until CallBackRevive clears it.
    if (!HaveFail) {
        HaveFail = true;
        engine::Trace("fall");
        StartRoutine("waitToOpenRevivePage", waitToOpenRevivePage(2.f));
    }
    for (int i = 0; i < 3; ++i) ShowStar(_starParent, i, false);
}

engine::Routine UICharacterPanel::waitToOpenRevivePage(float waitTime) {
    // The wait comes before the freeze, so the battle keeps running for these seconds and stops as
    // the page appears.
    co_await engine::WaitSeconds(waitTime);
    engine::Time::SetTimeScale(0.f);
    if (CoinsText) CoinsText->SetText("X " + std::to_string(BeiIndex * kRevivePrice));
    if (RevivePage) RevivePage->SetActive(true);
    if (btn_Coins) btn_Coins->SetActive(true);
    // The video is offered on the first opening alone. The test has to come before the increment
    // below, or the button would not show even then.
    if (btn_WatchAds) btn_WatchAds->SetActive(ReviveTime == 0);
    ReviveTime += 1;
    engine::Trace("revive page " + std::to_string(ReviveTime) + " (price " +
                  std::to_string(BeiIndex * kRevivePrice) + ")");
}

void UICharacterPanel::SetReviveContent() {
    if (text_ReviveTitle && !languageDatasRevive.empty())
        text_ReviveTitle->SetText(MediumManager::Instance()->NeedShowString(*languageDatasRevive[0]));
}

bool UICharacterPanel::RevivePageOpen() const { return RevivePage && RevivePage->ActiveSelf(); }

void UICharacterPanel::UseReviveCoins() {
    // The price is worked out before BeiIndex doubles, so it matches the one the page has just
    // shown.
    const int price = BeiIndex * kRevivePrice;
    if (save->ReviveGoldCoins > price) {
        save->ReviveGoldCoins -= price;
        CallBackRevive(true);
        BeiIndex *= 2;
        MediumManager::Instance()->LogCoinsRevive();
        LogServerManager::Instance()->LogReviveEvent();
        return;
    }
    // Without enough gold nothing is taken and the revive page stays open under the gift panel;
    // OnResume freezes the battle again when that panel goes.
    AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::Click);
    MediumManager::Instance()->ShowWhitchBuyBox = 1;
    UIManager::Instance()->PushPanel(UIPanelType::UIBuyGiftPanel);
}

// This just asks for the video and revives nobody. The revive itself is CallBackRevive with false.
void UICharacterPanel::WatchToRevive() {
    AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::Click);
    MediumManager::Instance()->WhitchAds = 1;
    MediumManager::Instance()->ShowVideo();
}

// Both kinds of revive end here. Gold skips the check below because UseReviveCoins has already
// taken the price by the time it calls.
void UICharacterPanel::CallBackRevive(bool isCoins) {
    // A late or stray video reward must not revive a standing wall or skip the page.
    if (!isCoins && !(HaveFail && RevivePageOpen())) {
        engine::Log::Info("video revive ignored: the fortification is not down");
        return;
    }
    if (RevivePage) RevivePage->SetActive(false);
    engine::Time::SetTimeScale(1.f);
    AddHp();
    engine::Trace(isCoins ? "revive (gold)" : "revive (video)");
    if (character) character->Revive();
    // Clearing the flag lets Skill accept taps again and lets the next fall open the page once
    // more.
    HaveFail = false;
    // The video revive is logged here, while UseReviveCoins logs the gold one itself, so a revive
    // is not logged twice.
    if (!isCoins) {
        MediumManager::Instance()->LogvideoRevive();
        LogServerManager::Instance()->LogReviveVideo();
    }
}

void UICharacterPanel::Quit(int i) {
    auto* medium = MediumManager::Instance();
    // Leaving with wave above 30 lowers the stored difficulty by Reduce but not below RLimit: 5
    // with Reduce 2 and RLimit 4 gives 3, which is raised to 4. Wave 30 itself changes nothing.
    if (save->wave > kQuitLevel) {
        if (auto diff = DiffDataManager::GetDiffInfo(1)) {
            save->WaveDiffNormal -= diff->Reduce;
            if (save->WaveDiffNormal < diff->RLimit) save->WaveDiffNormal = diff->RLimit;
        }
    }
    // The revive page leaves the time scale at 0, so it has to go back to 1 before the lobby takes
    // over.
    engine::Time::SetTimeScale(1.f);
    const std::string level = std::to_string(medium->SelectWave);
    const double seconds = engine::DateTime::Now().SecondsSince(medium->_gamestarttime);
    AttributionEventManager::Instance()->SendEvent(
        "stage_end", {{"id", level},
                      {"next_stage_id", level},
                      {"time", std::to_string(std::llround(seconds))},
                      {"result", "0"},
                      {"reason", medium->now_Mode == GameEnum::ModeType::Hero ? "Hero" : "Mission"},
                      {"power_ok", "0"}});
    AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::Click);
    if (RevivePage) RevivePage->SetActive(false);
    medium->RecoverAward();
    medium->lastMissionStarCount = 0;
    // The number is cast without a range check, so callers must pass a value that TaggleEnum has.
    medium->Taggle = static_cast<TaggleEnum>(i);
    engine::Trace("quit (tab " + std::to_string(i) + ")");
    // With a curtain the jump waits for the one-second fade to finish, and the panel must live
    // until then because the callback uses it. Without a curtain the jump is immediate.
    if (engine::Image* curtain = Image_WakeUp.Get()) {
        curtain->GetGameObject()->SetActive(true);
        engine::Tweens::Fade(curtain, 1.f, kQuitFade).OnComplete([this] { JumpToMain(); });
    } else {
        JumpToMain();
    }
}

// This is the show of healing: flash, particles and sound. No health changes here, so callers
// raise it themselves, as the Blood skill does with its broadcast.
void UICharacterPanel::AddHp() {
    if (engine::Image* flash = Image_AddHp.Get()) {
        // Some alpha left means an earlier flash is still fading. It is stopped first, or its
        // completion would hide the image and the particles in the middle of the new flash.
        if (flash->Color().a > 0.f) colorTween.Kill();
        flash->SetColor(addHpFade);
        flash->GetGameObject()->SetActive(true);
        engine::Ref<engine::Image> ref = Image_AddHp;
        engine::Ref<engine::ParticleSystem> particle = AddHp_Particle;
        colorTween = engine::Tweens::Fade(flash, 0.f, kFlashFade).OnComplete([ref, particle] {
            if (ref) ref->GetGameObject()->SetActive(false);
            if (particle) particle->GetGameObject()->SetActive(false);
        });
    }
    if (engine::ParticleSystem* p = AddHp_Particle.Get()) {
        p->GetGameObject()->SetActive(true);
        p->Play();
    }
    AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::Treat, 1.f,
                                                 character ? character->GetGameObject() : nullptr);
}

// The gift shop over the revive page sets the time scale back to 1 as it exits; the page keeps
// the battle frozen.
void UICharacterPanel::OnResume() {
    if (RevivePageOpen()) engine::Time::SetTimeScale(0.f);
}
