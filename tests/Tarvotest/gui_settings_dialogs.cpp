// The settings dialog of every chart family, opened from the real main
// window of the program (started in-process as start-up starts it) on a
// virtual X display: fields are clicked and typed into, the dialog is
// confirmed, and the values are read back from the settings objects and the
// settings pages' process-wide values. Screenshots: settings_*.png in the
// working folder.
#include "AnalysisPage/manualseka/SrcRoiOffer.h"
#include "MainPage/AppEngine.h"
#include "AppFolder.h"
#include "MainPage/LibraryNotifiers.h"
#include "MainPage/QmlRegistration.h"
#include "MainPage/Translator.h"
#include "MaterialUI/ScreenMetrics.h"
#include "SettingPage/gdcwSet/InputStdColor.h"
#include "SettingPage/SetPageData.h"

#include "Notifier.h"
#include "Profile.h"
#include "RecordingNotifier.h"
#include "MainWindowProgram.h"
#include "TestSupport.h"
#include "WindowShots.h"

#include <QDirIterator>
#include <QMouseEvent>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

using namespace mainwindow;

namespace {

void typeText(QQuickWindow* w, const QString& text)
{
    for (const QChar c : text)
        QTest::keyClick(w, c.toLatin1());
}

// Replaces the text of the TextInput INPUT as a user does: click, select
// all, type, then leave the field with Tab.
void typeInto(QQuickWindow* w, QQuickItem* input, const QString& text)
{
    ASSERT_NE(input, nullptr);
    click(w, input);
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w, Qt::Key_Backspace);
    typeText(w, text);
    QTest::keyClick(w, Qt::Key_Tab);
    QTest::qWait(30);
}

// Edits the program's click-to-edit box BOX: click, replace, Enter.
void editBox(QQuickWindow* w, QQuickItem* box, const QString& text)
{
    ASSERT_NE(box, nullptr);
    click(w, box);
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    typeText(w, text);
    QTest::keyClick(w, Qt::Key_Return);
    QTest::qWait(30);
}

// The TextInput of the framed number field NAME.
QQuickItem* field(QQuickWindow* w, const char* name)
{
    QQuickItem* f = item(w, name);
    return f ? visualChild(f, QStringLiteral("input")) : nullptr;
}

// The visible texts under ITEM that run past the right edge of W, each as
// "text" right-edge: a text's whole line (its implicit width) must end
// inside the window.
void textsPastTheEdge(QQuickWindow* w, QQuickItem* item, QStringList& out)
{
    if (!item || !item->isVisible())
        return;
    if (item->inherits("QQuickText")) {
        const QString text = item->property("text").toString().trimmed();
        const qreal right = item->mapToScene(QPointF(0, 0)).x()
            + std::max(item->width(), item->property("implicitWidth").toReal());
        if (right > w->width() + 0.5)
            out << QStringLiteral("\"%1\" ends at %2 of %3").arg(text).arg(right).arg(w->width());
    }
    for (QQuickItem* child : item->childItems())
        textsPastTheEdge(w, child, out);
}

// Fails when a visible text under ITEM runs past the right edge of W once
// the window has laid itself out for the current language (a dialog widens
// to its longer texts a moment after a language switch).
void expectTextsInside(QQuickWindow* w, QQuickItem* item, const QString& name)
{
    QStringList past;
    waitUntil([&] {
        past.clear();
        textsPastTheEdge(w, item, past);
        return past.isEmpty();
    }, 3000);
    for (const QString& line : past)
        ADD_FAILURE() << name.toStdString() << ": " << line.toStdString() << ", past the dialog's right edge";
}

// The visible, enabled combo boxes under ITEM, in the order of the tree.
void combosUnder(QQuickItem* item, QList<QQuickItem*>& found)
{
    if (!item->isVisible())
        return;
    if (item->inherits("QQuickComboBox") && item->isEnabled())
        found << item;
    for (QQuickItem* child : item->childItems())
        combosUnder(child, found);
}

