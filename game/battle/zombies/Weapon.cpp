/*
 * Gives an armed zombie a breakable weapon: the constructor shows the mounted model named after
 * the row's WeaponID, finds its collider and break effect, and sets hit points from the zombie's.
 * SufferDamage drains them and, at zero, hides the weapon and has InfoReset swap the weapon clips
 * for the plain ones. The owner's heroesData must be set before construction.
 */
#include "battle/zombies/Weapon.h"

#include "battle/zombies/AniBankBasic.h"
#include "battle/zombies/ZombiesBasic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "foundation/ZombiesData.h"

float Weapon::GetWeaponHp(int id, float hp) {
    switch (id) {
        case 500001:
            return 2.f * hp;
        case 500002:
            return 3.f * hp;
        case 500003:
        case 500004:
            return 5.f * hp;
        default:
            return 0.f;
    }
}

Weapon::Weapon(engine::Transform* mountL, engine::Transform* mountR, ZombiesBasic* owner) : zombies(owner) {
    const std::string id = std::to_string(owner->heroesData->WeaponID);
    auto pick = [&](engine::Transform* mount, engine::Ref<engine::GameObject>& out) {
        if (!mount) return;
        // A child stays active only if its name equals the id; the effect child is skipped so that
        // it is not switched off with the unused weapons.
        for (engine::Transform* child : mount->Children()) {
            engine::GameObject* g = child->GetGameObject();
            if (g->Name() == "WeaponExplode") continue;
            bool match = g->Name() == id;
            if (match) out = g;
            g->SetActive(match);
        }
    };
    pick(mountL, weaponL);
    pick(mountR, weaponR);
    auto firstBox = [](engine::GameObject* g) -> engine::BoxCollider* {
        if (!g || g->GetTransform()->ChildCount() == 0) return nullptr;
        return g->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<engine::BoxCollider>();
    };
    // One box is kept, the right hand's first; the left is looked up when the right has none.
    if (auto* box = firstBox(weaponR.Get()))
        weaponRBox = box;
    else if (auto* boxL = firstBox(weaponL.Get()))
        weaponLBox = boxL;
    auto explodeOf = [](engine::Transform* mount) -> engine::ParticleSystem* {
        engine::Transform* e = mount ? mount->Find("WeaponExplode") : nullptr;
        return e ? e->GetGameObject()->GetComponent<engine::ParticleSystem>() : nullptr;
    };
    weaponExplode = explodeOf(mountL);
    if (!weaponExplode) weaponExplode = explodeOf(mountR);
    if (auto* b = weaponLBox.Get()) b->SetEnabled(true);
    if (auto* b = weaponRBox.Get()) b->SetEnabled(true);
    hP = GetWeaponHp(owner->heroesData->WeaponID, owner->heroesData->Hp);
    InfoReset();
}

void Weapon::InfoReset() {
    // Without a clip bank the four roles keep their previous values, None at first.
    AniBankBasic* bank = zombies->aniBank.get();
    if (!bank) return;
    if (hP > 0.f) {
        weaponIdel = bank->weaponIdel;
        weaponWalk = bank->weaponWalk;
        weaponRun = bank->weaponRun;
        weaponAttack = bank->weaponAttack;
    } else {
        weaponIdel = bank->idel;
        weaponWalk = bank->walk;
        weaponRun = bank->run;
        weaponAttack = bank->Attack;
    }
}

void Weapon::SufferDamage(float damage) {
    if (hP <= 0.f) return;
    // With 100 zombie hit points and id 500002 the weapon has 300: two shots of 120 leave 60, and
    // a third breaks it, its surplus of 60 not passed on to the zombie.
    if (hP - damage > 0.f) {
        hP -= damage;
        return;
    }
    hP = 0.f;
    if (auto* fx = weaponExplode.Get()) fx->Play();
    for (auto* g : {weaponR.Get(), weaponL.Get()})
        if (g) g->SetActive(false);
    for (auto* b : {weaponLBox.Get(), weaponRBox.Get()})
        if (b) b->SetEnabled(false);
    InfoReset();
    if (zombies->m_Hp > 0.f) {
        // Clearing currentState makes AniCut see a change; otherwise it could return early and the
        // weapon clip would play on.
        zombies->currentState = GameEnum::ZombieState::One;
        zombies->AniCut();
    }
    Tween = engine::Tweens::Value(0.f, 1.f, 1.5f, nullptr).SetTarget(zombies);
}

void Weapon::ArmBroken(const std::string& tag) {
    // Losing an arm hides that side's weapon but leaves hP as it is.
    if (tag == "armL") {
        if (auto* g = weaponL.Get()) g->SetActive(false);
        if (auto* b = weaponLBox.Get()) b->SetEnabled(false);
    } else if (tag == "armR") {
        if (auto* g = weaponR.Get()) g->SetActive(false);
        if (auto* b = weaponRBox.Get()) b->SetEnabled(false);
    }
}
