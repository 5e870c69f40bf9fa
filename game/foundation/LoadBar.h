// LoadBar: the progress-bar rule both boot and loading screens follow each frame. Before the
// background load starts the bar creeps; once it runs the shown percentage climbs by at most 1
// a frame towards the load's progress, reaching 100 only when the load holds at 0.9 (loaded and
// waiting), and then the scene is let in.
#pragma once
#include <memory>
#include <string>

namespace engine {
class AsyncOperation;
}

class LoadBar {
public:
    static constexpr float kCreep = 0.005f;  // bar movement per frame before the load begins

    // One frame of the rule; returns the bar's new position (0 to 1).
    static float Step(const std::shared_ptr<engine::AsyncOperation>& async, int& nowProcess, float& value,
                      float bar);
    // The percentage text: the bar position × 100 in its shortest float form, then "%".
    static std::string PercentText(float bar);
};
