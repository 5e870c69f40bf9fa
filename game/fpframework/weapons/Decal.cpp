/*
 * Marks a struck surface and plays its hit sound, and times the mark's return to the pool. Rays
 * and collisions both reduce to a collider, point and normal, from which the shared body finds the
 * surface, takes the first matching entry and parents a pooled mark to the collider. Each
 * activation of the mark sets a due time, and the per-frame check pushes it back once that time
 * has come.
 */
#include "fpframework/weapons/Decal.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "fpframework/player/FootstepsSoundSystem.h"
#include "fpframework/utility/UPoolManager.h"

namespace Korvane {

void DecalDestroyer::Awake() { decal = GetComponent<DecalInstance>(); }

// Set on every activation, so a mark taken again from the pool goes back again.
void DecalDestroyer::OnEnable() {
    due = engine::Time::TimeSinceStart() + lifeTime;
    enabledFrame = engine::Time::FrameCount();
}

void DecalDestroyer::Update() {
    // The mark outlives the frame it was enabled in, even with a lifeTime of 0. The small
    // tolerance keeps rounding from costing an extra frame: enabled at 12 s with lifeTime 5, it
    // goes back at 17 s.
    if (engine::Time::FrameCount() <= enabledFrame || engine::Time::TimeSinceStart() + 1e-9 < due) return;
    if (DecalInstance* d = decal.Get()) d->Push();
}

void Decal::Instantiate(const std::vector<DecalParams>& decalParam, const engine::RaycastHit& hit,
                        engine::AudioSource* audioSource) {
    Instantiate(decalParam, hit.collider, hit.point, hit.normal, audioSource);
}

void Decal::Instantiate(const std::vector<DecalParams>& decalParam, const engine::Collision& collision,
                        const engine::ContactPoint& contactPoint, engine::AudioSource* audioSource) {
    Instantiate(decalParam, collision.collider, contactPoint.point, contactPoint.normal, audioSource);
}

void Decal::Instantiate(const std::vector<DecalParams>& decalParam, engine::Collider* collider,
                        const glm::vec3& point, const glm::vec3& normal, engine::AudioSource* audioSource) {
    if (!collider) return;
    SurfaceType surface = SurfaceHelper::GetSurfaceType(collider, point);
    if (!surface) return;
    const DecalParams* entry = nullptr;
    // The first match wins, so order matters. The null checks keep an entry without a material or
    // texture from matching a surface that lacks one too.
    for (const DecalParams& p : decalParam)
        if ((surface.material && p.physicMaterial == surface.material) ||
            (surface.texture && p.texture == surface.texture)) {
            entry = &p;
            break;
        }
    if (!entry) return;
    if (!entry->HitDecal.empty()) {
        const std::string& path =
            entry->HitDecal[engine::Random::RangeExclusive(0, static_cast<int>(entry->HitDecal.size()))];
        // Normalizing a zero vector would give NaN, so a missing normal falls back to +Z.
        glm::vec3 n = glm::length(normal) > 1e-6f ? glm::normalize(normal) : glm::vec3(0, 0, 1);
        // Up must not be parallel to the view direction: a floor normal (0,1,0) takes X as up
        // instead.
        glm::vec3 up = std::abs(n.y) > 0.99f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        glm::quat rot = glm::quatLookAtLH(n, up);
        if (Utility::UPoolManager* pool = Utility::UPoolManager::Instance())
            if (auto* mark = pool->PopOrCreate<DecalInstance>(path, point, rot))
                mark->GetTransform()->SetParent(collider->GetTransform(), true);
    }
    if (!entry->HitSound.empty() && audioSource)
        audioSource->PlayOneShot(
            entry->HitSound[engine::Random::RangeExclusive(0, static_cast<int>(entry->HitSound.size()))]);
}

}  // namespace Korvane
