#pragma once
// The program's QML interface: QML types with their module URIs, context
// properties and image providers, registered in one fixed order on the
// published engine (g_pEngine). Called once by start-up.
void registerQmlInterface();
