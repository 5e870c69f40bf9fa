// ResourceMananger: turns the game's identifiers into resource paths and loads them. The name of
// an enumeration value is, literally, the file name of its resource.
#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/resources/Resources.h"
#include "foundation/DBEnemy.h"
#include "foundation/DBMusic.h"
#include "foundation/ParticleType.h"
#include "foundation/PropSpriteType.h"
#include "foundation/SkillType.h"
#include "foundation/TemplateAsset.h"
#include "foundation/UIPanelType.h"

class ResourceMananger : public engine::Component {
public:
    static inline engine::Ref<ResourceMananger> _resourceMananger;  // set on start; nothing reads it

    // "Prefabs/Enemy/<name>"; a missing template logs its id.
    static TemplateAsset GetEnemyObj(DBEnemy kind);
    static std::shared_ptr<engine::AudioClip> GetAudioClip(DBMusic music);
    static TemplateAsset GetUIPanelObject(UIPanelType type);
    static TemplateAsset GetParticle(GameEnum::ParticleType type);
    static std::shared_ptr<engine::Sprite> GetSkillSprite(SkillType type);
    static std::shared_ptr<engine::Sprite> GetWeaponSprite(int number);
    static TemplateAsset Get3DWeapon(int number);
    static std::shared_ptr<engine::Sprite> GetAvatarSprite(int number);
    // Box level 0 shows "Box2".
    static std::shared_ptr<engine::Sprite> GetBoxSprite(int level);
    static std::shared_ptr<engine::Sprite> GetMilitarySprite(int number);
    static std::shared_ptr<engine::Sprite> GetPropSprite(PropSpriteType type);
    static std::shared_ptr<engine::Sprite> GetMoneySprite(const std::string& name);
    static std::shared_ptr<engine::Sprite> GetBgSprite(int number);
    // There are no level objects: always empty.
    static TemplateAsset GetLevelObj(int level);

protected:
    void Start() override;
};
