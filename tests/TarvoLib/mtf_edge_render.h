#pragma once
// The slanted-edge renderer lives in tests/support; this name stays for test
// files that still include it by its old place.
#include "SlantedEdgeRender.h"
