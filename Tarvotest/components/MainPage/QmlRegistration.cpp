#include "QmlRegistration.h"

#include "AnalysisPage/Esfr.h"
#include "AnalysisPage/FovAutoAna.h"
#include "AnalysisPage/Hdr32.h"
#include "AnalysisPage/ImgPreview.h"
#include "AnalysisPage/RoiCorvane.h"
#include "AnalysisPage/SFRplus.h"
#include "AnalysisPage/SrcRoiOffer.h"
#include "MainPage/AppEngine.h"
#include "ResultPages/ResultInterface.h"
#include "SettingPages/SetPageData.h"

#include "ColorPatches.h"
#include "CustomVantor.h"
#include "EsfrPatches.h"
#include "Roi.h"
#include "RoiLists.h"
#include "SFRplusPatches.h"
#include "SiemensVantor.h"
#include "SingleRoiVantor.h"

#include "DRMoreSetting.h"
#include "DotPatternSetting.h"
#include "ESFRMoreSetting.h"
#include "Profile.h"
#include "SFRSetting.h"
#include "SFRplusSetting.h"
#include "SiemensStarSetting.h"
#include "TvLineSet.h"

#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QtQml>

namespace {

void setContext(const char* name, QObject* object)
{
    g_pEngine->rootContext()->setContextProperty(QString::fromLatin1(name), object);
}

} // namespace

// The rows in their fixed order (the numbers are the rows of the program's
// interface table); rows whose classes do not exist yet join the list in
// their place when those classes are built.
void registerQmlInterface()
{
    /*  3 */ qmlRegisterType<Hdr32>("com.Hdr32", 1, 0, "Hdr32");
    /*  4 */ qmlRegisterType<Esfr>("com.Esfr", 1, 0, "Esfr");
    /*  5 */ qmlRegisterType<SFRplus>("com.SFRplus", 1, 0, "SFRplus");
    /*  6 */ setContext("FovAuto", new FovAutoAna());
    /*  7 */ setContext("imgOffer", new ImgPreview());
    /*  8 */ qmlRegisterType<Roi>("Roi", 1, 0, "Roi");
    /*  9 */ setContext("RoiLists", new RoiLists());
    /* 10 */ qmlRegisterType<RoiLists>("RoiList", 1, 0, "RoiList");
    /* 11 */ setContext("RoiImgOffer", new RoiCorvane());
    /* 12 */ setContext("esfrPatches", new EsfrPatches());
    /* 13 */ qmlRegisterType<SFRplusPatches>("com.SFRplusPatches", 1, 0, "SFRplusPatches");
    /* 14 */ setContext("ColorPatches", new ColorPatches());
    /* 15 */ qmlRegisterType<ColorPatches>("ColorPatches", 1, 0, "ColorPatches");
    /* 16 */ setContext("singleRoiVantor", new SingleRoiVantor());
    /* 17 */ setContext("siemensVantor", new SiemensVantor());
    /* 18 */ setContext("customVantor", new CustomVantor());
    /* 23 */ setContext("ResultInterface", new ResultInterface());
    /* 39 */ qmlRegisterType<TvLineSet>("TvLineSet", 1, 0, "TvLineSet");
    /* 40 */ setContext("Profile", new Profile());
    /* 41 */ qmlRegisterType<SFRplusSetting>("com.SFRplusSetting", 1, 0, "SFRplusSetObj");
    /* 42 */ qmlRegisterType<SFRSetting>("com.SFRSetting", 1, 0, "SFRSettingObj");
    /* 43 */ qmlRegisterType<ESFRMoreSetting>("com.ESFRMoreSetting", 1, 0, "ESFRMoreSettingObj");
    /* 44 */ qmlRegisterType<DRMoreSetting>("com.DRMoreSetting", 1, 0, "DRMoreSettingObj");
    /* 45 */ qmlRegisterType<SiemensStarSetting>("com.SiemensStarSetting", 1, 0, "SiemensStarSetObj");
    /* 46 */ qmlRegisterType<DotPatternSetting>("com.DotPatternSetting", 1, 0, "DotPatternSettingObj");
    /* 66 */ SrcRoiOffer* srcRoiOffer = new SrcRoiOffer();
              setContext("SrcRoiOffer", srcRoiOffer);
    /* 67, 68: "SrcRoiImage1" and "SrcEnLgImg2" */ srcRoiOffer->registerProviders();
    /* 69 */ setContext("SetPageDtOffer", new SetPageData());
}
