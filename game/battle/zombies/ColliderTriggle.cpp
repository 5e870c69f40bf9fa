#include "battle/zombies/ColliderTriggle.h"

#include "battle/zombies/ZombiesBasic.h"
#include "engine/core/GameObject.h"
#include "foundation/GameLayers.h"
#include "foundation/Tag.h"

ZombiesBasic* ColliderTriggle::GetReHit() {
    if (!zombiesBasic) zombiesBasic = GetGameObject()->GetComponentInParent<ZombiesBasic>();
    return zombiesBasic.Get();
}

void ColliderTriggle::Start() {
    GetReHit();
    if (GetGameObject()->Name() == "Bip001 L Foot") {
        GetGameObject()->SetTag(Tag::LeftFoot);
        GetGameObject()->SetLayer(GameLayers::LeftFoot);
    }
}