// Opens the list of every combo box of dialog W, in Chinese and in English,
// as a click on the box does: the open list must lie inside the dialog (and
// so inside the screen) and show every entry whole, without scrolling and
// without cutting a text. A screenshot of each open list is saved beside the
// dialog's.
void expectListsInside(QQuickWindow* w, const QString& name)
{
    if (!windowshots::onRealDisplay())
        return;
    QList<QQuickItem*> boxes;
    combosUnder(w->contentItem(), boxes);
    for (const QString& language : {QStringLiteral("Chinese"), QStringLiteral("English")}) {
        windowshots::switchLanguage(language);
        for (int b = 0; b < boxes.size(); ++b) {
            QQuickItem* box = boxes[b];
            const std::string where = QStringLiteral("%1 list %2 (%3, %4)")
                                          .arg(name, box->objectName(), language, box->property("displayText").toString())
                                          .toStdString();
            auto* popup = box->property("popup").value<QObject*>();
            ASSERT_NE(popup, nullptr) << where;
            QMetaObject::invokeMethod(popup, "open");
            ASSERT_TRUE(waitUntil([&] { return popup->property("opened").toBool(); }, 3000)) << where;
            QTest::qWait(100);
            auto* list = popup->property("contentItem").value<QQuickItem*>();
            ASSERT_NE(list, nullptr) << where;
            const QRectF shown = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
            EXPECT_TRUE(QRectF(0, 0, w->width(), w->height()).contains(shown))
                << where << ": the list " << shown.x() << "," << shown.y() << " " << shown.width() << "x"
                << shown.height() << " leaves the dialog " << w->width() << "x" << w->height();
            EXPECT_LE(list->property("contentHeight").toReal(), list->height() + 0.5)
                << where << ": not every entry is in view";
            // Every entry, its text whole.
            int entries = 0;
            QQuickItem* rows = list->property("contentItem").value<QQuickItem*>();
            for (QQuickItem* row : rows ? rows->childItems() : QList<QQuickItem*>()) {
                if (!row->inherits("QQuickItemDelegate"))
                    continue;
                ++entries;
                EXPECT_FALSE(row->property("text").toString().trimmed().isEmpty()) << where;
                EXPECT_LE(row->implicitWidth(), row->width() + 0.5)
                    << where << ": \"" << row->property("text").toString().toStdString() << "\" is cut";
            }
            EXPECT_EQ(entries, box->property("count").toInt()) << where;
            w->grabWindow().save(QStringLiteral("%1/settings_%2_list%3.png").arg(windowshots::folder(language), name).arg(b));
            QMetaObject::invokeMethod(popup, "close");
            waitUntil([&] { return !popup->property("visible").toBool(); }, 3000);
        }
    }
    windowshots::switchLanguage(QString());
}

void shot(QQuickWindow* w, const QString& name)
{
    w->grabWindow().save(QStringLiteral("settings_%1.png").arg(name));
    windowshots::checkAndShoot(w, QStringLiteral("settings_%1").arg(name),
                               [w, name] { expectTextsInside(w, w->contentItem(), name); });
    expectListsInside(w, name);
}

void confirm(QQuickWindow* dlg) { click(dlg, item(dlg, "importButton")); }

void closeFileDialog(Program& p)
{
    QObject* fileDlg = p.main->findChild<QObject*>(QStringLiteral("fileDlg"));
    if (fileDlg)
        QMetaObject::invokeMethod(fileDlg, "close");
}

QObject* currentSetting(Program& p)
{
    return QQmlProperty::read(p.main, QStringLiteral("currentSetting")).value<QObject*>();
}

// Confirms DLG, answers the photograph prompt that follows with cancel, and
// returns the settings object the dialog handed on.
QObject* confirmed(Program& p, QQuickWindow* dlg)
{
    confirm(dlg);
    closeFileDialog(p);
    return currentSetting(p);
}

} // namespace

