// A headless world on the shipped tables with the zombie templates registered and the bare
// zombie arena built (real physics and navigation, no automatic waves).
#pragma once
#include <string>

#include "battle/flow/ReadWave.h"
#include "battle/zombies/HeroMananger.h"
#include "battle/zombies/ZombieTemplates.h"
#include "battle/zombies/ZombiesBasic.h"
#include "battle/zombies/ZombiesResourcesPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "foundation/MediumManager.h"
#include "foundation/ZombiesData.h"
#include "foundation/ZombiesDataMananger.h"
#include "scenes/ZombieArena.h"
#include "support/HeadlessWorld.h"

class ZombieFixture : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        ZombieTemplates::RegisterAll();
        engine::SceneManager::Register("ZombieArenaBare", BuildZombieArenaBare);
        engine::SceneManager::LoadSceneImmediate("ZombieArenaBare");
        engine::Log::SetEnabled(true);
        reader = ReadWave::_readWave.Get();
        slots = HeroMananger::_HeroMananger.Get();
        reader->SetWaveDataStage(ZombiesDataMananger::GetWaveData(1));
    }
    // A parked zombie of the id, filled by the wave reader.
    ZombiesBasic* Make(int id) { return reader->InatanceEnemyObj(id); }
    // Puts the zombies into a released wave of their own, as the wave reader releases one.
    void Release(std::initializer_list<ZombiesBasic*> zombies) {
        auto& list = reader->EenemyDic[reader->WaveCount()];
        for (ZombiesBasic* z : zombies) list.emplace_back(z);
        reader->OutReleaseEnemy();
    }
    // Steps until the zombie is born (its tick runs).
    bool StepUntilBorn(ZombiesBasic* z, int maxFrames = 1200) {
        return StepUntil([z] { return !z->m_Stop; }, maxFrames);
    }
    // A born zombie of the id with `hp` full hit points; probability 10 never crawls. A weapon id
    // of 0 or more replaces the row's.
    ZombiesBasic* Born(int id, float hp, float specialProbability = 10.f, int weaponId = -1) {
        ZombiesBasic* z = Make(id);
        z->heroesData->Hp = hp;
        z->m_Hp = hp;
        z->heroesData->SpecialProbability = specialProbability;
        if (weaponId >= 0) z->heroesData->WeaponID = weaponId;
        Release({z});
        EXPECT_TRUE(StepUntilBorn(z));
        return z;
    }
    void Shot(ZombiesBasic* z, const std::string& tag, float damage) {
        z->Hit(tag, damage, z->GetTransform()->Position(), false, 0.f);
    }
    ReadWave* reader = nullptr;
    HeroMananger* slots = nullptr;
};
