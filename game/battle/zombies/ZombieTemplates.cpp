/*
 * Builds the zombie kinds from primitives, driven by one table line per id. RegisterAll gives each
 * id a factory under its prefab path; when the factory runs, Build looks up the table line and the
 * game row, creates the root with its class, collider, effects and optional projectile, registers
 * the clips from ClipsFor under the zombie's name, and adds a scaled model whose tagged parts are
 * the hit zones. ClearClipEvents later reaches the same clip banks by name, so both must derive
 * that name from DBEnemy alike.
 */
#include "battle/zombies/ZombieTemplates.h"

#include <algorithm>
#include <cstdint>
#include <glm/vec4.hpp>

#include "battle/zombies/AniEvent.h"
#include "battle/zombies/Boss.h"
#include "battle/zombies/ColliderTriggle.h"
#include "battle/zombies/FlightZombies.h"
#include "battle/zombies/FortStrikes.h"
#include "battle/zombies/SnakeZombies.h"
#include "battle/zombies/SummonZombies.h"
#include "battle/zombies/WeaponZombies.h"
#include "battle/zombies/Zombies.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "foundation/DBEnemy.h"
#include "foundation/EnumNames.h"
#include "foundation/GameLayers.h"
#include "foundation/Tag.h"
#include "foundation/ZombiesData.h"
#include "foundation/ZombiesDataMananger.h"

using engine::GameObject;
using engine::PrimitiveType;

