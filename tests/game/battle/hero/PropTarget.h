// PropTarget: a still zombie for the props' tests: a root with the zombie class, a "middle" zone
// and its one "Bip001 L Foot" collider; it counts every hit, stun and slow it is handed, dead or not.
#pragma once
#include <string>
#include <vector>

#include "battle/zombies/ColliderTriggle.h"
#include "battle/zombies/ZombiesBasic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "foundation/ZombiesData.h"

// Stands in for a zombie and writes down what is done to it. Create builds a root with two tagged
// trigger boxes, adds this class and gives it its own data row and health. Hits and slowing
// effects are then appended to public lists in order of arrival, for a test to read. The overrides
// for updating, dying and animation are empty, so it goes on recording after its health has passed
// zero.
class PropTarget : public ZombiesBasic {
public:
    struct Hit_ {
        std::string tag;
        float damage;
        bool doubled;
    };
    std::vector<Hit_> hits;
    std::vector<std::pair<GameEnum::AniSpeedType, float>> effects;

    static PropTarget* Create(const std::string& name, glm::vec3 at, float hp = 100) {
        engine::GameObject* root = engine::GameObject::Create(name);
        root->GetTransform()->SetPosition(at);
        Zone(root, "torso", "middle", {0, 105, 0}, {44, 60, 24});
        Zone(root, "Bip001 L Foot", "legL", {0, 5, 0}, {16, 10, 24});
        auto* z = root->AddComponent<PropTarget>();
        z->heroesData = std::make_shared<ZombiesData>();
        z->heroesData->Hp = hp;
        z->m_Hp = hp;
        return z;
    }

    // Drops the hit point and the last number; m_Hp is not held at zero and may go negative.
    void Hit(const std::string& tag, float damage, const glm::vec3&, bool doubled, float) override {
        hits.push_back({tag, damage, doubled});
        m_Hp -= damage;
    }
    // Area damage has no zone, so it is listed under the tag "area", and m_Hp is left as it was.
    void Hit(float damage, bool doubled) override { hits.push_back({"area", damage, doubled}); }
    void FlameHit(float, bool, float, const std::string&, const glm::vec3&) override {}
    void StopAniOrWaitMinusSpeed(GameEnum::AniSpeedType type, float seconds) override {
        effects.push_back({type, seconds});
    }
    void Info(int) override {}
    bool GetIsLock() override { return false; }
    void SetDie() override {}
    void OnUpdate() override {}
    float GetHp() override { return m_Hp; }
    void NewAniBrand() override {}

private:
    // The offset is relative to the root. The box is a trigger, and the tag on its object tells
    // one zone from another.
    static void Zone(engine::GameObject* root, const char* name, const char* tag, glm::vec3 at,
                     glm::vec3 size) {
        engine::GameObject* go = engine::GameObject::Create(name, root);
        go->SetTag(tag);
        go->GetTransform()->SetLocalPosition(at);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        box->SetTrigger(true);
        go->AddComponent<ColliderTriggle>();
    }
};
