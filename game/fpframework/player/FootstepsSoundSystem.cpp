/*
 * Picks and plays footstep sounds for the surface underfoot. Both Play overloads settle on a
 * collider and a contact point, resolve them to a SurfaceType and pass it to PlayMatching, which
 * plays one random clip per matching entry. One terrain detector is kept between calls and shared
 * by all callers of the cached lookup, so repeated steps on the same terrain need no new copy.
 */
#include "fpframework/player/FootstepsSoundSystem.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Terrain.h"
#include "fpframework/utility/TerrainTextureDetector.h"

namespace Korvane {
namespace {
// The last terrain's alpha-map copy, taken again when the terrain or its weights change.
std::unique_ptr<Utility::TerrainTextureDetector>& CachedDetector() {
    static std::unique_ptr<Utility::TerrainTextureDetector> detector;
    return detector;
}

SurfaceType Surface(engine::Collider* collider, const glm::vec3& at, bool cached) {
    SurfaceType s;
    if (!collider) return s;
    engine::GameObject* go = collider->GetGameObject();
    if (auto* terrain = go->GetComponent<engine::Terrain>()) {
        if (!cached) {
            s.texture = Utility::TerrainTextureDetector(terrain).GetActiveTexture(at);
            return s;
        }
        auto& d = CachedDetector();
        // Rebuilds when there is no detector yet, when the hit terrain uses other data, or when
        // that data's version differs, say 4 against a kept 3. The version is compared only if the
        // terrain has data to ask.
        if (!d || d->TerrainData() != terrain->terrainData ||
            (terrain->terrainData && d->DataVersion() != terrain->terrainData->Version()))
            d = std::make_unique<Utility::TerrainTextureDetector>(terrain);
        // Convert with the terrain that was hit, even when another is the active one.
        s.texture = d->GetActiveTexture(at);
        return s;
    }
    // A null material leaves the surface empty, and PlayMatching then plays nothing.
    if (auto* first = go->GetComponent<engine::Collider>()) s.material = first->SharedMaterial();
    return s;
}

// Matching drops entries without clips, so the random index range is never empty.
void PlayMatching(const std::vector<FootstepParam>& list, const SurfaceType& surface,
                  engine::AudioSource* source) {
    if (!surface || !source) return;
    // Every matching entry plays; the walk does not stop at the first.
    for (const FootstepParam* p : FootstepsSoundSystem::Matching(list, surface))
        source->PlayOneShot(
            p->FootStepsSound[engine::Random::RangeExclusive(0, static_cast<int>(p->FootStepsSound.size()))]);
}
}  // namespace

SurfaceType SurfaceHelper::GetSurfaceType(engine::Collider* collider, const glm::vec3& contactPos) {
    return Surface(collider, contactPos, true);
}

SurfaceType SurfaceHelper::GetSurfaceTypeUncached(engine::Collider* collider, const glm::vec3& contactPos) {
    return Surface(collider, contactPos, false);
}

// The results point into list, so they hold only while that list exists and is not resized or
// replaced.
std::vector<const FootstepParam*> FootstepsSoundSystem::Matching(const std::vector<FootstepParam>& list,
                                                                 const SurfaceType& surface) {
    std::vector<const FootstepParam*> out;
    if (!surface) return out;
    for (const FootstepParam& p : list)
        if (surface.Matches(p) && !p.FootStepsSound.empty()) out.push_back(&p);
    return out;
}

void FootstepsSoundSystem::Play(const std::vector<FootstepParam>& list, engine::Collider* collider,
                                engine::AudioSource* audioSource) {
    if (!audioSource) return;
    glm::vec3 contact = audioSource->GetTransform()->Root()->Position();
    PlayMatching(list, SurfaceHelper::GetSurfaceType(collider, contact), audioSource);
}

void FootstepsSoundSystem::Play(const std::vector<FootstepParam>& list, engine::Transform* player,
                                engine::AudioSource* audioSource) {
    if (!player) return;
    engine::RaycastHit hit;
    glm::vec3 at = player->Position();
    // The ray is vertical, so the player's position can stand in for the contact: it shares x and
    // z with the hit point. With nothing below, no sound plays.
    if (!engine::Physics::Raycast(at, {0, -1, 0}, &hit)) return;
    PlayMatching(list, SurfaceHelper::GetSurfaceType(hit.collider, at), audioSource);
}

}  // namespace Korvane
