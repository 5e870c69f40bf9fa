/*
 * Registers the clip and controller assets, then builds a test scene in code with two
 * box-and-capsule figures. The first figure carries a ClipPlayer, a nav agent and a puppet, and
 * hangs under a holder whose Test component moves it. The second has only an Animator, driven by
 * the m_Debug that sits on the first. The remaining components each get an object of their own,
 * and the buttons reach them through captured pointers. The assets must be registered before the
 * players look up their keys.
 */
#include "scenes/devaids/DevAidsDemo.h"

#include <memory>
#include <string>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RagdollPuppet.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Primitives.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIFactory.h"
#include "scenes/devaids/ChangeMouseCursor.h"
#include "scenes/devaids/ColliderHelp.h"
#include "scenes/devaids/DebugText.h"
#include "scenes/devaids/MouseLook2.h"
#include "scenes/devaids/Test.h"
#include "scenes/devaids/WavePrefab.h"
#include "scenes/devaids/exampleFPS.h"
#include "scenes/devaids/m_Debug.h"
#include "scenes/devaids/shader.h"

using engine::GameObject;
using engine::PrimitiveType;

namespace {
// Key under which the clips are registered and which the first figure's ClipPlayer asks for.
constexpr const char* kFigureModel = "DevAids/Ragdoll";
// Serves both as the registered controller's name and as the second figure's Animator key, so the
// two cannot drift apart.
constexpr const char* kFigureController = "DevAids/Figure";
constexpr const char* kBone = "Bip001";

// One row of the rig table; positions are relative to the rig root, not to a neighbouring bone.
struct BonePart {
    const char* name;
    PrimitiveType shape;
    glm::vec3 at;
    glm::vec3 size;
};
// The rig: boxes and capsules named as a biped's bones, about a metre and three quarters tall.
const BonePart kBones[] = {
    {"Bip001 Head", PrimitiveType::Box, {0.f, 160.f, 0.f}, {26.f, 28.f, 26.f}},
    {"Bip001 Spine", PrimitiveType::Box, {0.f, 115.f, 0.f}, {44.f, 60.f, 24.f}},
    {"Bip001 Pelvis", PrimitiveType::Box, {0.f, 80.f, 0.f}, {40.f, 16.f, 22.f}},
    {"Bip001 L UpperArm", PrimitiveType::Capsule, {-32.f, 125.f, 0.f}, {11.f, 15.f, 11.f}},
    {"Bip001 L Forearm", PrimitiveType::Capsule, {-32.f, 97.f, 0.f}, {10.f, 13.f, 10.f}},
    {"Bip001 L Hand", PrimitiveType::Box, {-32.f, 78.f, 0.f}, {8.f, 12.f, 5.f}},
    {"Bip001 R UpperArm", PrimitiveType::Capsule, {32.f, 125.f, 0.f}, {11.f, 15.f, 11.f}},
    {"Bip001 R Forearm", PrimitiveType::Capsule, {32.f, 97.f, 0.f}, {10.f, 13.f, 10.f}},
    {"Bip001 R Hand", PrimitiveType::Box, {32.f, 78.f, 0.f}, {8.f, 12.f, 5.f}},
    {"Bip001 L Thigh", PrimitiveType::Capsule, {-12.f, 58.f, 0.f}, {15.f, 20.f, 15.f}},
    {"Bip001 L Calf", PrimitiveType::Capsule, {-12.f, 25.f, 0.f}, {13.f, 18.f, 13.f}},
    {"Bip001 L Foot", PrimitiveType::Box, {-12.f, 4.f, 6.f}, {12.f, 8.f, 24.f}},
    {"Bip001 R Thigh", PrimitiveType::Capsule, {12.f, 58.f, 0.f}, {15.f, 20.f, 15.f}},
    {"Bip001 R Calf", PrimitiveType::Capsule, {12.f, 25.f, 0.f}, {13.f, 18.f, 13.f}},
    {"Bip001 R Foot", PrimitiveType::Box, {12.f, 4.f, 6.f}, {12.f, 8.f, 24.f}},
};

// Builds a flat rig: every part is a direct child of the root, so moving an upper arm does not
// carry the forearm along. With the table's sizes the head box, centred at 160 and 28 high, ends
// at 174, and the feet, centred at 4 and 8 high, rest at 0. The collider follows the part's shape.
GameObject* Rig(GameObject* parent, const glm::vec4& colour, bool bodies) {
    GameObject* root = GameObject::Create(kBone, parent);
    for (const BonePart& b : kBones) {
        GameObject* bone = engine::AddPart(root, b.shape, b.name, colour, b.at, b.size);
        if (b.shape == PrimitiveType::Capsule)
            bone->AddComponent<engine::CapsuleCollider>();
        else if (b.shape == PrimitiveType::Box)
            bone->AddComponent<engine::BoxCollider>();
        else
            bone->AddComponent<engine::SphereCollider>();  // not a hit zone for the tool
        // Kinematic bodies ignore gravity, so the parts stay where the hierarchy puts them until
        // something else takes control.
        if (bodies) bone->AddComponent<engine::Rigidbody>()->SetKinematic(true);
    }
    // The root goes back to the caller because ColliderHelp needs it as its search parent.
    return root;
}

// Builds a one-layer controller that begins in Idle_1. The other three states are the targets of
// m_Debug's A, B and C keys, so their names have to agree with the names m_Debug passes to
// CrossFade.
std::shared_ptr<engine::AnimatorController> FigureController() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = kFigureController;
    engine::AnimatorLayerData layer;
    layer.states = {{"Idle_1"}, {"Attack", 1.f, false}, {"Walk_1"}, {"Run_1"}};
    layer.defaultState = "Idle_1";
    c->layers = {layer};
    return c;
}

