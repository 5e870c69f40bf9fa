/*
 * Builds a motionless zombie out of boxes and lets weapons wear its hit points down. Create
 * assembles the object tree first, then adds the component and gives it its row data and starting
 * hit points. Both Hit overloads trace the blow and pass it to TakeDamage, the one place here that
 * lowers m_Hp and handles death. Once m_Hp is used up or IsDie is set, further hits and stuns are
 * ignored, so the kill is not reported twice.
 */
#include "scenes/RangeZombie.h"

#include <cstdio>

#include "battle/hero/CharacterControllerr.h"
#include "battle/zombies/ColliderTriggle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Primitives.h"
#include "foundation/EventCenter.h"
#include "foundation/GameLayers.h"
#include "foundation/MediumManager.h"
#include "foundation/ZombiesData.h"

using engine::GameObject;
using engine::PrimitiveType;

namespace {
constexpr glm::vec4 kSkin{0.45f, 0.6f, 0.4f, 1.f};
constexpr glm::vec4 kCloth{0.35f, 0.3f, 0.45f, 1.f};
constexpr glm::vec4 kPants{0.3f, 0.25f, 0.2f, 1.f};
constexpr int kKillMoney = 5;
constexpr float kDropChance = 0.2f;

// Two decimals keep the traces uniform, so 12.5 prints as 12.50. snprintf cuts text that would not
// fit the buffer instead of running past it.
std::string Number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
}

// Adds one body part that can be shot. Tag, trigger box and ColliderTriggle sit on the same
// object, so a hit on the box leads straight to its zone.
GameObject* Zone(GameObject* parent, const char* name, const char* tag, const glm::vec4& colour, glm::vec3 at,
                 glm::vec3 size) {
    GameObject* go = engine::AddPart(parent, PrimitiveType::Box, name, colour, at, size);
    go->SetTag(tag);
    go->AddComponent<engine::BoxCollider>()->SetTrigger(true);
    go->AddComponent<ColliderTriggle>();
    return go;
}
}  // namespace

RangeZombie* RangeZombie::Create(const std::string& name, const glm::vec3& position, float hp, bool weapon,
                                 SpecialEnemy special) {
    GameObject* root = GameObject::Create(name);
    root->GetTransform()->SetPosition(position);
    root->GetTransform()->SetEulerAngles({0, 180, 0});
    root->SetLayer(GameLayers::Enemy);
    root->SetTag("Npc");
    auto* box = root->AddComponent<engine::BoxCollider>();
    box->SetTrigger(true);
    box->SetSize({70, 190, 50});
    // A centre at half the height makes the box span y 0 to 190, which puts the root's origin at
    // the feet.
    box->SetCenter({0, 95, 0});
    GameObject* model = GameObject::Create("jiangshi", root);
    GameObject* body = GameObject::Create("body", model);
    Zone(body, "head", "Head", kSkin, {0, 165, 0}, {26, 28, 26});
    Zone(body, "torso", "middle", kCloth, {0, 105, 0}, {44, 30, 24});
    Zone(body, "Chest_L", "L", kCloth, {-11, 135, 0}, {22, 26, 24});
    Zone(body, "Chest_R", "R", kCloth, {11, 135, 0}, {22, 26, 24});
    Zone(body, "Leg_L", "armL", kSkin, {-30, 120, 0}, {12, 54, 12});
    GameObject* armR = Zone(body, "Leg_R", "armR", kSkin, {30, 120, 0}, {12, 54, 12});
    GameObject* thighL = Zone(body, "Thigh_L", "legL", kPants, {-11, 45, 0}, {18, 90, 18});
    Zone(body, "Thigh_R", "legR", kPants, {11, 45, 0}, {18, 90, 18});
    // The one foot collider per zombie; its zone makes it "LeftFoot" on layer 12 when it starts.
    GameObject* foot = Zone(thighL, "Bip001 L Foot", "legL", kPants, {0, -0.45f, 0.3f}, {1, 0.1f, 1.2f});
    foot->GetTransform()->SetLocalScale({1.1f, 0.1f, 1.4f});
    if (weapon) {
        GameObject* mount = GameObject::Create("weaponR", armR);
        mount->GetTransform()->SetLocalPosition({0, -0.5f, 0.5f});
        GameObject* blade = engine::AddPart(mount, PrimitiveType::Box, "500001", {0.5f, 0.5f, 0.55f, 1.f},
                                            {0, 0, 0}, {0.6f, 0.2f, 3.f});
        GameObject* edge = GameObject::Create("Blade", blade);
        edge->SetTag("Weapon");
        edge->AddComponent<engine::BoxCollider>();
        edge->AddComponent<ColliderTriggle>();
    }
    GameObject* bar = GameObject::Create("sliderHp", root);
    bar->GetTransform()->SetLocalPosition({0, 200, 0});

    auto* zombie = root->AddComponent<RangeZombie>();
    zombie->heroesData = std::make_shared<ZombiesData>();
    zombie->heroesData->Hp = hp;
    zombie->heroesData->Special = special;
    // heroesData->Hp keeps the full amount while TakeDamage counts m_Hp down. With an hp of 0 or
    // less the hit methods return at once.
    zombie->m_Hp = hp;
    zombie->sliderHp = bar->GetTransform();
    return zombie;
}

void RangeZombie::Hit(const std::string& tag, float damage, const glm::vec3&, bool, float) {
    if (m_Hp <= 0 || IsDie) return;
    // Must be set before TakeDamage, which compares it with "Head" when this hit kills.
    hitTag = tag;
    engine::Trace("hit " + GetGameObject()->Name() + " " + tag + " " + Number(damage));
    TakeDamage(damage);
}

void RangeZombie::Hit(float damage, bool) {
    if (m_Hp <= 0 || IsDie) return;
    engine::Trace("area " + GetGameObject()->Name() + " " + Number(damage));
    TakeDamage(damage);
}

void RangeZombie::StopAniOrWaitMinusSpeed(GameEnum::AniSpeedType type, float seconds) {
    if (m_Hp <= 0 || IsDie) return;
    const char* what = type == GameEnum::AniSpeedType::Sleep ? "stun " : "slow ";
    engine::Trace(what + GetGameObject()->Name() + " " + Number(seconds));
}

void RangeZombie::TakeDamage(float damage) {
    // With 100 points and two hits of 60, the first leaves 40 and returns; the second reaches -20,
    // is set to 0 and goes on to the death steps.
    m_Hp -= damage;
    if (m_Hp > 0) return;
    m_Hp = 0;
    IsDie = true;
    engine::Trace("dead " + GetGameObject()->Name());
    // As a zombie's death: in Hero mode the hero may drop a box here.
    auto* medium = MediumManager::Instance();
    if (medium && medium->now_Mode == GameEnum::ModeType::Hero)
        if (auto* hero = CharacterControllerr::Instance())
            hero->DropItem(GetTransform()->Position(), kDropChance);
    EventCenter::Broadcast(EventTypeEnum::ShotAwared, 1, hitTag == "Head", kKillMoney);
    // The object is switched off here, not destroyed, and its position has been read for the drop
    // before that.
    GetGameObject()->SetActive(false);
}
