// LevelBuilder: fills a level list with one button per entry (a copy of a button template whose
// first child has a text) and loads the entry's level when its button is pressed.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "fpframework/ui/UITypes.h"

namespace engine {
class Transform;
}

namespace Korvane::UI {

class LevelBuilder : public engine::Component {
public:
    // Scene settings, read when the component wakes (create its object inactive to set them).
    std::vector<LevelParam> levelParams;
    std::string levelButtonTemplate;  // a template path
    engine::Ref<engine::Transform> templatesParent;

    static void BuildLeves(const std::vector<LevelParam>& levelParams, const std::string& levelButtonTemplate,
                           engine::Transform* templatesParent);
    // A whole decimal number is a build index, anything else a scene name. Game time runs again
    // first, as the pause menu may have held it.
    static void LoadLevel(const std::string& id);

protected:
    void Awake() override { BuildLeves(levelParams, levelButtonTemplate, templatesParent.Get()); }
};

}  // namespace Korvane::UI
