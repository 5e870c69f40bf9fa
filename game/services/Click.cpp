/*
 * Wires the button on its own object to open a reward house ad. The listener holds a Ref, so a
 * press after the component is gone does nothing.
 */
#include "services/Click.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "services/CrossDownManager.h"

void Click::Start() {
    if (auto* button = GetGameObject()->GetComponent<engine::Button>()) {
        engine::Ref<Click> self(this);
        button->onClick.AddListener([self] {
            if (Click* c = self.Get()) c->click();
        });
    }
}

void Click::click() {
    if (CrossDownManager* cross = CrossDownManager::Instance()) cross->ShowPrefab(CrossCampaign::reward);
}
