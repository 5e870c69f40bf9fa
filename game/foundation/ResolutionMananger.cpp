/*
 * Measures the native screen size once and derives each render size from it. Start has to run
 * before the other methods, because w and h are 0 until then; it also passes the size to
 * MediumManager.
 */
#include "foundation/ResolutionMananger.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Screen.h"
#include "foundation/MediumManager.h"
#include "foundation/SaveData.h"

void ResolutionMananger::Start() {
    _instance = this;
    engine::SceneManager::DontDestroyOnLoad(GetGameObject());
    w = engine::Screen::Width();
    h = engine::Screen::Height();
    MediumManager* medium = MediumManager::Instance();
    medium->scWidth = w;
    medium->scHeight = h;
    engine::Log::Info(std::to_string(w) + "  ---  " + std::to_string(h));
}

void ResolutionMananger::ResetWH() { engine::Screen::SetResolution(w, h, true); }

void ResolutionMananger::SetWH() {
    // Level 0 means no choice was saved, so the current resolution stays.
    int level = SaveData::Instance()->QualityLevel;
    if (level != 0) OutSetQuality(level);
}

void ResolutionMananger::OutSetQuality(int q) {
    if (q < 1 || q > 3) return;
    glm::vec2 size = q == 3 ? glm::vec2(w, h) : GetSaveCanvas(q);
    engine::Screen::SetResolution(static_cast<int>(size.x), static_cast<int>(size.y), true);
    if (q != 3) engine::Screen::SetQualityLevel(0);
}

glm::vec2 ResolutionMananger::GetCanvas() {
    int level = SaveData::Instance()->QualityLevel;
    return level == 0 ? glm::vec2(w, h) : GetSaveCanvas(level);
}

glm::vec2 ResolutionMananger::GetSaveCanvas(int i) {
    // Integer divisions before the multiplication, as the table gives them.
    if (i == 1) return {w / 2, h / 2};
    // Dividing first rounds down before doubling: a width of 1280 gives 426 * 2 = 852, where
    // multiplying first would give 853.
    if (i == 2) return {(w / 3) * 2, (h / 3) * 2};
    return {w, h};
}
