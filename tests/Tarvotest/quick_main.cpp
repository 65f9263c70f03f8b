// Qt Quick Test runner for the program's own QML pages. The pages find the
// context properties they use ("translator", "Profile", "helpDoc",
// "SetPageDtOffer") as in the
// program; "Profile" works on a scratch application folder, and the
// operator's answer to questions comes from "testAnswers". "programQmlFiles"
// lists every QML file of the program's resources.
#include "AnalysisPage/ImgProvider.h"
#include "MainPage/AppEngine.h"
#include "AppFolder.h"
#include "MainPage/HelpDoc.h"
#include "MainPage/QmlRegistration.h"
#include "MainPage/Translator.h"
#include "MaterialUI/ScreenMetrics.h"
#include "SettingPage/SetPageData.h"

#include "MainPage/LibraryNotifiers.h"
#include "Notifier.h"
#include "Profile.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtQuickTest>


// The program's resources live in its static core library.
static void initProgramResources()
{
    Q_INIT_RESOURCE(tarvotest_qml);
    Q_INIT_RESOURCE(tarvotest_translations);
    Q_INIT_RESOURCE(tarvotest_pictures);
}

// Every QML file the program's resources hold, as paths below "qrc:/"
// ("settingpage/TimeShow.qml"), sorted; Qt's own resources are left out.
static QStringList programQmlFiles()
{
    QStringList files;
    QDirIterator it(QStringLiteral(":/"), {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next().mid(2);
        if (!path.startsWith(QLatin1String("qt-project.org/")))
            files << path;
    }
    files.sort();
    return files;
}

namespace {

// Answers questions as the test says and counts them.
class TestAnswers : public QObject, public Notifier
{
    Q_OBJECT
    Q_PROPERTY(bool answer MEMBER m_answer)
    Q_PROPERTY(int questions MEMBER m_questions)
    Q_PROPERTY(QString appDir MEMBER m_appDir CONSTANT)

public:
    bool m_answer = false;
    int m_questions = 0;
    QString m_appDir;

    bool message(Kind kind, const QString&, const QString&) override
    {
        if (kind != Question)
            return true;
        ++m_questions;
        return m_answer;
    }
    QString openFileName(const QString&, const QString&, const QString&) override { return QString(); }
    QString saveFileName(const QString&, const QString&, const QString&) override { return QString(); }
    QString existingDirectory(const QString&, const QString&) override { return QString(); }
};

class Setup : public QObject
{
    Q_OBJECT
public slots:
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        initProgramResources();
        m_dir.reset(new QTemporaryDir());
        // Sample pictures the thumbnail tests show.
        const QString custom = m_dir->path() + QStringLiteral("/Charts/8");
        QDir().mkpath(custom);
        QDir().mkpath(m_dir->path() + QStringLiteral("/some.dir"));
        QImage sample(8, 6, QImage::Format_RGB32);
        sample.fill(Qt::gray);
        for (int i = 0; i < 13; ++i)
            sample.save(QStringLiteral("%1/chart%2.png").arg(custom).arg(i, 2, 10, QLatin1Char('0')));
        sample.save(m_dir->path() + QStringLiteral("/some.dir/a.b.png"));
        // Three pictures for the start-up picture show.
        QDir().mkpath(m_dir->path() + QStringLiteral("/advertise"));
        for (const char* name : {"c.png", "a.png", "B.png"}) {
            QImage picture(40, 30, QImage::Format_RGB32);
            picture.fill(QColor(name[0] == 'a' ? Qt::red : (name[0] == 'B' ? Qt::green : Qt::blue)));
            picture.save(m_dir->path() + QStringLiteral("/advertise/") + QLatin1String(name));
        }
        m_answers.m_appDir = m_dir->path();
        util_Kelvane::setNotifier(&m_answers);
        auto* profile = new Profile(engine);
        profile->appDir = m_dir->path();
        Translator* t = Translator::instance();
        t->loadLanguage(QStringLiteral("Chinese"));
        QCoreApplication::installTranslator(t);
        engine->rootContext()->setContextProperty(QStringLiteral("translator"), t);
        engine->rootContext()->setContextProperty(QStringLiteral("Profile"), profile);
        engine->rootContext()->setContextProperty(QStringLiteral("helpDoc"), new HelpDoc(engine));
        engine->rootContext()->setContextProperty(QStringLiteral("testAnswers"), &m_answers);
        engine->rootContext()->setContextProperty(QStringLiteral("programQmlFiles"), programQmlFiles());
        setAppFolder(m_dir->path());
        engine->rootContext()->setContextProperty(QStringLiteral("SetPageDtOffer"), new SetPageData(engine));
        // The capture page's objects, as start-up made them, with pictures of
        // their own on this engine.
        if (s_registrar) {
            for (const char* name : {"SrcRoiOffer", "ResultInterface", "RoiLists", "imgOffer", "svResVB", "Distort"})
                engine->rootContext()->setContextProperty(
                    QString::fromLatin1(name), s_registrar->rootContext()->contextProperty(QString::fromLatin1(name)));
        }
        QImage grey(600, 400, QImage::Format_RGB888);
        grey.fill(Qt::gray);
        for (const char* id : {"SrcRoiImage1", "SrcEnLgImg2"}) {
            auto* provider = new ImgProvider();
            provider->setImage(grey);
            engine->addImageProvider(QString::fromLatin1(id), provider);
        }
    }

public:
    static QQmlApplicationEngine* s_registrar;

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    TestAnswers m_answers;
};

QQmlApplicationEngine* Setup::s_registrar = nullptr;

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    registerScreenMetrics();
    // The program's QML types, registered as start-up registers them (type
    // registrations hold for every engine; the context objects of that
    // engine are not used here).
    QQmlApplicationEngine registrar;
    g_pEngine = &registrar;
    registerQmlInterface();
    Setup::s_registrar = &registrar;
    Setup setup;
    return quick_test_main_with_setup(argc, argv, "Tarvotest", nullptr, &setup);
}

#include "quick_main.moc"
