#include "QmlRegistration.h"

#include "AnalysisPage/Esfr.h"
#include "AnalysisPage/FovAutoAna.h"
#include "AnalysisPage/Hdr32.h"
#include "AnalysisPage/ImgPreview.h"
#include "AnalysisPage/RoiCorvane.h"
#include "AnalysisPage/SFRplus.h"
#include "AnalysisPage/SrcRoiOffer.h"
#include "MainPage/Advertisement.h"
#include "MainPage/AppEngine.h"
#include "MainPage/Chart.h"
#include "MainPage/HelpDoc.h"
#include "MainPage/ProgressShow.h"
#include "ResultPages/DotPatternResult/DotPatternDistortionResult.h"
#include "ResultPages/DotPatternResult/DotPatternGridResult.h"
#include "ResultPages/DotPatternResult/DotPatternLcaResult.h"
#include "ResultPages/ResultInterface.h"
#include "ResultPages/SFRplusResult/SFRplus_GrayStep.h"
#include "ResultPages/SFRplusResult/SFRplus_Uniform.h"
#include "ResultPages/SFRplusResult/SFRplus_colorReduction.h"
#include "ResultPages/SFRplusResult/SFRplus_sfr.h"
#include "ResultPages/SFRplusResult/SFRplus_summary.h"
#include "ResultPages/esfrResult/EsfrGrayStepDeal.h"
#include "ResultPages/esfrResult/EsfrReColorDeal.h"
#include "ResultPages/esfrResult/EsfrSfrResultDeal.h"
#include "ResultPages/esfrResult/EsfrTvlineResultDeal.h"
#include "ResultPages/distortionresult/DistortShapeDetection.h"
#include "ResultPages/distortionresult/FovResultCls.h"
#include "ResultPages/distortionresult/ScalableCurvePlot.h"
#include "ResultPages/siemensstarResult/SiemensStarMtfResult.h"
#include "ResultPages/tvlineResult/CTvlineResult.h"
#include "ResultPages/SaveResultVB.h"
#include "ResultPages/sekaresult/CallSekaModel.h"
#include "ResultPages/sekaresult/ColorCheckerPlot.h"
#include "ResultPages/sekaresult/ColorPieChart.h"
#include "ResultPages/sekaresult/GammaPlot.h"
#include "ResultPages/sekaresult/WhiteBalErrLkIm.h"
#include "ResultPages/DynamicRange/DrFigure2.h"
#include "ResultPages/DynamicRange/OecfResult.h"
#include "ResultPages/GrayChartResult/GrychrtCalResShow.h"
#include "SettingPages/SetPageData.h"
#include "SettingPages/TreeModel.h"
#include "ResultPages/SharedImgProvider.h"
#include "ResultPages/mtfresult/EsfResult.h"
#include "ResultPages/mtfresult/FreqUnits.h"
#include "ResultPages/mtfresult/LsfResult.h"
#include "ResultPages/mtfresult/MtfCurve.h"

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
    /*  1 */ qmlRegisterType<Chart>("Chart", 1, 0, "Chart");
    /*  2 */ setContext("helpDoc", new HelpDoc());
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
    // The pages' providers are added once, here, and outlive every page.
    /* 19 */ qmlRegisterType<EsfResult>("com.EsfResult", 1, 0, "EsfResult");
    sharedImgProvider(QStringLiteral("imgProvider3"));
    /* 20 */ qmlRegisterType<LsfResult>("com.LsfResult", 1, 0, "LsfResult");
    sharedImgProvider(QStringLiteral("imgProvider4"));
    /* 21 */ qmlRegisterType<MtfCurve>("com.MtfCurve", 1, 0, "MtfCurve");
    /* 22 */ qmlRegisterType<OecfResult>("com.Oecf", 1, 0, "Oecf");
    /* 23 */ setContext("ResultInterface", new ResultInterface());
    /* 24 */ qmlRegisterType<DrFigure2>("DrFigure2", 1, 0, "DrFigure2");
    /* 25 */ setContext("esfrTvline", new EsfrTvlineResultDeal());
    /* 26 */ setContext("esfrSfr", new EsfrSfrResultDeal());
    /* 27 */ setContext("esfrGrayStep", new EsfrGrayStepDeal());
    /* 28 */ setContext("esfrReColor", new EsfrReColorDeal());
    /* 29 */ qmlRegisterType<SFRplus_sfr>("com.SFRplus_sfr", 1, 0, "SFRplus_sfr");
    /* 30 */ qmlRegisterType<SFRplus_colorReduction>("com.SFRplus_colorReduction", 1, 0, "SFRplusColorReductionObj");
    /* 31 */ qmlRegisterType<SFRplus_GrayStep>("com.SFRplus_GrayStep", 1, 0, "SFRplus_GrayStep");
    /* 32 */ qmlRegisterType<SFRplus_summary>("com.SFRplus_summary", 1, 0, "SFRplusSummaryObj");
    /* 33 */ qmlRegisterType<SFRplus_Uniform>("com.SFRplus_Uniform", 1, 0, "SFRplusUniformObj");
    /* 34 */ qmlRegisterType<SiemensStarMtfResult>("com.SiemensStarMtfResult", 1, 0, "SiemensStarMtfResultObj");
    /* 35 */ qmlRegisterType<DotPatternDistortionResult>("DotPatternDistortionResult", 1, 0, "DotPatternDistortionResult");
    /* 36 */ qmlRegisterType<DotPatternGridResult>("DotPatternGridResult", 1, 0, "DotPatternGridResult");
    /* 37 */ qmlRegisterType<DotPatternLcaResult>("DotPatternLcaResult", 1, 0, "DotPatternLcaResult");
    /* 38 */ qmlRegisterType<CTvlineResult>("com.TvlineResult", 1, 0, "TvlineResultObj");
    /* 39 */ qmlRegisterType<TvLineSet>("TvLineSet", 1, 0, "TvLineSet");
    /* 40 */ setContext("Profile", new Profile());
    /* 41 */ qmlRegisterType<SFRplusSetting>("com.SFRplusSetting", 1, 0, "SFRplusSetObj");
    /* 42 */ qmlRegisterType<SFRSetting>("com.SFRSetting", 1, 0, "SFRSettingObj");
    /* 43 */ qmlRegisterType<ESFRMoreSetting>("com.ESFRMoreSetting", 1, 0, "ESFRMoreSettingObj");
    /* 44 */ qmlRegisterType<DRMoreSetting>("com.DRMoreSetting", 1, 0, "DRMoreSettingObj");
    /* 45 */ qmlRegisterType<SiemensStarSetting>("com.SiemensStarSetting", 1, 0, "SiemensStarSetObj");
    /* 46 */ qmlRegisterType<DotPatternSetting>("com.DotPatternSetting", 1, 0, "DotPatternSettingObj");
    /* 47 */ setContext("treeModel", new TreeModel());
    /* 48 */ setContext("GammaPlot", new GammaPlot());
    /* 49 */ sharedImgProvider(QStringLiteral("Color24Image2"));
    /* 50 */ setContext("ColorCheckPlot", new ColorCheckerPlot());
    /* 51 */ sharedImgProvider(QStringLiteral("Color24Image1"));
    /* 52 */ setContext("ColorPieChartClass", new ColorPieChart());
    /* 53 */ sharedImgProvider(QStringLiteral("ColorPieChartClassImage1"));
    /* 54 */ setContext("WhiteBalLkIm", new WhiteBalErrLkIm());
    /* 55 */ sharedImgProvider(QStringLiteral("WhBaImg1"));
    /* 56 */ setContext("Seka", new CallSekaModel());
    /* 57-59 */ setContext("Distort", new DistortShapeDetection());
    /* 60 */ setContext("CurveItem", new ScalableCurvePlot());
    /* 61 */ qmlRegisterType<ScalableCurvePlot>("CurveItem", 1, 0, "CurveItem");
    /* 62 */ setContext("GrychrtRes", new GrychrtCalResShow());
    /* 63 */ sharedImgProvider(QStringLiteral("GrychrtImg1"));
    /* 64 */ setContext("FovRes", new FovResultCls());
    /* 65 */ setContext("svResVB", new SaveResultVB());
    /* 66 */ SrcRoiOffer* srcRoiOffer = new SrcRoiOffer();
              setContext("SrcRoiOffer", srcRoiOffer);
    /* 67, 68: "SrcRoiImage1" and "SrcEnLgImg2" */ srcRoiOffer->registerProviders();
    /* 69 */ setContext("SetPageDtOffer", new SetPageData());
    /* 70 */ qmlRegisterType<ProgressShow>("com.ProgressShow", 1, 0, "ProgressShow");
    /* 71 */ qmlRegisterType<Advertisement>("com.Advertisement", 1, 0, "AdvertisementObj");
    // The frequency units every unit chooser and unit text binds to.
    qmlRegisterSingletonType<FreqUnits>("com.FreqUnits", 1, 0, "FreqUnits",
                                        [](QQmlEngine*, QJSEngine*) -> QObject* { return new FreqUnits(); });
}
