/*
 * Builds the first-person gun models out of primitives, empty nodes, particles and lights, and
 * registers one builder function per gun id. BuildModel reads the gun's row in kGunLooks, lets one
 * of two rig builders lay out the nodes through a shared Builder, then adds the animator, the
 * gun's script, its recoil curves and a GunPose. Positions are written in one camera-aligned frame
 * with its origin at the grip, and Builder turns them into local ones. Node names serve as lookup
 * keys for the gun scripts, so they have to stay as spelled.
 */
#include "battle/hero/GunModels.h"

#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "battle/hero/AK47.h"
#include "battle/hero/AK47PRO.h"
#include "battle/hero/AR15.h"
#include "battle/hero/AUG.h"
#include "battle/hero/AWMPRO.h"
#include "battle/hero/CharacterControllerr.h"
#include "battle/hero/FN2000.h"
#include "battle/hero/Flame.h"
#include "battle/hero/G36.h"
#include "battle/hero/G362.h"
#include "battle/hero/GunPose.h"
#include "battle/hero/Kar98K.h"
#include "battle/hero/M10.h"
#include "battle/hero/M134.h"
#include "battle/hero/M3S90PRO.h"
#include "battle/hero/M4A1PRO.h"
#include "battle/hero/M870.h"
#include "battle/hero/M9.h"
#include "battle/hero/MG34.h"
#include "battle/hero/MachineGun.h"
#include "battle/hero/Pistol.h"
#include "battle/hero/PropTemplates.h"
#include "battle/hero/RPG7.h"
#include "battle/hero/Rifle.h"
#include "battle/hero/SCAR.h"
#include "battle/hero/Shotgun.h"
#include "battle/hero/Sniper.h"
#include "battle/hero/Submachine.h"
#include "battle/hero/XM8.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/resources/Resources.h"
#include "foundation/WeaponType.h"

using engine::GameObject;
using engine::PrimitiveType;

