/*
 * Makes the C++ classes reachable from QML in one pass over g_pEngine. Classes registered as types
 * are instantiated later by the QML documents that import them, while each context property is an
 * object built here at once and shared by the documents of the engine. Image providers are added
 * by id along the way. The engine must be published before the pass, and the pass must be done
 * before a document that uses these names is loaded.
 */
#include "QmlRegistration.h"

#include "AutoAnalysisPage/Esfr/Esfr.h"
#include "AutoAnalysisPage/FovAutoAna.h"
#include "AutoAnalysisPage/DynamicRange/Hdr32.h"
#include "AnalysisPage/ImgPreview.h"
#include "AnalysisPage/roishow/RoiCorvane.h"
#include "AutoAnalysisPage/SFRplus/SFRplus.h"
#include "AnalysisPage/manualseka/SrcRoiOffer.h"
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
#include "SettingPage/SetPageData.h"
#include "SettingPage/Custom/TreeModel.h"
#include "ResultPages/SharedImgProvider.h"
#include "ResultPages/mtfresult/EsfResult.h"
#include "ResultPages/mtfresult/FreqUnits.h"
#include "ResultPages/mtfresult/LsfResult.h"
#include "ResultPages/mtfresult/MtfCurve.h"

#include "ColorPatches.h"
#include "ObjectBase.h"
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
    // The context stores the pointer but does not take ownership, so OBJECT must stay alive as
    // long as QML can use NAME. fromLatin1 limits NAME to Latin-1 characters.
    g_pEngine->rootContext()->setContextProperty(QString::fromLatin1(name), object);
}

} // namespace

