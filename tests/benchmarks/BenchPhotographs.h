#pragma once
// The 24-megapixel chart photographs the timing tools work on, rendered once
// per program into a temporary folder, or into the folder named by
// TARVO_BENCH_PHOTOS to keep them.
#include "ChartPhotograph.h"

#include <QDir>
#include <QTemporaryDir>

namespace benchphotos {

inline QString folder()
{
    static QTemporaryDir tmp;
    const QString kept = qEnvironmentVariable("TARVO_BENCH_PHOTOS");
    const QString dir = kept.isEmpty() ? tmp.path() : kept;
    QDir().mkpath(dir);
    return dir;
}

inline QString render(ChartLayout::Kind kind, const char* name)
{
    const QString path = QDir(folder()).filePath(QString::fromLatin1(name));
    ChartPhotograph(ChartLayout::make(kind), ChartPhotograph::timing24MP()).write(path);
    return path;
}

inline const QString& esfr24MP()
{
    static const QString path = render(ChartLayout::Esfr, "esfr_24mp.jpg");
    return path;
}

inline const QString& sfrplus24MP()
{
    static const QString path = render(ChartLayout::SfrPlus9, "sfrplus_24mp.jpg");
    return path;
}

} // namespace benchphotos