namespace {
constexpr glm::vec4 kSkin{0.87f, 0.68f, 0.55f, 1.f};
constexpr glm::vec4 kSleeve{0.24f, 0.3f, 0.2f, 1.f};
constexpr glm::vec4 kMetal{0.2f, 0.2f, 0.22f, 1.f};
constexpr glm::vec4 kWood{0.5f, 0.3f, 0.15f, 1.f};
constexpr glm::vec4 kOlive{0.34f, 0.38f, 0.24f, 1.f};
constexpr glm::vec4 kSand{0.72f, 0.62f, 0.42f, 1.f};
constexpr glm::vec4 kWhite{0.82f, 0.82f, 0.8f, 1.f};
constexpr glm::vec4 kGold{0.95f, 0.76f, 0.2f, 1.f};
constexpr glm::vec4 kRed{0.72f, 0.16f, 0.1f, 1.f};
constexpr glm::vec4 kFlash{1.f, 0.71f, 0.48f, 1.f};
// Where the right hand holds the gun, in the camera's space (the rig's metre-like units).
constexpr glm::vec3 kGrip{0.1f, -0.12f, 0.42f};
// The flame box reaches about 4 m (400 units) ahead of the nozzle.
constexpr float kFlameReach = 4.f;

enum class Look { Pistol, Rifle, Smg, Shotgun, Pump, Sniper, MachineGun, Twin, Minigun, Launcher, Flamer };

struct GunLook {
    Look look;
    glm::vec4 colour;
    bool gold;
    bool scope;
    // Empty for the first-rig guns and for the twin guns, whose builders name their gun nodes
    // themselves.
    const char* body;   // the gun's own part (hidden while the hand throws)
    const char* sound;  // one shot
};

// By gun id 1 to 27.
const GunLook kGunLooks[27] = {
    {Look::Pistol, kMetal, false, false, "", "Audio/ShotPistol"},
    {Look::Rifle, kOlive, false, false, "", "Audio/ShotRifle"},
    {Look::Shotgun, kWood, false, false, "", "Audio/ShotShotgun"},
    {Look::Smg, kMetal, false, false, "", "Audio/ShotRifle"},
    {Look::Sniper, kOlive, false, true, "", "Audio/ShotSniper"},
    {Look::MachineGun, kMetal, false, false, "", "Audio/ShotMachinegun"},
    {Look::Rifle, kWood, false, false, "AK47", "Audio/ShotRifle"},
    {Look::Twin, kMetal, false, false, "", "Audio/ShotRifle"},
    {Look::Rifle, kSand, false, false, "scar", "Audio/ShotRifle"},
    {Look::Sniper, kWood, false, true, "98K", "Audio/ShotSniper"},
    {Look::Rifle, kMetal, false, false, "FN F2000", "Audio/ShotRifle"},
    {Look::Smg, kOlive, false, false, "M9", "Audio/ShotRifle"},
    {Look::MachineGun, kOlive, false, false, "MG -34", "Audio/ShotMachinegun"},
    {Look::Rifle, kOlive, false, true, "AUG", "Audio/ShotRifle"},
    {Look::Rifle, kMetal, false, true, "AR-15", "Audio/ShotRifle"},
    {Look::Rifle, kWhite, false, false, "Scar_L", "Audio/ShotRifle"},
    {Look::Rifle, kMetal, false, true, "Scar_S", "Audio/ShotRifle"},
    {Look::Rifle, kSand, false, false, "Scar_R", "Audio/ShotRifle"},
    {Look::Minigun, kMetal, false, false, "加特林", "Audio/ShotMachinegun"},
    {Look::Pump, kWood, false, false, "M870P", "Audio/ShotShotgun"},
    {Look::Pump, kMetal, false, false, "M870", "Audio/ShotShotgun"},
    {Look::Launcher, kOlive, false, false, "", "Audio/ShotRocket"},
    {Look::Flamer, kRed, false, false, "Flamethrower", "Audio/ShotFlame"},
    {Look::Pump, kMetal, true, false, "M870P", "Audio/ShotShotgun"},
    {Look::Rifle, kMetal, true, false, "", "Audio/ShotRifle"},
    {Look::Rifle, kWood, true, false, "AK47", "Audio/ShotRifle"},
    {Look::Sniper, kMetal, true, true, "", "Audio/ShotSniper"},
};

// A node of the model, with its place in the gun's frame (camera-aligned, origin at the grip):
// every node below the root keeps the camera's axes, so children sit at frame differences.
struct Node {
    GameObject* go = nullptr;
    // Measured from the grip, not from the parent; Place subtracts the parent's own value to get
    // the local position.
    glm::vec3 at{0.f};
};

class Builder {
public:
    // Both pose values come from CharacterControllerr by gun id, so a change to a gun's pose there
    // leaves its parts at the same spot in the view.
    Builder(GameObject* root, int id) : root_(root) {
        // Undo the pose the hero gives the model, so the parts land at the grip in camera space.
        inverse_ = glm::inverse(glm::quat(glm::radians(CharacterControllerr::GetLocalEuler(id))));
        origin_ = CharacterControllerr::GetLocalPos(id);
    }

    // Under the root when `parent` is null or the root's own node.
    Node Empty(const Node* parent, const std::string& name, glm::vec3 at) {
        // A Node without an object stands for the root, so callers may pass Node{} where they have
        // no parent.
        if (parent && !parent->go) parent = nullptr;
        GameObject* go = GameObject::Create(name, parent ? parent->go : root_);
        Place(go, parent, at);
        return {go, at};
    }

    // A chain of empty nodes; the last one at `at`.
    Node Chain(const Node* parent, std::initializer_list<const char*> names, glm::vec3 at) {
        // All links share one place: the first carries the whole offset from the parent and the
        // rest sit at zero. With a null parent the chain starts at the root.
        Node n = parent ? *parent : Node{};
        bool first = true;
        for (const char* name : names) {
            n = Empty(first ? parent : &n, name, at);
            first = false;
        }
        return n;
    }

    GameObject* Part(const Node& parent, PrimitiveType type, const std::string& name, const glm::vec4& colour,
                     glm::vec3 at, glm::vec3 scale, glm::vec3 euler = glm::vec3(0.f)) {
        // Place has to run before the turn is applied: under the root it overwrites the local
        // rotation with the inverse pose, and the part's own angles are then multiplied onto that.
        // The scale goes on the part alone, and nodes hang from unscaled empties, so it does not
        // stretch anything else.
        GameObject* go = engine::CreatePrimitive(type, name, colour, parent.go ? parent.go : root_);
        Place(go, parent.go ? &parent : nullptr, at);
        go->GetTransform()->SetLocalScale(scale);
        go->GetTransform()->SetLocalRotation(go->GetTransform()->LocalRotation() *
                                             glm::quat(glm::radians(euler)));
        return go;
    }

