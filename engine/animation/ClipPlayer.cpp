/*
 * Plays a model's clips, blends them by weight and adds the blend to limb transforms as procedural
 * turns. states_ holds one entry per clip, and playing_ holds the sorted indices of the enabled
 * ones; StartState and DisableState keep the two in step. Advance first starts a queued clip that
 * is due, then moves weights and times, delivers the events passed, and poses last. The pose is
 * kept as offsets: each change takes off what was applied before, so movement from elsewhere is
 * kept.
 */
#include "engine/animation/ClipPlayer.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>

#include "engine/animation/AnimationService.h"
#include "engine/animation/ClipEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {
namespace {
constexpr float kTwoPi = 6.2831853f;

// Swings, raise and lean are degrees about X; bob is a height, later multiplied by poseScale.
struct PoseSample {
    float legSwing = 0, armSwing = 0, armRaise = 0, bob = 0, lean = 0;
};

// The parts' offsets for one motion at normalised phase `u` (0..1 of the clip). Each motion works
// out only the sine it uses: one cycle over the pass, or one hump.
PoseSample Sample(ClipMotion m, float u) {
    PoseSample p;
    auto cycle = [u] { return std::sin(kTwoPi * u); };
    auto hump = [u] { return std::sin(3.1415927f * std::clamp(u, 0.f, 1.f)); };
    switch (m) {
        case ClipMotion::Idle:
            p.bob = 0.01f * cycle();
            break;
        case ClipMotion::Walk: {
            const float s = cycle();
            p.legSwing = 30 * s;
            p.armSwing = -20 * s;
            // The absolute value gives two rises per pass, at u 0.25 and 0.75, one for each leg's
            // swing.
            p.bob = 0.02f * std::abs(s);
            p.lean = 5;
            break;
        }
        case ClipMotion::Run: {
            const float s = cycle();
            p.legSwing = 45 * s;
            p.armSwing = -35 * s;
            p.bob = 0.04f * std::abs(s);
            p.lean = 15;
            break;
        }
        case ClipMotion::Crawl: {
            const float s = cycle();
            p.legSwing = 15 * s;
            p.armSwing = 25 * s;
            p.lean = 70;
            break;
        }
        case ClipMotion::Attack: {
            const float once = hump();
            p.armRaise = -80 * once;
            p.lean = 15 * once;
            break;
        }
        case ClipMotion::Hit:
            p.lean = -15 * hump();
            break;
        case ClipMotion::Die:
            // The fall is complete at two thirds of the clip and then held: u 0.5 gives -67.5
            // degrees, u 0.8 the full -90.
            p.lean = -90 * std::min(1.f, u * 1.5f);
            p.bob = -0.2f * std::min(1.f, u * 1.5f);
            break;
        case ClipMotion::Jump: {
            const float once = hump();
            p.bob = 0.3f * once;
            p.legSwing = 20 * once;
            break;
        }
        case ClipMotion::Fly: {
            const float s = cycle();
            p.bob = 0.05f * s;
            p.armRaise = -60 + 30 * s;
            break;
        }
        default:
            break;
    }
    return p;
}

// Transform::EulerToQuat({degrees, 0, 0}) bit for bit: its turns about Y and Z are by +0, exact
// identities, so only their products are kept (their sines and cosines were a fifth of a pose).
glm::quat TurnX(float degrees) {
    const glm::quat none(1.f, 0.f, 0.f, 0.f);
    return none * glm::angleAxis(glm::radians(degrees), glm::vec3(1.f, 0.f, 0.f)) * none;
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}
}  // namespace

// playing_ has to be cleared with states_, since it holds indices into it, and ClipState pointers
// from State() do not survive this call. Without a bank the player is left empty, so Play returns
// false.
void ClipPlayer::SetModel(const std::string& model) {
    model_ = model;
    bank_ = ClipBank::Get(model);
    states_.clear();
    playing_.clear();
    queue_.clear();
    defaultClip_ = nullptr;
    if (!bank_) return;
    for (const auto& c : bank_->Clips()) {
        ClipState s;
        s.name = c->Name();
        s.clip = c.get();
        states_.push_back(s);
    }
    if (!bank_->Clips().empty()) defaultClip_ = bank_->Clips().front().get();
}

