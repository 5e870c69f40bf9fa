// UIJuHuaPanel: a busy spinner that turns its image while active and switches itself off after
// six seconds of game time.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

class UIJuHuaPanel : public engine::Component {
public:
    engine::Ref<engine::GameObject> JuHua;  // the turned object, set on the template
    glm::vec3 vector{0.f, 0.f, -2.f};       // degrees per frame: clockwise about the view axis

    // Stops the closing wait and switches the spinner off at once.
    void CloseMySelf();

protected:
    void OnEnable() override;
    void Start() override {}
    void Update() override;

private:
    engine::Routine WaitToClose();
};
