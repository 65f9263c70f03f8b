// Shows the gallery of MaterialUI controls in a real window and saves a
// screenshot of it. Arguments: the gallery QML file and the PNG to write.
#include "MaterialUI/ScreenMetrics.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s gallery.qml out.png\n", argv[0]);
        return 2;
    }
    registerScreenMetrics();

    QQmlApplicationEngine engine;
    engine.addImportPath(qEnvironmentVariable("TARVO_APP_DIR"));
    int warnings = 0;
    QObject::connect(&engine, &QQmlEngine::warnings, [&warnings](const QList<QQmlError>& list) {
        for (const QQmlError& e : list)
            std::fprintf(stderr, "QML warning: %s\n", qPrintable(e.toString()));
        warnings += list.size();
    });
    engine.load(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1])));
    if (engine.rootObjects().isEmpty()) {
        std::fprintf(stderr, "the gallery did not load\n");
        return 1;
    }
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    if (!window) {
        std::fprintf(stderr, "the gallery root is no window\n");
        return 1;
    }
    window->show();

    const QString out = QString::fromLocal8Bit(argv[2]);
    int code = 1;
    // Let animations and the size timer settle before the picture is taken.
    QTimer::singleShot(2500, [&]() {
        const QImage shot = window->grabWindow();
        if (shot.isNull() || shot.width() < 200 || shot.height() < 200) {
            std::fprintf(stderr, "empty screenshot\n");
        } else if (!shot.save(out)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(out));
        } else if (warnings > 0) {
            std::fprintf(stderr, "%d QML warnings while showing the gallery\n", warnings);
        } else {
            code = 0;
        }
        app.exit(code);
    });
    app.exec();
    return code;
}
