// TweenManager: the service that owns and updates every tween, once a frame after Update and the
// routines. Tweens live in stable slots, so callbacks may make, kill or complete tweens (their own
// included) while the manager walks them; ended tweens are swept after the walk. Game code uses
// Tweens and Tween rather than this class.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <variant>
#include <vector>

#include "engine/core/World.h"
#include "engine/tween/Ease.h"
#include "engine/tween/IAlphaTarget.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

class TweenManager : public Service {
public:
    enum class Kind : uint8_t {
        Float,
        Int,
        Vec2,
        Vec3,
        Vec4,  // getter/setter (or free value when no getter)
        Position,
        LocalPosition,
        LocalScale,  // transform vectors, by axis mask
        Jump,
        LocalJump,
        Punch,  // local position
        Rotation,
        LocalRotation,
        Shake,
        Alpha,
    };

    template <class... T>
    using Fns = std::variant<std::monostate, std::function<T>...>;
    using Getter = Fns<float(), int(), glm::vec2(), glm::vec3(), glm::vec4()>;
    using Setter = Fns<void(float), void(int), void(glm::vec2), void(glm::vec3), void(glm::vec4)>;

    // What a step reads comes first and fills two cache lines; the rest is read when a tween starts,
    // ends or is made.
    struct alignas(64) Data {
        uint32_t ownerId = 0, ownerGen = 0;          // stops silently once this object is gone
        uint32_t transformId = 0, transformGen = 0;  // the transform that transform kinds drive
        float duration = 0, delayLeft = 0, elapsed = 0;
        int loops = 1;
        Ease ease = kDefaultEase;
        LoopType loopType = LoopType::Restart;
        Kind kind = Kind::Float;
        uint8_t axisMask = 7;
        bool unscaled = false;
        bool started = false;  // start values taken
        bool dead = false;     // completed or killed; swept after the walk
        bool completing = false;
        bool hasUpdate = false;  // onUpdate is set
        bool idle = false;       // a value with no setter: a step only counts time
        glm::vec4 from{0.f}, change{0.f};
        IAlphaTarget* alpha = nullptr;
        Setter set;  // value kinds; a free value has no getter

        Getter get;
        std::function<void()> onUpdate, onComplete;
        glm::vec4 end{0.f};  // the target, or the shake strength
        glm::quat qFrom{1, 0, 0, 0}, qTo{1, 0, 0, 0};
        uint64_t serial = 0;  // 0 while the slot is free
        uint32_t slot = 0;
        RotateMode rotateMode = RotateMode::Fast;
        bool relative = false;
        bool hasFrom = false;  // free value: the start is given, not read
        bool fadeOut = false;  // shake
        int vibrato = 0;
        int jumpCount = 1;
        float power = 0;  // jump height; shake randomness in degrees; punch elasticity
        uint32_t seed = 0;
        const void* target = nullptr;
    };

    TweenManager();
    void AfterUpdate() override;

    // A fresh tween of `kind`; the reference stays valid for the manager's life.
    Tween Create(Kind kind, float duration, Data*& out);
    Data* Find(const Tween& t);
    void Kill(Data& d, bool complete);
    int KillKey(const void* key, bool complete);
    int KillAll(bool complete);
    int PlayingCount() const { return playing_; }
    void SetOwner(Data& d, const Object* owner);

private:
    // False once the tween's owner or transform is destroyed; else `tr` is its transform, if any.
    bool Alive(const Data& d, Transform*& tr) const;
    void Step(Data& d, float dt);
    void Startup(Data& d, Transform* tr);
    // Puts the value of loop `loop` at linear progress `t` (0 to 1) on the target.
    void Apply(Data& d, Transform* tr, int loop, float t);
    void Finish(Data& d, bool fromUpdate);
    void MarkDead(Data& d);
    void Sweep();

    std::deque<Data> slots_;
    std::vector<uint32_t> order_;  // live slots in creation order
    std::vector<uint8_t> gone_;    // per slot: dead and not yet swept, so the sweep reads no Data
    std::vector<uint32_t> free_;
    std::vector<uint32_t> dying_;  // scratch of the sweep
    int playing_ = 0;
    bool needsSweep_ = false;
};

}  // namespace engine
