// SpawnManager: while the player is dead shows a respawn panel with a countdown, then puts the
// player back at full health at a random point around itself.
#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Text.h"

namespace Korvane {

class IHealthCallbacks;

enum class SpawnShape { Rectangle = 0, Circle = 1 };

class SpawnManager : public engine::Component {
public:
    SpawnShape shape = SpawnShape::Rectangle;
    engine::Ref<engine::Transform> player;
    glm::vec3 rotation{0};
    float radius = 1;
    float lenght = 1;
    float weight = 1;
    float time = 0;
    bool autoSpawn = false;
    engine::KeyCode spawnKey = engine::KeyCode::None;
    std::shared_ptr<engine::AudioClip> sound;
    engine::Ref<engine::Transform> panel;
    engine::Ref<engine::Text> message;

    float SpawnTime() const { return time; }
    void SetSpawnTime(float t) { time = t; }
    IHealthCallbacks* Health() const;
    float DisplayTime() const { return displayTime; }

    virtual void Spawn(float time);
    engine::Routine SpawnHandler(float time);

protected:
    void Start() override;
    void Update() override;

private:
    void SetMessage(const std::string& text);

    engine::Ref<engine::Component> health;  // the player's IHealthCallbacks component
    engine::Ref<engine::AudioSource> audioSource;
    float displayTime = 0;
    bool isCalled = false;
    bool doSpawn = false;
};

}  // namespace Korvane