class SettingsDialogs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(p.ok);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(p.main));
    }
    void TearDown() override { EXPECT_EQ(g_qmlWarnings, QStringList()); }
    Program p;
};

TEST_F(SettingsDialogs, SharpnessChartsWriteTheirSettingsObjects)
{
    // Slanted edge: the second method (SFR) with its display options.
    QQuickWindow* dlg = p.choose(0, QStringLiteral("SlantedEdge"));
    ASSERT_NE(dlg, nullptr);
    QObject* methods = item(dlg, "dropchoice");
    ASSERT_NE(methods, nullptr);
    methods->setProperty("currentIndex", 1);
    QTest::qWait(600);
    QQuickItem* unit = item(dlg, "unitList");
    ASSERT_NE(unit, nullptr) << "SFR page not loaded";
    unit->setProperty("currentIndex", 4);
    QMetaObject::invokeMethod(unit, "activated", Q_ARG(int, 4));
    editBox(dlg, item(dlg, "gamma"), QStringLiteral("2.25"));
    shot(dlg, "sfr");
    confirm(dlg);
    EXPECT_FALSE(dlg->isVisible());
    closeFileDialog(p);
    QObject* sfr = currentSetting(p);
    ASSERT_NE(sfr, nullptr);
    EXPECT_STREQ(sfr->metaObject()->className(), "SFRSetting");
    EXPECT_EQ(sfr->property("unit").toInt(), 4);
    EXPECT_FLOAT_EQ(sfr->property("gamma").toFloat(), 2.25f);
    int pageData = -1;
    QMetaObject::invokeMethod(p.context("SetPageDtOffer"), "GetPageData", Q_RETURN_ARG(int, pageData),
                              Q_ARG(QVariantList, QVariantList()));
    EXPECT_EQ(pageData, 4);
    EXPECT_EQ(QQmlProperty::read(p.main, QStringLiteral("currentMethod")).toInt(), 1);

    // eSFR (automatic only): geometry typed in, built-in densities loaded.
    dlg = p.choose(0, QStringLiteral("eSFR"));
    ASSERT_NE(dlg, nullptr);
    EXPECT_FALSE(item(dlg, "dropchoice")->isVisible());
    editBox(dlg, item(dlg, "geometry_incidentLux"), QStringLiteral("500"));
    shot(dlg, "esfr");
    EXPECT_EQ(item(dlg, "densityMessage")->property("text").toString(), QCoreApplication::translate("DensitySetting", "density input finished!"));
    QObject* esfr = confirmed(p, dlg);
    ASSERT_NE(esfr, nullptr);
    EXPECT_STREQ(esfr->metaObject()->className(), "ESFRMoreSetting");
    EXPECT_FLOAT_EQ(esfr->property("incidentLux").toFloat(), 500.0f);
    EXPECT_TRUE(QQmlProperty::read(p.main, QStringLiteral("currentAuto")).toBool());
    EXPECT_EQ(QQmlProperty::read(p.main, QStringLiteral("currentMethod")).toInt(), 9);

    // Siemens star: 24 segments.
    dlg = p.choose(0, QStringLiteral("SiemensStar"));
    ASSERT_NE(dlg, nullptr);
    QQuickItem* segments = item(dlg, "segments");
    ASSERT_NE(segments, nullptr);
    segments->setProperty("currentIndex", 2);
    QMetaObject::invokeMethod(segments, "activated", Q_ARG(int, 2));
    shot(dlg, "siemens");
    QObject* star = confirmed(p, dlg);
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->property("nSegment").toInt(), 24);

    // Dot pattern and grey steps: their objects reach the analysis side.
    dlg = p.choose(1, QStringLiteral("DotPattern"));
    ASSERT_NE(dlg, nullptr);
    EXPECT_STREQ(confirmed(p, dlg)->metaObject()->className(), "DotPatternSetting");
    EXPECT_EQ(QQmlProperty::read(p.main, QStringLiteral("currentMethod")).toInt(), 11);

    dlg = p.choose(2, QStringLiteral("ISO14524_20"));
    ASSERT_NE(dlg, nullptr);
    shot(dlg, "dynamic_range");
    QObject* dr = confirmed(p, dlg);
    ASSERT_NE(dr, nullptr);
    EXPECT_EQ(dr->property("stepType").toInt(), 2);
    EXPECT_EQ(QQmlProperty::read(p.main, QStringLiteral("currentMethod")).toInt(), 3);
}

