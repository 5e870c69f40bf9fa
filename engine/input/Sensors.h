// Device sensors and text composition as input reports them. The desktop and headless builds
// have no accelerometer, gyroscope, compass or location service: readings stay at rest (gravity
// straight down) and the services report themselves switched off.
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

namespace engine {

enum class DeviceOrientation {
    Unknown,
    Portrait,
    PortraitUpsideDown,
    LandscapeLeft,
    LandscapeRight,
    FaceUp,
    FaceDown
};
enum class IMECompositionMode { Auto, On, Off };

struct AccelerationEvent {
    glm::vec3 acceleration{0.f, -1.f, 0.f};
    float deltaTime = 0.f;
};

struct Gyroscope {
    bool enabled = false;
    glm::vec3 rotationRate{0.f}, rotationRateUnbiased{0.f};
    glm::vec3 gravity{0.f, -1.f, 0.f}, userAcceleration{0.f};
    glm::quat attitude{1.f, 0.f, 0.f, 0.f};
    float updateInterval = 0.f;
};

struct Compass {
    bool enabled = false;
    float magneticHeading = 0.f, trueHeading = 0.f, headingAccuracy = 0.f;
    glm::vec3 rawVector{0.f};
    double timestamp = 0;
};

struct LocationService {
    enum class Status { Stopped, Initializing, Running, Failed };
    bool isEnabledByUser = false;
    Status status = Status::Stopped;
    float latitude = 0.f, longitude = 0.f, altitude = 0.f;
    float horizontalAccuracy = 0.f, verticalAccuracy = 0.f;
    double timestamp = 0;
    void Start() {}  // nothing to start here: the status stays Stopped
    void Stop() {}
};

// Settings and state of text composition (input methods) and sensor handling.
struct InputDeviceSettings {
    bool multiTouchEnabled = true;  // off: only the first finger is reported
    bool compensateSensors = true;
    glm::vec2 compositionCursorPos{0.f};
    IMECompositionMode imeCompositionMode = IMECompositionMode::Auto;
    std::string compositionString;
    bool imeIsSelected = false;
};

}  // namespace engine
