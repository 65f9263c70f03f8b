#pragma once
// Opening a photograph through the preview and waiting for it as the window
// does: the preview decodes on a worker and says opened or openFailed.
#include "AnalysisPage/ImgPreview.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QString>
#include <QTest>

namespace tarvotest {

// Sets PATH on PREVIEW and processes events until the preview has opened
// or refused it (at most MS milliseconds); true when it was opened.
inline bool openPhoto(ImgPreview& preview, const QString& path, int ms = 60000)
{
    QSignalSpy opened(&preview, &ImgPreview::opened);
    QSignalSpy failed(&preview, &ImgPreview::openFailed);
    const auto ended = [&] {
        for (const QSignalSpy* spy : {&opened, &failed})
            for (const QList<QVariant>& args : *spy)
                if (args.value(0).toString() == path)
                    return true;
        return false;
    };
    preview.setImgPath(path);
    QElapsedTimer clock;
    clock.start();
    while (!ended() && clock.elapsed() < ms)
        QTest::qWait(2);
    for (const QList<QVariant>& args : opened)
        if (args.value(0).toString() == path)
            return true;
    return false;
}

} // namespace tarvotest