namespace {
// Picks the component class in AddClass; the body is chosen separately by Plan, so a Boss can have
// the Spider build.
enum class Kind { Common, Boss, Weapon, Flight, Snake, Summon };
// Body plans: proportions of the primitive model.
enum class Plan { Walker, Slim, Fat, Big, Spider, Flyer, Turtle, Dog, Snake, Giant };

// Joins class, body, colours and size for one id. Ids double as DBEnemy values, whose names form
// the prefab path and the clip bank key.
struct Row {
    int id;
    Kind kind;
    Plan plan;
    std::uint32_t skin, cloth;  // RGB tints
    float height;               // times the common 180 units
};

// One line per kind, in table order.
const Row kRows[] = {
    {100002, Kind::Common, Plan::Walker, 0x7FA36B, 0x5B6C8F, 1.0f},  // luren1
    {100004, Kind::Common, Plan::Walker, 0x8DB37A, 0x4F5F6F, 1.0f},  // luren2
    {100001, Kind::Common, Plan::Walker, 0x9AAE6E, 0x9F5F3F, 1.0f},  // xiaofang1
    {100003, Kind::Common, Plan::Walker, 0x6E9A5E, 0x5B8F8A, 1.0f},  // jingcha1
    {100006, Kind::Common, Plan::Slim, 0xA4B88A, 0x8F8F8F, 1.0f},    // cuipi1
    {100026, Kind::Common, Plan::Walker, 0x7C9C80, 0x8F5B5B, 1.0f},  // luren5
    {100027, Kind::Common, Plan::Walker, 0x95A267, 0x9F8F6F, 1.0f},  // luren6
    {100007, Kind::Common, Plan::Slim, 0x88A890, 0x4F7F6F, 1.0f},    // cuipi2
    {100008, Kind::Common, Plan::Slim, 0xB0A878, 0x7A5B8F, 1.0f},    // cuipi3
    {100010, Kind::Common, Plan::Walker, 0x6F8F6A, 0x5F3F5F, 1.0f},  // ganlandui
    {100011, Kind::Common, Plan::Walker, 0x9DB58F, 0x6B8F5B, 1.0f},  // aidongggua
    {100016, Kind::Common, Plan::Fat, 0x83995C, 0x6F4F3F, 1.0f},     // Dapang
    {100032, Kind::Common, Plan::Spider, 0xA0C080, 0x6F6F9F, 1.0f},  // Zibaozhizhu
    {100035, Kind::Weapon, Plan::Walker, 0x7A8E74, 0x8F5B7E, 1.0f},  // luren_hudun_yiji
    {100039, Kind::Flight, Plan::Flyer, 0x7FA36B, 0x7F9F5F, 1.0f},   // bianfu
    {100055, Kind::Weapon, Plan::Walker, 0x8DB37A, 0x8F7F5B, 1.0f},  // LuRen_weapon
    {100043, Kind::Common, Plan::Walker, 0x9AAE6E, 0x3F5F8F, 1.0f},  // luren7
    {100009, Kind::Common, Plan::Slim, 0x6E9A5E, 0x5B6C8F, 1.0f},    // cuipi4
    {100005, Kind::Common, Plan::Slim, 0xA4B88A, 0x4F5F6F, 1.0f},    // cuipi5
    {100012, Kind::Common, Plan::Big, 0x7C9C80, 0x9F5F3F, 1.0f},     // Dakuaitou
    {100013, Kind::Common, Plan::Big, 0x95A267, 0x5B8F8A, 1.0f},     // Dakuaitou2
    {100017, Kind::Common, Plan::Fat, 0x88A890, 0x8F8F8F, 1.0f},     // Dapang2
    {100023, Kind::Common, Plan::Walker, 0xB0A878, 0x8F5B5B, 1.0f},  // Dufushangshi01
    {100031, Kind::Common, Plan::Walker, 0x6F8F6A, 0x9F8F6F, 1.0f},  // Duyeguairen
    {100036, Kind::Weapon, Plan::Walker, 0x9DB58F, 0x4F7F6F, 1.0f},  // luren_hudun_erji
    {100038, Kind::Common, Plan::Turtle, 0x83995C, 0x7A5B8F, 1.0f},  // wugui
    {100040, Kind::Flight, Plan::Flyer, 0xA0C080, 0x5F3F5F, 1.0f},   // feixingjiachong
    {100054, Kind::Weapon, Plan::Slim, 0x7A8E74, 0x6B8F5B, 1.0f},    // CuiPi_weapon
    {100056, Kind::Common, Plan::Dog, 0x7FA36B, 0x6F4F3F, 1.0f},     // Gouzi
    {100046, Kind::Common, Plan::Walker, 0x8DB37A, 0x6F6F9F, 1.0f},  // luren8
    {100030, Kind::Common, Plan::Slim, 0x9AAE6E, 0x8F5B7E, 1.0f},    // cuipi9
    {100014, Kind::Common, Plan::Big, 0x6E9A5E, 0x7F9F5F, 1.0f},     // Dakuaitou3
    {100015, Kind::Common, Plan::Big, 0xA4B88A, 0x8F7F5B, 1.0f},     // Dakuaitou4
    {100018, Kind::Common, Plan::Fat, 0x7C9C80, 0x3F5F8F, 1.0f},     // Dapang3
    {100024, Kind::Common, Plan::Fat, 0x95A267, 0x5B6C8F, 1.0f},     // LvTouDaPang
    {100037, Kind::Weapon, Plan::Walker, 0x88A890, 0x4F5F6F, 1.0f},  // luren_hudun_sanji
    {100057, Kind::Flight, Plan::Flyer, 0xB0A878, 0x9F5F3F, 1.0f},   // wenzi
    {100053, Kind::Weapon, Plan::Walker, 0x6F8F6A, 0x5B8F8A, 1.0f},  // GanLanDui_weapon
    {100044, Kind::Common, Plan::Big, 0x9DB58F, 0x8F8F8F, 1.0f},     // Dakuaitou5
    {100047, Kind::Common, Plan::Big, 0x83995C, 0x8F5B5B, 1.0f},     // Dakuaitou6
    {100019, Kind::Common, Plan::Fat, 0xA0C080, 0x9F8F6F, 1.0f},     // Dapang4
    {100020, Kind::Common, Plan::Fat, 0x7A8E74, 0x4F7F6F, 1.0f},     // Dapang5
    {100052, Kind::Weapon, Plan::Fat, 0x7FA36B, 0x7A5B8F, 1.0f},     // Dapang_weapon
    {100028, Kind::Common, Plan::Big, 0x8DB37A, 0x5F3F5F, 1.0f},     // Dakuaitou11
    {100045, Kind::Common, Plan::Fat, 0x9AAE6E, 0x6B8F5B, 1.0f},     // Dapang6
    {100048, Kind::Common, Plan::Fat, 0x6E9A5E, 0x6F4F3F, 1.0f},     // Dapang7
    {200001, Kind::Boss, Plan::Giant, 0xA4B88A, 0x6F6F9F, 1.6f},     // Boss_juren
    {100021, Kind::Boss, Plan::Giant, 0x7C9C80, 0x8F5B7E, 1.7f},     // Boss_jifengjuren
    {100022, Kind::Boss, Plan::Giant, 0x95A267, 0x7F9F5F, 1.8f},     // Boss_shizi
    {100025, Kind::Boss, Plan::Giant, 0x88A890, 0x8F7F5B, 1.9f},     // DaShouGuai_Boss
    {100034, Kind::Summon, Plan::Giant, 0xB0A878, 0x3F5F8F, 2.0f},   // Boss_Ganshiren
    {100033, Kind::Boss, Plan::Giant, 0x6F8F6A, 0x5B6C8F, 1.6f},     // DuyeguairenZhaohuan
    {100041, Kind::Boss, Plan::Spider, 0x9DB58F, 0x4F5F6F, 1.7f},    // Dazhizhuzhaohuan
    {100058, Kind::Snake, Plan::Snake, 0x83995C, 0x9F5F3F, 1.8f},    // yanjingshe
    {100050, Kind::Boss, Plan::Giant, 0xA0C080, 0x5B8F8A, 1.9f},     // Boss_Ganshiren3
    {100051, Kind::Boss, Plan::Giant, 0x7A8E74, 0x8F8F8F, 2.0f},     // LongTouRen_Boss
    {100049, Kind::Common, Plan::Walker, 0x7FA36B, 0x8F5B5B, 1.0f},  // Boss_Ganshiren2
    {100042, Kind::Common, Plan::Spider, 0x8DB37A, 0x9F8F6F, 1.0f},  // Boss_xiaozhizhu
};

// Reference height of the model: ShapeOf is laid out for it, and a table line's height multiplies
// it.
constexpr float kCommonHeight = 180.f;
constexpr const char* kShadowSprite = "Texture2D/ZombieShadow";

// Scans in table order and returns null for an unknown id, which Build, Height and ClipsFor each
// handle in their own way.
const Row* Find(int id) {
    for (const Row& r : kRows)
        if (r.id == id) return &r;
    return nullptr;
}

// Turns 0xRRGGBB into channels from 0 to 1: 0x7FA36B gives about 0.50, 0.64, 0.42. The scale
// darkens the colour, 0.7 making that red 0.35, and leaves alpha at 1.
glm::vec4 Tint(std::uint32_t rgb, float scale = 1.f) {
    return {((rgb >> 16) & 0xFF) / 255.f * scale, ((rgb >> 8) & 0xFF) / 255.f * scale,
            (rgb & 0xFF) / 255.f * scale, 1.f};
}

// A quiet effect: nothing plays on awake.
engine::ParticleSystem* Effect(GameObject* parent, const std::string& name, const glm::vec4& color,
                               const glm::vec3& at = glm::vec3(0.f)) {
    GameObject* go = GameObject::Create(name, parent);
    go->GetTransform()->SetLocalPosition(at);
    auto* fx = go->AddComponent<engine::ParticleSystem>();
    fx->playOnAwake = false;
    fx->loop = false;
    fx->duration = 1.f;
    fx->startLifetime = 0.6f;
    fx->startSpeed = 60.f;
    fx->startSize = 6.f;
    fx->startColor = color;
    // With no steady rate, the one burst of 16 particles at time 0 is the whole effect.
    fx->rateOverTime = 0.f;
    fx->bursts = {{0.f, 16}};
    return fx;
}

// A body part: its renderer, its trigger collider with the zone tag, and the zone component.
GameObject* Zone(GameObject* parent, PrimitiveType type, const std::string& name, const char* tag,
                 const glm::vec4& color, const glm::vec3& at, const glm::vec3& size) {
    GameObject* go = engine::AddPart(parent, type, name, color, at, size);
    go->SetTag(tag);
    // The two new components have different pointer types, which the conditional operator cannot
    // join by itself, so one branch is cast to the shared Collider base.
    engine::Collider* c = type == PrimitiveType::Sphere
                              ? static_cast<engine::Collider*>(go->AddComponent<engine::SphereCollider>())
                              : go->AddComponent<engine::BoxCollider>();
    c->SetTrigger(true);
    go->AddComponent<ColliderTriggle>();
    return go;
}

// Proportions of a plan in units of a 180-unit model: torso, head, arm and thigh boxes.
struct Shape {
    // Arm and thigh positions are for the right side, at positive x; Build mirrors them for the
    // left. head is one number used for all three axes.
    glm::vec3 torsoAt, torso, headAt;
    float head;
    glm::vec3 armAt, arm, thighAt, thigh;
};

// Four-legged plans reuse the same slots: for Spider, Turtle and Dog the arms sit at positive z,
// on the head's side, as front legs and the thighs at negative z as hind legs. Flyer's arms are
// flat slabs of 60 by 6 by 30.
Shape ShapeOf(Plan plan) {
    switch (plan) {
        case Plan::Slim:
            return {{0, 118, 0},  {40, 58, 22}, {0, 162, 4}, 28,
                    {28, 112, 4}, {11, 62, 11}, {10, 46, 0}, {14, 92, 14}};
        case Plan::Fat:
            return {{0, 110, 0},  {78, 70, 50}, {0, 160, 0}, 32,
                    {48, 112, 0}, {18, 55, 18}, {16, 42, 0}, {24, 84, 24}};
        case Plan::Big:
            return {{0, 112, 0},  {62, 72, 36}, {0, 164, 0}, 40,
                    {42, 110, 0}, {20, 62, 20}, {14, 42, 0}, {22, 84, 22}};
        case Plan::Spider:
            return {{0, 50, 0},   {80, 40, 90}, {0, 60, 52},   34,
                    {50, 30, 30}, {12, 60, 12}, {45, 30, -30}, {12, 60, 12}};
        case Plan::Flyer:
            return {{0, 150, 0},  {30, 30, 50}, {0, 160, 30},  22,
                    {45, 152, 0}, {60, 6, 30},  {8, 128, -10}, {8, 24, 8}};
        case Plan::Turtle:
            return {{0, 70, 0},   {90, 60, 100}, {0, 76, 62},   30,
                    {40, 40, 40}, {18, 40, 18},  {40, 20, -35}, {18, 40, 18}};
        case Plan::Dog:
            return {{0, 70, 0},   {36, 34, 90}, {0, 90, 55},   30,
                    {14, 30, 35}, {10, 60, 10}, {14, 30, -35}, {10, 60, 10}};
        case Plan::Snake:
            // A torso 180 tall centred at 90 runs from the ground to the full model height.
            return {{0, 90, 0},   {50, 180, 50}, {0, 172, 20}, 46,
                    {32, 120, 0}, {10, 40, 10},  {20, 20, 0},  {30, 40, 30}};
        case Plan::Giant:
            return {{0, 114, 0},  {66, 66, 40}, {0, 160, 0}, 36,
                    {46, 110, 0}, {22, 66, 22}, {15, 42, 0}, {24, 84, 24}};
        case Plan::Walker:
        default:
            return {{0, 116, 0},  {48, 60, 28}, {0, 162, 0}, 30,
                    {32, 114, 0}, {13, 58, 13}, {11, 45, 0}, {17, 90, 17}};
    }
}

// The first spec of a name wins: a later call with another length or loop flag changes nothing.
// This lets ClipsFor add a row's own clips after the common ones even when they share a name.
void AddClip(std::vector<engine::ClipSpec>& out, const std::string& name, float length, bool loop) {
    if (name == "None" || name.empty()) return;
    for (const auto& c : out)
        if (c.name == name) return;
    out.push_back({name, length, loop, engine::ClipMotion::Auto});
}
// None is filtered here before its name is looked up, so unset row fields can be passed straight
// in.
void AddClip(std::vector<engine::ClipSpec>& out, AnimatorType t, float length, bool loop) {
    if (t != AnimatorType::None) AddClip(out, EnumName(t), length, loop);
}

// The arm-side weapon mount: children "500001" to "500006", each with a box zone tagged
// "Weapon" first, and the break effect.
engine::Transform* WeaponMount(GameObject* arm, const std::string& name, const glm::vec3& armSize,
                               const glm::vec4& color) {
    GameObject* mount = GameObject::Create(name, arm);
    // Undo the arm's scale so the weapons are sized in world units.
    mount->GetTransform()->SetLocalScale(1.f / armSize);
    // The offset is still measured in the arm's own scale: on Walker's 13 by 58 by 13 arm it is
    // 17.4 units down and 7.8 forward.
    mount->GetTransform()->SetLocalPosition({0.f, -0.3f, 0.6f});
    for (int id = 500001; id <= 500006; ++id) {
        GameObject* w = GameObject::Create(std::to_string(id), mount);
        // Ids up to 500004, the ones GetWeaponHp gives hit points, are wide plates; 500005 and
        // 500006 are thin bars.
        bool shield = id <= 500004;
        glm::vec3 size = shield ? glm::vec3(50, 70, 6) : glm::vec3(8, 70, 8);
        // The box has to be the weapon's first child, because the Weapon constructor looks for the
        // collider at child 0.
        GameObject* box = engine::AddPart(w, PrimitiveType::Box, "box", color, {0, 0, 8}, size);
        box->SetTag(Tag::Weapon);
        box->AddComponent<engine::BoxCollider>()->SetTrigger(true);
        // Starts hidden; the Weapon constructor turns on the child named after the row's WeaponID.
        w->SetActive(false);
    }
    // The name is a key: the Weapon constructor skips this child when choosing a weapon and finds
    // it by name as the break effect.
    Effect(mount, "WeaponExplode", {0.7f, 0.7f, 0.7f, 1.f});
    return mount->GetTransform();
}

// Returns the shared base, so Build can fill the common fields without knowing the class.
ZombiesBasic* AddClass(GameObject* root, Kind kind) {
    switch (kind) {
        case Kind::Boss:
            return root->AddComponent<Boss>();
        case Kind::Weapon:
            return root->AddComponent<WeaponZombies>();
        case Kind::Flight:
            return root->AddComponent<FlightZombies>();
        case Kind::Snake:
            return root->AddComponent<SnakeZombies>();
        case Kind::Summon:
            return root->AddComponent<SummonZombies>();
        case Kind::Common:
        default:
            return root->AddComponent<Zombies>();
    }
}
}  // namespace

