/*
 * Moves the bar in two phases joined by value: creeping stores the bar there, and loading then
 * fills the rest from that point.
 */
#include "foundation/LoadBar.h"

#include <algorithm>
#include <charconv>

#include "engine/core/SceneManager.h"

float LoadBar::Step(const std::shared_ptr<engine::AsyncOperation>& async, int& nowProcess, float& value,
                    float bar) {
    if (!async) {
        bar = std::min(1.f, bar + kCreep);
        value = bar;
        return bar;
    }
    const float progress = async->Progress();
    const int target = progress >= 0.9f ? 100 : static_cast<int>(progress * 100.f);
    if (nowProcess < target) ++nowProcess;
    // With value 0.2 and nowProcess 50 the bar stands at 0.2 + 0.5 × 0.8 = 0.6.
    bar = value + static_cast<float>(nowProcess) / 100.f * (1.f - value);
    if (nowProcess == 100) async->SetAllowSceneActivation(true);
    return bar;
}

std::string LoadBar::PercentText(float bar) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, bar * 100.f);
    return std::string(buf, res.ptr) + "%";
}
