/*
 * Assembles a soldier from primitives as a template, and populates the scene with copies of it.
 * The template builder takes no arguments, so the flesh material reaches it through a static that
 * BuildFPDemoSoldiers fills before the first copy is made. That function then sets up the nav
 * mesh, lays out the patrol points, places the first soldiers and leaves a spawner to add more.
 * All of them share the same patrol points.
 */
#include "fpframework/demo/FPDemoSoldiers.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FindObjects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Primitives.h"
#include "engine/render/Terrain.h"
#include "engine/resources/Resources.h"
#include "fpframework/ai/AIBehaviour.h"
#include "fpframework/ai/AIHealth.h"
#include "fpframework/ai/AISpawnManager.h"
#include "fpframework/demo/FPDemoCombat.h"
#include "fpframework/demo/FPDemoReport.h"
#include "fpframework/player/InverseKinematics.h"

namespace Korvane {

namespace {
using engine::GameObject;
using engine::PrimitiveType;

constexpr int kEnemyLayer = 8;
const char* const kSoldier = "Prefabs/Korvane/Soldier";
// Corners of an 1800 by 900 rectangle in walking order. Taken in sequence they follow its sides;
// swapping two would send the patrol across the middle.
const glm::vec3 kPatrol[] = {{-900, 0, 1700}, {900, 0, 1700}, {900, 0, 2600}, {-900, 0, 2600}};
const glm::vec3 kStart[] = {{-600, 0, 1900}, {600, 0, 2000}, {0, 0, 2500}};

// Returns the static by reference so that it can be assigned through the call. It is null until
// BuildFPDemoSoldiers has run.
std::shared_ptr<engine::PhysicsMaterial>& Flesh() {
    static std::shared_ptr<engine::PhysicsMaterial> flesh;
    return flesh;
}

// Prints "soldier down" once when its soldier dies.
class SoldierDownReport : public engine::Component {
protected:
    void Update() override {
        // A dead soldier stays in the scene for a while, and without this flag the line would be
        // printed every frame until it goes.
        if (done_) return;
        auto* h = GetComponent<AI::AIHealth>();
        if (h && !h->IsAlive()) {
            done_ = true;
            FPDemoReport::Print("soldier down");
        }
    }

private:
    bool done_ = false;
};

std::shared_ptr<engine::AnimatorController> SoldierController() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "Soldier";
    using T = engine::AnimatorParamType;
    // The two foot parameters carry the same names as the curves below, which is how a curve's
    // value reaches its parameter. A change to one name must be made in both places.
    c->parameters = {{"Speed", T::Float, 0},
                     {"Direction", T::Float, 0},
                     {"IK Left Foot", T::Float, 0},
                     {"IK Right Foot", T::Float, 0}};
    engine::AnimatorLayerData layer;
    engine::AnimatorStateData locomotion{"Locomotion"};
    // Both feet keep to the ground all through the loop.
    locomotion.curves = {{"IK Left Foot", engine::AnimationCurve::Constant(0, 1, 1)},
                         {"IK Right Foot", engine::AnimationCurve::Constant(0, 1, 1)}};
    // The state is copied into the layer, and the layer into the controller, so each has to be
    // complete before it is assigned.
    layer.states = {locomotion};
    layer.defaultState = "Locomotion";
    // Without the IK pass the animator would skip the step in which feet and head are adjusted.
    layer.ikPass = true;
    c->layers = {layer};
    return c;
}

engine::Transform* Pivot(GameObject* parent, const char* name, const glm::vec3& at) {
    GameObject* go = GameObject::Create(name);
    go->GetTransform()->SetParent(parent->GetTransform(), false);
    // Set after parenting and in local terms, so the pivot travels with the soldier wherever the
    // template is placed.
    go->GetTransform()->SetLocalPosition(at);
    return go->GetTransform();
}

// Builds one soldier with its root on the ground between the feet, facing +z. It stays inactive
// until the end because the components refer to one another and to child objects made further
// down.
GameObject* Soldier() {
    GameObject* go = GameObject::Create("Soldier");
    go->SetActive(false);
    go->SetLayer(kEnemyLayer);
    auto* health = go->AddComponent<AI::AIHealth>();
    health->health = health->maxHealth = 100;
    auto* view = go->AddComponent<AI::AIFieldOfView>();
    view->viewRadius = 3000;
    view->viewAngle = 120;
    view->targetMask = engine::Layers::Mask({"Player"});
    // Soldiers are on layer 8, so they do not block one another's view.
    view->obstacleMask = engine::Layers::Bit(0);  // terrain, tower and crates
    auto* agent = go->AddComponent<engine::NavMeshAgent>();
    agent->SetSpeed(250);
    agent->SetAcceleration(800);
    agent->SetAngularSpeed(240);
    agent->SetRadius(40);
    agent->SetStoppingDistance(30);
    auto* animator = go->AddComponent<engine::Animator>("Soldier");
    // A reference into the component, so the IK settings further down land in the handler itself
    // and not in a copy.
    InverseKinematics& ik = go->AddComponent<AI::AIAnimatorHandler>()->inverseKinematics;
    auto* capsule = go->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(35);
    capsule->SetHeight(180);
    // The root is at ground level, so the 180 cm capsule is raised by half its height.
    capsule->SetCenter({0, 90, 0});
    capsule->SetSharedMaterial(Flesh());
    go->AddComponent<engine::AudioSource>();

    const glm::vec4 cloth{0.42f, 0.3f, 0.26f, 1}, skin{0.8f, 0.66f, 0.55f, 1}, gun{0.15f, 0.15f, 0.15f, 1};
    using Bone = engine::HumanBodyBones;
    struct Limb {
        const char* name;
        Bone bone;
        PrimitiveType type;
        glm::vec4 color;
        glm::vec3 at, size;
    };
    // Positions are the middles of the parts. A leg 86 long at y 43 therefore runs from the ground
    // to 86, where it overlaps the hips' lower edge at 85.
    const Limb limbs[] = {
        {"Hips", Bone::Hips, PrimitiveType::Box, cloth, {0, 95, 0}, {34, 20, 20}},
        {"Spine", Bone::Spine, PrimitiveType::Box, cloth, {0, 130, 0}, {40, 50, 24}},
        {"Head", Bone::Head, PrimitiveType::Sphere, skin, {0, 170, 0}, {24, 24, 24}},
        {"LeftArm", Bone::LeftUpperArm, PrimitiveType::Box, cloth, {-27, 128, 0}, {12, 52, 12}},
        {"RightArm", Bone::RightUpperArm, PrimitiveType::Box, cloth, {27, 128, 0}, {12, 52, 12}},
        {"LeftFoot", Bone::LeftFoot, PrimitiveType::Box, cloth, {-10, 43, 0}, {15, 86, 15}},
        {"RightFoot", Bone::RightFoot, PrimitiveType::Box, cloth, {10, 43, 0}, {15, 86, 15}}};
    for (const Limb& l : limbs) {
        GameObject* part = engine::AddPart(go, l.type, l.name, l.color, l.at, l.size);
        animator->SetBoneTransform(l.bone, part->GetTransform());
        part->SetLayer(kEnemyLayer);
        part->AddComponent<engine::BoxCollider>()->SetSharedMaterial(Flesh());
        auto* body = part->AddComponent<engine::Rigidbody>();
        body->SetMass(10);
        // Kinematic limbs ignore gravity and impulses and follow the root. For a ragdoll this has
        // to be switched off.
        body->SetKinematic(true);
    }
    // A leg is one part, so its "foot" bone sits at the leg's middle, half a leg over the ground.
    ik.active = ik.footIKActive = ik.headIKActive = true;
    // Half of the 86 in the leg entries above; change them together, or the feet sink or float.
    ik.offsetY = 43;
    ik.leftFootPivot = Pivot(go, "LeftFootPivot", {-10, 40, 0});
    ik.rightFootPivot = Pivot(go, "RightFootPivot", {10, 40, 0});
    ik.upperBodyIKWeight = 1;
    ik.bodyIKWeight = 0.3f;
    ik.headIKWeight = 1;
    ik.clampWeight = 0.5f;
    engine::AddPart(go, PrimitiveType::Box, "Gun", gun, {20, 130, 35}, {6, 8, 50})->SetLayer(kEnemyLayer);
    GameObject* muzzle = GameObject::Create("AttackPoint");
    muzzle->GetTransform()->SetParent(go->GetTransform(), false);
    // The gun's middle is at z 35 and it is 50 long, so it ends at 60. The attack point lies 5
    // beyond that, also clear of the soldier's own capsule with its radius of 35.
    muzzle->GetTransform()->SetLocalPosition({20, 132, 65});

    auto* b = go->AddComponent<AI::AIBehaviour>();
    // Half the view radius of 3000, while the follow distance equals it. Between 1500 and 3000 a
    // target can be in view without being near enough to shoot.
    b->shootDistance = 1500;
    b->maxFollowDistance = 3000;
    b->timeBeforeDestory = 6;
    // The points themselves are left empty here, as they belong to the scene; whoever creates the
    // soldier supplies them.
    b->patrolSystem.patrolType = PatrolType::Sequential;
    b->patrolSystem.updatePointDistance = 120;
    b->attack.attackPoint = muzzle->GetTransform();
    AI::AIAttack::Attack& shoot = b->attack.shoot;
    shoot.delay = 0.9f;
    shoot.attackRange = 4000;
    shoot.attackImpulse = 1000;
    shoot.attackSound = engine::Resources::LoadAudioClip("Audio/Korvane/SoldierShot");
    // Filled by position, so the entries must keep to the order of the struct's members.
    shoot.rayBullet = {"7.62 x 39", "7.62", "FMJ", 7, 0, 1, FPDemoDecals()};
    go->AddComponent<SoldierDownReport>();
    go->SetActive(true);
    return go;
}
}  // namespace

