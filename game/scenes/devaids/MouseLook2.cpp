/*
 * Turns its object from raw mouse movement, keeping the pitch in a field and reading the yaw back
 * from the transform each frame.
 */
#include "scenes/devaids/MouseLook2.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"

// Stops physics from turning the object against the angles written in Update; without a body there
// is nothing to freeze.
void MouseLook2::Start() {
    if (auto* body = GetGameObject()->GetComponent<engine::Rigidbody>()) body->SetFreezeRotation(true);
}

void MouseLook2::Update() {
    _rotationX -= engine::Input::GetAxisRaw("Mouse Y") * SensitivityVert;
    // At sensitivity 9, a pitch of 20 and a mouse step of -1 give 29, which is held to 22.
    _rotationX = std::clamp(_rotationX, -kPitchLimit, kPitchLimit);
    engine::Transform* t = GetTransform();
    const float y = t->LocalEulerAngles().y + engine::Input::GetAxisRaw("Mouse X") * sensitivityHor;
    t->SetLocalEulerAngles({_rotationX, y, 0.f});
    const glm::vec3 e = t->LocalEulerAngles() + glm::vec3(0.f);  // no "-0.0" in the print
    char text[96];
    std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", e.x, e.y, e.z);
    engine::Log::Info(std::string(text) + "        transform.localEulerAngles.y");
}
