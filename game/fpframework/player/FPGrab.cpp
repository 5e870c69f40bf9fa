/*
 * Lets the player pick up and carry a loose physics body. Update casts the ray, ties the hit body
 * to a spring joint and starts DragObject, which moves the joint with the camera every frame. The
 * two share isGrabbing: Update sets and clears it, and DragObject does its clean-up once it sees
 * the flag cleared.
 */
#include "fpframework/player/FPGrab.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "fpframework/input/UInput.h"

namespace Korvane {

void FPGrab::Awake() {
    health = GetComponent<IHealthCallbacks>();
    inventory = GetComponent<IInventoryCallbacks>();
}

void FPGrab::Start() {
    // A joint assigned beforehand is kept. Otherwise the joint gets a kinematic body of its own,
    // so the spring pulls the carried object and cannot drag the holder.
    if (springJoint) return;
    engine::GameObject* dragger = engine::GameObject::Create("Rigidbody Dragger");
    dragger->AddComponent<engine::Rigidbody>()->SetKinematic(true);
    springJoint = dragger->AddComponent<engine::SpringJoint>();
}

void FPGrab::Update() {
    engine::Transform* cam = fpCamera.Get();
    engine::SpringJoint* joint = springJoint.Get();
    const bool pressed = UInput::GetButtonDown("Grab");
    if (pressed && !isGrabbing && cam && joint) {
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(cam->Position(), cam->Forward(), &hit, grabRange, engine::kAllLayers,
                                      engine::QueryTriggers::Ignore))
            return;
        engine::Rigidbody* body = hit.collider ? hit.collider->AttachedRigidbody() : nullptr;
        if (!body || body->IsKinematic()) return;
        grabObject = hit.gameObject;
        joint->GetTransform()->SetPosition(hit.point);
        joint->anchor = glm::vec3(0);
        joint->spring = spring;
        joint->damper = damper;
        joint->maxDistance = distance;
        joint->SetConnectedBody(body);
        isGrabbing = true;
        if (inventory) inventory->DeactivateWeapon();
        StartRoutine("DragObject", DragObject(grabDistance));
    } else if (isGrabbing && (pressed || (health && !health->IsAlive()))) {
        // Letting go only clears the flag here; DragObject then puts back the drag values and
        // disconnects the body.
        isGrabbing = false;
        grabObject = nullptr;
    }
}

engine::Routine FPGrab::DragObject(float carry) {
    engine::SpringJoint* joint = springJoint.Get();
    engine::Rigidbody* body = joint ? joint->ConnectedBody() : nullptr;
    if (!body) co_return;
    // The body may be destroyed while it is carried, so it is looked up again before its drag is
    // restored.
    engine::Ref<engine::Rigidbody> held(body);
    const float oldDrag = body->Drag(), oldAngularDrag = body->AngularDrag();
    body->SetDrag(drag);
    body->SetAngularDrag(angularDrag);
    while (isGrabbing) {
        engine::Transform* cam = fpCamera.Get();
        joint = springJoint.Get();
        if (!cam || !joint) break;
        joint->GetTransform()->SetRotation(glm::quatLookAtLH(cam->Forward(), glm::vec3(0, 1, 0)));
        // With the camera at (0, 1.6, 0) facing +z, carry 2 and heightOffset 0.1, the joint goes
        // to (0, 1.7, 2).
        joint->GetTransform()->SetPosition(cam->Position() + cam->Forward() * carry +
                                           glm::vec3(0, heightOffset, 0));
        co_await engine::NextFrame();
    }
    if (engine::Rigidbody* b = held.Get()) {
        b->SetDrag(oldDrag);
        b->SetAngularDrag(oldAngularDrag);
    }
    if ((joint = springJoint.Get())) joint->SetConnectedBody(nullptr);
}

}  // namespace Korvane