// Registers every QML type, context property and image provider of the
// program. The objects set as context properties live until the process
// ends; an image-provider id is added once for the whole run (through
// sharedImgProvider or by its one owner), so no page registers it again.
void registerQmlInterface()
{
    // The arguments are the import module, its version 1.0 and the element name, so a document
    // writes "import Chart 1.0" and then uses the element Chart. QML creates each instance itself,
    // which needs a constructor callable without arguments.
    qmlRegisterType<Chart>("Chart", 1, 0, "Chart");
    // The HelpDoc constructor runs right here and presets the manual's path from the application
    // folder, so that folder must be known by now.
    setContext("helpDoc", new HelpDoc());
    qmlRegisterType<Hdr32>("com.Hdr32", 1, 0, "Hdr32");
    qmlRegisterType<Esfr>("com.Esfr", 1, 0, "Esfr");
    qmlRegisterType<SFRplus>("com.SFRplus", 1, 0, "SFRplus");
    setContext("FovAuto", new FovAutoAna());
    setContext("imgOffer", new ImgPreview());
    qmlRegisterType<Roi>("Roi", 1, 0, "Roi");
    // RoiLists is offered in two ways: the name RoiLists reaches this one shared object, while the
    // element RoiList creates a separate object for each use.
    setContext("RoiLists", new RoiLists());
    qmlRegisterType<RoiLists>("RoiList", 1, 0, "RoiList");
    setContext("RoiImgOffer", new RoiCorvane());
    setContext("esfrPatches", new EsfrPatches());
    qmlRegisterType<SFRplusPatches>("com.SFRplusPatches", 1, 0, "SFRplusPatches");
    // Reachable without an import; the type of the same name on the next line needs "import
    // ColorPatches 1.0".
    setContext("ColorPatches", new ColorPatches());
    qmlRegisterType<ColorPatches>("ColorPatches", 1, 0, "ColorPatches");
    setContext("singleRoiVantor", new SingleRoiVantor());
    setContext("siemensVantor", new SiemensVantor());
    setContext("customVantor", new CustomVantor());
    // The pages' providers are added once, here, and outlive every page.
    qmlRegisterType<EsfResult>("com.EsfResult", 1, 0, "EsfResult");
    // The returned provider is not needed here: the call is made for its effect, adding the
    // provider to the engine. A later call with the same id gets this same object from the table
    // in sharedImgProvider.
    sharedImgProvider(QStringLiteral("imgProvider3"));
    qmlRegisterType<LsfResult>("com.LsfResult", 1, 0, "LsfResult");
    sharedImgProvider(QStringLiteral("imgProvider4"));
    qmlRegisterType<MtfCurve>("com.MtfCurve", 1, 0, "MtfCurve");
    // The frequency units every unit chooser and unit text binds to.
    qmlRegisterSingletonType<FreqUnits>("com.FreqUnits", 1, 0, "FreqUnits",
                                        [](QQmlEngine*, QJSEngine*) -> QObject* { return new FreqUnits(); });
    // The element name can differ from the class name: QML writes Oecf for OecfResult. Renaming
    // the C++ class leaves the QML documents alone, while changing either string breaks those that
    // use it.
    qmlRegisterType<OecfResult>("com.Oecf", 1, 0, "Oecf");
    setContext("ResultInterface", new ResultInterface());
    qmlRegisterType<DrFigure2>("DrFigure2", 1, 0, "DrFigure2");
    // These four objects are created once for the run, unlike the SFRplus result types below,
    // where each QML element gets its own object.
    setContext("esfrTvline", new EsfrTvlineResultDeal());
    setContext("esfrSfr", new EsfrSfrResultDeal());
    setContext("esfrGrayStep", new EsfrGrayStepDeal());
    setContext("esfrReColor", new EsfrReColorDeal());
    qmlRegisterType<SFRplus_sfr>("com.SFRplus_sfr", 1, 0, "SFRplus_sfr");
    qmlRegisterType<SFRplus_colorReduction>("com.SFRplus_colorReduction", 1, 0, "SFRplusColorReductionObj");
    qmlRegisterType<SFRplus_GrayStep>("com.SFRplus_GrayStep", 1, 0, "SFRplus_GrayStep");
    qmlRegisterType<SFRplus_summary>("com.SFRplus_summary", 1, 0, "SFRplusSummaryObj");
    qmlRegisterType<SFRplus_Uniform>("com.SFRplus_Uniform", 1, 0, "SFRplusUniformObj");
    qmlRegisterType<SiemensStarMtfResult>("com.SiemensStarMtfResult", 1, 0, "SiemensStarMtfResultObj");
    qmlRegisterType<DotPatternDistortionResult>("DotPatternDistortionResult", 1, 0, "DotPatternDistortionResult");
    qmlRegisterType<DotPatternGridResult>("DotPatternGridResult", 1, 0, "DotPatternGridResult");
    qmlRegisterType<DotPatternLcaResult>("DotPatternLcaResult", 1, 0, "DotPatternLcaResult");
    qmlRegisterType<CTvlineResult>("com.TvlineResult", 1, 0, "TvlineResultObj");
    qmlRegisterType<TvLineSet>("TvLineSet", 1, 0, "TvLineSet");
    setContext("Profile", new Profile());
    qmlRegisterType<SFRplusSetting>("com.SFRplusSetting", 1, 0, "SFRplusSetObj");
    qmlRegisterType<SFRSetting>("com.SFRSetting", 1, 0, "SFRSettingObj");
    qmlRegisterType<ESFRMoreSetting>("com.ESFRMoreSetting", 1, 0, "ESFRMoreSettingObj");
    qmlRegisterType<DRMoreSetting>("com.DRMoreSetting", 1, 0, "DRMoreSettingObj");
    qmlRegisterType<SiemensStarSetting>("com.SiemensStarSetting", 1, 0, "SiemensStarSetObj");
    qmlRegisterType<DotPatternSetting>("com.DotPatternSetting", 1, 0, "DotPatternSettingObj");
    setContext("treeModel", new TreeModel());
    setContext("GammaPlot", new GammaPlot());
    // The order against the constructor above does not matter for the provider: whichever call
    // asks sharedImgProvider for an id first creates it, and later ones receive it.
    sharedImgProvider(QStringLiteral("Color24Image2"));
    setContext("ColorCheckPlot", new ColorCheckerPlot());
    sharedImgProvider(QStringLiteral("Color24Image1"));
    setContext("ColorPieChartClass", new ColorPieChart());
    sharedImgProvider(QStringLiteral("ColorPieChartClassImage1"));
    setContext("WhiteBalLkIm", new WhiteBalErrLkIm());
    sharedImgProvider(QStringLiteral("WhBaImg1"));
    setContext("Seka", new CallSekaModel());
    setContext("Distort", new DistortShapeDetection()); // adds "DistortImage1" and "DistortImage2"
    // As with ColorPatches, one name serves both the shared object and the element type, and only
    // the type on the next line needs an import.
    setContext("CurveItem", new ScalableCurvePlot());
    qmlRegisterType<ScalableCurvePlot>("CurveItem", 1, 0, "CurveItem");
    setContext("GrychrtRes", new GrychrtCalResShow());
    sharedImgProvider(QStringLiteral("GrychrtImg1"));
    setContext("FovRes", new FovResultCls());
    setContext("svResVB", new SaveResultVB());
    // Held in a local pointer because the object is needed twice: for the context property and
    // then for registerProviders, which adds its two image ids.
    SrcRoiOffer* srcRoiOffer = new SrcRoiOffer();
    setContext("SrcRoiOffer", srcRoiOffer);
    srcRoiOffer->registerProviders(); // "SrcRoiImage1" and "SrcEnLgImg2"
    setContext("SetPageDtOffer", new SetPageData());
    // Creating the element is not enough to receive progress: ProgressShow::notify emits only on
    // the instance last passed to setBacker, and destroying that instance clears the registration.
    qmlRegisterType<ProgressShow>("com.ProgressShow", 1, 0, "ProgressShow");
    qmlRegisterType<Advertisement>("com.Advertisement", 1, 0, "AdvertisementObj");
    // The measurement kinds by name, e.g. Method.METHOD_CUSTOM (import Tarvo 1.0).
    qmlRegisterUncreatableMetaObject(MethodKinds::staticMetaObject, "Tarvo", 1, 0, "Method",
                                     QStringLiteral("Method holds the measurement kinds only."));
}
