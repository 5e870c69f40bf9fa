// The battle's tallies and their hand-over to the result screen.
#include "battle/hero/CharacterControllerr.h"

// Counts the kill so the last zombie's shot is known; the coins, the per-gun kills and the
// hand-over come with the props side.
void CharacterControllerr::SetShotWared(int count, bool isHead, int) {
    shotAwared += count;
    if (isHead) ++headCount;
    ++shotDieCout;
}

void CharacterControllerr::SendCharactorInfo() {}