TEST_F(SettingsDialogs, GreyChartCameraValuesAndCancel)
{
    QQuickWindow* dlg = p.choose(3, QStringLiteral("GrayScale"));
    ASSERT_NE(dlg, nullptr);
    ASSERT_NE(field(dlg, "indiLux"), nullptr);
    EXPECT_EQ(field(dlg, "indiLux")->property("text").toString(), QStringLiteral("240"));
    // Cancel keeps what was there.
    typeInto(dlg, field(dlg, "indiLux"), QStringLiteral("300"));
    click(dlg, item(dlg, "cancelButton"));
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_FLOAT_EQ(g_fIndiLux, 240.0f);

    dlg = p.choose(3, QStringLiteral("GrayScale"));
    typeInto(dlg, field(dlg, "indiLux"), QStringLiteral("300"));
    typeInto(dlg, field(dlg, "expo"), QStringLiteral("-1"));
    EXPECT_EQ(field(dlg, "expo")->property("text").toString(), QStringLiteral("0"));
    shot(dlg, "grey");
    confirmed(p, dlg);
    EXPECT_FLOAT_EQ(g_fIndiLux, 300.0f);
    EXPECT_FLOAT_EQ(g_fExpo, 0.0f);
    EXPECT_TRUE(QFile::exists(p.dir.path() + QStringLiteral("/Charts/3/usrDen.txt")));
    EXPECT_EQ(QQmlProperty::read(p.main, QStringLiteral("currentMethod")).toInt(), 5);
}

TEST_F(SettingsDialogs, ColourWhiteBalanceAndDistortion)
{
    QQuickWindow* dlg = p.choose(5, QStringLiteral("ColorChecker24"));
    ASSERT_NE(dlg, nullptr);
    QQuickItem* first = item(dlg, "colorBlock0");
    ASSERT_NE(first, nullptr);
    EXPECT_NE(item(dlg, "colorBlock23"), nullptr);
    EXPECT_NE(item(dlg, "densityBlock5"), nullptr);
    QQuickItem* red = visualChild(first, QStringLiteral("value_valR"));
    typeInto(dlg, red, QStringLiteral("300"));
    EXPECT_EQ(red->property("text").toString(), QStringLiteral("0"));
    typeInto(dlg, red, QStringLiteral("12"));
    shot(dlg, "colour");
    confirmed(p, dlg);
    QByteArray colours;
    ASSERT_TRUE(tarvotest::readBytes(p.dir.path() + QStringLiteral("/Charts/5/usrClr.txt"), &colours));
    ASSERT_NE(InputStdColor::colorstd, nullptr);
    EXPECT_DOUBLE_EQ(InputStdColor::colorstd[0][0].val[2], 12.0);
    EXPECT_TRUE(QFile::exists(p.dir.path() + QStringLiteral("/Charts/5/usrDen.txt")));

    // "From file": the operator's colour file fills the blocks and is kept
    // as the last values.
    const QString imported = p.dir.path() + QStringLiteral("/my colours.txt");
    ASSERT_TRUE(QFile::copy(p.dir.path() + QStringLiteral("/Charts/5/usrClr.txt"), imported));
    QFile::remove(p.dir.path() + QStringLiteral("/Charts/5/usrClr.txt"));
    dlg = p.choose(5, QStringLiteral("ColorChecker24"));
    ASSERT_NE(dlg, nullptr);
    p.rec.fileAnswer = imported;
    click(dlg, item(dlg, "fileButton"));
    QTest::qWait(100);
    EXPECT_TRUE(item(dlg, "fileButton")->property("isDefault").toBool());
    EXPECT_EQ(visualChild(item(dlg, "colorBlock0"), QStringLiteral("value_valR"))->property("text").toString(),
              QStringLiteral("12"));
    EXPECT_TRUE(QFile::exists(p.dir.path() + QStringLiteral("/Charts/5/usrClr.txt")));
    p.rec.fileAnswer.clear();
    click(dlg, item(dlg, "cancelButton"));

    dlg = p.choose(6, QStringLiteral("WhiteBalance24"));
    ASSERT_NE(dlg, nullptr);
    item(dlg, "rowSpin")->setProperty("value", 2);
    item(dlg, "colSpin")->setProperty("value", 3);
    shot(dlg, "white_balance");
    confirmed(p, dlg);
    EXPECT_EQ(InputStdColor::m_rows, 2);
    EXPECT_EQ(InputStdColor::m_cols, 3);

    dlg = p.choose(4, QStringLiteral("Grid"));
    ASSERT_NE(dlg, nullptr);
    click(dlg, item(dlg, "fifth"));
    shot(dlg, "distortion");
    confirmed(p, dlg);
    EXPECT_EQ(getCorrMeDistort(), 5);
}

