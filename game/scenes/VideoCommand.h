// The input-script command "video CODE": leaves CODE pending in MediumManager.WhitchAds and asks
// for a rewarded video, as a screen's video button does, so scripted runs reach the ad screens.
#pragma once

void RegisterVideoCommand();
