#include "scenes/BattleAim.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <glm/geometric.hpp>
#include <iterator>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "battle/flow/ReadWave.h"
#include "battle/flow/UICharacterPanel.h"
#include "battle/hero/CharacterControllerr.h"
#include "battle/zombies/ColliderTriggle.h"
#include "battle/zombies/ZombiesBasic.h"
#include "engine/core/FindObjects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenProjection.h"
#include "engine/ui/InputScript.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Screen.h"
#include "foundation/GameLayers.h"

namespace {
constexpr int kFinger = 0;
// Where the finger grips: free screen left of the centre, away from every button (canvas units).
constexpr glm::vec2 kGrip{-300.f, -150.f};
// The HUD's drag step: at most 60 canvas units; 160 units of x per limit degrees of yaw, 120 of y
// per limit degrees of pitch.
constexpr float kStepClamp = 60.f;
constexpr float kYawUnits = 160.f;
constexpr float kPitchUnits = 120.f;
// The finger lets go and grips again this far from an edge (share of the screen).
constexpr float kEdge = 0.12f;
// Zones to aim at, head first.
constexpr const char* kZones[] = {"jiangshi/body/head",  "jiangshi/body/torso",   "jiangshi/body/Leg_L",
                                  "jiangshi/body/Leg_R", "jiangshi/body/Thigh_L", "jiangshi/body/Thigh_R"};

constexpr float kDeg = 57.2957795f;

float Wrap180(float a) {
    a = std::fmod(a + 180.f, 360.f);
    if (a < 0) a += 360.f;
    return a - 180.f;
}
float Yaw(const glm::vec3& v) { return std::atan2(v.x, v.z) * kDeg; }
float Pitch(const glm::vec3& v) { return -std::asin(std::clamp(v.y, -1.f, 1.f)) * kDeg; }

// Whether a shot from `eye` at `at` reaches the zombie (nothing else stands in the way).
bool InSight(const glm::vec3& eye, const glm::vec3& at, const ZombiesBasic* z) {
    engine::RaycastHit hit;
    const engine::LayerMask mask = engine::kAllLayers & ~engine::Layers::Bit(GameLayers::Enemy);
    const float d = glm::distance(eye, at);
    if (d <= 0.f || !engine::Physics::Raycast(eye, (at - eye) / d, &hit, d + 50.f, mask)) return false;
    auto* zone = hit.collider ? ColliderTriggle::Of(hit.collider->GetGameObject()) : nullptr;
    return zone && zone->GetReHit() == z;
}

// A zombie's zone transforms, found once: a zone destroyed since is looked up again.
struct ZoneSet {
    engine::Ref<ZombiesBasic> owner;
    std::array<engine::Ref<engine::Transform>, std::size(kZones)> zones;