TEST_F(SettingsDialogs, FieldOfViewRefusesValuesNotAboveZero)
{
    // Scale card (sample 1): no distance is refused beside the field.
    QQuickWindow* dlg = p.choose(7, QStringLiteral("ScaleCard"), 1);
    ASSERT_NE(dlg, nullptr);
    ASSERT_TRUE(item(dlg, "distance")->isVisible());
    EXPECT_FALSE(item(dlg, "minAngle")->isVisible());
    confirm(dlg);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(visualChild(item(dlg, "distance"), QStringLiteral("note"))->property("text").toString(),
              QStringLiteral("输入参数有误"));
    typeInto(dlg, field(dlg, "distance"), QStringLiteral("500"));
    click(dlg, item(dlg, "calcButton"));
    typeInto(dlg, field(dlg, "horizontal"), QStringLiteral("120"));
    shot(dlg, "fov_refused");
    confirm(dlg);   // the vertical value is missing
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(visualChild(item(dlg, "vertical"), QStringLiteral("note"))->property("text").toString(),
              QStringLiteral("输入参数有误"));
    EXPECT_EQ(visualChild(item(dlg, "distance"), QStringLiteral("note"))->property("text").toString(),
              QString());
    typeInto(dlg, field(dlg, "vertical"), QStringLiteral("90"));
    confirm(dlg);
    EXPECT_FALSE(dlg->isVisible());
    closeFileDialog(p);
    float x = 0, y = 0;
    bool external = false;
    getMaxScaXYFov(x, y, external);
    EXPECT_FLOAT_EQ(getCCDistFov(), 500.0f);
    EXPECT_FLOAT_EQ(x, 120.0f);
    EXPECT_FLOAT_EQ(y, 90.0f);
    EXPECT_TRUE(external);

    // Angle card (sample 0): an angle of 0 is refused, 25 is taken.
    dlg = p.choose(7, QStringLiteral("AngleCard"), 0);
    ASSERT_TRUE(item(dlg, "minAngle")->isVisible());
    typeInto(dlg, field(dlg, "minAngle"), QStringLiteral("0"));
    confirm(dlg);
    EXPECT_TRUE(dlg->isVisible());
    typeInto(dlg, field(dlg, "minAngle"), QStringLiteral("25"));
    confirm(dlg);
    EXPECT_FALSE(dlg->isVisible());
    closeFileDialog(p);
    float angle = 0;
    bool scaleAngle = false;
    getMinAngFov(angle, scaleAngle);
    EXPECT_FLOAT_EQ(angle, 25.0f);
    EXPECT_TRUE(scaleAngle);
}