// Adds a 150 by 44 button whose one string is both object name and caption. The callers space them
// 180 apart, which leaves gaps of 30, and the outermost at 540 end at 615, inside the canvas
// half-width of 640.
engine::Button* Tool(const std::string& name, GameObject* parent, float x, float y) {
    return engine::UIFactory::CreateButton(name, parent, name, {150.f, 44.f}, {x, y});
}

// Fills the holder with two waves, each having one spawn group at the holder's own transform. The
// enemy ids stay 0 here because Save fills them in. Only the second wave sets a WaveType; the
// first keeps the default.
void Wave(WavePrefab* w) {
    w->Wave = 1;
    Class::WaveData first;
    first.WaitTime = 2.f;
    first.dBEnemies.push_back({w->GetTransform(), {{0, DBEnemy::luren1}, {0, DBEnemy::jingcha1}}});
    Class::WaveData second;
    second.WaitTime = 5.f;
    second.WaveType = GameEnum::WaveType::WavePicking;
    second.dBEnemies.push_back({w->GetTransform(), {{0, DBEnemy::xiaofang1}, {0, DBEnemy::Boss_juren}}});
    w->WaveDic = {first, second};
}
}  // namespace

// Every clip name that Test and m_Debug ask for is in this list, so renaming one means changing
// those calls too. DebuDe matches on the text "Attack1".
void RegisterDevAidsAssets() {
    engine::ClipBank::Register(kFigureModel, {{"Idle_1", 2.f, true},
                                              {"Shuailuopaqi_2", 2.f, false},
                                              {"Jump_1", 0.6f, false},
                                              {"Shuailuo_1", 1.2f, false},
                                              {"Shuai_1", 0.8f, false},
                                              {"Attack1", 1.f, true}});
    engine::AnimatorController::Register(FigureController());
}

