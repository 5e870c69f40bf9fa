/*
 * Builds the level buttons from a template and turns a pressed button's id into a scene load.
 * Building only stores the id in the button's listener; whether it means an index or a name is
 * decided at the press.
 */
#include "fpframework/ui/LevelBuilder.h"

#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Korvane::UI {

void LevelBuilder::BuildLeves(const std::vector<LevelParam>& levelParams,
                              const std::string& levelButtonTemplate, engine::Transform* templatesParent) {
    for (const LevelParam& entry : levelParams) {
        engine::GameObject* clone = engine::Templates::Instantiate(levelButtonTemplate);
        if (!clone) continue;
        clone->SetName(entry.name);
        if (templatesParent) clone->GetTransform()->SetParent(templatesParent, true);
        if (auto* button = clone->GetComponent<engine::Button>()) {
            // The listener outlives this loop and perhaps the list, so it captures its own copy of
            // the id instead of a reference to the entry.
            std::string id = entry.id;
            button->onClick.AddListener([id] { LoadLevel(id); });
        }
        if (clone->GetTransform()->ChildCount() > 0)
            if (auto* text =
                    clone->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<engine::Text>())
                text->SetText(entry.name);
    }
}

void LevelBuilder::LoadLevel(const std::string& id) {
    engine::Time::SetTimeScale(1.f);
    std::string_view s = id;
    // from_chars accepts no leading plus, so it is dropped here: "+3" loads index 3.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int index = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), index);
    // The number must use up the whole text: "2" is an index, while "2b" stops at the b and is
    // loaded by name, as is a number too large for int.
    if (!s.empty() && ec == std::errc() && end == s.data() + s.size())
        engine::SceneManager::LoadScene(index);
    else
        engine::SceneManager::LoadScene(id);
}

}  // namespace Korvane::UI