std::vector<int> ZombieTemplates::Ids() {
    std::vector<int> ids;
    for (const Row& r : kRows) ids.push_back(r.id);
    return ids;
}

// A height of 1.6 gives 288 units; an unknown id gets the plain 180.
float ZombieTemplates::Height(int id) {
    const Row* r = Find(id);
    return r ? kCommonHeight * r->height : kCommonHeight;
}

// Lists the clips a zombie may be asked to play, from the common set to those its row calls for.
// An unknown id yields an empty list; a null row yields the common part alone.
std::vector<engine::ClipSpec> ZombieTemplates::ClipsFor(int id, const ZombiesData* row) {
    const Row* r = Find(id);
    std::vector<engine::ClipSpec> out;
    if (!r) return out;
    // Without a row the table's kind decides, and any kind but Common counts as a boss.
    const bool boss = row ? row->Boos_Critters == GameEnum::Boos_Critters::Boss : r->kind != Kind::Common;
    // Attack clips outlast the strike event; death clips never loop.
    const float attack = std::max(1.2f, (row ? row->AttackEventTime : 0.6f) + 0.4f);
    for (const char* n : {"Idle_1", "Idle_2", "Idle_3", "Idle_4", "Idle_5"}) AddClip(out, n, 2.f, true);
    for (const char* n : {"Walk_1", "Walk_2"}) AddClip(out, n, 1.2f, true);
    for (const char* n : {"Run_1", "Run_2", "Run_3", "Run_4", "Run_5"}) AddClip(out, n, 0.8f, true);
    for (const char* n : {"Sleep_1", "Sleep_2", "Sleep_3", "Sleep_4", "Sleep_5"}) AddClip(out, n, 2.f, true);
    for (const char* n : {"Shout_1", "Shout_2", "Shout_3"}) AddClip(out, n, 1.5f, false);
    for (const char* n : {"Get_hit_1", "Get_Hit_L_1", "Get_Hit_R_1", "Run_Get_Hit_R_1", "Run_Get_Hit_L_1"})
        AddClip(out, n, 0.6f, false);
    for (const char* n : {"Death_Shooting_1", "Death_From_Stroke_1", "Death_From_Stroke_2",
                          "Death_From_Stroke_3", "Death_From_Stroke_4", "Baotousiwang_01", "Baotousiwang_02"})
        AddClip(out, n, 2.f, false);
    for (const char* n : {"RunCollide_01", "WalkCollide_01"}) AddClip(out, n, 0.8f, false);
    AddClip(out, "Daigongjizhuangtai", 1.5f, true);
    // A strike at 0.6 s asks for 1.0 and is raised to the 1.2 minimum; a strike at 1.5 s gives
    // 1.9.
    for (const char* n : {"Attack", "Attack_M", "Attack_L", "Attack_R"}) AddClip(out, n, attack, false);
    // The strikes the melee state draws from.
    for (const char* n : {"Attack_M_1", "Attack_L_1", "Attack_R_1"}) AddClip(out, n, attack, false);
    // Knock-backs for walking critters; bosses have none.
    if (!boss && r->kind != Kind::Flight) AddClip(out, "Jitui_1", 0.8f, false);
    AddClip(out, "Born", 2.f, false);
    if (!row) return out;
    if (row->AttackType == ::AttackType::Long) AddClip(out, "LongAttack", attack, false);
    AddClip(out, row->LongAttackAni, attack, false);
    AddClip(out, row->SummonAni, row->Special == SpecialEnemy::Fission ? 3.f : 2.5f, false);
    // The crawl set goes to ordinary melee critters: bosses, ranged rows, flyers and rows with a
    // special ability are left out.
    if (!boss && row->AttackType == ::AttackType::Near && row->Special == SpecialEnemy::One &&
        r->kind != Kind::Flight) {
        AddClip(out, "Paxing", 1.2f, true);
        AddClip(out, "Paxingda", attack, false);
        AddClip(out, "Paxingsiwang", 2.f, false);
        AddClip(out, "Paxingdaiji", 1.5f, true);
        AddClip(out, "Daijipaxia", 1.f, false);  // the fall onto all fours
    }
    switch (row->Special) {
        case SpecialEnemy::Destruction:
            AddClip(out, "Zibao_01", 1.f, false);
            break;
        case SpecialEnemy::Dash:
            AddClip(out, "Fanu_1", 1.5f, false);
            AddClip(out, "Fanu_2", 1.5f, false);
            break;
        case SpecialEnemy::Cure:
            AddClip(out, "Cure_01", 2.f, false);
            break;
        case SpecialEnemy::Resurgence:
            AddClip(out, "Dunxiazhanqi", 2.f, false);
            AddClip(out, "Dunxiadaiji", 2.f, true);
            AddClip(out, "Daijidunxia", 1.f, false);  // the kneel before the rise
            break;
        case SpecialEnemy::PenHuo:
            AddClip(out, "Penhuo", 3.f, false);
            break;
        case SpecialEnemy::Invincible:
            AddClip(out, "Daijidunxia", 1.f, false);
            AddClip(out, "Daijipaxia", 1.f, false);
            break;
        default:
            break;
    }
    if (row->WeaponID != 0) {
        // Generic names come first, then the row's own; if a row names one of these, the length
        // given here stays.
        for (const char* n : {"weaponIdel", "weaponWalk", "weaponRun"}) AddClip(out, n, 1.2f, true);
        AddClip(out, "weaponAttack", attack, false);
        AddClip(out, row->weaponIdel, 2.f, true);
        AddClip(out, row->weaponWalk, 1.2f, true);
        AddClip(out, row->weaponRun, 0.8f, true);
        AddClip(out, row->weaponAttack, attack, false);
        // The armed strike trios of three weapons.
        const char* trio = row->WeaponID == 500004   ? "Cddft"
                           : row->WeaponID == 500005 ? "fz"
                           : row->WeaponID == 500006 ? "lyb"
                                                     : nullptr;
        // Builds names such as AttackCddft_M_1; other weapon ids add no trio.
        if (trio)
            for (const char* arm : {"_M_1", "_R_1", "_L_1"})
                AddClip(out, std::string("Attack") + trio + arm, attack, false);
    }
    // These extra clips are tied to single ids, not to a row field.
    if (id == 100032) AddClip(out, "Tiaochu", 1.2f, false);
    if (id == 100049 || id == 100050) AddClip(out, "Jump_1", 1.f, false);
    if (r->kind == Kind::Flight) AddClip(out, "Fly", 1.f, true);
    return out;
}

