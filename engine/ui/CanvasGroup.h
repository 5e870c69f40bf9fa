// CanvasGroup: alpha, interactability and raycast blocking for a whole subtree. Each is
// combined with the groups above unless the group ignores its parents.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/IAlphaTarget.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component, public IAlphaTarget {
public:
    float Alpha() const { return alpha_; }
    void SetAlpha(float a);
    float TweenAlpha() const override { return alpha_; }
    void SetTweenAlpha(float a) override { SetAlpha(a); }
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    CanvasGroup() { ++generation_; }
    ~CanvasGroup() override { ++generation_; }

    // What the groups at and above `go` make of it.
    static float GroupAlpha(const GameObject* go);
    static bool AllowsInteraction(const GameObject* go);
    static bool AllowsRaycasts(const GameObject* go);

    // Every group at and above `go`, nearest first (enabled or not).
    static void Collect(const GameObject* go, std::vector<Ref<CanvasGroup>>& out);
    // Rises whenever a group is made or destroyed.
    static uint64_t Generation() { return generation_; }

private:
    float alpha_ = 1.f;
    static inline uint64_t generation_ = 0;
};

}  // namespace engine
