// The program's QML interface: every registered type imports and creates,
// every context property is set, and the preview and crop providers answer
// before any page loads.
#include "MainPage/AppEngine.h"
#include "MainPage/QmlRegistration.h"
#include "ObjectBase.h"

#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QMetaEnum>
#include <QQmlContext>
#include <QQuickImageProvider>

#include <gtest/gtest.h>

#include <memory>

TEST(QmlRegistration, TypesContextsAndProviders)
{
    QQmlApplicationEngine engine;
    // registerQmlInterface takes no argument and reaches the engine through this global, so it
    // must be set first.
    g_pEngine = &engine;
    registerQmlInterface();

    // Qt lowercases provider ids on both registration and lookup, so IMGPROVIDER1 finds the same
    // provider as imgProvider1.
    for (const char* id : {"imgProvider1", "imgProvider2", "IMGPROVIDER1", "SrcRoiImage1", "SrcEnLgImg2"})
        EXPECT_NE(engine.imageProvider(QString::fromLatin1(id)), nullptr) << id;

    const char* contexts[] = {"imgOffer", "RoiLists", "RoiImgOffer", "esfrPatches", "ColorPatches",
                              "singleRoiVantor", "siemensVantor", "customVantor", "ResultInterface", "Profile", "helpDoc",
                              "FovAuto", "SrcRoiOffer", "SetPageDtOffer", "treeModel"};
    for (const char* name : contexts) {
        // An unset name gives an invalid variant, which converts to a null pointer just as a value
        // that is not a QObject does, so one check covers both cases.
        QObject* o = engine.rootContext()->contextProperty(QString::fromLatin1(name)).value<QObject*>();
        EXPECT_NE(o, nullptr) << name;
    }

    QQmlComponent page(&engine);
    // The page is compiled from this string; its URL serves as the base for relative paths and as
    // the name in error messages, so no such resource has to exist. Each createQmlObject string is
    // a document of its own and repeats its import, while Profile and esfrPatches resolve through
    // the root context.
    page.setData(R"(
import QtQuick 2.12
import Roi 1.0
import RoiList 1.0
import ColorPatches 1.0
import com.SFRplusPatches 1.0
import TvLineSet 1.0
import com.SFRplusSetting 1.0
import com.SFRSetting 1.0
import com.ESFRMoreSetting 1.0
import com.DRMoreSetting 1.0
import com.SiemensStarSetting 1.0
import com.DotPatternSetting 1.0
import Chart 1.0
import com.ProgressShow 1.0
import com.Advertisement 1.0
import com.Hdr32 1.0
import com.Esfr 1.0
import com.SFRplus 1.0
QtObject {
    property var objs: [
        Qt.createQmlObject("import Roi 1.0; Roi {}", this),
        Qt.createQmlObject("import RoiList 1.0; RoiList {}", this),
        Qt.createQmlObject("import ColorPatches 1.0; ColorPatches {}", this),
        Qt.createQmlObject("import com.SFRplusPatches 1.0; SFRplusPatches {}", this),
        Qt.createQmlObject("import TvLineSet 1.0; TvLineSet {}", this),
        Qt.createQmlObject("import com.SFRplusSetting 1.0; SFRplusSetObj {}", this),
        Qt.createQmlObject("import com.SFRSetting 1.0; SFRSettingObj {}", this),
        Qt.createQmlObject("import com.ESFRMoreSetting 1.0; ESFRMoreSettingObj {}", this),
        Qt.createQmlObject("import com.DRMoreSetting 1.0; DRMoreSettingObj { profile: Profile }", this),
        Qt.createQmlObject("import com.SiemensStarSetting 1.0; SiemensStarSetObj {}", this),
        Qt.createQmlObject("import com.DotPatternSetting 1.0; DotPatternSettingObj {}", this),
        Qt.createQmlObject("import Chart 1.0; Chart {}", this),
        Qt.createQmlObject("import com.ProgressShow 1.0; ProgressShow {}", this),
        Qt.createQmlObject("import com.Advertisement 1.0; AdvertisementObj {}", this),
        Qt.createQmlObject("import com.Hdr32 1.0; Hdr32 { profile: Profile; patchInterface: ColorPatches }", this),
        Qt.createQmlObject("import com.Esfr 1.0; Esfr { patchInterface: esfrPatches }", this),
        Qt.createQmlObject("import com.SFRplus 1.0; SFRplus { scale: 0.5 }", this)
    ]
    property int created: objs.filter(function(o) { return o !== null }).length
    property string version: Profile.version
    property real stepDefault: objs[8].incidentLux
}
)", QUrl(QStringLiteral("qrc:/registration_probe.qml")));
    std::unique_ptr<QObject> probe(page.create());
    ASSERT_TRUE(probe) << page.errorString().toStdString();
    // createQmlObject throws on a type it cannot create, which aborts the whole objs binding, so
    // one failure spoils the count altogether instead of giving 16. The number must follow the
    // length of the list above.
    EXPECT_EQ(probe->property("created").toInt(), 17);
    // Unlike the ids checked at the start, these are looked up after the page has created its
    // objects.
    for (const char* id : {"hdr32Img", "EsfrImg", "AutoAnalysisModelPage", "sfrplusImg"})
        EXPECT_NE(engine.imageProvider(QString::fromLatin1(id)), nullptr) << id;
    EXPECT_EQ(probe->property("version").toString(), QStringLiteral("2.5.16"));
    // objs[8] is the ninth entry, DRMoreSettingObj with its profile set; inserting an entry before
    // it shifts the index.
    EXPECT_FLOAT_EQ(probe->property("stepDefault").toFloat(), 235.0f);
    // The objects are destroyed while g_pEngine still points to a live engine; clearing it
    // afterwards keeps the global from outliving the local engine.
    probe.reset();
    g_pEngine = nullptr;
}

// QML names the measurement kinds as the records do: every kind of the
// records' enumeration reads in QML with its own value.
TEST(QmlRegistration, MeasurementKindsByName)
{
    QQmlApplicationEngine engine;
    g_pEngine = &engine;
    registerQmlInterface();

    const QMetaEnum kinds = QMetaEnum::fromType<enMethodType>();
    // A lower bound lets kinds be added, and it keeps the loops below from passing on an empty
    // enumeration.
    ASSERT_GE(kinds.keyCount(), 13);
    // The names come from the meta-object, so an added kind is probed without editing this test,
    // and the QML array keeps the key order.
    QStringList names;
    for (int i = 0; i < kinds.keyCount(); ++i)
        names << QStringLiteral("Method.%1").arg(QString::fromLatin1(kinds.key(i)));
    QQmlComponent page(&engine);
    page.setData(QStringLiteral("import QtQml 2.12\nimport Tarvo 1.0\nQtObject { property var kinds: [%1] }")
                     .arg(names.join(QStringLiteral(", ")))
                     .toUtf8(),
                 QUrl(QStringLiteral("qrc:/kinds_probe.qml")));
    std::unique_ptr<QObject> probe(page.create());
    ASSERT_TRUE(probe) << page.errorString().toStdString();
    const QVariantList values = probe->property("kinds").toList();
    ASSERT_EQ(values.size(), kinds.keyCount());
    for (int i = 0; i < kinds.keyCount(); ++i)
        EXPECT_EQ(values[i].toInt(), kinds.value(i)) << kinds.key(i);
    // Keys keep their declaration order, so a kind declared after METHOD_CUSTOM with another value
    // fails here.
    EXPECT_EQ(values.last().toInt(), METHOD_CUSTOM);
    probe.reset();
    g_pEngine = nullptr;
}
