#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {
namespace {
uint64_t serialCounter = 0;
}

GameObject::GameObject(const std::string& name, Scene* scene) : name_(name), scene_(scene) {
    serial_ = ++serialCounter;
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name, GameObject* parent) {
    Scene* scene = parent ? parent->GetScene() : SceneManager::TargetSceneForNewObjects();
    GameObject* go = scene->Add(std::unique_ptr<GameObject>(new GameObject(name, scene)));
    // Room for the transform and the few components most objects get, so that adding them does
    // not regrow the list.
    go->components_.reserve(4);
    auto t = std::make_unique<Transform>();
    t->isTransform_ = true;
    go->transform_ = t.get();
    go->Attach(std::move(t));
    if (parent) go->transform_->SetParent(parent->GetTransform(), false);
    return go;
}

bool GameObject::Destroying(const Component* c) { return c->IsDestroying(); }

void GameObject::SetName(const std::string& name) {
    if (name == name_) return;
    if (scene_) scene_->Unindex(this);
    name_ = name;
    if (scene_) scene_->Index(this);
}

GameObject* GameObject::Parent() const { return transform_ ? transform_->ParentObject() : nullptr; }

GameObject* GameObject::Find(const std::string& nameOrPath) {
    const size_t slash = nameOrPath.find('/');
    const std::string first = nameOrPath.substr(0, slash);
    const std::string rest = slash == std::string::npos ? std::string() : nameOrPath.substr(slash + 1);
    GameObject* found = nullptr;
    // Scripts poll this every frame while they wait for an object: only objects of that name are
    // looked at.
    auto match = [&](GameObject* go) {
        if (go->IsDestroying() || !go->ActiveInHierarchy()) return false;
        if (slash != std::string::npos) {
            if (go->Parent()) return false;  // a path starts at a root
            Transform* t = go->GetTransform()->Find(rest);
            if (!t || !t->GetGameObject()->ActiveInHierarchy()) return false;
            go = t->GetGameObject();
        }
        found = go;
        return true;
    };
    for (Scene* s : SceneManager::LoadedScenes())
        if (s->FirstNamed(first, match)) return found;
    return nullptr;
}

std::vector<GameObject*> GameObject::FindWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    for (Scene* s : SceneManager::LoadedScenes())
        for (GameObject* go : s->Objects())
            if (!go->IsDestroying() && go->ActiveInHierarchy() && go->Tag() == tag) out.push_back(go);
    return out;
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("layer out of range: " + std::to_string(layer));
        return;
    }
    layer_ = layer;
}

void GameObject::SetHooks(Component* c, uint8_t hooks) { c->hooks_ = hooks; }

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    raw->transform_ = transform_;
    Transform::HierarchyChanged(transform_);
    components_.push_back(std::move(c));
    World::Get().ComponentAdded(raw);
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    Transform::HierarchyChanged(transform_);
    GameObject* parent = Parent();
    UpdateActiveInHierarchy(parent ? parent->ActiveInHierarchy() : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    // The whole subtree takes its new state first, then the hooks run parent before child: an
    // OnEnable that looks at its children already finds them active (and an OnDisable finds them
    // inactive).
    // Both lists are kept between calls. A hook may switch objects again: that call appends its
    // own changes after these and takes them off before it returns, so this call reads its part
    // by index.
    // A leaf whose own state stays has nothing to switch (most calls: a new child placed under
    // its parent).
    if (transform_->Children().empty() && (parentActive && activeSelf_) == activeInHierarchy_) return;
    thread_local std::vector<std::pair<Ref<GameObject>, bool>> changed;
    thread_local std::vector<std::pair<GameObject*, bool>> stack;
    const size_t first = changed.size();
    stack.emplace_back(this, parentActive);
    while (!stack.empty()) {
        auto [g, above] = stack.back();
        stack.pop_back();
        bool now = above && g->activeSelf_;
        if (now != g->activeInHierarchy_) {
            g->activeInHierarchy_ = now;
            changed.emplace_back(g, now);
        }
        const auto& ch = g->transform_->Children();
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.emplace_back((*it)->GetGameObject(), now);
    }
    const size_t end = changed.size();
    struct Trim {
        size_t to;
        ~Trim() { changed.resize(to); }
    } trim{first};
    for (size_t i = first; i < end; ++i) {
        auto [ref, now] = changed[i];
        GameObject* g = ref.Get();
        // A hook may have switched it back meanwhile; that switch ran its own hooks.
        if (!g || g->activeInHierarchy_ != now) continue;
        if (now)
            World::Get().ObjectActivated(g);
        else
            World::Get().ObjectDeactivated(g);
    }
}

void GameObject::VisitSubtree(bool includeInactive,
                              const std::function<bool(const GameObject*)>& visit) const {
    // One stack kept between calls: a visit that walks a subtree of its own works above this
    // call's part and takes its part off before it returns.
    thread_local std::vector<const GameObject*> stack;
    const size_t base = stack.size();
    struct Trim {
        size_t to;
        ~Trim() { stack.resize(to); }
    } trim{base};
    stack.push_back(this);
    while (stack.size() > base) {
        const GameObject* g = stack.back();
        stack.pop_back();
        if (!includeInactive && !g->ActiveInHierarchy()) continue;
        if (!visit(g)) return;
        const auto& ch = g->transform_->Children();
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back((*it)->GetGameObject());
    }
}

}  // namespace engine
