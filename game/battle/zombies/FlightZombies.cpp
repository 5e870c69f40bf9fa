#include "battle/zombies/FlightZombies.h"

void FlightZombies::AniCut() { Zombies::AniCut(); }
void FlightZombies::DieDispose() { Zombies::DieDispose(); }
void FlightZombies::Info(int id) { Zombies::Info(id); }
void FlightZombies::OnUpdate() { Zombies::OnUpdate(); }
