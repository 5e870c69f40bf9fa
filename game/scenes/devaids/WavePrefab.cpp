/*
 * Passes the wave list by pointer, so the helper can fill it in place.
 */
#include "scenes/devaids/WavePrefab.h"

#include "foundation/Help.h"

void WavePrefab::Save() { Help::WaveSave(&WaveDic, GetGameObject(), Wave); }
