// One zombie kind: numbers, sounds, clip speeds and clips, ability and tier.
#pragma once
#include <cstdint>
#include <string>

#include "foundation/AnimatorType.h"
#include "foundation/DBEnemy.h"
#include "foundation/DBMusic.h"
#include "foundation/DataModel.h"
#include "foundation/TableSchema.h"
#include "foundation/ZombiesEnums.h"

// Plain record of one zombie row, found through ZombiesDataMananger by ID or by DBEnemy. Several
// members share the name of their type, so the types are written with a leading :: to keep the two
// apart. Every field starts at zero, which is a real value for some enums (Near, Boss, Flight) but
// matches no enumerator of ZombiesLevel or SpecialEnemy.
class ZombiesData : public DataModel {
public:
    ::AnimatorType weaponWalk{};
    ::AnimatorType weaponRun{};
    ::AnimatorType weaponAttack{};
    ::DBMusic birth{};
    ::DBMusic flight{};
    ::DBMusic explode{};
    ::DBMusic RunAudio{};
    ::DBMusic EffectsAudio{};
    ::DBMusic walkAudio{};
    // A whole number, unlike the float factors below, so it cannot hold a fraction.
    std::int32_t Scale{};
    float AttackTime{};
    ::AnimatorType LongAttackAni{};
    ::AnimatorType SummonAni{};
    float AttackEventTime{};
    float RunSpeed{};
    float Get_Hit_RP{};
    float Get_hitP{};
    float Get_Hit_LP{};
    float JumpP{};
    float Death_ShootingP{};
    float Death_From_StrokeP{};
    float Attack1P{};
    float Attack2P{};
    float Attack3P{};
    float WalkP{};
    float RunP{};
    float ShoutP{};
    float IdleP{};
    ::DBMusic attack{};
    ::DBMusic death{};
    float AniProportion{};
    std::int32_t Money{};
    ::DBMusic behit{};
    ::AttackType AttackType{};
    ::GameEnum::Boos_Critters Boos_Critters{};
    ::GameEnum::Flight_Walk Flight_Walk{};
    ::ZombiesLevel Level{};
    ::DBEnemy DBEnemy{};
    ::SpecialEnemy Special{};
    // The key that GetHerdData(int) compares.
    std::int32_t ID{};
    float Speed{};
    float Dir{};
    float Hp{};
    float ATK{};
    float Damage{};
    float InvincibleTime{};
    float CureHp{};
    float CollingTime{};
    float SpecialProbability{};
    float CrawlSpeed{};
    std::int32_t CommonID{};
    std::int32_t WeaponID{};
    std::int32_t SummonCount{};
    ::AnimatorType weaponIdel{};

    // Goes with the DATA_TABLE list in ZombiesData.cpp.
    DATA_RECORD(ZombiesData)
};
