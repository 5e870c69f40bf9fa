/*
 * Builds a preview stage and lets a developer step through zombie kinds and animation types.
 * BuildAniPreview lays out the nav mesh settings, ground, marker, light and camera, then puts an
 * AniPreviewDriver on the canvas and hands it the marker and the label before the first ShowModel
 * call. From then on the buttons drive it: "Model" advances the kind and rebuilds the model,
 * "Type" advances AnimatorType on the current model's AniHelp. The driver shows one model at a
 * time, destroying the old one before it builds the next.
 */
#include "scenes/AniPreview.h"

#include <string>

#include "battle/zombies/AniEvent.h"
#include "battle/zombies/AniHelp.h"
#include "battle/zombies/ZombieTemplates.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "foundation/DBEnemy.h"
#include "foundation/EnumNames.h"
#include "foundation/ZombiesDataMananger.h"
#include "scenes/GameScenes.h"

using engine::GameObject;

namespace {
const glm::vec3 kModelAt{6655.9f, 224.6337f, -1002.f};
// 600 units from the model along -z, so at z = -1602.
const glm::vec3 kTargetAt = kModelAt + glm::vec3(0.f, 0.f, -600.f);

// Keeps the scene's state: which kind is shown, and its label.
class AniPreviewDriver : public engine::Component {
public:
    // Only counts up; readers reduce it modulo the number of ids, so with 5 ids a kind of 7 shows
    // ids[2]. The id list must not be empty.
    size_t kind = 0;
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Text> label;
    // The shown model's AniHelp; null until the first ShowModel, so its users test it.
    engine::Ref<AniHelp> help;

    void ShowModel() {
        if (AniHelp* old = help.Get()) engine::Destroy(old->GetGameObject());
        std::vector<int> ids = ZombieTemplates::Ids();
        const int id = ids[kind % ids.size()];
        GameObject* root = ZombieTemplates::Build(id);
        engine::Transform* model = root->GetTransform()->Find("jiangshi");
        // Detached first, because destroying the root would take its children, and so the model,
        // with it.
        model->SetParent(nullptr);
        engine::Destroy(root);
        GameObject* go = model->GetGameObject();
        // The preview has no zombie to hear clip events.
        if (auto* ev = go->GetComponent<AniEvent>()) engine::Destroy(ev);
        // Its own bank: the kind's clips and the two deaths the tool plays by name.
        const std::string bank = "AniPreview/" + EnumName(static_cast<DBEnemy>(id));
        auto specs = ZombieTemplates::ClipsFor(id, ZombiesDataMananger::GetHerdData(id).get());
        specs.push_back({"Death_Shooting", 2.f, false});
        specs.push_back({"Death_From_Stroke", 2.f, false});
        // The bank name contains the kind's name, so coming round to a kind again registers the
        // same name again. SetModel then refers to the bank by that name.
        engine::ClipBank::Register(bank, specs);
        go->GetComponent<engine::ClipPlayer>()->SetModel(bank);
        auto* agent = go->AddComponent<engine::NavMeshAgent>();
        agent->SetSpeed(150.f);
        agent->SetRadius(30.f);
        agent->SetAcceleration(600.f);
        auto* h = go->AddComponent<AniHelp>();
        // Taken from the driver's own field, so target must be set before ShowModel runs.
        h->AiPoint = target;
        help = h;
        // The new AniHelp starts with its own AnimatorType; the type chosen on the previous model
        // is not carried over.
        UpdateLabel();
    }
    void NextType() {
        AniHelp* h = help.Get();
        if (!h) return;
        const auto& types = AniHelp::PreviewTypes();
        size_t i = 0;
        while (i < types.size() && types[i] != h->AnimatorType) ++i;
        // Wraps at the end: with 4 types, index 3 is followed by (3 + 1) % 4 = 0.
        h->AnimatorType = types[(i + 1) % types.size()];
        UpdateLabel();
    }
    void UpdateLabel() {
        AniHelp* h = help.Get();
        std::vector<int> ids = ZombieTemplates::Ids();
        if (auto* t = label.Get(); t && h)
            t->SetText(EnumName(static_cast<DBEnemy>(ids[kind % ids.size()])) + "  " +
                       EnumName(h->AnimatorType));
    }

protected:
    // Refreshed every frame, so a change of AnimatorType made outside NextType shows as well.
    void Update() override { UpdateLabel(); }
};

engine::Button* Tool(const std::string& name, GameObject* parent, glm::vec2 pos) {
    engine::Button* b = engine::UIFactory::CreateButton(name, parent, name, {160.f, 50.f}, pos);
    b->GetGameObject()->SetTag(name);
    return b;
}
}  // namespace