    engine::Transform* Zone(size_t i) {
        if (engine::Transform* t = zones[i].Get()) return t;
        zones[i] = owner->GetTransform()->Find(kZones[i]);
        return zones[i].Get();
    }
};
using ZoneCache = std::unordered_map<uint32_t, ZoneSet>;

ZoneSet& ZonesOf(ZombiesBasic* z, ZoneCache& cache) {
    ZoneSet& set = cache[z->InstanceId()];
    if (!(set.owner == engine::Ref<ZombiesBasic>(z))) set = ZoneSet{z, {}};
    return set;
}

// One zombie's active zones in aiming order, with the nearest distance among each zone and the
// zones after it.
struct Candidate {
    ZombiesBasic* zombie = nullptr;
    size_t order = 0;
    size_t count = 0;
    std::array<glm::vec3, std::size(kZones)> at{};
    std::array<float, std::size(kZones)> distance{};
    std::array<float, std::size(kZones)> nearestFrom{};
};

// The first zone in sight (head first) of the nearest born, living zombie that shows one; among
// zombies at the same distance the earlier in the visible list. Zombies are tried nearest first and
// a zone is cast at only while it or a later zone could still win, so most frames cast one ray.
std::optional<glm::vec3> Target(const glm::vec3& eye, ZoneCache& cache, std::vector<Candidate>& candidates) {
    ReadWave* reader = ReadWave::_readWave.Get();
    if (!reader) return std::nullopt;
    candidates.clear();
    for (size_t k = 0; k < reader->camearvisibleList.size(); ++k) {
        ZombiesBasic* z = reader->camearvisibleList[k].Get();
        if (!z || z->m_Hp <= 0.f || z->IsDie || !z->GetGameObject()->ActiveInHierarchy()) continue;
        Candidate c{z, k};
        ZoneSet& set = ZonesOf(z, cache);
        for (size_t i = 0; i < set.zones.size(); ++i) {
            engine::Transform* zone = set.Zone(i);
            if (!zone || !zone->GetGameObject()->ActiveInHierarchy()) continue;
            c.at[c.count] = zone->Position();
            c.distance[c.count] = glm::distance(eye, c.at[c.count]);
            ++c.count;
        }
        if (c.count == 0) continue;
        c.nearestFrom[c.count - 1] = c.distance[c.count - 1];
        for (size_t i = c.count - 1; i-- > 0;)
            c.nearestFrom[i] = std::min(c.distance[i], c.nearestFrom[i + 1]);
        candidates.push_back(c);
    }
    // Nearest first, ties in list order: a stable insertion sort, since std::stable_sort would
    // take a buffer from the heap every frame for these few zombies.
    for (size_t i = 1; i < candidates.size(); ++i) {
        const Candidate c = candidates[i];
        size_t j = i;
        for (; j > 0 && c.nearestFrom[0] < candidates[j - 1].nearestFrom[0]; --j)
            candidates[j] = candidates[j - 1];
        candidates[j] = c;
    }
    std::optional<glm::vec3> best;
    float bestDistance = 0.f;
    size_t bestOrder = 0;
    // Whether (distance, order) beats the best so far.
    auto wins = [&](float d, size_t order) {
        return !best || d < bestDistance || (d == bestDistance && order < bestOrder);
    };
    for (const Candidate& c : candidates) {
        for (size_t i = 0; i < c.count; ++i) {
            if (!wins(c.nearestFrom[i], c.order)) break;
            if (!InSight(eye, c.at[i], c.zombie)) continue;
            if (wins(c.distance[i], c.order)) {
                best = c.at[i];
                bestDistance = c.distance[i];
                bestOrder = c.order;
            }
            break;
        }
    }
    return best;
}

// The HUD's canvas units at the screen centre and per screen pixel, kept while the HUD's rectangle,
// its camera's view and the screen are as they were: then the three conversions give what they gave.
struct PixelScale {
    bool set = false;
    uint32_t id = 0, gen = 0;
    uint64_t version = 0;
    bool camera = false;
    glm::mat4 viewProjection{0.f};
    glm::ivec4 viewport{0};
    glm::ivec2 screen{0};
    glm::vec2 origin{0}, perPixel{0};

    void Update(engine::RectTransform* rect, const engine::Component* cameraComponent) {
        rect->Sync();
        const engine::Transform* t = rect->GetTransform();
        const engine::ScreenProjection* cam = engine::RectTransformUtility::AsProjection(cameraComponent);
        const glm::mat4 vp = cam ? cam->ScreenViewProjection() : glm::mat4(0.f);
        const glm::ivec4 port = engine::RectTransformUtility::Viewport(cam);
        const glm::ivec2 size(engine::Screen::Width(), engine::Screen::Height());
        if (set && id == t->InstanceId() && gen == t->Generation() && version == t->Version() &&
            camera == (cam != nullptr) && std::memcmp(&viewProjection, &vp, sizeof vp) == 0 &&
            viewport == port && screen == size)
            return;
        const glm::vec2 centre(size.x * 0.5f, size.y * 0.5f);
        auto local = [&](glm::vec2 p) {
            return engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, p, cam)
                .value_or(glm::vec2(0));
        };
        origin = local(centre);
        perPixel = glm::vec2(local(centre + glm::vec2(1, 0)).x - origin.x,
                             local(centre + glm::vec2(0, 1)).y - origin.y);
        // Read after the conversions: a sync inside them may have moved the rectangle.
        set = true;
        id = t->InstanceId();
        gen = t->Generation();
        version = t->Version();
        camera = cam != nullptr;
        viewProjection = vp;
        viewport = port;
        screen = size;
    }
};

