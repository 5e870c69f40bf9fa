/*
 * Turns the colliders of a rig into tagged hit zones. ColliderAdd walks the active hierarchy under
 * Parent and hands each object with a capsule or box to NewMethod, which takes the tag from
 * TagFor. GetParent searches the same walk by name.
 */
#include "scenes/devaids/ColliderHelp.h"

#include <vector>

#include "battle/zombies/ColliderTriggle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

namespace {
struct Rule {
    std::vector<const char*> parts;
    const char* tag;
};
const std::vector<Rule>& Rules() {
    static const std::vector<Rule> rules{
        {{"Bip001 Head"}, "Head"},
        {{"Bip001 L UpperArm", "Bip001 L Forearm", "Bip001 L Hand"}, "armL"},
        {{"Bip001 R UpperArm", "Bip001 R Forearm", "Bip001 R Hand"}, "armR"},
        {{"Bip001 R Thigh", "Bip001 R Calf", "Bip001 R Foot"}, "legR"},
        {{"Bip001 L Thigh", "Bip001 L Calf", "Bip001 L Foot"}, "legL"},
    };
    return rules;
}

// Active transforms of the hierarchy, the root included, depth first.
void Walk(engine::Transform* t, std::vector<engine::Transform*>& out) {
    // An inactive object ends the walk for its whole branch.
    if (!t->GetGameObject()->ActiveInHierarchy()) return;
    out.push_back(t);
    for (engine::Transform* c : t->Children()) Walk(c, out);
}
}  // namespace

const char* ColliderHelp::TagFor(const std::string& name) {
    for (const Rule& r : Rules())
        for (const char* p : r.parts)
            if (name.find(p) != std::string::npos) return r.tag;
    return "middle";
}

void ColliderHelp::ColliderAdd() {
    engine::Transform* root = Parent.Get();
    if (root) {
        std::vector<engine::Transform*> all;
        Walk(root, all);
        const std::string rootName = root->GetGameObject()->Name();
        for (engine::Transform* t : all) {
            engine::GameObject* go = t->GetGameObject();
            // Compares names, not objects, so a child named like the root is skipped too.
            if (go->Name() == rootName) continue;
            if (go->GetComponent<engine::CapsuleCollider>() || go->GetComponent<engine::BoxCollider>())
                NewMethod(t);
        }
    }
    engine::Log::Info("绑定完成~~~~~~~~~~~~~~");
}

void ColliderHelp::NewMethod(engine::Transform* item) {
    if (!item) return;
    engine::GameObject* go = item->GetGameObject();
    go->SetTag(TagFor(go->Name()));
    go->AddComponent<ColliderTriggle>();
    engine::Log::Info(go->Name());
}

// Returns the first exact match, depth first, logging each name it passes. Inactive bones are not
// found, and without a match or a Parent the result is null.
engine::Transform* ColliderHelp::GetParent(const std::string& m_name) {
    std::vector<engine::Transform*> all;
    if (engine::Transform* root = Parent.Get()) Walk(root, all);
    for (engine::Transform* t : all) {
        engine::Log::Info(t->GetGameObject()->Name());
        if (t->GetGameObject()->Name() == m_name) return t;
    }
    engine::Log::Info("暂未查询到该节点     " + m_name);
    return nullptr;
}