void BuildAniPreview(engine::Scene&) {
    engine::NavMeshBuildSettings& nav = engine::NavMesh::Get().Settings();
    nav.cellSize = 20.f;
    nav.cellHeight = 10.f;
    nav.agentHeight = 180.f;
    // The same radius as the agent gets in ShowModel; keep the two equal so that paths fit the
    // model.
    nav.agentRadius = 30.f;
    nav.agentMaxClimb = 40.f;
    engine::NavMesh::Get().MarkDirty();

    GameObject* ground =
        engine::CreatePrimitive(engine::PrimitiveType::Box, "Ground", {0.35f, 0.4f, 0.3f, 1.f});
    // Half the box height below the model puts the top face at its feet; 300 along -z centres the
    // ground between the model and the marker.
    ground->GetTransform()->SetPosition(kModelAt - glm::vec3(0.f, 50.f, 300.f));
    ground->GetTransform()->SetLocalScale({2000.f, 100.f, 2000.f});
    ground->AddComponent<engine::BoxCollider>();
    ground->AddComponent<engine::NavMeshSource>(engine::NavMeshSource::Kind::Walkable);

    GameObject* marker =
        engine::CreatePrimitive(engine::PrimitiveType::Cylinder, "AiPoint", {0.9f, 0.3f, 0.2f, 1.f});
    marker->GetTransform()->SetPosition(kTargetAt);
    marker->GetTransform()->SetLocalScale({30.f, 2.f, 30.f});

    GameObject* sun = GameObject::Create("Sun");
    sun->AddComponent<engine::Light>();
    sun->GetTransform()->SetEulerAngles({50.f, -30.f, 0.f});

    GameObject* camObj = GameObject::Create("Camera");
    camObj->SetTag("MainCamera");
    auto* cam = camObj->AddComponent<engine::Camera>();
    cam->nearClipPlane = 1.f;
    cam->farClipPlane = 20000.f;
    // Camera and look-at point share the z of the walk's midpoint, so the walk is seen from the
    // side.
    camObj->GetTransform()->SetPosition(kModelAt + glm::vec3(650.f, 320.f, -300.f));
    camObj->GetTransform()->LookAt(kModelAt + glm::vec3(0.f, 90.f, -300.f));

    engine::Canvas* canvas = engine::UIFactory::CreateCanvas("PreviewCanvas", {1280.f, 720.f});
    GameObject* ui = canvas->GetGameObject();
    auto* driver = ui->AddComponent<AniPreviewDriver>();
    driver->target = marker->GetTransform();
    engine::Text* label = engine::UIFactory::CreateText("Label", ui, "", {600.f, 40.f}, {0.f, 320.f});
    label->fontSize = 26;
    label->alignment = engine::TextAnchor::MiddleCenter;
    driver->label = label;
    Tool("Ani", ui, {-200.f, -300.f});
    // The listeners hold a raw driver pointer; the driver sits on the canvas object that is the
    // buttons' parent.
    Tool("Type", ui, {0.f, -300.f})->onClick.AddListener([driver] { driver->NextType(); });
    Tool("Model", ui, {200.f, -300.f})->onClick.AddListener([driver] {
        ++driver->kind;
        driver->ShowModel();
    });
    // Comes last, since ShowModel reads target and label.
    driver->ShowModel();
}