// Assembles a complete zombie object for an id, or returns null for an id outside the table. A
// missing game row is tolerated: the parts that depend on it are left out and the clips fall back
// to the common set.
GameObject* ZombieTemplates::Build(int id) {
    const Row* r = Find(id);
    if (!r) return nullptr;
    // One name serves the root object, the clip bank and the player that reads it.
    const std::string name = EnumName(static_cast<DBEnemy>(id));
    auto row = ZombiesDataMananger::GetHerdData(id);
    const float h = kCommonHeight * r->height;
    // For a height of 1.6, h is 288 and k is 1.6. Objects directly under the root are sized with h
    // and k, while the model's parts stay in 180-unit numbers and get k once, from the model's
    // scale.
    const float k = h / kCommonHeight;  // the model is laid out at 180 units and scaled
    const glm::vec4 skin = Tint(r->skin), cloth = Tint(r->cloth);

    GameObject* root = GameObject::Create(name);
    root->SetLayer(GameLayers::Enemy);
    ZombiesBasic* z = AddClass(root, r->kind);
    auto* box = root->AddComponent<engine::BoxCollider>();
    box->SetTrigger(true);
    // One box encloses the whole zombie, centred at half height because the root's origin is at
    // the feet; at k 1.6 it is 112 by 288 by 112.
    box->SetSize({70.f * k, h, 70.f * k});
    box->SetCenter({0.f, h / 2.f, 0.f});
    auto* agent = root->AddComponent<engine::NavMeshAgent>();
    agent->SetRadius(30.f * k);

    Effect(root, "掉血2", {0.6f, 0.f, 0.f, 1.f}, {0.f, h * 0.6f, 0.f});
    engine::ParticleSystem* coins = Effect(root, "炸金币", {1.f, 0.85f, 0.2f, 1.f}, {0.f, h * 0.8f, 0.f});
    Effect(coins->GetGameObject(), "coins", {1.f, 0.85f, 0.2f, 1.f});

    GameObject* shadow = GameObject::Create("shadowTexture", root);
    auto* sprite = shadow->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = engine::Resources::LoadSprite(kShadowSprite);
    // The sprite must lie on the ground, so it does not face the camera and is turned 90 degrees
    // about x.
    sprite->billboard = false;
    sprite->size = {90.f * k, 90.f * k};
    sprite->color = {0.f, 0.f, 0.f, 0.f};  // faded in at birth
    // One unit up keeps the sprite from sharing a plane with the ground and flickering.
    shadow->GetTransform()->SetLocalPosition({0.f, 1.f, 0.f});
    shadow->GetTransform()->SetLocalEulerAngles({90.f, 0.f, 0.f});

    engine::ParticleSystem* baoTou = Effect(root, "BaoTou", {0.5f, 0.f, 0.f, 1.f}, {0.f, h * 0.9f, 0.f});
    Effect(baoTou->GetGameObject(), "burst", {0.5f, 0.f, 0.f, 1.f});
    z->ParticleSystem_BaoTou = baoTou;
    z->ParticleSystem_InvincibleEffects = Effect(root, "InvincibleEffects", {0.9f, 0.9f, 0.3f, 1.f});
    z->ParticleSystem_Cure = Effect(root, "Cure", {0.3f, 1.f, 0.3f, 1.f});
    z->ParticleSystem_Resurgence = Effect(root, "Resurgence", {1.f, 0.5f, 0.1f, 1.f}, {0.f, h * 0.8f, 20.f});
    z->ParticleSystem_Born = Effect(root, "Born", {0.5f, 0.4f, 0.3f, 1.f});
    z->ParticleSystem_Dabao = Effect(root, "Dabao", {1.f, 0.6f, 0.2f, 1.f});
    if (row && row->Special == SpecialEnemy::Destruction)
        Effect(root, "自爆僵尸", {1.f, 0.4f, 0.1f, 1.f}, {0.f, h * 0.5f, 0.f});
    z->IsSpecialZombies = row && row->Special != SpecialEnemy::One;

    // The projectile of ranged kinds, flyers and casters waits at its launch point.
    const bool ranged = row && (row->AttackType == ::AttackType::Long ||
                                row->SummonAni != AnimatorType::None || row->Special == SpecialEnemy::Summon);
    // Flight kinds get this even without a row, when ranged is false.
    if (ranged || r->kind == Kind::Flight) {
        GameObject* start = GameObject::Create("StartPos", root);
        start->GetTransform()->SetLocalPosition({0.f, h * 0.75f, 30.f * k});
        GameObject* shot = GameObject::Create("Projectile", root);
        // The shot rests exactly at StartPos; for a common zombie both are 135 up and 30 forward.
        shot->GetTransform()->SetLocalPosition({0.f, h * 0.75f, 30.f * k});
        GameObject* rock = engine::AddPart(shot, PrimitiveType::Sphere, "rock", {0.45f, 0.4f, 0.35f, 1.f},
                                           glm::vec3(0.f), glm::vec3(14.f));
        auto* rockRenderer = rock->GetComponent<engine::MeshRenderer>();
        // Only the rock's renderer is switched off here; the projectile object and its effects are
        // left active.
        rockRenderer->SetEnabled(false);
        z->StartPos = start->GetTransform();
        z->m_ParticleSystem = shot->GetTransform();
        z->MeshRenderer = rockRenderer;
        z->m_ParticleSystemEffects = Effect(shot, "flight", {0.4f, 0.9f, 0.2f, 1.f});
        z->m_ShotParticleSystemEffects = Effect(shot, "impact", {0.4f, 0.9f, 0.2f, 1.f});
    }
    GameObject* bar = GameObject::Create("sliderHp", root);
    // Sits above the head: at 200 units for a common zombie, 320 at height 1.6.
    bar->GetTransform()->SetLocalPosition({0.f, h + 20.f * k, 0.f});
    z->sliderHp = bar->GetTransform();

    // The model: "jiangshi" plays the clips, its "body" holds the zones.
    GameObject* model = GameObject::Create("jiangshi", root);
    model->GetTransform()->SetLocalScale(glm::vec3(k));
    // The bank is filled before the player is created under the same name. The row may be null
    // here, which ClipsFor accepts.
    engine::ClipBank::Register(name, ClipsFor(id, row.get()));
    auto* player = model->AddComponent<engine::ClipPlayer>(name);
    // The plain 180 rather than h, since the model's own scale already applies k.
    player->poseScale = kCommonHeight;
    model->AddComponent<AniEvent>();
    GameObject* bodyObj = GameObject::Create("body", model);
    const Shape s = ShapeOf(r->plan);
    Zone(bodyObj, PrimitiveType::Sphere, "head", Tag::Head, skin, s.headAt, glm::vec3(s.head));
    Zone(bodyObj, PrimitiveType::Box, "torso", Tag::middle, cloth, s.torsoAt, s.torso);
    // Negating x alone puts the left limbs opposite the right ones: Walker's arm at 32 becomes
    // -32.
    const glm::vec3 mirror{-1.f, 1.f, 1.f};
    // The objects called Leg_L and Leg_R are the arms; go by the tag, not the name, to tell which
    // zone a part is.
    GameObject* armL = Zone(bodyObj, PrimitiveType::Box, "Leg_L", Tag::ArmL, skin, s.armAt * mirror, s.arm);
    GameObject* armR = Zone(bodyObj, PrimitiveType::Box, "Leg_R", Tag::ArmR, skin, s.armAt, s.arm);
    GameObject* thighL = Zone(bodyObj, PrimitiveType::Box, "Thigh_L", Tag::LegL, Tint(r->cloth, 0.7f),
                              s.thighAt * mirror, s.thigh);
    GameObject* thighR =
        Zone(bodyObj, PrimitiveType::Box, "Thigh_R", Tag::LegR, Tint(r->cloth, 0.7f), s.thighAt, s.thigh);
    // The foot is a child of the thigh, so its numbers are fractions of it: on Walker's 17 by 90
    // by 17 thigh it is 18.7 wide, 9 high and 23.8 long, with its centre 40.5 below the thigh's.
    Zone(thighL, PrimitiveType::Box, "Bip001 L Foot", Tag::LegL, Tint(r->cloth, 0.4f), {0.f, -0.45f, 0.2f},
         {1.1f, 0.1f, 1.4f});
    // Left and right limbs get opposite signs, and the flag separates arms from thighs.
    player->SetLimb(armL->GetTransform(), true, 1.f);
    player->SetLimb(armR->GetTransform(), true, -1.f);
    player->SetLimb(thighL->GetTransform(), false, 1.f);
    player->SetLimb(thighR->GetTransform(), false, -1.f);

    // The mounts hang under the arms, so the weapons move with them. Both sides carry the full set
    // of weapon ids; which one shows is left to the row's WeaponID.
    if (auto* armed = dynamic_cast<WeaponZombies*>(z)) {
        const glm::vec4 steel{0.55f, 0.58f, 0.62f, 1.f};
        armed->weaponL = WeaponMount(armL, "weaponL", s.arm, steel);
        armed->weaponR = WeaponMount(armR, "weaponR", s.arm, steel);
    }
    return root;
}

// Clears the events from the clip banks of the table's ids. An id whose bank has not been
// registered, which Build does, is skipped.
void ZombieTemplates::ClearClipEvents() {
    FortStrikes::Reset();
    for (const Row& r : kRows)
        if (auto bank = engine::ClipBank::Get(EnumName(static_cast<DBEnemy>(r.id)))) bank->ClearEvents();
}

// Nothing is built in this loop itself: each path gets a factory that calls Build. The id is
// captured by value because the loop variable is gone once the loop ends, while the factory can
// run later.
void ZombieTemplates::RegisterAll() {
    for (const Row& r : kRows) {
        int id = r.id;
        engine::Templates::Register("Prefabs/Enemy/" + EnumName(static_cast<DBEnemy>(id)),
                                    [id] { return Build(id); });
    }
}
