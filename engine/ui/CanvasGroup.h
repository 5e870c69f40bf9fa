// CanvasGroup: alpha, interactability and raycast blocking for a whole subtree. Each is
// combined with the groups above unless the group ignores its parents.
#pragma once
#include "engine/core/Component.h"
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

    // What the groups at and above `go` make of it.
    static float GroupAlpha(const GameObject* go);
    static bool AllowsInteraction(const GameObject* go);
    static bool AllowsRaycasts(const GameObject* go);

private:
    float alpha_ = 1.f;
};

}  // namespace engine
