#include "battle/zombies/Boss.h"

#include "battle/zombies/AniBankBoss.h"
#include "battle/zombies/FsmCom.h"
#include "engine/animation/ClipPlayer.h"

void Boss::NewAniBrand() {
    aniBank = std::make_unique<AniBankBoss>();
    aniBank->m_AniBank(FsmCom->M_FsmMananger.get(), m_Animator.Get(), heroesData, this);
}
