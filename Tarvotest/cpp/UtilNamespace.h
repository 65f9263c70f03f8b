#pragma once
// The shared utilities are compiled into every deliverable. Each deliverable
// builds them inside its own inline namespace (set by the build as
// TARVO_UTIL_NS), so every library keeps its own logger and start-up globals
// while its code still names them plainly (Logger::instance(), g_curImgPath).
#ifndef TARVO_UTIL_NS
#define TARVO_UTIL_NS util_default
#endif
#define TARVO_UTIL_BEGIN inline namespace TARVO_UTIL_NS {
#define TARVO_UTIL_END }
