// Qt Quick Test runner for the MaterialUI module: a QApplication (the Quick
// Controls 1 styles need widgets) with the screen-metric types registered
// under "Tarvo" 1.0, as the program registers them.
#include "MaterialUI/ScreenMetrics.h"

#include <QApplication>
#include <QtQuickTest>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    registerScreenMetrics();
    return quick_test_main(argc, argv, "materialUI", nullptr);
}