void RegisterFPDemoSoldierTemplates() {
    // The template's Animator asks for the controller by the name "Soldier", so it is registered
    // first.
    engine::AnimatorController::Register(SoldierController());
    engine::Templates::Register(kSoldier, Soldier);
}

void BuildFPDemoSoldiers(std::shared_ptr<engine::PhysicsMaterial> flesh) {
    // Comes before any soldier is instantiated, because Soldier() gives this pointer to its
    // colliders.
    Flesh() = std::move(flesh);
    engine::Layers::SetName(kEnemyLayer, "Enemy");
    engine::NavMeshBuildSettings& nav = engine::NavMesh::Get().Settings();
    // The agent figures are whole numbers of cells: a radius of 40 is 2 cells, a height of 180 is
    // 18 and a climb of 40 is 4. Radius and height also match the soldier's own agent and capsule.
    nav.cellSize = 20;  // centimetres
    nav.cellHeight = 10;
    nav.agentHeight = 180;
    nav.agentRadius = 40;
    nav.agentMaxClimb = 40;
    // The terrain and the tower are searched for in the scene, so they must have been built
    // already. A missing tower is simply passed over.
    for (engine::Terrain* t : engine::FindObjectsOfType<engine::Terrain>())
        t->GetGameObject()->AddComponent<engine::NavMeshSource>();
    if (GameObject* tower = GameObject::Find("Tower"))
        tower->AddComponent<engine::NavMeshSource>(engine::NavMeshSource::Kind::Obstacle);

    GameObject* patrol = GameObject::Create("Patrol");
    std::vector<engine::Ref<engine::Transform>> points;
    for (int i = 0; i < 4; ++i) {
        GameObject* p = GameObject::Create("P" + std::to_string(i));
        p->GetTransform()->SetParent(patrol->GetTransform(), false);
        p->GetTransform()->SetPosition(kPatrol[i]);
        points.emplace_back(p->GetTransform());
    }
    for (const glm::vec3& at : kStart) {
        // Turned by 180 degrees, the soldiers start out facing -z.
        GameObject* s =
            engine::Templates::Instantiate(kSoldier, at, engine::Transform::EulerToQuat({0, 180, 0}));
        if (s) s->GetComponent<AI::AIBehaviour>()->patrolSystem.points = points;
    }
    GameObject* spawner = GameObject::Create("AISpawnManager");
    // With a radius of 300 the spawn circle covers z 2500 to 3100 and so overlaps the far side of
    // the patrol at 2600.
    spawner->GetTransform()->SetPosition({0, 0, 2800});
    auto* spawn = spawner->AddComponent<AI::AISpawnManager>();
    spawn->_AI = kSoldier;
    spawn->shape = SpawnShape::Circle;
    spawn->radius = 300;
    spawn->rotation = {0, 180, 0};
    spawn->startTime = 0;
    spawn->interval = 8;
    spawn->patrolPoint = points;
}

}  // namespace Korvane
