#pragma once
// Registers the screen-metric types under "Tarvo" 1.0: the singleton Device
// and the attached-only type Units. Called once by main before QML loads.
void registerScreenMetrics();
