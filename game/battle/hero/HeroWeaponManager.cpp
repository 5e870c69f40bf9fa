/*
 * Runs a drop box from its appearance to the grant of what it holds, reusing boxes kept as
 * children of this object. CreateBox takes an inactive child or instantiates a new one, dresses it
 * as a gun or a skill, starts its spin and schedules the jump. When the jump ends the box is
 * deactivated, which is what returns it to the pool, and HeroGetInfoMove is broadcast with the id
 * and kind.
 */
#include "battle/hero/HeroWeaponManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/tween/Tweens.h"
#include "foundation/AudioMananger.h"
#include "foundation/EventCenter.h"

using engine::GameObject;

namespace {
void Halo(GameObject* box, const char* name, glm::vec4 colour) {
    GameObject* halo = GameObject::Create(name);
    halo->GetTransform()->SetParent(box->GetTransform(), false);
    auto* p = halo->AddComponent<engine::ParticleSystem>();
    p->playOnAwake = false;
    p->startColor = colour;
    p->startSize = 8.f;
    p->startSpeed = 20.f;
    p->startLifetime = 0.6f;
    p->rateOverTime = 30.f;
}

void Sound(DBMusic music) {
    if (auto* audio = AudioMananger::GetAudioMananger()) audio->SoundPlay(music);
}
}  // namespace

void HeroWeaponManager::RegisterTemplates() {
    engine::Templates::Register(BoxPath, [] {
        GameObject* box = GameObject::Create("BoxItem");
        // Has to be the first part added, because CreateBox recolours child 0.
        engine::AddPart(box, engine::PrimitiveType::Box, "Box", {0.3f, 0.8f, 0.3f, 1.f}, glm::vec3(0.f),
                        glm::vec3(10.f));
        Halo(box, "光圈蓝", {0.3f, 0.5f, 1.f, 1.f});
        Halo(box, "光圈", {0.4f, 1.f, 0.4f, 1.f});
        return box;
    });
}

void HeroWeaponManager::Awake() {
    if (!Green_Mat) Green_Mat = engine::Material::Create(engine::Shaders::Lit, {0.3f, 0.8f, 0.3f, 1.f});
    if (!Blue_Mat) Blue_Mat = engine::Material::Create(engine::Shaders::Lit, {0.2f, 0.4f, 1.f, 1.f});
}

void HeroWeaponManager::CreateBox(glm::vec3 startPos, bool weapon, glm::vec3 lastPos, int id) {
    GameObject* box = nullptr;
    // An inactive child counts as free, so the pool grows only when all boxes are in use.
    for (engine::Transform* child : GetTransform()->Children())
        if (!child->GetGameObject()->ActiveSelf()) {
            box = child->GetGameObject();
            break;
        }
    if (!box) box = BoxItem.Instantiate(GetTransform());
    if (!box) return;
    engine::Transform* t = box->GetTransform();
    if (t->ChildCount() > 0)
        if (auto* r = t->GetChild(0)->GetGameObject()->GetComponent<engine::MeshRenderer>())
            r->SetMaterial(weapon ? Blue_Mat : Green_Mat);
    t->SetPosition(startPos);
    t->SetLocalScale(scalebig);
    // A reused box still has the angle at which its last spin stopped.
    t->SetLocalEulerAngles(glm::vec3(0.f));
    engine::Transform* halo = t->Find(weapon ? "光圈蓝" : "光圈");
    par = halo ? halo->GetGameObject()->GetComponent<engine::ParticleSystem>() : nullptr;
    box->SetActive(true);
    Sound(DBMusic::GetBox);
    if (par) par->Play();
    StartRoutine("ItemRotate", ItemRotate(t));
    // The callback runs about 1.5 s later, after a 1 s delay and a 0.5 s jump, so it holds Refs
    // and tests them in case either object has gone.
    engine::Ref<HeroWeaponManager> self = this;
    engine::Ref<GameObject> go = box;
    engine::Tweens::Jump(t, lastPos + glm::vec3(0.f, -20.f, 0.f), 10.f, 1, 0.5f)
        .SetDelay(1.f)
        .SetEase(engine::Ease::Linear)
        .SetTarget(box)
        .OnComplete([self, go, id, weapon] {
            if (!self) return;
            Sound(DBMusic::Select);
            if (self->par) self->par->Stop();
            if (go) go->SetActive(false);
            EventCenter::Broadcast(EventTypeEnum::HeroGetInfoMove, id, weapon);
            self->StopRoutine("ItemRotate");
        });
}

engine::Routine HeroWeaponManager::ItemRotate(engine::Ref<engine::Transform> tt) {
    while (tt) {
        // Turns 3 degrees per frame, so a full turn takes 120 frames, or 2 s at 60 frames per
        // second.
        tt->SetLocalEulerAngles(tt->LocalEulerAngles() + rotate);
        co_await engine::NextFrame();
    }
}
