// Analyser frame details found in review: a density file that exists but
// cannot be read leaves the densities read before in place.
#include "CustomVantor.h"
#include "Notifier.h"
#include "RecordingNotifier.h"
#include "StatusText.h"

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// A regular file that exists and cannot be opened for reading: a file
// without permissions, or for root (whom permissions do not bind) a
// write-only kernel setting. Empty when neither is at hand.
QString unreadableFile(const QTemporaryDir& dir)
{
    if (geteuid() != 0) {
        const QString path = dir.filePath(QStringLiteral("locked.txt"));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return QString();
        f.write("1\n2\n");
        f.close();
        f.setPermissions(QFileDevice::Permissions());
        return path;
    }
    const QString path = QStringLiteral("/proc/sys/vm/compact_memory");
    QFile f(path);
    if (!QFileInfo(path).isFile() || f.open(QIODevice::ReadOnly))
        return QString();
    return path;
}

} // namespace

TEST(VantorAudit, UnreadableDensityFileKeepsTheDensitiesReadBefore)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = unreadableFile(dir);
    if (path.isEmpty())
        GTEST_SKIP() << "no unreadable regular file available";

    RecordingNotifier rec;
    setNotifier(&rec);
    CustomVantor a(nullptr);
    a.densityList = {9.0f, 8.5f};
    QSignalSpy ok(&a, &PatchBase::densityInputOk), failed(&a, &PatchBase::densityInputFailed);
    a.inputDensity(path);
    setNotifier(nullptr);

    EXPECT_EQ(a.densityList, (QList<float>{9.0f, 8.5f}));
    EXPECT_EQ(ok.count() + failed.count(), 0);
    ASSERT_EQ(rec.messages.size(), 1);
    EXPECT_EQ(rec.messages[0].title, QStringLiteral("Error"));
    EXPECT_EQ(rec.messages[0].text, errorText(TARVO_ERROR_FILE_OPEN));
}