TEST_F(SettingsDialogs, CustomFamilyAsksWhatToDo)
{
    auto windowNamed = [](const char* name) -> QQuickWindow* {
        for (QWindow* w : QGuiApplication::topLevelWindows())
            if (w->objectName() == QLatin1String(name))
                return qobject_cast<QQuickWindow*>(w);
        return nullptr;
    };
    QQuickItem* nav = p.main->contentItem()->findChild<QQuickItem*>(QStringLiteral("nav"));
    if (!nav)
        nav = visualChild(p.main->contentItem(), QStringLiteral("nav"));
    ASSERT_NE(nav, nullptr);
    // The custom chart page selects the family without asking.
    QMetaObject::invokeMethod(nav, "backType", Q_ARG(int, 8), Q_ARG(bool, false));
    QTest::qWait(100);
    QQuickWindow* choice = windowNamed("customSetting");
    ASSERT_NE(choice, nullptr);
    EXPECT_FALSE(choice->isVisible());
    EXPECT_EQ(p.profile->type, 8);

    // A click on the family asks; the industrial-automation choice says it
    // is not there and leaves the catalogue as it was.
    click(p.main, visualChild(nav, QStringLiteral("family8")));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(choice));
    click(choice, item(choice, "industrialAutomation"));
    EXPECT_FALSE(choice->isVisible());
    EXPECT_EQ(p.profile->customChoice, 2);
    QQuickWindow* box = windowNamed("msgDlg");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    click(box, item(box, "acceptButton"));
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(QQmlProperty::read(p.main, QStringLiteral("currentMethod")).toInt(), 13);
}

// The main window, its language window and its About box. The "lang" entry
// shows one language window however often it is chosen, with both languages
// in view; the title strip (not only the logo) drags the frameless window.
TEST_F(SettingsDialogs, MainWindowLanguageWindowAndTitleStrip)
{
    windowshots::checkAndShoot(p.main, QStringLiteral("main_window"));
    QQuickItem* menu = item(p.main, "menuBar");
    ASSERT_NE(menu, nullptr);
    const auto languageWindows = [] {
        QList<QQuickWindow*> found;
        for (QWindow* w : QGuiApplication::topLevelWindows())
            if (w->objectName() == QLatin1String("languageWindow"))
                found << qobject_cast<QQuickWindow*>(w);
        return found;
    };
    for (int i = 0; i < 3; ++i) {
        QMetaObject::invokeMethod(menu, "act", Q_ARG(QVariant, 1), Q_ARG(QVariant, 0));
        QTest::qWait(300);
    }
    ASSERT_EQ(languageWindows().size(), 1);
    QQuickWindow* lang = window("languageWindow");
    ASSERT_NE(lang, nullptr);
    for (const char* name : {"language0", "language1"}) {
        QQuickItem* entry = item(lang, name);
        ASSERT_NE(entry, nullptr) << name;
        const QPointF bottom = entry->mapToScene(QPointF(0, entry->height()));
        EXPECT_LE(bottom.y(), lang->height()) << name << " lies below the window's edge";
    }
    windowshots::checkAndShoot(lang, QStringLiteral("language_window"));
    // Esc closes the window and changes nothing.
    const int languageBefore = Translator::languageIndex();
    lang->requestActivate();
    EXPECT_TRUE(QTest::qWaitForWindowActive(lang));
    QTest::keyClick(lang, Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return !lang->isVisible(); }, 2000)) << "the language window stayed after Esc";
    if (lang->isVisible())
        QMetaObject::invokeMethod(lang, "close");
    EXPECT_EQ(Translator::languageIndex(), languageBefore);

    // About box (a dialog inside the main window), in both languages.
    QMetaObject::invokeMethod(menu, "act", Q_ARG(QVariant, 2), Q_ARG(QVariant, 0));
    QObject* about = p.main->findChild<QObject*>(QStringLiteral("aboutDlg"));
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(waitUntil([&] { return about->property("opened").toBool(); }));
    windowshots::checkAndShoot(p.main, QStringLiteral("about_box"));
    QMetaObject::invokeMethod(about, "close");
    QTest::qWait(300);

    // A drag on the header picture moves the window by the drag.
    QQuickItem* header = item(p.main, "headerPic");
    ASSERT_NE(header, nullptr);
    const QPoint start = centre(header);
    const QPoint before = p.main->position();
    QTest::mousePress(p.main, Qt::LeftButton, Qt::NoModifier, start);
    for (int k = 1; k <= 4; ++k) {
        QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(10 * k, 5 * k)),
                         p.main->mapToGlobal(start + QPoint(10 * k, 5 * k)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(p.main, &move);
        QTest::qWait(30);
    }
    QTest::mouseRelease(p.main, Qt::LeftButton, Qt::NoModifier, start + QPoint(40, 20));
    EXPECT_TRUE(waitUntil([&] { return p.main->position() != before; }, 2000)) << "the title strip did not drag";
}

