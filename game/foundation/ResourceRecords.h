// Key and asset pairs, the element types of asset lists that templates may carry.
#pragma once
#include <memory>

#include "engine/resources/Resources.h"
#include "foundation/DBEnemy.h"
#include "foundation/DBMusic.h"
#include "foundation/ParticleType.h"
#include "foundation/SkillType.h"
#include "foundation/TemplateAsset.h"
#include "foundation/UIPanelType.h"

// Pairs a lookup key, either an enumeration value or a number, with the asset found under it: a
// template, or a shared picture or sound. A default-made pair has a key of zero, which need not be
// a named value of its enumeration, and its shared pointer, where it has one, is null.
struct ReEnemyObj {
    ::DBEnemy DBEnemy{};
    TemplateAsset obj;
    ReEnemyObj() = default;
    ReEnemyObj(::DBEnemy kind, TemplateAsset o) : DBEnemy(kind), obj(std::move(o)) {}
};
struct ReAudio {
    DBMusic Audio{};
    std::shared_ptr<engine::AudioClip> clip;
    // Written out because the two-argument constructor below suppresses the implicit default one.
    ReAudio() = default;
    ReAudio(DBMusic music, std::shared_ptr<engine::AudioClip> c) : Audio(music), clip(std::move(c)) {}
};
struct ReUIPanel {
    UIPanelType UIPanel{};
    TemplateAsset obj;
};
// A picture keyed by a number (gun, avatar, box level, rank).
struct NumberedSprite {
    int num = 0;
    std::shared_ptr<engine::Sprite> sprite;
};
// Adds no members, but as a type of its own it keeps a list of one picture kind from directly
// accepting elements of another.
struct ReWeaponIcon : NumberedSprite {};
struct Re3DShowWeapon {
    int num = 0;
    TemplateAsset obj;
};
struct ReAvatarSprite : NumberedSprite {};
struct ReBoxSprite : NumberedSprite {};
struct ReMilitarySprite : NumberedSprite {};
struct ReParticle {
    GameEnum::ParticleType ParticleType{};
    TemplateAsset particle;
    ReParticle() = default;
    ReParticle(GameEnum::ParticleType type, TemplateAsset p) : ParticleType(type), particle(std::move(p)) {}
};
struct ReSkillSprite {
    ::SkillType SkillType{};
    std::shared_ptr<engine::Sprite> Sprite;
    ReSkillSprite() = default;
    ReSkillSprite(::SkillType type, std::shared_ptr<engine::Sprite> s)
        : SkillType(type), Sprite(std::move(s)) {}
};
