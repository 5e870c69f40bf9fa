// FPDemoRigidbody's playground: a floor, a 45-degree ramp, a ledge over an 85-degree face and
// loose crates, and a player moved by the rigid-body controller with a head bob on its camera.
// Distances are centimetres.
#pragma once

namespace Korvane {

constexpr const char* kFPDemoRigidbodyScene = "FPDemoRigidbody";

void BuildFPDemoRigidbodyContent();

}  // namespace Korvane