    // A copy of a template, renamed `name`, placed and scaled as a part.
    GameObject* Adopt(const Node& parent, const char* path, const std::string& name, glm::vec3 at,
                      glm::vec3 scale) {
        GameObject* go =
            engine::Templates::Instantiate(path, (parent.go ? parent.go : root_)->GetTransform());
        // Under a node other than the root, Place leaves the rotation alone, so the copy keeps the
        // one its template gave it.
        go->SetName(name);
        Place(go, parent.go ? &parent : nullptr, at);
        go->GetTransform()->SetLocalScale(scale);
        return go;
    }

    // A barrel along the gun's forward axis.
    GameObject* Barrel(const Node& parent, const std::string& name, const glm::vec4& colour, glm::vec3 at,
                       float radius, float length) {
        // The cylinder's scale is a diameter across and half the length along its axis: radius
        // 0.011 and length 0.3 become 0.022 and 0.15. The 90 degree turn about X lays the upright
        // cylinder along Z, the gun's forward axis.
        return Part(parent, PrimitiveType::Cylinder, name, colour, at, {radius * 2, length / 2, radius * 2},
                    {90, 0, 0});
    }

    engine::ParticleSystem* Particles(const Node& parent, const std::string& name, glm::vec3 at,
                                      glm::vec4 colour, float duration, float lifetime, float speed,
                                      float size, float rate) {
        // The emitter gets a node of its own, so it can be found by name and moves with its
        // parent.
        Node n = Empty(&parent, name, at);
        auto* p = n.go->AddComponent<engine::ParticleSystem>();
        // Nothing emits until it is told to play, and each play is one burst of rate times
        // duration: the muzzle flash gives 400 * 0.05 = 20 particles, the shell ejector 60 * 0.05
        // = 3.
        p->playOnAwake = false;
        p->loop = false;
        p->duration = duration;
        p->startLifetime = lifetime;
        p->startSpeed = speed;
        p->startSize = size;
        p->startColor = colour;
        p->rateOverTime = rate;
        return p;
    }

private:
    void Place(GameObject* go, const Node* parent, glm::vec3 at) {
        auto* t = go->GetTransform();
        if (parent) {
            // Nodes below the root share the camera's axes, so a plain difference is enough: a
            // parent at z 0.2 and a child at z 0.45 give a local z of 0.25.
            t->SetLocalPosition(at - parent->at);
        } else {
            // The hero's pose maps a local point p to rotation * p + origin_. Solving that for
            // kGrip + at gives this line, so a node with `at` zero lands exactly on the grip. The
            // inverse rotation below cancels the pose's turn, which is what lets children use
            // plain differences.
            t->SetLocalPosition(inverse_ * (kGrip + at - origin_));
            t->SetLocalRotation(inverse_);
        }
    }

