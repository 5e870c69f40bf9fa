// The rays of one shot (straight, bent by the recoil curves, or the shotgun's spread) and the
// dispatch of each ray's hit by the hit object's tag.
#include "battle/hero/CharacterControllerr.h"
#include "battle/hero/Gun.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "foundation/DamageData.h"
#include "foundation/GunData.h"

using engine::Transform;

namespace {
// Turns one shot into rays and each ray into its effects. SetRayCast fills ray for a straight, a
// recoiling or an eight-pellet shot and calls Infinity once per ray. Infinity casts it, lets the
// tag of the hit object choose the damage factor and the mark, then launches what the current gun
// fires. The results stay in shared fields such as hit, isZombie, HoleName and NowTag, so a ray
// has to be finished before the next one is set. These gun ids replace the plain bullet.
constexpr int kRocketGun = 22, kFlameGun = 23, kGrenadeGun = 11;

// A mark template's own name, its pool key.
std::string NameOf(const TemplateAsset& t) { return t.path.substr(t.path.find_last_of('/') + 1); }
}  // namespace

void CharacterControllerr::SetRayCast(int rayNum) {
    if (!FirePoint) return;
    Transform* fp = FirePoint->GetTransform();
    const glm::vec3 origin = fp->Position(), forward = fp->Forward();
    switch (rayNum) {
        case 1:
            ray = {origin, forward};
            Infinity();
            break;
        case 2:
            // Once per automatic shot: a burst drifts sideways and climbs and falls with y.
            time += engine::Time::FixedDeltaTime();
            xadd = x.Evaluate(time) * xcode;
            yadd = y.Evaluate(time) * ycode;
            // The sideways offset adds up while the vertical one is replaced. If three shots each
            // give 0.01 on x and 0.02 on y, the third ray is off by 0.03 and 0.02.
            mousepos.x += x.Evaluate(time) * xcode;
            mousepos.y = y.Evaluate(time) * ycode;
            ray = {origin, forward + mousepos};
            Infinity();
            break;
        case 8:
            for (int i = 0; i < 8; ++i) {
                rays[i] = {origin, forward + ShotGunBulletVectors[i]};
                // Infinity reads ray and not the array, so each pellet is copied there before its
                // own cast.
                ray = rays[i];
                Infinity();
            }
            break;
        default:
            break;
    }
}

void CharacterControllerr::Infinity() {
    // The id of the loaded gun data goes first; MainWeaponId stands in when there is none.
    const int gun = NowGun && NowGun->gunData ? NowGun->gunData->ID : MainWeaponId;
    // The grenade gun fires plain bullets until one round is left, and that round launches the
    // grenade.
    const bool lastGrenade = gun == kGrenadeGun && nowbullet == 1;
    const glm::vec3 forward = FirePoint ? FirePoint->GetTransform()->Forward() : ray.direction;
    if (!engine::Physics::Raycast(ray.origin, ray.direction, &hit, engine::kInfiniteDistance, layerMask)) {
        // Clearing hit keeps the previous ray's object from being taken for this one's. The gun
        // still fires its projectile on a miss.
        hit = {};
        if (gun == kRocketGun)
            CloneRocket(forward, false, false, glm::vec3(0.f));
        else if (gun == kFlameGun)
            FlamePulse();
        else if (lastGrenade)
            CloneLiuDan(forward, false);
        else
            CloneBullet(forward, false, false);
        return;
    }
    pointer = hit.point;
    const std::string tag = hit.tag;
    Transform* tf = hit.transform;
    // A copy is used so that absent data falls back to default factors. The :: picks the type, as
    // the member has the same name.
    const ::DamageData zone = DamageData ? *DamageData : ::DamageData{};
    if (tag == "Head") {
        // With a BodyDamage of 40 and a Head factor of 2, the hit is reported as 80. The other
        // body zones work alike with their own factors.
        SetHitInfo(tf, "Head", BodyDamage * zone.Head, 0);
        isZombie = true;
    } else if (tag == "L" || tag == "R") {
        SetHitInfo(tf, tag, BodyDamage * zone.Chest, 0);
        isZombie = true;
    } else if (tag == "middle") {
        SetHitInfo(tf, "middle", BodyDamage * zone.Abdomen, 0);
        isZombie = true;
    } else if (tag == "armL" || tag == "armR") {
        SetHitInfo(tf, tag, BodyDamage * zone.Arm, 0);
        isZombie = true;
    } else if (tag == "legL" || tag == "legR") {
        // Legs react as the chest does, with the leg factor.
        SetHitInfo(tf, tag == "legL" ? "L" : "R", BodyDamage * zone.Leg, 0);
        isZombie = true;
    } else if (tag == "Weapon") {
        // A struck weapon takes damage with the arm factor but is marked like wood and doesn't
        // count as a zombie.
        HoleName = NameOf(WoodenBulletHole);
        NowTag = "Weapon";
        SetHitInfo(tf, "Weapon", BodyDamage * zone.Arm, 0);
        isZombie = false;
    } else if (tag == "FireBottle") {
        FireBottleBeHit(hit.gameObject);
        isZombie = false;
    } else if (tag == "Wooden" || tag == "Iron" || tag == "Earth") {
        HoleName = NameOf(tag == "Wooden" ? WoodenBulletHole
                          : tag == "Iron" ? IronBulletHole
                                          : EarthBulletHole);
        NowTag = tag;
        isZombie = false;
    } else if (tag == "Sky") {
        isZombie = true;
    } else {
        HoleName = NameOf(EarthBulletHole);
        NowTag = "Deauflt";
        isZombie = false;
    }
    // The sky does have a collider, so it arrives as a hit. A rocket treats it as having no target
    // and flies on to its self-destruct; a plain bullet goes to the point with its last flag
    // false.
    const bool sky = tag == "Sky";
    if (gun == kRocketGun)
        CloneRocket(forward, false, !sky, hit.point);
    else if (gun == kFlameGun)
        FlamePulse();
    else if (lastGrenade)
        CloneLiuDan(hit.point, true);
    else if (sky)
        CloneBullet(hit.point, true, false);
    else
        CloneBullet(hit.point, isZombie, true);
}
