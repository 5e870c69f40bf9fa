/*
 * Animates a crosshair with two independent effects. A watcher routine compares the weapon's
 * active states with the last ones seen and, on a change with a matching entry, starts a routine
 * that moves the four arms. Hit images are raised to full alpha by another routine and lowered by
 * Fade from Update. Each effect has a running flag that tells whether an earlier routine must be
 * stopped before a new one starts; the hit flag also holds Fade back while the images brighten.
 */
#include "fpframework/ui/Crosshair.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "fpframework/input/UInput.h"

namespace Korvane::UI {
namespace {
constexpr float kEpsilon = 1e-5f;
bool Approximately(float a, float b) { return std::fabs(a - b) < kEpsilon; }
// Lands on the target when it is within one step, so it does not overshoot: from 0.95 towards 1 by
// 0.1 gives 1, and from 0.5 gives 0.6.
float MoveTowards(float from, float to, float step) {
    if (std::fabs(to - from) <= step) return to;
    return from + (to > from ? step : -step);
}
}  // namespace

void Crosshair::Awake() {
    for (auto& c : GetGameObject()->GetComponents<engine::Component>())
        if (dynamic_cast<IWeaponAnimatorCallbacks*>(c)) {
            weaponAnimatorCallbacks = c;
            break;
        }
    // With Idle as the remembered state, an idle weapon at the first poll is no change and moves
    // nothing.
    wasPlayerStates = {PlayerState::Idle};
}

IWeaponAnimatorCallbacks* Crosshair::WeaponAnimatorCallbacks() const {
    return dynamic_cast<IWeaponAnimatorCallbacks*>(weaponAnimatorCallbacks.Get());
}

void Crosshair::Start() {
    if (WeaponAnimatorCallbacks()) StartRoutine("SpreadWatcher", SpreadWatcher());
}

void Crosshair::Update() {
    if (hideOnZoom) {
        if (UInput::GetButtonDown("Sight"))
            SetVisible(false);
        else if (UInput::GetButtonUp("Sight"))
            SetVisible(true);
    }
    Fade();
}

void Crosshair::SetVisible(bool visible) {
    for (auto* arm : {&crosshairComponents.up, &crosshairComponents.down, &crosshairComponents.left,
                      &crosshairComponents.right})
        if (engine::RectTransform* r = arm->Get()) r->GetGameObject()->SetActive(visible);
}

engine::Routine Crosshair::SpreadWatcher() {
    for (;;) {
        co_await engine::WaitSeconds(0.1);
        IWeaponAnimatorCallbacks* weapon = WeaponAnimatorCallbacks();
        if (!weapon) co_return;
        std::vector<PlayerState> current = weapon->ActiveState();
        // Vectors compare element by element, so the same states in another order count as a
        // change and need an entry that lists them in that order.
        if (current != wasPlayerStates) {
            auto entry = std::find_if(crosshairStates.begin(), crosshairStates.end(),
                                      [&](const CrosshairStates& s) { return s.playerStates == current; });
            if (entry != crosshairStates.end()) {
                // Two of these routines at once would pull the arms towards different targets.
                if (crosshairProcessingCoroutineisRunning) StopRoutine(crosshairProcessing);
                crosshairProcessing = StartRoutine(StartProcessing(entry->value, entry->sec));
            }
            // Stored even without a matching entry, so an unchanged set of states is not looked up
            // again at the next poll.
            wasPlayerStates = current;
        }
        co_await engine::NextFrame();
    }
}

engine::Routine Crosshair::StartProcessing(float value, float sec) {
    const std::pair<engine::Ref<engine::RectTransform>*, glm::vec2> arms[] = {
        {&crosshairComponents.up, {0.f, value}},
        {&crosshairComponents.down, {0.f, -value}},
        {&crosshairComponents.left, {-value, 0.f}},
        {&crosshairComponents.right, {value, 0.f}},
    };
    float timeLeft = sec;
    crosshairProcessingCoroutineisRunning = true;
    for (;;) {
        float dt = engine::Time::DeltaTime();
        for (const auto& [arm, target] : arms)
            if (engine::RectTransform* r = arm->Get()) {
                glm::vec2 p = r->AnchoredPosition();
                // Each frame covers the fraction dt * sec of the gap that is left: from 0 towards
                // 20, with dt 0.02 and sec 2, the first step is 0.8 and the next 0.768.
                r->SetAnchoredPosition(p + (target - p) * (dt * sec));
            }
        timeLeft -= dt;
        if (timeLeft <= 0) {
            crosshairProcessingCoroutineisRunning = false;
            co_return;
        }
        co_await engine::NextFrame();
    }
}

void Crosshair::HitEffect(float smooth) {
    if (hitEffect.empty()) return;
    if (hitEffectProcessingCoroutineIsRunning) {
        StopRoutine(hitEffectProcessing);
        // A stopped routine does not reach its own reset of the flag, so it is cleared here.
        hitEffectProcessingCoroutineIsRunning = false;
    }
    hitEffectProcessing = StartRoutine(HitEffectProcessing(smooth));
}

engine::Routine Crosshair::HitEffectProcessing(float smooth) {
    hitEffectProcessingCoroutineIsRunning = true;
    for (;;) {
        float step = engine::Time::DeltaTime() * smooth;
        for (auto& ref : hitEffect)
            if (engine::Image* image = ref.Get()) image->SetAlpha(MoveTowards(image->Alpha(), 1.f, step));
        // The last image decides when the effect ends. Calling back() relies on HitEffect having
        // returned early for an empty list.
        engine::Image* last = hitEffect.back().Get();
        if (!last || Approximately(last->Alpha(), 1.f)) {
            hitEffectProcessingCoroutineIsRunning = false;
            co_return;
        }
        co_await engine::NextFrame();
    }
}

void Crosshair::Fade() {
    if (hitEffect.empty() || hitEffectProcessingCoroutineIsRunning) return;
    engine::Image* first = hitEffect.front().Get();
    // The first image stands for the whole list: once it is transparent, or if it is missing,
    // fading stops.
    if (!first || Approximately(first->Alpha(), 0.f)) return;
    float step = engine::Time::DeltaTime() * hitEffectSmooth;
    for (auto& ref : hitEffect)
        if (engine::Image* image = ref.Get()) image->SetAlpha(MoveTowards(image->Alpha(), 0.f, step));
}

}  // namespace Korvane::UI