    GameObject* root_;
    glm::quat inverse_;
    glm::vec3 origin_;
};

// The muzzle's height and forward distance in the gun's frame; its sideways place is taken as
// zero.
struct Shape {
    float muzzleY, muzzleZ;
};

// The gun's visible parts under `body`; returns where its muzzle is.
Shape BuildGun(Builder& b, const Node& body, const GunLook& s) {
    // Gold guns differ by the barrel colour and, on long guns, a thin strip laid over the
    // receiver; the shape itself is shared with the plain gun.
    const glm::vec4 trim = s.gold ? kGold : kMetal;
    switch (s.look) {
        case Look::Pistol:
            b.Part(body, PrimitiveType::Box, "Slide", s.colour, {0, 0.035f, 0.05f}, {0.03f, 0.035f, 0.15f});
            b.Part(body, PrimitiveType::Box, "Grip", kWood, {0, -0.005f, 0}, {0.028f, 0.07f, 0.035f},
                   {-15, 0, 0});
            return {0.035f, 0.13f};
        case Look::Smg:
            b.Part(body, PrimitiveType::Box, "Receiver", s.colour, {0, 0.035f, 0.07f},
                   {0.035f, 0.05f, 0.22f});
            // The muzzle returned for each look has to follow its barrel: here the centre at z
            // 0.22 plus half of the 0.1 length gives 0.27. Moving or stretching a barrel without
            // it leaves the flash and light hanging off the tip.
            b.Barrel(body, "Barrel", trim, {0, 0.045f, 0.22f}, 0.008f, 0.1f);
            b.Part(body, PrimitiveType::Box, "Magazine", kMetal, {0, -0.03f, 0.1f}, {0.02f, 0.1f, 0.03f});
            return {0.045f, 0.27f};
        case Look::Shotgun:
        case Look::Pump:
            b.Part(body, PrimitiveType::Box, "Receiver", s.colour, {0, 0.03f, 0.05f}, {0.04f, 0.05f, 0.22f});
            // Ends at 0.28 + 0.15 = 0.43, the muzzle distance returned below.
            b.Barrel(body, "Barrel", trim, {0, 0.045f, 0.28f}, 0.011f, 0.3f);
            b.Part(body, PrimitiveType::Box, "Pump", kWood, {0, 0.015f, 0.25f}, {0.045f, 0.04f, 0.09f});
            b.Part(body, PrimitiveType::Box, "Stock", kWood, {0, 0.01f, -0.14f}, {0.035f, 0.06f, 0.16f});
            if (s.gold)
                b.Part(body, PrimitiveType::Box, "Trim", kGold, {0, 0.058f, 0.05f}, {0.042f, 0.008f, 0.2f});
            return {0.045f, 0.43f};
        case Look::Sniper:
            b.Part(body, PrimitiveType::Box, "Receiver", s.colour, {0, 0.035f, 0.06f}, {0.035f, 0.05f, 0.3f});
            b.Barrel(body, "Barrel", trim, {0, 0.045f, 0.38f}, 0.007f, 0.32f);
            b.Part(body, PrimitiveType::Box, "Stock", s.colour, {0, 0.015f, -0.15f}, {0.035f, 0.07f, 0.16f});
            if (s.gold)
                b.Part(body, PrimitiveType::Box, "Trim", kGold, {0, 0.062f, 0.06f}, {0.037f, 0.008f, 0.28f});
            return {0.045f, 0.55f};
        case Look::MachineGun:
            b.Part(body, PrimitiveType::Box, "Receiver", s.colour, {0, 0.03f, 0.08f}, {0.06f, 0.07f, 0.3f});
            b.Barrel(body, "Barrel", kMetal, {0, 0.045f, 0.38f}, 0.013f, 0.28f);
            b.Part(body, PrimitiveType::Box, "Ammo", kOlive, {0.045f, -0.01f, 0.08f}, {0.05f, 0.06f, 0.07f});
            return {0.045f, 0.52f};
        case Look::Launcher:
            b.Barrel(body, "Tube", s.colour, {0, 0.06f, 0.1f}, 0.03f, 0.7f);
            b.Part(body, PrimitiveType::Sphere, "Warhead", kOlive, {0, 0.06f, 0.5f}, {0.07f, 0.07f, 0.14f});
            return {0.06f, 0.46f};
        case Look::Flamer:
            b.Part(body, PrimitiveType::Box, "Receiver", kMetal, {0, 0.03f, 0.1f}, {0.04f, 0.05f, 0.2f});
            b.Part(body, PrimitiveType::Cylinder, "Tank", s.colour, {0, -0.04f, 0.04f},
                   {0.07f, 0.06f, 0.07f});
            b.Barrel(body, "Nozzle", kMetal, {0, 0.04f, 0.28f}, 0.012f, 0.18f);
            return {0.04f, 0.38f};
        // The minigun also comes through here, since BuildSecondRig adds its housing and ring of
        // barrels on top of this body. The twin guns do not: they arrive with their look changed
        // to Smg.
        default:  // rifles
            b.Part(body, PrimitiveType::Box, "Receiver", s.colour, {0, 0.035f, 0.08f}, {0.035f, 0.05f, 0.3f});
            b.Barrel(body, "Barrel", trim, {0, 0.045f, 0.3f}, 0.008f, 0.16f);
            b.Part(body, PrimitiveType::Box, "Magazine", kMetal, {0, -0.025f, 0.11f}, {0.022f, 0.09f, 0.04f},
                   {12, 0, 0});
            b.Part(body, PrimitiveType::Box, "Stock", s.colour, {0, 0.02f, -0.13f}, {0.03f, 0.055f, 0.14f});
            if (s.gold)
                b.Part(body, PrimitiveType::Box, "Trim", kGold, {0, 0.062f, 0.08f}, {0.037f, 0.008f, 0.28f});
            return {0.045f, 0.38f};
    }
}

void Hands(Builder& b, const Node& right, const Node& left) {
    // Part expects places in the gun's frame, so the hand passes its node's own `at` to sit
    // exactly on it, and the sleeves add their offset to that. The negative z of the sleeves runs
    // them back towards the camera.
    b.Part(right, PrimitiveType::Box, "Hand", kSkin, right.at, {0.035f, 0.05f, 0.045f});
    b.Part(right, PrimitiveType::Box, "Sleeve", kSleeve, right.at + glm::vec3(0.03f, -0.04f, -0.12f),
           {0.05f, 0.05f, 0.2f}, {0, 15, 0});
    b.Part(left, PrimitiveType::Box, "Hand", kSkin, left.at, {0.035f, 0.045f, 0.05f});
    b.Part(left, PrimitiveType::Box, "Sleeve", kSleeve, left.at + glm::vec3(-0.06f, -0.05f, -0.1f),
           {0.05f, 0.05f, 0.2f}, {0, -35, 0});
}

void MuzzleParts(Builder& b, const Node& at, glm::vec3 muzzle, bool withPoint) {
    b.Empty(&at, "FIRESPOT", muzzle);
    // The second rig keeps its flash one level deeper, under "Point001", while the first rig has
    // it directly on the gun node. The smoke stays on `at` in both.
    Node flashParent = withPoint ? b.Empty(&at, "Point001", muzzle) : at;
    b.Particles(flashParent, "MuzzleFlashEffect", muzzle, kFlash, 0.05f, 0.05f, 0.4f, 0.05f, 400.f);
    b.Particles(at, "枪口冒烟", muzzle, {0.6f, 0.6f, 0.6f, 0.5f}, 0.6f, 0.8f, 0.05f, 0.03f, 30.f);
}

engine::Light* MuzzleLight(Builder& b, const Node& parent, glm::vec3 at) {
    Node n = b.Empty(&parent, "Light", at);
    auto* light = n.go->AddComponent<engine::Light>();
    light->type = engine::LightType::Point;
    light->color = glm::vec3(kFlash);
    // In engine units, of which 100 make one of the model's, so the light reaches about 4 of
    // those.
    light->range = 400.f;
    light->intensity = 2.f;
    // Off until something switches it on for a shot; left on, it would light the scene whenever
    // the gun is out.
    light->SetEnabled(false);
    return light;
}

// Gun 1's hand holds the four throwables the skills throw.
void Throwables(Builder& b, const Node& hand, bool all) {
    const glm::vec3 at = hand.at + glm::vec3(0, 0.02f, 0.02f);
    // Hidden in the hand until a throw shows it. The copies share one spot, so two active at once
    // would overlap.
    b.Adopt(hand, PropTemplates::GrenadePath, "Grenade", at, {0.04f, 0.05f, 0.04f})->SetActive(false);
    // Guns of the first rig other than gun 1 stop here with the plain grenade.
    if (!all) return;
    b.Adopt(hand, PropTemplates::ColdBombPath, "冷气弹", at, {0.035f, 0.03f, 0.035f})->SetActive(false);
    b.Adopt(hand, PropTemplates::FlashBombPath, "闪光弹", at, {0.035f, 0.03f, 0.035f})->SetActive(false);
    b.Adopt(hand, PropTemplates::FireBombPath, "燃烧弹", at, {0.035f, 0.03f, 0.035f})->SetActive(false);
}

void BuildFirstRig(Builder& b, int id, const GunLook& s) {
    // The root frame of this rig: the gun node and both arm chains hang from it, and with all
    // three at or near the grip their offsets stay small and easy to read.
    Node rig = b.Empty(nullptr, "BSP_rig", glm::vec3(0.f));
    Node gun = b.Empty(&rig, "BSP_rig_Gun", glm::vec3(0.f));
    Shape shape = BuildGun(b, gun, s);
    const glm::vec3 muzzle{0, shape.muzzleY, shape.muzzleZ};
    MuzzleParts(b, gun, muzzle, false);
    b.Particles(gun, "ThrowShellParticle", {0.02f, 0.05f, 0.05f}, kGold, 0.05f, 0.4f, 0.6f, 0.012f, 60.f);
    MuzzleLight(b, gun, muzzle);
    Node right = b.Chain(
        &rig, {"BSP_rig_RightShoulder", "BSP_rig_RightArm", "BSP_rig_RightForeArm", "BSP_rig_RightHand"},
        glm::vec3(0.f));
    // A pistol is held with both hands at the grip, so the left one stays at z 0; long guns put it
    // 0.2 ahead, under the fore end.
    Node left =
        b.Chain(&rig, {"BSP_rig_LeftShoulder", "BSP_rig_LeftArm", "BSP_rig_LeftForeArm", "BSP_rig_LeftHand"},
                {-0.01f, 0.01f, s.look == Look::Pistol ? 0.0f : 0.2f});
    Hands(b, right, left);
    Throwables(b, right, id == 1);
}

// Gives back two nodes, the right hand as the result and the left through `left`, because the
// caller needs both to hang hands on. The spine nodes stay at the grip, and each arm chain sits
// wholly at its hand's place.
Node Bip(Builder& b, glm::vec3 rightAt, glm::vec3 leftAt, Node& left) {
    Node bip = b.Empty(nullptr, "Bip001", glm::vec3(0.f));
    Node neck = b.Chain(&bip, {"Bip001 Pelvis", "Bip001 Spine", "Bip001 Neck"}, glm::vec3(0.f));
    Node right = b.Chain(
        &neck, {"Bip001 R Clavicle", "Bip001 R UpperArm", "Bip001 R Forearm", "Bip001 R Hand"}, rightAt);
    left = b.Chain(&neck, {"Bip001 L Clavicle", "Bip001 L UpperArm", "Bip001 L Forearm", "Bip001 L Hand"},
                   leftAt);
    return right;
}

void BuildSecondRig(Builder& b, int id, const GunLook& s) {
    // Filled in by Bip; it has to be read only after that call.
    Node left;
    if (s.look == Look::Twin) {
        // Two guns, one in each hand: "Bone001" on the right, its mirror on the left.
        const glm::vec3 offset{-0.14f, 0, 0};
        Node right = Bip(b, glm::vec3(0.f), offset, left);
        Hands(b, right, left);
        // A copy, since the table row is constant and shared; changing the look makes BuildGun
        // draw each of the pair as a submachine gun and return that shape's muzzle.
        GunLook smg = s;
        smg.look = Look::Smg;
        for (int side = 0; side < 2; ++side) {
            // Each side repeats the same layout moved by `shift`. Muzzle and shell places must add
            // it too, because they are given in the gun's frame and not relative to their parent
            // node.
            const glm::vec3 shift = side == 0 ? glm::vec3(0.f) : offset;
            Node body = b.Empty(nullptr, side == 0 ? "UMP9_00" : "UMP9_01", shift);
            Shape shape = BuildGun(b, body, smg);
            Node bone = b.Empty(nullptr, side == 0 ? "Bone001" : "Bone001(mirrored)", shift);
            MuzzleParts(b, bone, shift + glm::vec3(0, shape.muzzleY, shape.muzzleZ), true);
            b.Particles(Node{}, "ThrowShellParticle", shift + glm::vec3(0.02f, 0.05f, 0.05f), kGold, 0.05f,
                        0.4f, 0.6f, 0.012f, 60.f);
        }
        // One light serves both guns, so it sits halfway between them: half of the -0.14 offset.
        MuzzleLight(b, Node{}, {-0.07f, 0.05f, 0.3f});
        return;
    }
    Node right = Bip(b, glm::vec3(0.f), {-0.01f, 0.01f, 0.2f}, left);
    Hands(b, right, left);
    Node body = b.Empty(nullptr, s.body, glm::vec3(0.f));
    // Comes before the branches because its muzzle places the bone and effects below, and for the
    // minigun still the shared light at the end.
    Shape shape = BuildGun(b, body, s);
    const glm::vec3 muzzle{0, shape.muzzleY, shape.muzzleZ};
    if (s.look == Look::Minigun) {
        // Six barrels in a ring, each "Bone005" holding its "Bone006" and muzzle.
        b.Part(body, PrimitiveType::Box, "Housing", s.colour, {0, 0.02f, 0.05f}, {0.08f, 0.08f, 0.25f});
        for (int i = 0; i < 6; ++i) {
            const float angle = glm::radians(60.f * i);
            // The barrels sit 60 degrees apart on a circle of radius 0.025 around height 0.03. For
            // i = 1 that gives x 0.0125 and y about 0.052.
            const glm::vec3 ring{0.025f * std::cos(angle), 0.03f + 0.025f * std::sin(angle), 0.2f};
            Node barrel = b.Empty(nullptr, i == 0 ? "Bone005" : "Bone005 (" + std::to_string(i) + ")", ring);
            // Shares its parent's place, so turning either node about Z spins the barrel around
            // its own axis and carries the muzzle nodes along.
            Node spin = b.Empty(&barrel, "Bone006", ring);
            b.Barrel(spin, "Barrel", kMetal, ring + glm::vec3(0, 0, 0.12f), 0.007f, 0.26f);
            // Matches the front end of the barrel: its centre 0.12 ahead plus half of 0.26 is
            // 0.25.
            const glm::vec3 tip = ring + glm::vec3(0, 0, 0.25f);
            b.Empty(&spin, "FIRESPOT", tip);
            Node point = b.Empty(&spin, "Point001", tip);
            b.Particles(point, "MuzzleFlashEffect", tip, kFlash, 0.05f, 0.05f, 0.4f, 0.05f, 400.f);
            // One smoke emitter is enough for the ring, so only the first barrel gets it.
            if (i == 0)
                b.Particles(spin, "枪口冒烟", tip, {0.6f, 0.6f, 0.6f, 0.5f}, 0.6f, 0.8f, 0.05f, 0.03f, 30.f);
        }
    } else {
        // The bone sits 0.05 behind the muzzle, so the effects placed at `muzzle` get a local
        // offset of 0.05 forward.
        Node bone = b.Empty(nullptr, id == 13 ? "Bone004" : "Bone001", muzzle - glm::vec3(0, 0, 0.05f));
        MuzzleParts(b, bone, muzzle, true);
        if (s.look == Look::Flamer) {
            // Beside the muzzle point: the flame finds them through its parent.
            engine::ParticleSystem* flame =
                b.Particles(bone, "Flame着火", muzzle, {1.f, 0.55f, 0.1f, 1.f}, 0.5f, 0.4f, 2.f, 0.08f, 80.f);
            // A child of the flame's own object, so the script that finds the flame can reach its
            // sound from there.
            GameObject* hiss = GameObject::Create("FlameSound", flame->GetGameObject());
            auto* source = hiss->AddComponent<engine::AudioSource>();
            source->clip = engine::Resources::LoadAudioClip("Audio/Flame");
            source->loop = true;
            // Takes its place relative to the bone, unlike Builder's calls, hence the subtraction:
            // it comes out as 0.05 ahead of the bone.
            PropTemplates::AddFlameBox(bone.go, muzzle - bone.at, kFlameReach);
        }
        if (s.scope)
            b.Part(bone, PrimitiveType::Cylinder, "Scope", kMetal, {0, 0.085f, 0.08f}, {0.03f, 0.06f, 0.03f},
                   {90, 0, 0});
    }
    b.Particles(Node{}, "ThrowShellParticle", {0.02f, 0.05f, 0.05f}, kGold, 0.05f, 0.4f, 0.6f, 0.012f, 60.f);
    MuzzleLight(b, Node{}, muzzle);
}

// An id without a case yields null, and BuildModel hands the result straight to SetRecoil, which
// writes through it. A new gun therefore needs its case here as well as its row in kGunLooks.
GunProp* AddScript(GameObject* go, int id) {
    switch (static_cast<WeaponType>(id)) {
        case WeaponType::Pistol:
            return go->AddComponent<Pistol>();
        case WeaponType::Rifle:
            return go->AddComponent<Rifle>();
        case WeaponType::Shotgun:
            return go->AddComponent<Shotgun>();
        case WeaponType::Submachine:
            return go->AddComponent<Submachine>();
        case WeaponType::Sniper:
            return go->AddComponent<Sniper>();
        case WeaponType::Machinegun:
            return go->AddComponent<MachineGun>();
        case WeaponType::AK47:
            return go->AddComponent<AK47>();
        case WeaponType::M10:
            return go->AddComponent<M10>();
        case WeaponType::SCAR:
            return go->AddComponent<SCAR>();
        case WeaponType::Kar98K:
            return go->AddComponent<Kar98K>();
        case WeaponType::FNF2000:
            return go->AddComponent<FN2000>();
        case WeaponType::M9:
            return go->AddComponent<M9>();
        case WeaponType::MG34:
            return go->AddComponent<MG34>();
        case WeaponType::AUG:
            return go->AddComponent<AUG>();
        case WeaponType::AR15:
            return go->AddComponent<AR15>();
        case WeaponType::XM8:
            return go->AddComponent<XM8>();
        case WeaponType::G36:
            return go->AddComponent<G36>();
        case WeaponType::G362:
            return go->AddComponent<G362>();
        case WeaponType::M134:
            return go->AddComponent<M134>();
        case WeaponType::M3S90:
            return go->AddComponent<M3S90>();
        case WeaponType::M870:
            return go->AddComponent<M870>();
        case WeaponType::RPG7:
            return go->AddComponent<RPG7>();
        case WeaponType::Flame:
            return go->AddComponent<Flame>();
        case WeaponType::M3S90PRO:
            return go->AddComponent<M3S90PRO>();
        case WeaponType::M4A1PRO:
            return go->AddComponent<M4A1PRO>();
        case WeaponType::AK47PRO:
            return go->AddComponent<AK47PRO>();
        case WeaponType::AWMPRO:
            return go->AddComponent<AWMPRO>();
    }
    return nullptr;
}

// Recoil: a small sideways wander and a climb over a second of automatic fire.
void SetRecoil(GunProp* gun, int id) {
    // Even ids drift right first and odd ids left, so the guns do not all wander alike. For id 4
    // the keys are 0, 0.005, -0.003 and 0.002; id 7 has the same values with the signs swapped.
    const float side = (id % 2 == 0 ? 1.f : -1.f) * 0.005f;
    gun->x = engine::AnimationCurve{{0.f, 0.f}, {0.3f, side}, {0.6f, -side * 0.6f}, {1.f, side * 0.4f}};
    // The climb is front-loaded: 0.02 in the first half second, 0.01 in the second.
    gun->y = engine::AnimationCurve{{0.f, 0.f}, {0.5f, 0.02f, 0.03f, 0.03f}, {1.f, 0.03f}};
}

GameObject* BuildModel(int id) {
    // Ids start at 1 and the table at 0, so the id must lie in 1 to 27 or this reads outside the
    // array.
    const GunLook& s = kGunLooks[id - 1];
    GameObject* root = GameObject::Create(EnumName(static_cast<WeaponType>(id)));
    // Switched off before any part or component is added, so the model is put together while
    // inactive.
    root->SetActive(false);
    Builder b(root, id);
    // For ids 1 to 27 this is the same set as GunArms::FirstRig, which picks the throw states'
    // names by it.
    const bool first = id <= 6 || id == 22 || id == 25 || id == 27;
    if (first)
        BuildFirstRig(b, id, s);
    else
        BuildSecondRig(b, id, s);
    root->AddComponent<engine::Animator>();
    GunProp* gun = AddScript(root, id);
    SetRecoil(gun, id);
    auto* pose = root->AddComponent<GunPose>();
    // The formula of Builder::Place for a point at zero, so the pivot coincides with where the
    // parts' grip was put. If the two drifted apart, poses would swing the gun around a point
    // beside the hand.
    pose->pivot = glm::inverse(glm::quat(glm::radians(CharacterControllerr::GetLocalEuler(id)))) *
                  (kGrip - CharacterControllerr::GetLocalPos(id));
    // Zoomed, the sights come to the middle of the view.
    pose->zoomShift = glm::inverse(glm::quat(glm::radians(CharacterControllerr::GetLocalEuler(id)))) *
                      glm::vec3(-kGrip.x, 0.02f, 0.f);
    pose->shotSound = s.sound;
    return root;
}
}  // namespace

// The registration below uses this same path, so looking a gun up through PathOf cannot miss
// because of a differing name.
std::string GunModels::PathOf(int id) {
    return "Prefabs/Guns/" + std::string(EnumName(static_cast<WeaponType>(id)));
}

void GunModels::RegisterTemplates() {
    // Registers a function, not a model. The id is captured by value because the loop variable is
    // gone by the time a builder runs.
    for (int id = 1; id <= 27; ++id) engine::Templates::Register(PathOf(id), [id] { return BuildModel(id); });
}
