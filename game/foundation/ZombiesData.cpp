/*
 * Lists the columns of a zombie row for the table code, in the order in which ZombiesData declares
 * them.
 */
#include "foundation/ZombiesData.h"

// Each entry must match the member's spelling exactly, including weaponIdel, CollingTime and
// Boos_Critters, so renaming a member means changing its entry here as well. The value types
// differ from column to column: numbers, sounds, clips and the enums of ZombiesEnums.h, whose
// numbers are not all contiguous (Special starts at 1100001).
DATA_TABLE(ZombiesData, DATA_COLUMN(weaponWalk), DATA_COLUMN(weaponRun), DATA_COLUMN(weaponAttack),
           DATA_COLUMN(birth), DATA_COLUMN(flight), DATA_COLUMN(explode), DATA_COLUMN(RunAudio),
           DATA_COLUMN(EffectsAudio), DATA_COLUMN(walkAudio), DATA_COLUMN(Scale), DATA_COLUMN(AttackTime),
           DATA_COLUMN(LongAttackAni), DATA_COLUMN(SummonAni), DATA_COLUMN(AttackEventTime),
           DATA_COLUMN(RunSpeed), DATA_COLUMN(Get_Hit_RP), DATA_COLUMN(Get_hitP), DATA_COLUMN(Get_Hit_LP),
           DATA_COLUMN(JumpP), DATA_COLUMN(Death_ShootingP), DATA_COLUMN(Death_From_StrokeP),
           DATA_COLUMN(Attack1P), DATA_COLUMN(Attack2P), DATA_COLUMN(Attack3P), DATA_COLUMN(WalkP),
           DATA_COLUMN(RunP), DATA_COLUMN(ShoutP), DATA_COLUMN(IdleP), DATA_COLUMN(attack),
           DATA_COLUMN(death), DATA_COLUMN(AniProportion), DATA_COLUMN(Money), DATA_COLUMN(behit),
           DATA_COLUMN(AttackType), DATA_COLUMN(Boos_Critters), DATA_COLUMN(Flight_Walk), DATA_COLUMN(Level),
           DATA_COLUMN(DBEnemy), DATA_COLUMN(Special), DATA_COLUMN(ID), DATA_COLUMN(Speed), DATA_COLUMN(Dir),
           DATA_COLUMN(Hp), DATA_COLUMN(ATK), DATA_COLUMN(Damage), DATA_COLUMN(InvincibleTime),
           DATA_COLUMN(CureHp), DATA_COLUMN(CollingTime), DATA_COLUMN(SpecialProbability),
           DATA_COLUMN(CrawlSpeed), DATA_COLUMN(CommonID), DATA_COLUMN(WeaponID), DATA_COLUMN(SummonCount),
           DATA_COLUMN(weaponIdel))