AnimationClip* ClipPlayer::GetClip(const std::string& name) const {
    return bank_ ? bank_->Find(name) : nullptr;
}

ClipState* ClipPlayer::State(const std::string& name) {
    for (auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

void ClipPlayer::SetDefaultClip(const std::string& name) {
    defaultClip_ = name.empty() ? nullptr : GetClip(name);
}

// `s` must be an element of states_, because its index comes from its address. A state already
// playing keeps its time and weight. lastEventTime starts at -1 so that an event at time 0 still
// counts as passed, and weight stays 0 until the caller sets a target.
void ClipPlayer::StartState(ClipState& s) {
    if (!s.enabled) {
        s.enabled = true;
        s.time = 0.f;
        s.lastEventTime = -1.f;
        s.weight = 0.f;
        auto index = static_cast<unsigned>(&s - states_.data());
        playing_.insert(std::upper_bound(playing_.begin(), playing_.end(), index), index);
    }
}

// A state that is not playing already holds these values: only enabled states are ever changed.
void ClipPlayer::DisableState(ClipState& s) {
    // The enabled test guarantees that find succeeds; erasing at end() would be undefined.
    if (s.enabled) {
        auto index = static_cast<unsigned>(&s - states_.data());
        playing_.erase(std::find(playing_.begin(), playing_.end(), index));
    }
    s.enabled = false;
    s.time = 0.f;
    s.weight = s.targetWeight = s.fadeRate = 0.f;
    s.lastEventTime = -1.f;
}

// Cuts to the clip without a fade. A clip that is already playing goes on from its present time,
// and an unknown name changes nothing, not even the queue.
bool ClipPlayer::Play(const std::string& name) {
    ClipState* target = State(name);
    if (!target) return false;
    for (size_t k = playing_.size(); k-- > 0;)  // backwards: disabling takes out entry k only
        if (&states_[playing_[k]] != target) DisableState(states_[playing_[k]]);
    queue_.clear();
    StartState(*target);
    target->weight = target->targetWeight = 1.f;
    target->fadeRate = 0.f;
    return true;
}

bool ClipPlayer::Play() { return defaultClip_ ? Play(defaultClip_->Name()) : false; }

// The rate is weight per second for a full change from 0 to 1: a fade of 0.25 s gives 4, and a
// state at weight 0.5 is gone in half that time. States faded to 0 are disabled by Advance.
void ClipPlayer::CrossFade(const std::string& name, float fadeLength) {
    ClipState* target = State(name);
    if (!target) return;
    if (fadeLength <= 0.f) {
        Play(name);
        return;
    }
    queue_.clear();
    StartState(*target);
    float rate = 1.f / fadeLength;
    for (unsigned i : playing_) {
        ClipState& s = states_[i];
        s.targetWeight = &s == target ? 1.f : 0.f;
        s.fadeRate = rate;
    }
}

void ClipPlayer::CrossFadeQueued(const std::string& name, float fadeLength) {
    if (!State(name)) return;
    if (!IsPlaying()) {
        CrossFade(name, fadeLength);
        return;
    }
    // Asking again for what already waits changes nothing (callers repeat it every tick).
    for (const auto& q : queue_)
        if (q.name == name) return;
    queue_.push_back({name, fadeLength});
}

void ClipPlayer::Stop() {
    while (!playing_.empty()) DisableState(states_[playing_.back()]);
    queue_.clear();
}

// The queue is kept, so if this was the last clip playing, the next Advance starts the first one
// waiting.
void ClipPlayer::Stop(const std::string& name) {
    if (ClipState* s = State(name)) DisableState(*s);
}

bool ClipPlayer::IsPlaying() const { return !playing_.empty(); }

bool ClipPlayer::IsPlaying(const std::string& name) const {
    // A bank holds each name once.
    for (unsigned i : playing_)
        if (states_[i].name == name) return true;
    return false;
}

bool ClipPlayer::QueueReady(float fade) const {
    // Every clip still fading in or playing must be a clip that ends, and about to end.
    for (unsigned i : playing_) {
        const ClipState& s = states_[i];
        if (s.targetWeight == 0.f && s.fadeRate > 0.f) continue;
        if (s.Loops()) return false;
        // The floor avoids dividing by zero and makes a paused clip seem far from its end. With
        // 0.2 left at speed 2, 0.1 s remain, which is ready for a fade of 0.1 s or longer.
        float speed = std::max(s.speed, 1e-6f);
        if ((s.Length() - s.time) / speed > fade) return false;
    }
    return true;
}

void ClipPlayer::OnEnable() { AnimationService::Get().Add(this); }

void ClipPlayer::OnDisable() {
    if (auto* a = World::Get().FindService<AnimationService>()) a->Remove(this);
}

void ClipPlayer::Advance(float dt) {
    World::WalkScope walk;  // handlers may ask to destroy at once
    if (!queue_.empty() && QueueReady(queue_.front().fade)) {
        Queued next = queue_.front();
        // CrossFade clears queue_, so the entries behind the first are saved here and put back
        // afterwards.
        auto rest = std::vector<Queued>(queue_.begin() + 1, queue_.end());
        ClipState* s = State(next.name);
        if (s && s->enabled) DisableState(*s);  // a queued clip plays from its start
        CrossFade(next.name, next.fade);
        queue_ = std::move(rest);
    }
    // Events are copied and delivered after the loop, because a handler may call Play or Stop and
    // so change playing_ while it is being walked.
    std::vector<AnimationEvent> due;
    for (size_t k = 0; k < playing_.size();) {
        ClipState& s = states_[playing_[k]];
        if (s.fadeRate > 0.f) {
            float step = s.fadeRate * dt;
            s.weight = s.weight < s.targetWeight ? std::min(s.targetWeight, s.weight + step)
                                                 : std::max(s.targetWeight, s.weight - step);
            // The exact comparison works because min and max return the target itself once the
            // step reaches it.
            if (s.weight == s.targetWeight) s.fadeRate = 0.f;
            if (s.weight <= 0.f && s.targetWeight <= 0.f) {
                DisableState(s);  // the next state moved up to entry k
                continue;
            }
        }
        float len = s.Length();
        float t = s.time + dt * s.speed;
        // Takes events after lastEventTime up to and including `upTo`: from 0.4 to 0.6, one at 0.6
        // fires and one at 0.4 does not fire again.
        auto fire = [&](float upTo) {
            for (const auto& e : s.clip->Events())
                if (e.time > s.lastEventTime && e.time <= upTo) due.push_back(e);
            s.lastEventTime = upTo;
        };
        if (s.Loops() && len > 0.f) {
            // With length 1, time 0.9 and a step of 0.3, events up to 1 fire, then those from 0 to
            // 0.2. After eight passes fmod drops the remaining ones without their events.
            int passes = 0;
            while (t >= len && passes++ < 8) {  // a huge step still ends
                fire(len);
                t -= len;
                s.lastEventTime = -1.f;
            }
            if (t >= len) t = std::fmod(t, len);
            s.time = t;
            fire(t);
        } else if (t >= len) {
            // A clip that ends still fires its last events before it is disabled. A looping clip
            // of length 0 comes here too.
            fire(len);
            DisableState(s);
            continue;
        } else {
            s.time = t;
            fire(t);
        }
        ++k;
    }
    if (!due.empty()) {
        Ref<ClipPlayer> self(this);  // a handler may destroy this object at once
        // Weak references, since a handler may remove components; each is checked again before
        // every call. The lists are locals, so the loop can finish even if this player is
        // destroyed, and `self` is tested before members are used again.
        std::vector<Ref<Component>> receivers;
        for (auto& c : GetGameObject()->Components())
            if (dynamic_cast<ClipEventReceiver*>(c.get())) receivers.push_back(c.get());
        for (const auto& e : due)
            for (auto& r : receivers)
                if (Component* c = r.Get(); c && c->IsActiveAndEnabled())
                    dynamic_cast<ClipEventReceiver*>(c)->OnClipEvent(e);
        if (!self) return;
    }
    if (poseEnabled) ApplyPose();
}

void ClipPlayer::SetLimb(Transform* part, bool arm, float side) {
    if (!part) return;
    limbsFound_ = true;  // an explicit list replaces the guess
    limbs_.push_back({part, glm::quat(1, 0, 0, 0), arm ? 1 : 0, side});
}

void ClipPlayer::FindLimbs() {
    // Set before the search, so a model without matching parts is searched only once.
    limbsFound_ = true;
    GetGameObject()->VisitSubtree(true, [&](const GameObject* g) {
        if (g == GetGameObject()) return true;
        std::string n = Lower(g->Name());
        int kind = -1;
        // Leg words are tested first, so "LeftLegArmor" is a leg although it also contains "arm".
        if (n.find("leg") != std::string::npos || n.find("foot") != std::string::npos ||
            n.find("thigh") != std::string::npos)
            kind = 0;
        else if (n.find("arm") != std::string::npos || n.find("hand") != std::string::npos)
            kind = 1;
        if (kind < 0) return true;
        float side = 0.f;
        if (n.find("left") != std::string::npos || n.ends_with("_l") || n.ends_with(" l") ||
            n.find(" l ") != std::string::npos)
            side = 1.f;
        else if (n.find("right") != std::string::npos || n.ends_with("_r") || n.ends_with(" r") ||
                 n.find(" r ") != std::string::npos)
            side = -1.f;
        // A part with no recognisable side is left out, since side gives the direction of its
        // swing.
        if (side != 0.f) limbs_.push_back({g->GetTransform(), glm::quat(1, 0, 0, 0), kind, side});
        return true;
    });
}

void ClipPlayer::ApplyPose() {
    if (!limbsFound_) FindLimbs();
    PoseSample pose;
    float total = 0.f;
    for (unsigned i : playing_)
        if (states_[i].weight > 0.f) total += states_[i].weight;
    for (unsigned i : playing_) {
        const ClipState& s = states_[i];
        if (s.weight <= 0.f || total <= 0.f) continue;
        // Weights are shares of the total: 0.3 and 0.1 become 0.75 and 0.25. A lone clip fading in
        // therefore shows its full pose at once.
        float w = s.weight / total;
        PoseSample p = Sample(s.clip->Motion(), s.NormalizedTime());
        pose.legSwing += w * p.legSwing;
        pose.armSwing += w * p.armSwing;
        pose.armRaise += w * p.armRaise;
        pose.bob += w * p.bob;
        pose.lean += w * p.lean;
    }
    for (auto& limb : limbs_) {
        Transform* t = limb.transform.Get();
        if (!t) continue;
        // Swing is multiplied by side, so left and right move in opposition; the raise is not, so
        // both arms lift together.
        float angle = limb.kind == 0 ? pose.legSwing * limb.side : pose.armSwing * limb.side + pose.armRaise;
        const auto bits = std::bit_cast<uint32_t>(angle);
        if (limb.known && bits == limb.angleBits) continue;  // the same turn, already in place
        limb.known = true;
        limb.angleBits = bits;
        glm::quat q = TurnX(angle);
        if (q == limb.applied) continue;
        // The inverse takes off this player's last turn before the new one goes on: base * old *
        // inverse(old) * new leaves base * new.
        t->SetLocalRotation(t->LocalRotation() * glm::inverse(limb.applied) * q);
        limb.applied = q;
    }
    // The player's own object bobs and leans only as a part of a larger object, never as a root
    // that others move.
    Transform* own = GetTransform();
    if (!own->Parent()) return;
    glm::vec3 bob(0.f, pose.bob * poseScale, 0.f);
    const auto leanBits = std::bit_cast<uint32_t>(pose.lean);
    // appliedLean_ is the turn made from the angle in leanBits_, so equal bits allow it to be used
    // again without new sines.
    glm::quat lean = leanKnown_ && leanBits == leanBits_ ? appliedLean_ : TurnX(pose.lean);
    leanKnown_ = true;
    leanBits_ = leanBits;
    // Only the difference moves the object: at height 1.02 with an old bob of 0.02, a new bob of
    // 0.05 gives 1.05.
    if (bob != appliedBob_) own->SetLocalPosition(own->LocalPosition() - appliedBob_ + bob);
    if (lean != appliedLean_) own->SetLocalRotation(own->LocalRotation() * glm::inverse(appliedLean_) * lean);
    appliedBob_ = bob;
    appliedLean_ = lean;
}

}  // namespace engine