void BuildDevAidsDemo(engine::Scene&) {
    // The scene uses about 100 units to the metre, so the cell and agent sizes are set to match
    // figures some 175 units tall.
    engine::NavMeshBuildSettings& nav = engine::NavMesh::Get().Settings();
    nav.cellSize = 20.f;
    nav.cellHeight = 10.f;
    nav.agentHeight = 180.f;
    nav.agentRadius = 30.f;
    nav.agentMaxClimb = 40.f;
    // Marks the mesh as out of date so that it is built again with the settings just written.
    engine::NavMesh::Get().MarkDirty();

    GameObject* camObj = GameObject::Create("Camera");
    camObj->SetTag("MainCamera");
    auto* cam = camObj->AddComponent<engine::Camera>();
    cam->nearClipPlane = 1.f;
    cam->farClipPlane = 20000.f;
    camObj->GetTransform()->SetPosition({0.f, 180.f, -520.f});
    camObj->GetTransform()->SetLocalEulerAngles({8.f, 0.f, 0.f});
    camObj->AddComponent<MouseLook2>();

    GameObject* sun = GameObject::Create("Sun");
    sun->AddComponent<engine::Light>();
    sun->GetTransform()->SetEulerAngles({50.f, -30.f, 0.f});

    GameObject* ground = engine::CreatePrimitive(PrimitiveType::Box, "Ground", {0.4f, 0.42f, 0.38f, 1.f});
    // At 100 high and centred on -50, the box has its top at y = 0, the level on which the figures
    // stand.
    ground->GetTransform()->SetPosition({0.f, -50.f, 0.f});
    ground->GetTransform()->SetLocalScale({3000.f, 100.f, 3000.f});
    ground->AddComponent<engine::BoxCollider>();
    ground->AddComponent<engine::NavMeshSource>(engine::NavMeshSource::Kind::Walkable);

    // The ragdoll figure drops from above; its test holder eases it down to the ground.
    GameObject* holder = GameObject::Create("RagdollTest");
    // Test tweens the holder's local y and z to 0 and leaves x alone, so the figure comes to rest
    // at (-140, 0, 0).
    holder->GetTransform()->SetPosition({-140.f, 120.f, 80.f});
    GameObject* figure = GameObject::Create("Figure", holder);
    figure->AddComponent<engine::ClipPlayer>(kFigureModel)->SetDefaultClip("Idle_1");
    auto* agent = figure->AddComponent<engine::NavMeshAgent>();
    // Matches the radius of 30 given to the mesh settings above.
    agent->SetRadius(30.f);
    agent->SetSpeed(150.f);
    GameObject* rig = Rig(figure, {0.75f, 0.65f, 0.55f, 1.f}, true);
    // Added after the rig, so the parts and their bodies already exist.
    auto* puppet = figure->AddComponent<engine::RagdollPuppet>();
    auto* test = holder->AddComponent<Test>();
    // Test takes its ClipPlayer from this transform; without it the cross-fades do nothing.
    test->AnimTrans = figure->GetTransform();
    test->Puppet = puppet;

    GameObject* second = GameObject::Create("AnimatorFigure");
    second->GetTransform()->SetPosition({160.f, 0.f, 0.f});
    second->AddComponent<engine::Animator>(kFigureController);
    Rig(second, {0.45f, 0.55f, 0.7f, 1.f}, false);
    // Sits beside the ClipPlayer whose clips receive the "m_DebuDe" event, but drives the Animator
    // of the other figure.
    auto* debug = figure->AddComponent<m_Debug>();
    debug->Animator = second->GetComponent<engine::Animator>();

    auto* help = GameObject::Create("ColliderHelp")->AddComponent<ColliderHelp>();
    help->Parent = rig->GetTransform();

    GameObject* texts = GameObject::Create("DebugText");
    auto* debugText = texts->AddComponent<DebugText>();
    GameObject::Create("exampleFPS")->AddComponent<exampleFPS>();
    GameObject::Create("shader")->AddComponent<shader>();
    auto* wave = GameObject::Create("WavePrefab")->AddComponent<WavePrefab>();
    Wave(wave);

    engine::Canvas* canvas = engine::UIFactory::CreateCanvas("UICanvas", {1280.f, 720.f});
    GameObject* ui = canvas->GetGameObject();
    const float y = -320.f;
    // The handlers hold raw pointers, so the components have to live as long as the buttons can be
    // pressed.
    Tool("ColliderAdd", ui, -540.f, y)->onClick.AddListener([help] { help->ColliderAdd(); });
    Tool("FeiRagDoll", ui, -360.f, y)->onClick.AddListener([test] { test->FeiRagDoll(); });
    engine::ClipPlayer* clips = figure->GetComponent<engine::ClipPlayer>();
    // The event is put on the clip before the clip is faded in, so the first pass already carries
    // it. Further presses add no second event, because NewMethod skips a name that is present.
    Tool("DebuDe", ui, -180.f, y)->onClick.AddListener([debug, clips] {
        debug->DebuDe(clips);
        clips->CrossFade("Attack1", Test::kFade);
    });
    Tool("Open", ui, 0.f, y)->onClick.AddListener([debugText] { debugText->Open(); });
    Tool("CutOpen", ui, 180.f, y)->onClick.AddListener([debugText] { debugText->CutOpen(); });
    // With 1 the call prints two lines, "111111" and then the general text; 2 would print one line
    // and return.
    Tool("dEBUG", ui, 360.f, y)->onClick.AddListener([debugText] { debugText->dEBUG(1); });
    Tool("SaveWave", ui, 540.f, y)->onClick.AddListener([wave] { wave->Save(); });

    auto* cursor = ui->AddComponent<ChangeMouseCursor>();
    cursor->mouseTexture = engine::Resources::LoadSprite("Sprites/DevAids/Cursor");
    engine::Image* pointer = engine::UIFactory::CreateImage("Cursor", ui, {10.f, 10.f});
    // The image follows the mouse, so as a raycast target it would catch the clicks meant for the
    // buttons.
    pointer->SetRaycastTarget(false);
    cursor->cursor = pointer;
}
