#pragma once
// Each library compiles the shared utilities into its own namespace and so
// has its own notifier slot; the program installs its notifier into every
// one of them at start-up.
class Notifier;

namespace util_TarvoLib {
void setNotifier(Notifier* n);
}
namespace util_Kelvane {
void setNotifier(Notifier* n);
}
namespace util_Vantor {
void setNotifier(Notifier* n);
}
