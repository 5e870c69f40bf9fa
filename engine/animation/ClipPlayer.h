// ClipPlayer: plays the named clips of its model's bank with cross-fades and queued cross-fades,
// fires the clips' events once per pass of their time to the ClipEventReceivers on its object,
// and moves the model's parts procedurally (swing, bob, lean) after the clips' motions. Names the
// model lacks are ignored.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Component.h"

namespace engine {

class Transform;

// Playback state of one clip on one player.
struct ClipState {
    std::string name;
    AnimationClip* clip = nullptr;
    float time = 0.f;  // seconds into the current pass
    float speed = 1.f;
    float weight = 0.f;
    bool enabled = false;  // playing, fading out included; set only by the player
    WrapMode wrapMode = WrapMode::Default;
    float Length() const { return clip->Length(); }
    bool Loops() const {
        return wrapMode == WrapMode::Loop || (wrapMode == WrapMode::Default && clip->Loop());
    }
    float NormalizedTime() const { return Length() > 0 ? time / Length() : 0.f; }

    float targetWeight = 0.f;
    float fadeRate = 0.f;        // weight per second; 0 means already there
    float lastEventTime = -1.f;  // events up to this time have fired in this pass
};

class ClipPlayer : public Component {
public:
    static constexpr float kDefaultFade = 0.3f;

    ClipPlayer() = default;
    explicit ClipPlayer(const std::string& model) { SetModel(model); }
    // Takes the bank registered for `model` (none: the player has no clips).
    void SetModel(const std::string& model);
    const std::string& Model() const { return model_; }

    AnimationClip* GetClip(const std::string& name) const;
    ClipState* State(const std::string& name);
    std::vector<ClipState>& States() { return states_; }
    // The clip Play() without a name plays; "" clears it.
    void SetDefaultClip(const std::string& name);
    AnimationClip* DefaultClip() const { return defaultClip_; }

    // Plays at once, stopping the others; a clip already playing goes on where it is.
    bool Play(const std::string& name);
    bool Play();
    void CrossFade(const std::string& name, float fadeLength = kDefaultFade);
    // Starts the cross-fade when the clips playing now are about to end.
    void CrossFadeQueued(const std::string& name, float fadeLength = kDefaultFade);
    void Stop();
    void Stop(const std::string& name);
    bool IsPlaying() const;
    bool IsPlaying(const std::string& name) const;

    // Procedural pose: on by default; `poseScale` is the model's height in its local units.
    bool poseEnabled = true;
    float poseScale = 1.f;

    // The parts the pose swings, given explicitly: `arm` false for a leg, `side` +1 left, -1 right.
    // Without a list the player guesses limbs from the part names.
    void SetLimb(Transform* part, bool arm, float side);

    // Advances the clips by `dt` seconds; called by the animation service.
    void Advance(float dt);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Queued {
        std::string name;
        float fade;
    };
    struct Limb {
        Ref<Transform> transform;
        glm::quat applied{1.f, 0.f, 0.f, 0.f};  // the swing set last, taken off before the next
        int kind;                               // 0 leg, 1 arm
        float side;                             // +1 left, -1 right
        // The angle `applied` was last worked out for, bit for bit: an unchanged angle (a still
        // pose, an idle clip) skips the turn's sine.
        bool known = false;
        uint32_t angleBits = 0;
    };
    void StartState(ClipState& s);
    void DisableState(ClipState& s);
    bool QueueReady(float fade) const;
    void ApplyPose();
    void FindLimbs();

    std::string model_;
    std::shared_ptr<ClipBank> bank_;
    std::vector<ClipState> states_;
    // Indices of the enabled states, ascending: the per-frame passes visit only these, in the
    // same order as a walk over every state would.
    std::vector<unsigned> playing_;
    std::vector<Queued> queue_;
    AnimationClip* defaultClip_ = nullptr;
    bool limbsFound_ = false;
    std::vector<Limb> limbs_;
    // The pose is applied on top of whatever else moves the parts: the last offsets are taken off first.
    glm::vec3 appliedBob_{0.f};
    glm::quat appliedLean_{1.f, 0.f, 0.f, 0.f};
    bool leanKnown_ = false;
    uint32_t leanBits_ = 0;  // the lean angle appliedLean_ was worked out for
};

}  // namespace engine