struct AimState {
    double elapsed = 0;
    bool gripped = false;
    glm::vec2 pos{0};
    int jitter = 1;
    engine::Ref<UICharacterPanel> hud;  // found once, not by a scene-wide search every frame
    ZoneCache zones;
    std::vector<Candidate> candidates;  // kept between frames for its storage
    PixelScale scale;
};

engine::InputScript::Step ParseAim(const engine::InputScript::Line& line, std::string& error) {
    float seconds = 0;
    if (line.words.size() != 1 || !engine::InputScript::ParseNumber(line.words[0], seconds) || seconds < 0)
        return error = "aim SECONDS", nullptr;
    auto state = std::make_shared<AimState>();
    return [seconds, state](engine::InputScript::StepContext& c) {
        using Status = engine::InputScript::Status;
        if (!state->hud) {
            auto huds = engine::FindObjectsOfType<UICharacterPanel>();
            if (!huds.empty()) state->hud = huds.front();
        }
        UICharacterPanel* hud = state->hud.Get();
        if (c.frame > 0) state->elapsed += engine::Time::UnscaledDeltaTime();
        CharacterControllerr* hero = hud ? hud->character.Get() : nullptr;
        engine::RectTransform* rect = hud ? hud->rect.Get() : nullptr;
        // The battle scene was left, or the time is up: lift the finger.
        if (!hud || state->elapsed >= seconds) {
            if (state->gripped) c.input.EndTouch(kFinger, state->pos);
            return Status::Next;
        }
        if (!hero || !rect || !hero->FpsCamera) return Status::Hold;
        // Canvas units per screen pixel, as the HUD converts them.
        const glm::vec2 centre(engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.5f);
        state->scale.Update(rect, static_cast<const engine::Component*>(hud->UICamera.Get()));
        const glm::vec2 origin = state->scale.origin, perPixel = state->scale.perPixel;
        if (perPixel.x == 0.f || perPixel.y == 0.f) return Status::Hold;
        if (!state->gripped) {
            state->pos = glm::round(centre + (kGrip - origin) / perPixel);
            c.input.BeginTouch(kFinger, state->pos);
            state->gripped = true;
            return Status::Hold;
        }
        engine::Transform* cam = hero->FpsCamera->GetTransform();
        glm::vec2 move(0);
        if (std::optional<glm::vec3> at = Target(cam->Position(), state->zones, state->candidates)) {
            const glm::vec3 f = cam->Forward();
            const glm::vec3 d = glm::normalize(*at - cam->Position());
            const float yaw = Wrap180(Yaw(d) - Yaw(f));
            const float pitch = Pitch(d) - Pitch(f);
            // The inverse of the HUD's step: x units to the right turn right, y units up look up.
            glm::vec2 units(kYawUnits * yaw / hud->limit, -kPitchUnits * pitch / hud->limit);
            units = glm::clamp(units, glm::vec2(-kStepClamp), glm::vec2(kStepClamp));
            move = glm::round(units / perPixel);
        }
        // On target (or as close as a pixel gets): a pixel of jitter, so press-per-shot guns fire again.
        if (move == glm::vec2(0)) {
            move.x = static_cast<float>(state->jitter);
            state->jitter = -state->jitter;
        }
        const glm::vec2 next = state->pos + move;
        const glm::vec2 size(engine::Screen::Width(), engine::Screen::Height());
        if (next.x < size.x * kEdge || next.x > size.x * (1 - kEdge) || next.y < size.y * kEdge ||
            next.y > size.y * (1 - kEdge)) {
            c.input.EndTouch(kFinger, state->pos);
            state->gripped = false;
            return Status::Hold;
        }
        c.input.MoveTouch(kFinger, next);
        state->pos = next;
        return Status::Hold;
    };
}
}  // namespace

void RegisterBattleCommands() { engine::InputScript::RegisterCommand("aim", ParseAim); }
