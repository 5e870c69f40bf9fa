/*
 * Turns enum values, numbers and names into resource paths and loads what lies there through
 * AssetManager. The getters differ only in folder and asset type: pictures go through Sprite,
 * objects to be instantiated through Template. Enum names are part of the paths, so renaming a
 * value means renaming its asset too.
 */
#include "foundation/ResourceMananger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "foundation/AssetManager.h"

namespace {
std::shared_ptr<engine::Sprite> Sprite(const std::string& path) {
    return AssetManager::LoadAssetsFormResource<engine::Sprite>(path);
}
TemplateAsset Template(const std::string& path) {
    return AssetManager::LoadAssetsFormResource<TemplateAsset>(path);
}
}  // namespace

void ResourceMananger::Start() {
    _resourceMananger = this;
    engine::SceneManager::DontDestroyOnLoad(GetGameObject());
}

// A missing template is logged with the enum's number and the empty asset is still returned, so
// callers must test it.
TemplateAsset ResourceMananger::GetEnemyObj(DBEnemy kind) {
    TemplateAsset t = Template("Prefabs/Enemy/" + EnumName(kind));
    if (!t) engine::Log::Error("暂未有此id的对象=》》》》" + std::to_string(static_cast<int32_t>(kind)));
    return t;
}

std::shared_ptr<engine::AudioClip> ResourceMananger::GetAudioClip(DBMusic music) {
    return AssetManager::LoadAssetsFormResource<engine::AudioClip>("Audio/" + EnumName(music));
}

TemplateAsset ResourceMananger::GetUIPanelObject(UIPanelType type) {
    return Template("Prefabs/UIPanelType/" + EnumName(type));
}

TemplateAsset ResourceMananger::GetParticle(GameEnum::ParticleType type) {
    return Template("Prefabs/Particle/" + EnumName(type));
}

std::shared_ptr<engine::Sprite> ResourceMananger::GetSkillSprite(SkillType type) {
    return Sprite("Prefabs/Skill/" + EnumName(type));
}

// The number is the file name itself: 7 loads "Prefabs/WeaponIcon/7".
std::shared_ptr<engine::Sprite> ResourceMananger::GetWeaponSprite(int number) {
    return Sprite("Prefabs/WeaponIcon/" + std::to_string(number));
}

TemplateAsset ResourceMananger::Get3DWeapon(int number) {
    return Template("Prefabs/3DShowWeapon/" + std::to_string(number));
}

std::shared_ptr<engine::Sprite> ResourceMananger::GetAvatarSprite(int number) {
    return Sprite("Prefabs/Avatar/" + std::to_string(number));
}

// Picture names run two ahead of the level: level 0 loads Box2 and level 3 loads Box5.
std::shared_ptr<engine::Sprite> ResourceMananger::GetBoxSprite(int level) {
    return Sprite("Prefabs/BoxSprite/Box" + std::to_string(level + 2));
}

std::shared_ptr<engine::Sprite> ResourceMananger::GetMilitarySprite(int number) {
    return Sprite("Prefabs/Military/" + std::to_string(number));
}

std::shared_ptr<engine::Sprite> ResourceMananger::GetPropSprite(PropSpriteType type) {
    return Sprite("Prefabs/PropSprite/" + EnumName(type));
}

// The name goes into the path unchanged, so it must match the picture's name exactly.
std::shared_ptr<engine::Sprite> ResourceMananger::GetMoneySprite(const std::string& name) {
    return Sprite("Prefabs/MoneySprite/" + name);
}

std::shared_ptr<engine::Sprite> ResourceMananger::GetBgSprite(int number) {
    return Sprite("Prefabs/BgSprite/" + std::to_string(number));
}

// Yields an empty asset whatever the number, so a caller has to handle having no object.
TemplateAsset ResourceMananger::GetLevelObj(int) { return {}; }