// A language switch while windows are open: the settings dialog (texts that
// name emptyStr and texts that do not, the chosen method), a result window
// and the main window's menu follow at once, keep their state, and print no
// QML warning (checked after every test).
TEST_F(SettingsDialogs, OpenWindowsFollowALiveLanguageSwitch)
{
    QQuickWindow* dlg = p.choose(0, QStringLiteral("SlantedEdge"));
    ASSERT_NE(dlg, nullptr);
    QQuickItem* methods = item(dlg, "dropchoice");
    ASSERT_NE(methods, nullptr);
    methods->setProperty("currentIndex", 1);
    QTest::qWait(600);
    QQmlComponent component(&p.engine, QUrl(QStringLiteral("qrc:/resultModel/ResultModel.qml")));
    std::unique_ptr<QObject> made(component.create());
    auto* result = qobject_cast<QQuickWindow*>(made.get());
    ASSERT_NE(result, nullptr) << component.errorString().toStdString();
    result->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(result));
    const auto texts = [&] {
        QQuickItem* menuTitle = nullptr;
        for (QQuickItem* c : item(p.main, "menuEntry0")->childItems())
            if (c->inherits("QQuickText"))
                menuTitle = c;
        return QStringList{item(dlg, "tip")->property("text").toString(),
                           methods->property("displayText").toString(),
                           item(dlg, "cancelButton")->property("text").toString().trimmed(),
                           dlg->title().trimmed(),
                           item(result, "closeAllButton")->property("text").toString(),
                           menuTitle ? menuTitle->property("text").toString() : QString()};
    };
    const QStringList chinese = texts();
    EXPECT_EQ(chinese.mid(0, 5), QStringList({QStringLiteral("手动"), QStringLiteral("SFR测试"), QStringLiteral("取消"),
                                              QStringLiteral("设置"), QStringLiteral("关闭所有")}));

    Translator::instance()->setLanguage(1);
    QTest::qWait(300);
    const QStringList english = texts();
    EXPECT_EQ(english.mid(0, 5), QStringList({QStringLiteral("Manual"), QStringLiteral("SFR Test"), QStringLiteral("Cancel"),
                                              QStringLiteral("Settings"), QStringLiteral("Close All")}));
    EXPECT_NE(english[5], chinese[5]) << "the menu kept \"" << chinese[5].toStdString() << "\"";
    EXPECT_EQ(methods->property("currentIndex").toInt(), 1);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_NE(item(dlg, "unitList"), nullptr) << "the SFR page went away";

    Translator::instance()->setLanguage(0);
    QTest::qWait(300);
    EXPECT_EQ(texts(), chinese);
    EXPECT_EQ(methods->property("currentIndex").toInt(), 1);
    QMetaObject::invokeMethod(dlg, "close");
}
