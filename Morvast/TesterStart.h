#pragma once
// Start-up of the dead-pixel tester, shared by main() and the tests.
#include <QStringList>

class QQmlApplicationEngine;
class TranslationTest;

namespace TesterStart {

// The language index given on the command line (ARGUMENTS includes the program
// name). False unless there is exactly one argument; a text that is no decimal
// number reads as 0.
bool languageArgument(const QStringList& arguments, int* language);

// Registers the analysis type and the picture provider, publishes TS as
// "ts" and loads the window.
// False when the window did not load.
bool loadWindow(QQmlApplicationEngine& engine, TranslationTest& ts);

} // namespace TesterStart
