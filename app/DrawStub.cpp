// Temporary: stands in for the head-up display until Hud.cpp defines BrindleApp::draw (weak, so
// the two may meet in one build while Hud.cpp is written).
#include "app/BrindleApp.h"

__attribute__((weak)) void BrindleApp::draw() {}
