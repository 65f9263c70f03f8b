// Measurement records: kinds, initial values, declared field order, the
// accessors that copy, and ownership of what the records hold.
#include "Color24Input.h"
#include "Color24Output.h"
#include "ColorChartState.h"
#include "CustomInput.h"
#include "CustomOutput.h"
#include "DistortInput.h"
#include "DistortOutput.h"
#include "DotPatternInput.h"
#include "DotPatternOutput.h"
#include "DynamicRangeInput.h"
#include "DynamicRangeOutput.h"
#include "EsfrInput.h"
#include "EsfrResult.h"
#include "FovInput.h"
#include "FovOutput.h"
#include "GrayChartInput.h"
#include "GrayChartOutput.h"
#include "MtfInput.h"
#include "MtfResult.h"
#include "MyDistortionInput.h"
#include "MyDistortionOutput.h"
#include "SFRplusInput.h"
#include "SFRplusOutput.h"
#include "SiemensStarInput.h"
#include "SiemensStarOutput.h"
#include "TvLineInput.h"
#include "TvLineResult.h"

#include <QMetaObject>
#include <QPointer>
#include <QMetaProperty>
#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <opencv2/core/core_c.h>
#include <string>
#include <vector>
#include <malloc.h>
#include <type_traits>

namespace {

// ---------------------------------------------------------------- kinds

struct KindCase
{
    // Class name streamed after each failed expectation, because a failure inside the shared loop
    // would otherwise not tell which record it concerns.
    const char* name;
    // Builds a fresh record on the heap. The caller owns the pointer, so whoever calls this has to
    // delete the result.
    std::function<ObjectBase*()> make;
    // Expected m_method after construction: a METHOD_ constant, or -1 for a record whose
    // constructor leaves no such constant there.
    int kind;
};

// Walks one table of factories and checks the state every record shares through ObjectBase. A new
// record class is not picked up by itself: it needs its own row here.
TEST(Records, EveryConstructorSetsItsKind)
{
    // The two halves of a pair need not agree: GrayChartInput expects -1 while GrayChartOutput
    // expects METHOD_GRAYCHART, and DistortInput has a kind while DistortOutput has -1. Code that
    // dispatches on m_method has to allow for that.
    const std::vector<KindCase> cases = {
        {"TvLineInput", [] { return new TvLineInput(nullptr); }, METHOD_TVLINE},
        {"TvLineResult", [] { return new TvLineResult(nullptr); }, METHOD_TVLINE},
        {"MtfInput", [] { return new MtfInput(nullptr); }, METHOD_MTF},
        {"MtfResult", [] { return new MtfResult(nullptr); }, METHOD_MTF},
        {"DynamicRangeInput", [] { return new DynamicRangeInput(nullptr); }, METHOD_DR},
        {"DynamicRangeOutput", [] { return new DynamicRangeOutput(nullptr); }, METHOD_DR},
        {"Color24Input", [] { return new Color24Input(nullptr); }, METHOD_COLOR24},
        {"Color24Output", [] { return new Color24Output(nullptr); }, METHOD_COLOR24},
        {"GrayChartInput", [] { return new GrayChartInput(nullptr); }, -1},
        {"GrayChartOutput", [] { return new GrayChartOutput(nullptr); }, METHOD_GRAYCHART},
        {"DistortInput", [] { return new DistortInput(nullptr); }, METHOD_DISTORT},
        {"DistortOutput", [] { return new DistortOutput(nullptr); }, -1},
        {"SiemensStarInput", [] { return new SiemensStarInput(nullptr); }, METHOD_SIEMENS},
        {"SiemensStarOutput", [] { return new SiemensStarOutput(nullptr); }, METHOD_SIEMENS},
        {"EsfrInput", [] { return new EsfrInput(nullptr); }, METHOD_ESFR},
        {"EsfrResult", [] { return new EsfrResult(nullptr); }, METHOD_ESFR},
        {"SFRplusInput", [] { return new SFRplusInput(nullptr); }, METHOD_SFRPLUS},
        {"SFRplusOutput", [] { return new SFRplusOutput(nullptr); }, METHOD_SFRPLUS},
        {"DotPatternInput", [] { return new DotPatternInput(nullptr); }, METHOD_DOTPATTERN},
        {"DotPatternOutput", [] { return new DotPatternOutput(nullptr); }, METHOD_DOTPATTERN},
        {"FovInput", [] { return new FovInput(nullptr); }, METHOD_FOV},
        {"FovOutput", [] { return new FovOutput(nullptr); }, -1},
        {"CustomInput", [] { return new CustomInput(nullptr); }, METHOD_CUSTOM},
        {"CustomOutput", [] { return new CustomOutput(nullptr); }, METHOD_CUSTOM},
        {"MyDistortionInput", [] { return new MyDistortionInput(nullptr); }, -1},
        {"MyDistortionOutput", [] { return new MyDistortionOutput(nullptr); }, -1},
    };
    for (const KindCase& c : cases) {
        // Deleting through the base pointer runs the derived destructor because QObject's
        // destructor is virtual. The record has no parent, so the unique_ptr is its one owner.
        std::unique_ptr<ObjectBase> r(c.make());
        EXPECT_EQ(r->m_method, c.kind) << c.name;
        EXPECT_EQ(r->m_nReserved, 0) << c.name;
        EXPECT_EQ(r->m_nResult, 0) << c.name;
        EXPECT_TRUE(r->m_image.empty()) << c.name;
        EXPECT_EQ(r->parent(), nullptr) << c.name;
    }
}

// The base and the two field-of-view records bring no meta-object of their
// own; the other records do, so receivers can tell them apart.
TEST(Records, MetaObjects)
{
    ObjectBase base;
    FovInput fi;
    FovOutput fo;
    // metaObject() is virtual, and a class without Q_OBJECT inherits its parent's override.
    // Getting QObject's own table back therefore shows that neither ObjectBase nor the derived
    // record has the macro; className() on these objects reads "QObject".
    EXPECT_EQ(base.metaObject(), &QObject::staticMetaObject);
    EXPECT_EQ(fi.metaObject(), &QObject::staticMetaObject);
    EXPECT_EQ(fo.metaObject(), &QObject::staticMetaObject);
    MtfResult mr;
    EXPECT_STREQ(mr.metaObject()->className(), "MtfResult");
    // propertyCount() includes inherited properties, so equality with QObject means that MtfResult
    // has a meta-object but declares no property in it.
    EXPECT_EQ(mr.metaObject()->propertyCount(), QObject::staticMetaObject.propertyCount());
    DynamicRangeInput di;
    // indexOfSlot() looks up the normalized signature and returns -1 when there is no match, so
    // renaming the slot or changing its argument type fails here.
    EXPECT_GE(di.metaObject()->indexOfSlot("setPatches(int)"), 0);
    di.setPatches(12);
    EXPECT_EQ(di.patches, 12);
}

// The owner sits on the stack and the record on the heap. QObject deletes its children when it is
// destroyed, so the record needs no delete of its own.
TEST(Records, ParentIsPassedToQObject)
{
    QObject owner;
    auto* r = new MtfResult(&owner);
    EXPECT_EQ(r->parent(), &owner);
}

// ---------------------------------------------------------------- field order

struct Field
{
    // Member name as written in the source, used to word the failure message.
    const char* name;
    // Address inside a live object. Addresses are comparable within one object, so a list must not
    // mix fields of two records.
    const void* addr;
};
// Stringizes the member name and takes its address in one go, so the name in a message cannot
// drift from the field measured. The member has to be accessible from here.
#define FLD(obj, f) Field{#f, static_cast<const void*>(&(obj).f)}

// Compares neighbours, which is enough to prove the whole order because "less than" is transitive.
// It checks order and not distance: a new field between two listed ones passes unnoticed until it
// is added to the list.
void expectDeclaredInOrder(const char* record, const std::vector<Field>& fields)
{
    // Starts at 1 so that fields[i - 1] exists; an empty or one-element list checks nothing.
    for (size_t i = 1; i < fields.size(); ++i)
        EXPECT_LT(static_cast<const char*>(fields[i - 1].addr), static_cast<const char*>(fields[i].addr))
            << record << ": " << fields[i - 1].name << " must come before " << fields[i].name;
}

// Members with the same access get rising addresses in declaration order, so addresses reveal how
// a class was declared. Moving a field changes its offset, and code built against the former
// layout would then read a different member. Change a header and its list here together.
TEST(Records, FieldsAreDeclaredInInterfaceOrder)
{
    TvLineInput tvIn;
    // The four fields from ObjectBase are covered once, in this list. The other records start at
    // m_nResult, the last of the four, which ties their own fields to the end of the base part.
    expectDeclaredInOrder("TvLineInput", {FLD(tvIn, m_method), FLD(tvIn, m_nReserved), FLD(tvIn, m_image),
                                          FLD(tvIn, m_nResult), FLD(tvIn, type), FLD(tvIn, dir), FLD(tvIn, picHeight)});
    TvLineResult tv;
    expectDeclaredInOrder("TvLineResult",
                          {FLD(tv, m_nResult), FLD(tv, lmt), FLD(tv, wsl), FLD(tv, wel), FLD(tv, result),
                           FLD(tv, adjustImg), FLD(tv, moudle), FLD(tv, freq), FLD(tv, nReserve1), FLD(tv, nReserve2),
                           FLD(tv, nReserve3), FLD(tv, nReserve4), FLD(tv, errCode), FLD(tv, mtfMetric)});
    // A plain struct without the ObjectBase fields, so its list begins directly with its own first
    // member.
    SMtfResultBase m;
    expectDeclaredInOrder("SMtfResultBase", {FLD(m, mtf10), FLD(m, mtf10P), FLD(m, mtf20), FLD(m, mtf20P), FLD(m, mtf30),
                                             FLD(m, mtf30P), FLD(m, mtf50), FLD(m, mtf50P), FLD(m, vExtra)});
    MtfInput mi;
    expectDeclaredInOrder("MtfInput", {FLD(mi, m_nResult), FLD(mi, overSample), FLD(mi, bFlag), FLD(mi, fScale), FLD(mi, roi)});
    MtfResult mr;
    expectDeclaredInOrder(
        "MtfResult",
        {FLD(mr, m_nResult), FLD(mr, vReserve1), FLD(mr, vReserve2), FLD(mr, mtf30), FLD(mr, mtf50), FLD(mr, vReserve3),
         FLD(mr, vReserve4), FLD(mr, mtf30P), FLD(mr, mtf50P), FLD(mr, nqmtf), FLD(mr, esfCurve), FLD(mr, esfAxis),
         FLD(mr, lsfCurve), FLD(mr, mtfCurve), FLD(mr, freq), FLD(mr, esfExtra), FLD(mr, centerToRoi), FLD(mr, lcaArea),
         FLD(mr, lcaAreaPrecent), FLD(mr, lcaCr), FLD(mr, lcaCrPre), FLD(mr, rgCrShift), FLD(mr, rgCrShiftPre),
         FLD(mr, bgCrShift), FLD(mr, bgCrShiftPre), FLD(mr, rgXShift), FLD(mr, bgXShift), FLD(mr, rise), FLD(mr, angle),
         FLD(mr, edgeLineA), FLD(mr, edgeLineB), FLD(mr, bRotated), FLD(mr, roi)});
    DynamicRangeInput di;
    expectDeclaredInOrder("DynamicRangeInput", {FLD(di, m_nResult), FLD(di, patches), FLD(di, densityVec), FLD(di, patchVec),
                                                FLD(di, incidentLux), FLD(di, aperture), FLD(di, shotTime)});
    // Another struct without the base part; DynamicRangeInput is checked separately above.
    SDrPatch p;
    expectDeclaredInOrder("SDrPatch", {FLD(p, nReserve1), FLD(p, nReserve2), FLD(p, image), FLD(p, rect)});
    DynamicRangeOutput dout;
    expectDeclaredInOrder("DynamicRangeOutput",
                          {FLD(dout, m_nResult), FLD(dout, zonePixel), FLD(dout, zoneDensity), FLD(dout, zoneSNR),
                           FLD(dout, zoneExtra), FLD(dout, fstopNoise), FLD(dout, gammaOffset), FLD(dout, gamma),
                           FLD(dout, drQuality), FLD(dout, inputDensity), FLD(dout, vReserve1), FLD(dout, vReserve2),
                           FLD(dout, vReserve3), FLD(dout, vReserve4), FLD(dout, vReserve5), FLD(dout, sensitivitySat),
                           FLD(dout, sensitivitySos)});
    Color24Input ci;
    expectDeclaredInOrder("Color24Input",
                          {FLD(ci, m_nResult), FLD(ci, vecColorPat), FLD(ci, vecStdColor), FLD(ci, imgPath), FLD(ci, srgb),
                           FLD(ci, drgb), FLD(ci, difrgb), FLD(ci, dlab), FLD(ci, diflab), FLD(ci, rows), FLD(ci, cols),
                           FLD(ci, sourcesize), FLD(ci, colorMethod), FLD(ci, roiListPara), FLD(ci, roiImg),
                           FLD(ci, customRows), FLD(ci, customCols)});
    Color24Output co;
    expectDeclaredInOrder(
        "Color24Output",
        {FLD(co, m_nResult), FLD(co, bCustomChart), FLD(co, lErr), FLD(co, aErr), FLD(co, bErr), FLD(co, labErr),
         FLD(co, abErr), FLD(co, saturation), FLD(co, exposeError), FLD(co, rows), FLD(co, cols), FLD(co, vWhiteBalance),
         FLD(co, dbgr), FLD(co, sbgr), FLD(co, errLab), FLD(co, pChecker), FLD(co, errCode), FLD(co, vReserve1),
         FLD(co, vReserve2), FLD(co, vReserve3), FLD(co, vPatchClrDif), FLD(co, vCIE76), FLD(co, vCIE94),
         FLD(co, vCIEDE2000), FLD(co, vCMC), FLD(co, vPatchSize), FLD(co, vClrDifSummary), FLD(co, SN), FLD(co, SNR),
         FLD(co, gray), FLD(co, errText)});
    SColorChecker sc;
    expectDeclaredInOrder("SColorChecker", {FLD(sc, error), FLD(sc, values), FLD(sc, points), FLD(sc, size)});
    GrayChartInput gi;
    expectDeclaredInOrder("GrayChartInput",
                          {FLD(gi, m_nResult), FLD(gi, imgPath), FLD(gi, roiList), FLD(gi, autoManualType), FLD(gi, density),
                           FLD(gi, gamma), FLD(gi, rows), FLD(gi, cols), FLD(gi, picType), FLD(gi, incidentLux),
                           FLD(gi, aperture), FLD(gi, shotTime), FLD(gi, ifCalFlare), FLD(gi, reservedPtr),
                           FLD(gi, reservedInt)});
    GrayChartOutput go;
    expectDeclaredInOrder("GrayChartOutput",
                          {FLD(go, m_nResult), FLD(go, rows), FLD(go, cols), FLD(go, LogExpAnaLeLu), FLD(go, DensityPixLev),
                           FLD(go, Slope), FLD(go, SnSNR), FLD(go, NoiseSNRiso), FLD(go, gamma), FLD(go, sos), FLD(go, sat),
                           FLD(go, veilingFlare), FLD(go, dynamicRange), FLD(go, exposeError), FLD(go, fitCurve),
                           FLD(go, density), FLD(go, strReserve1), FLD(go, strReserve2), FLD(go, visualPatch)});
    DistortInput dsi;
    expectDeclaredInOrder("DistortInput",
                          {FLD(dsi, m_nResult), FLD(dsi, imgPath), FLD(dsi, roiList), FLD(dsi, autoManualType),
                           FLD(dsi, picType), FLD(dsi, scaleW), FLD(dsi, scaleH), FLD(dsi, corrMe),
                           FLD(dsi, onlyCorrectPara), FLD(dsi, entryType)});
    DistortOutput dso;
    expectDeclaredInOrder(
        "DistortOutput",
        {FLD(dso, m_nResult), FLD(dso, stdSeq), FLD(dso, traSeq), FLD(dso, storage), FLD(dso, forDetaR),
         FLD(dso, rRangek), FLD(dso, distortType), FLD(dso, imgRoute), FLD(dso, reErrCode), FLD(dso, stdVec),
         FLD(dso, traVec), FLD(dso, matchVec), FLD(dso, traArrwImg), FLD(dso, correctedImg), FLD(dso, corrCoefs),
         FLD(dso, lgdRes), FLD(dso, lgdRes2), FLD(dso, dtx), FLD(dso, dty), FLD(dso, entryType), FLD(dso, corMe),
         FLD(dso, roiArea)});
    SiemensStarInput ssi;
    expectDeclaredInOrder("SiemensStarInput", {FLD(ssi, m_nResult), FLD(ssi, m_patches), FLD(ssi, m_density),
                                               FLD(ssi, m_nSegment), FLD(ssi, m_nRadiusSample), FLD(ssi, m_roi),
                                               FLD(ssi, m_siemensType)});
    SiemensStarOutput sso;
    expectDeclaredInOrder("SiemensStarOutput",
                          {FLD(sso, m_nResult), FLD(sso, m_cycle), FLD(sso, m_maxFreq), FLD(sso, m_freq), FLD(sso, m_angle),
                           FLD(sso, m_mtf), FLD(sso, m_radius), FLD(sso, m_grayStepRes), FLD(sso, m_metric)});
    EsfrInput ei;
    expectDeclaredInOrder("EsfrInput", {FLD(ei, m_nResult), FLD(ei, density), FLD(ei, pTvlinePatches), FLD(ei, pSfrPatches),
                                        FLD(ei, pColorPatches), FLD(ei, pGrayPatches), FLD(ei, stdColors), FLD(ei, lines)});
    // Two fields have to precede the rectangle besides patchInfo: type and nReserve. The spare
    // field takes up room in the layout, so it cannot be dropped without moving rect.
    STvlinePatchInfo tp;
    expectDeclaredInOrder("STvlinePatchInfo", {FLD(tp, patchInfo), FLD(tp, type), FLD(tp, nReserve), FLD(tp, rect)});
    EsfrResult er;
    expectDeclaredInOrder("EsfrResult", {FLD(er, m_nResult), FLD(er, subResults), FLD(er, k1), FLD(er, distortion5)});
    SFRplusInput spi;
    expectDeclaredInOrder("SFRplusInput",
                          {FLD(spi, m_nResult), FLD(spi, srcImg), FLD(spi, density), FLD(spi, stdColors), FLD(spi, sfrPatches),
                           FLD(spi, colorPatches), FLD(spi, grayPatches), FLD(spi, uniformPatches), FLD(spi, lines),
                           FLD(spi, chartParams)});
    SFRplusOutput spo;
    expectDeclaredInOrder("SFRplusOutput",
                          {FLD(spo, m_nResult), FLD(spo, subResults), FLD(spo, err3rd), FLD(spo, k1), FLD(spo, k2),
                           FLD(spo, smiaTvDistortion), FLD(spo, fieldView), FLD(spo, uniformAvg), FLD(spo, vReserve),
                           FLD(spo, srcImg)});
    DotPatternInput dpi;
    expectDeclaredInOrder("DotPatternInput", {FLD(dpi, m_nResult), FLD(dpi, m_roi), FLD(dpi, m_dotDistance),
                                              FLD(dpi, m_lenToChart), FLD(dpi, m_maxCode), FLD(dpi, m_dotType)});
    DotPatternOutput dpo;
    expectDeclaredInOrder("DotPatternOutput",
                          {FLD(dpo, m_nResult), FLD(dpo, m_dotVec), FLD(dpo, m_dotResult), FLD(dpo, m_dotDistortion)});
    FovInput fi;
    expectDeclaredInOrder("FovInput", {FLD(fi, m_nResult), FLD(fi, roi), FLD(fi, index), FLD(fi, imgPath), FLD(fi, externPara),
                                       FLD(fi, scaX), FLD(fi, scaY), FLD(fi, distance), FLD(fi, minAngle), FLD(fi, scaAng)});
    FovOutput fo;
    expectDeclaredInOrder("FovOutput", {FLD(fo, m_nResult), FLD(fo, diagonalFov), FLD(fo, horizontalFov),
                                        FLD(fo, verticalFov), FLD(fo, nReserve)});
}

// The dot record's layout: an 8-byte head (index and the two flags) first.
TEST(Records, DotInfoStartsWithAnEightByteHead)
{
    SDotInfo d;
    // Casting both addresses to char pointers makes their difference a count of bytes; subImage
    // has to begin at byte 8.
    EXPECT_EQ(reinterpret_cast<const char*>(&d.subImage) - reinterpret_cast<const char*>(&d), 8);
    // The exact sizes, 20 bytes here and 32 for SDotDistortion below, leave no room for an added
    // member, padding or a virtual table pointer. Code that steps through such records by size
    // depends on this.
    EXPECT_EQ(sizeof(SDotResultInfo), 5 * sizeof(float));
    EXPECT_EQ(sizeof(SDotDistortion), 4 * sizeof(double));
}

// ---------------------------------------------------------------- initial values

TEST(Records, InitialValuesOfTheOutputs)
{
    TvLineResult tv;
    // QString tells null from empty. The constructor gives result an empty string that is not
    // null, so a reader that tests isNull() will not see a new record as unset.
    EXPECT_FALSE(tv.result.isNull());
    EXPECT_TRUE(tv.result.isEmpty());
    EXPECT_TRUE(tv.adjustImg.isNull());
    EXPECT_EQ(tv.lmt + tv.wsl + tv.wel + tv.errCode, 0);
    EXPECT_TRUE(tv.getMtfMetric().mtf50.isEmpty());

    MtfResult mr;
    EXPECT_EQ(mr.roi, cv::Rect(0, 0, 0, 0));
    EXPECT_FALSE(mr.bRotated);
    EXPECT_TRUE(mr.mtfCurve.isEmpty());

    DynamicRangeOutput dr;
    EXPECT_EQ(dr.inputDensity, nullptr);
    EXPECT_TRUE(dr.zonePixel.empty());
    EXPECT_EQ(dr.sensitivitySat, 0.0f);

    GrayChartInput gi;
    // 2.2 has no exact binary form, hence the comparison with a tolerance of a few units in the
    // last place.
    EXPECT_FLOAT_EQ(gi.gamma, 2.2f);
    EXPECT_EQ(gi.picType, -1);
    EXPECT_EQ(gi.density, nullptr);
    EXPECT_EQ(gi.reservedPtr, nullptr);

    GrayChartOutput go;
    EXPECT_EQ(go.exposeError, 0.0f);
    EXPECT_EQ(go.veilingFlare, 0.0f);
    for (double v : go.dynamicRange)
        EXPECT_EQ(v, 0.0);

    Color24Input ci;
    EXPECT_EQ(ci.colorMethod, -1);
    EXPECT_EQ(ci.srgb, nullptr);
    EXPECT_EQ(ci.roiListPara, nullptr);

    DistortOutput dso;
    // ASSERT stops the test at a null pointer, where EXPECT would let the lines below dereference
    // it. The constructor already creates the storage and both sequences, so users of a new record
    // find empty sequences and not null ones.
    ASSERT_NE(dso.storage, nullptr);
    ASSERT_NE(dso.stdSeq, nullptr);
    ASSERT_NE(dso.traSeq, nullptr);
    EXPECT_EQ(dso.stdSeq->total, 0);
    // Eight bytes are one CvPoint2D32f: two floats of four bytes each.
    EXPECT_EQ(dso.stdSeq->elem_size, 8);
    EXPECT_EQ(dso.traSeq->elem_size, 8);
    EXPECT_EQ(dso.reErrCode, 0);
    // Unlike the sequences, the images start out as null pointers and need a check before use.
    EXPECT_EQ(dso.traArrwImg, nullptr);
    EXPECT_EQ(dso.roiArea.width, 0);

    FovInput fi;
    // Width and height start at -1, unlike the 0 by 0 default of DotPatternInput. The product of
    // the two sides is 1, so area() makes this rectangle look filled; empty() tests the signs and
    // reports it correctly.
    EXPECT_EQ(fi.roi, cv::Rect(0, 0, -1, -1));
    EXPECT_FLOAT_EQ(fi.minAngle, 20.0f);
    FovOutput fo;
    EXPECT_EQ(fo.diagonalFov + fo.horizontalFov + fo.verticalFov, 0.0f);

    EsfrInput ei;
    EXPECT_EQ(ei.pTvlinePatches, nullptr);
    EsfrResult er;
    EXPECT_EQ(er.getK1(), 0.0);
    EXPECT_EQ(er.getDistortion5(), cv::Point2f(0, 0));

    SFRplusInput spi;
    EXPECT_EQ(spi.srcImg, nullptr);
    for (float v : spi.chartParams)
        EXPECT_EQ(v, 0.0f);

    DotPatternOutput dpo;
    EXPECT_EQ(dpo.dotDistortion().coef0 + dpo.dotDistortion().coef3, 0.0);
    DotPatternInput dpi;
    EXPECT_EQ(dpi.roi(), cv::Rect(0, 0, 0, 0));
}

// ---------------------------------------------------------------- properties and slots

TEST(Records, PropertySettersStoreWithoutNotifying)
{
    // Setters are reached by name through the meta-object, as a generic caller would do it, and
    // then the plain fields are read to see where the value went.
    TvLineResult tv;
    // The spies have to exist before the first write, since they count just what is emitted after
    // they connect.
    QSignalSpy lmtSpy(&tv, &TvLineResult::lmtChanged);
    QSignalSpy resultSpy(&tv, &TvLineResult::resultChanged);
    // setProperty() returns true for a declared property whose value converts. An unknown name
    // would become a dynamic property and return false, so the result also proves that "lmt" is
    // declared.
    EXPECT_TRUE(tv.setProperty("lmt", 42));
    // invokeMethod() finds setResult by name, so it has to be a slot or marked Q_INVOKABLE. Sender
    // and receiver share a thread here, so the call has finished when the next line runs.
    EXPECT_TRUE(QMetaObject::invokeMethod(&tv, "setResult", Q_ARG(QString, QStringLiteral("512.00"))));
    EXPECT_EQ(tv.lmt, 42);
    EXPECT_EQ(tv.property("result").toString(), QStringLiteral("512.00"));
    // Starts at -5 so that a return value that was never written stands out from the expected
    // kind.
    int method = -5;
    EXPECT_TRUE(QMetaObject::invokeMethod(&tv, "getMethod", Q_RETURN_ARG(int, method)));
    EXPECT_EQ(method, METHOD_TVLINE);
    // The counts stay at 0 although the values changed, so a listener cannot rely on lmtChanged
    // after a set. Declaring the property with MEMBER and NOTIFY would make Qt emit on a change
    // and break this.
    EXPECT_EQ(lmtSpy.count(), 0);
    EXPECT_EQ(resultSpy.count(), 0);

    TvLineInput in;
    QSignalSpy typeSpy(&in, &TvLineInput::typeChanged);
    EXPECT_TRUE(in.setProperty("type", 5));
    EXPECT_TRUE(in.setProperty("dir", 1));
    EXPECT_TRUE(in.setProperty("picHeight", 1080));
    EXPECT_EQ(in.type, 5);
    EXPECT_EQ(in.dir, 1);
    EXPECT_EQ(in.picHeight, 1080);
    EXPECT_EQ(typeSpy.count(), 0);

    Color24Output co;
    QSignalSpy labSpy(&co, &Color24Output::labErrChanged);
    EXPECT_TRUE(co.setProperty("labErr", 3.5f));
    EXPECT_FLOAT_EQ(co.labErr, 3.5f);
    EXPECT_EQ(labSpy.count(), 0);

    Color24Input ci;
    QSignalSpy pathSpy(&ci, &Color24Input::imgPathChanged);
    EXPECT_TRUE(QMetaObject::invokeMethod(&ci, "setImgPath", Q_ARG(QString, QStringLiteral("/tmp/a.png"))));
    EXPECT_EQ(ci.imgPath, QStringLiteral("/tmp/a.png"));
    EXPECT_EQ(pathSpy.count(), 0);
}

// Slot numbers follow declaration order, so code that calls by index depends on it. The test
// rebuilds the list of slot names from the meta-object and compares it with the expected sequence.
TEST(Records, Color24InputSlotsAreInterfaceOrdered)
{
    const QMetaObject* mo = &Color24Input::staticMetaObject;
    const char* expected[] = {"setImgPath", "setColorSrgb", "setColorDrgb", "setColorDifrgb", "setColorDlab",
                              "setColorDiflab", "setVecColorPat", "setVecStdColor", "setRoiListPara", "setRoiImg",
                              "setColorMethod", "setSize"};
    std::vector<std::string> slotNames;
    // methodOffset() skips the methods inherited from QObject, and the filter below drops the
    // signals. A slot with a default argument gets a second entry from moc, so adding a default
    // would lengthen this list.
    for (int i = mo->methodOffset(); i < mo->methodCount(); ++i)
        if (mo->method(i).methodType() == QMetaMethod::Slot)
            slotNames.push_back(mo->method(i).name().toStdString());
    // Has to be an ASSERT: the loop below indexes the expected array with the size of slotNames
    // and would run past its end if more slots were found.
    ASSERT_EQ(slotNames.size(), sizeof(expected) / sizeof(expected[0]));
    for (size_t i = 0; i < slotNames.size(); ++i)
        EXPECT_EQ(slotNames[i], expected[i]);
}

// The input borrows what it is given: the setters keep the caller's addresses and copy nothing. A
// caller has to keep tables, list and patterns alive for as long as the record is used.
TEST(Records, Color24InputStoresTheCallersPointers)
{
    Color24Input ci;
    // One row of two cells is enough even though setSize() announces 4 by 6 below, because nothing
    // here reads through the pointers. The table lives on the stack, so a record that tried to
    // free it would crash.
    CvScalar row[2];
    CvScalar* rows[1] = {row};
    CvScalar** grid = rows;
    ci.setColorSrgb(grid);
    ci.setColorDrgb(grid);
    ci.setColorDifrgb(grid);
    ci.setColorDlab(grid);
    ci.setColorDiflab(grid);
    // The arguments are rows, columns and source size, in that order, as the three checks below
    // show.
    ci.setSize(4, 6, 24);
    // Declared after the record, so roi and pats are destroyed before it. The record's destructor
    // therefore must not touch either pointer.
    QVariantList roi;
    ci.setRoiListPara(&roi);
    QVector<QImage> pats;
    ci.setVecColorPat(pats);
    EXPECT_EQ(ci.srgb, grid);
    EXPECT_EQ(ci.diflab, grid);
    EXPECT_EQ(ci.rows, 4);
    EXPECT_EQ(ci.cols, 6);
    EXPECT_EQ(ci.sourcesize, 24);
    EXPECT_EQ(ci.getRoiListPara(), &roi);
    // The setter takes the vector by reference and stores its address. With a by-value parameter
    // this pointer would refer to a dead temporary.
    EXPECT_EQ(ci.vecColorPat, &pats);
}

// Each part fetches a value, changes the fetched object and then asks the record again; the second
// answer has to be the original one.
TEST(Records, GetterCopiesAreIndependentOfTheRecord)
{
    SiemensStarOutput s;
    s.setFreq({0.1f, 0.2f});
    s.setMtf({{1.0f, 0.5f}});
    s.setRadius({10, 20});
    SGrayStepResult g;
    g.pixelLevel = {100.0f};
    g.gamma = 0.45f;
    s.setGrayStepRes(g);
    auto f = s.freq();
    f[0] = 9.0f;
    // A nested list: the write goes to an inner row, so the copy has to be independent at the
    // second level too.
    auto m = s.mtf();
    m[0][0] = 9.0f;
    auto gr = s.grayStepRes();
    gr.pixelLevel[0] = 9.0f;
    EXPECT_FLOAT_EQ(s.freq()[0], 0.1f);
    EXPECT_FLOAT_EQ(s.mtf()[0][0], 1.0f);
    EXPECT_FLOAT_EQ(s.grayStepRes().pixelLevel[0], 100.0f);
    EXPECT_FLOAT_EQ(s.grayStepRes().gamma, 0.45f);

    TvLineResult tv;
    tv.setMoudle({0.8f});
    auto mod = tv.getMoudle();
    mod[0] = 0.0f;
    EXPECT_FLOAT_EQ(tv.getMoudle()[0], 0.8f);

    CustomInput ci;
    ObjectBase a;
    // The list keeps its null entry, so users of inputVec() have to check the elements. The other
    // entry lives on the stack and dies before ci, so this record must not delete its inputs,
    // unlike the chart results at the end.
    ci.setInputVec({&a, nullptr});
    auto v = ci.inputVec();
    // Clearing the copied list leaves the record's list at two entries; the pointers in both refer
    // to the same objects.
    v.clear();
    EXPECT_EQ(ci.inputVec().size(), 2u);
}

TEST(Records, GreyChartAccessors)
{
    GrayChartInput gi;
    // Light level, aperture and exposure time go in and come out in the same order. Three
    // different values are used so that a swap of two arguments would show.
    gi.setSentity(500.0f, 2.8f, 0.01f);
    float lux = 0, ap = 0, t = 0;
    gi.getSensity(lux, ap, t);
    EXPECT_FLOAT_EQ(lux, 500.0f);
    EXPECT_FLOAT_EQ(ap, 2.8f);
    EXPECT_FLOAT_EQ(t, 0.01f);

    GrayChartOutput go;
    go.createSnSNR(12, 8);
    ASSERT_EQ(go.SnSNR.rows, 12);
    ASSERT_EQ(go.SnSNR.cols, 8);
    EXPECT_EQ(go.SnSNR.type(), CV_32F);
    // Equal data pointers prove that the second call reused the buffer, as cv::Mat::create does
    // for an unchanged size and type. Going from 12 to 20 rows changes the size, and the matrix
    // then reports the new one.
    const uchar* before = go.SnSNR.data;
    go.createSnSNR(12, 8);
    EXPECT_EQ(go.SnSNR.data, before);  // same size and type: kept
    go.createSnSNR(20, 8);
    EXPECT_EQ(go.SnSNR.rows, 20);
    // Rows come first and columns second, as with createSnSNR().
    go.createSlope(11, 5);
    EXPECT_EQ(go.Slope.rows, 11);
    go.setVisualPatch(3);
    EXPECT_EQ(go.getVisualPatch(), 3);
}

// ---------------------------------------------------------------- colour output and the chart size

struct ChartSize
{
    // Remembers the global chart size at construction. Color24Output sizes its tables from these
    // two globals, so a test that changes them would otherwise affect the tests after it.
    int h = MACBETH_HEIGHT, w = MACBETH_WIDTH;
    // Runs on every way out of the scope, including the early return of a failed ASSERT, so the
    // size is put back in that case too.
    ~ChartSize()
    {
        MACBETH_HEIGHT = h;
        MACBETH_WIDTH = w;
    }
};

// Follows one record through a change of the global size: built at one shape, resized when a table
// is handed out, then deleted.
TEST(Records, Color24OutputTablesFollowTheChartSize)
{
    // Declared first and so destroyed last, after the records in this test.
    ChartSize restore;
    {
        Color24Output co;
        EXPECT_EQ(co.rows, 4);
        EXPECT_EQ(co.cols, 6);
        ASSERT_NE(co.dbgr, nullptr);
        // Covers 4 x 6 cells with 4 components each, so 96 values in each of the three tables have
        // to be zero right after construction.
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 6; ++c)
                for (int k = 0; k < 4; ++k) {
                    EXPECT_EQ(co.dbgr[r][c].val[k], 0.0);
                    EXPECT_EQ(co.sbgr[r][c].val[k], 0.0);
                    EXPECT_EQ(co.errLab[r][c].val[k], 0.0);
                }
        ASSERT_NE(co.pChecker, nullptr);
        // The checker struct itself is allocated by the constructor, but its matrix is not, so
        // values needs a check before use.
        EXPECT_EQ(co.pChecker->values, nullptr);
        EXPECT_EQ(co.pChecker->error, 0.0);
    }
    // A colour evaluation of given blocks leaves the chart at 1 x n.
    MACBETH_HEIGHT = 1;
    MACBETH_WIDTH = 16;
    // On the heap so that its deletion can be placed after the globals have changed once more.
    auto* co = new Color24Output(nullptr);
    EXPECT_EQ(co->rows, 1);
    EXPECT_EQ(co->cols, 16);
    // Last cell of the 1 x 16 shape; column 15 would not exist in a table of six columns.
    co->dbgr[0][15] = cvScalar(1, 2, 3, 0);
    // A later run puts the size back; the record still frees its one row
    // (checked under the leak checker) and hands out tables that fit the
    // current size.
    MACBETH_HEIGHT = 4;
    MACBETH_WIDTH = 6;
    CvScalar** grid = nullptr;
    int r = 0, c = 0;
    // Sees that the global size no longer matches, rebuilds the tables at 4 x 6 and updates rows
    // and cols. The table and its size come back through the three arguments, and the table still
    // belongs to the record.
    co->createDbgr(grid, r, c);
    EXPECT_EQ(r, 4);
    EXPECT_EQ(c, 6);
    EXPECT_EQ(co->rows, 4);
    EXPECT_EQ(grid, co->dbgr);
    // With the former single row there would be no grid[3], so this write depends on the rebuild.
    grid[3][5] = cvScalar(9, 9, 9, 0);  // must be inside the table
    CvScalar** sgrid = nullptr;
    co->createSbgr(sgrid, r, c);
    EXPECT_EQ(sgrid, co->sbgr);
    sgrid[3][5] = cvScalar(1, 1, 1, 0);
    CvScalar** egrid = nullptr;
    co->createErrLab(egrid);
    EXPECT_EQ(egrid, co->errLab);
    // Frees the tables with the record; grid, sgrid and egrid point to released memory from here
    // on.
    delete co;
}

// The destructor does two separate jobs: it releases the matrices that belong to its checker, and
// it resets three of the global run pointers without freeing what they point to.
TEST(Records, Color24OutputOwnsTheCheckerMatricesAndClearsTheRunPointers)
{
    CvScalar cell[1];
    CvScalar* rows[1] = {cell};
    // A stack table stands behind the globals, so a destructor that freed them, and did not merely
    // set them to null, would crash.
    colorchecker_dbgr = rows;
    colorchecker_sbgr = rows;
    colorchecker_diflab = rows;
    colorchecker_difbgr = rows;
    auto* co = new Color24Output(nullptr);
    // Filling these fields passes ownership to the record; the test does not release the matrices
    // itself.
    co->pChecker->values = cvCreateMat(4, 6, CV_32FC3);
    co->pChecker->points = cvCreateMat(4, 6, CV_32FC2);
    delete co;  // the leak checker sees both matrices released
    EXPECT_EQ(colorchecker_dbgr, nullptr);
    EXPECT_EQ(colorchecker_sbgr, nullptr);
    EXPECT_EQ(colorchecker_diflab, nullptr);
    EXPECT_EQ(colorchecker_difbgr, rows);  // not one of the three the record clears
    // Reset by hand because the global would otherwise keep pointing into this test's stack frame
    // after it returns.
    colorchecker_difbgr = nullptr;
}

// The three lists are independent: lengths 2, 1 and 3 are accepted side by side.
TEST(Records, Color24OutputLists)
{
    Color24Output co;
    co.setSN({1.0f, 2.0f});
    co.setSNR({3.0f});
    co.setGray({4.0f, 5.0f, 6.0f});
    EXPECT_EQ(co.getSN().size(), 2u);
    EXPECT_EQ(co.getSNR()[0], 3.0f);
    EXPECT_EQ(co.getGray().size(), 3u);
}

// ---------------------------------------------------------------- distortion output ownership

TEST(Records, DistortOutputKeepsItsOwnCopies)
{
    DistortOutput out;
    {
        // A block size of 0 selects OpenCV's default. The sequence header and its points live
        // inside this storage and have no separate release.
        CvMemStorage* other = cvCreateMemStorage(0);
        CvSeq* seq = cvCreateSeq(CV_32FC2, sizeof(CvSeq), sizeof(CvPoint2D32f), other);
        for (int i = 0; i < 300; ++i) {
            CvPoint2D32f pt = cvPoint2D32f(i, 2 * i);
            cvSeqPush(seq, &pt);
        }
        out.setStdSeq(seq);
        out.setTraSeq(seq);
        // Frees the source sequence together with its storage. The reads that follow work because
        // both setters copied the points beforehand.
        cvReleaseMemStorage(&other);
    }
    ASSERT_EQ(out.stdSeq->total, 300);
    ASSERT_EQ(out.traSeq->total, 300);
    EXPECT_EQ(out.stdSeq->storage, out.storage);
    // Index 299 is the last of 300 points, pushed as (299, 2 * 299), which gives (299, 598).
    const CvPoint2D32f* last = reinterpret_cast<const CvPoint2D32f*>(cvGetSeqElem(out.stdSeq, 299));
    EXPECT_FLOAT_EQ(last->x, 299.0f);
    EXPECT_FLOAT_EQ(last->y, 598.0f);
    // The copy keeps the element type: OpenCV reads it as float points.
    EXPECT_EQ(cv::cvarrToMat(out.stdSeq, true).type(), CV_32FC2);
    // The record's own sequence handed back keeps its points.
    out.setStdSeq(out.stdSeq);
    // Source and target are the same sequence here. A setter that emptied its sequence before
    // reading the argument would leave 0 points.
    EXPECT_EQ(out.stdSeq->total, 300);
    // Setting again replaces, not appends.
    out.setStdSeq(nullptr);
    // Null leaves an empty sequence in place and not a null pointer, so total can still be read.
    EXPECT_EQ(out.stdSeq->total, 0);

    IplImage* img = cvCreateImage(cvSize(8, 6), IPL_DEPTH_8U, 3);
    cvSet(img, cvScalar(10, 20, 30, 0));
    // Both setters clone, so the caller keeps img and releases it below, and the record holds two
    // separate images.
    out.setTraArrwImg(img);
    out.setCorrectedImg(img);
    cvReleaseImage(&img);
    ASSERT_NE(out.traArrwImg, nullptr);
    EXPECT_EQ(out.traArrwImg->width, 8);
    // Byte 2 is the third channel of the first pixel, which cvSet filled with 30. imageData is an
    // array of char, so the cast gives the unsigned pixel value.
    EXPECT_EQ(static_cast<unsigned char>(out.traArrwImg->imageData[2]), 30);
    IplImage* second = cvCreateImage(cvSize(4, 4), IPL_DEPTH_8U, 1);
    out.setCorrectedImg(second);  // the replaced clone is released (leak checker)
    cvReleaseImage(&second);
    EXPECT_EQ(out.correctedImg->width, 4);
    // Handed-over images are held as they are, not copied; the replaced
    // ones are released (leak checker).
    IplImage* taken = cvCreateImage(cvSize(5, 3), IPL_DEPTH_8U, 3);
    // From here the record owns the image, and the test must not release it. This is the
    // difference from setCorrectedImg(), where the caller keeps its own.
    out.takeCorrectedImg(taken);
    EXPECT_EQ(out.correctedImg, taken);
    out.takeCorrectedImg(taken); // the held image handed over again stays
    EXPECT_EQ(out.correctedImg->width, 5);
    // Null releases the held clone and leaves the field null, unlike setStdSeq(), which keeps an
    // empty sequence.
    out.takeTraArrwImg(nullptr);
    EXPECT_EQ(out.traArrwImg, nullptr);

    out.setDtxDty(cvPoint2D32f(1.5f, 2.5f));
    EXPECT_FLOAT_EQ(out.dtx, 1.5f);
    EXPECT_FLOAT_EQ(out.dty, 2.5f);
}

TEST(Records, DistortInputSetters)
{
    DistortInput in;
    in.setScaleInfo(1.5f, 2.0f);
    int entry = 1;
    in.setEntryType(entry);
    std::vector<float> para = {0.1f, 0.2f};
    in.setOnlyCorrectPara(para);
    // Clearing the caller's vector shows that the input holds its own copy, unlike Color24Input,
    // which keeps addresses.
    para.clear();
    EXPECT_FLOAT_EQ(in.scaleW, 1.5f);
    EXPECT_FLOAT_EQ(in.scaleH, 2.0f);
    EXPECT_EQ(in.entryType, 1);
    EXPECT_EQ(in.onlyCorrectPara.size(), 2u);
}

// A neighbour link is a raw pointer into the dots of a run, which may be gone when the output is
// read. setDotVec() therefore sets the links in its stored copy to null; a itself is untouched
// because the braces copy it.
TEST(Records, DotOutputDropsRunOnlyNeighbourLinks)
{
    SDotInfo a, b;
    a.neighbors[1] = &b;
    a.subImage = cv::Mat(4, 4, CV_8UC3, cv::Scalar(1, 2, 3));
    DotPatternOutput out;
    out.setDotVec({a});
    EXPECT_EQ(out.dotVec()[0].neighbors[1], nullptr);
    // Copying a cv::Mat copies the header and shares the counted pixel buffer, so a change made to
    // the pixels through either one shows in both.
    EXPECT_EQ(out.dotVec()[0].subImage.data, a.subImage.data);  // pixels shared
}

// True when GRID really holds ROWS rows of COLS cells (the allocator's block
// sizes tell; a smaller table is a buffer overrun waiting for its reader).
bool holds(CvScalar** grid, int rows, int cols)
{
    // malloc_usable_size() may report more than was requested, so the test is "at least". It needs
    // the start of a heap block, which means the row table and every row have to be allocations of
    // their own. For 4 rows on a 64-bit system the table needs 32 bytes.
    if (!grid || malloc_usable_size(grid) < sizeof(CvScalar*) * size_t(rows))
        return false;
    // A CvScalar is four doubles, 32 bytes, so a row of 6 cells needs 192. The null test comes
    // first to keep an absent row from counting as a block.
    for (int r = 0; r < rows; ++r)
        if (!grid[r] || malloc_usable_size(grid[r]) < sizeof(CvScalar) * size_t(cols))
            return false;
    return true;
}

// Whichever create call comes first after a size change, all three tables have to fit the new size
// and not just the one asked for. Each step therefore runs on a new record.
TEST(Records, ColourTablesAlwaysHoldRowsTimesCols)
{
    ChartSize restore;
    struct Step
    {
        const char* name;
        // A lambda without captures converts to this plain function pointer. The table handed out
        // is dropped, since the test inspects the record's own fields.
        void (*create)(Color24Output&);
    };
    const Step steps[] = {
        {"createDbgr", [](Color24Output& o) { CvScalar** g = nullptr; int r = 0, c = 0; o.createDbgr(g, r, c); }},
        {"createSbgr", [](Color24Output& o) { CvScalar** g = nullptr; int r = 0, c = 0; o.createSbgr(g, r, c); }},
        {"createErrLab", [](Color24Output& o) { CvScalar** g = nullptr; o.createErrLab(g); }},
    };
    for (const Step& s : steps) {
        // Built after an evaluation of given blocks (1 x 16), handed out
        // after a run that put the 4 x 6 chart back.
        MACBETH_HEIGHT = 1;
        MACBETH_WIDTH = 16;
        // Built at 1 x 16, so its tables have one row when the globals change to 4 x 6 just below.
        Color24Output out;
        MACBETH_HEIGHT = 4;
        MACBETH_WIDTH = 6;
        s.create(out);
        EXPECT_EQ(out.rows, 4) << s.name;
        EXPECT_EQ(out.cols, 6) << s.name;
        EXPECT_TRUE(holds(out.dbgr, 4, 6)) << s.name;
        EXPECT_TRUE(holds(out.sbgr, 4, 6)) << s.name;
        EXPECT_TRUE(holds(out.errLab, 4, 6)) << s.name;
        // Last cell of the rebuilt table: new cells start at zero and hold no leftover memory.
        EXPECT_EQ(out.errLab[3][5].val[0], 0.0) << s.name;
    }
}

// The counterpart of the resize test: while the size stays the same, a table handed out earlier
// has to survive later create calls, since the caller still writes through its pointer.
TEST(Records, ColourTablesHandedOutInOneRunStayPut)
{
    ChartSize restore;
    MACBETH_HEIGHT = 1;
    MACBETH_WIDTH = 16;
    Color24Output out;
    CvScalar** s = nullptr;
    CvScalar** d = nullptr;
    CvScalar** e = nullptr;
    int r = 0, c = 0;
    out.createSbgr(s, r, c);
    // Marks the last cell before the other two tables are requested, so a rebuild in between would
    // show as a lost value.
    s[0][15] = cvScalar(1, 2, 3, 0);
    out.createDbgr(d, r, c);
    out.createErrLab(e);
    // Same chart size: nothing is reallocated, nothing written is lost.
    EXPECT_EQ(s, out.sbgr);
    EXPECT_EQ(d, out.dbgr);
    EXPECT_EQ(e, out.errLab);
    EXPECT_EQ(out.sbgr[0][15].val[2], 3.0);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(c, 16);
}

// Copies a short sequence into both fields and checks the type as well as the values. Element size
// alone would not do: two 32-bit integers also take 8 bytes.
TEST(Records, DistortionSequencesAreCopiedWithTheirPointType)
{
    CvMemStorage* storage = cvCreateMemStorage(0);
    CvSeq* pts = cvCreateSeq(CV_32FC2, sizeof(CvSeq), sizeof(CvPoint2D32f), storage);
    for (int i = 0; i < 5; ++i) {
        // Point 4 is (4 * 1.5, 4 * 2 + 0.25) = (6, 8.25), and point 2 has x = 3; both are checked
        // below. The fraction in y would be lost in an integer copy.
        CvPoint2D32f p = cvPoint2D32f(i * 1.5f, i * 2.0f + 0.25f);
        cvSeqPush(pts, &p);
    }
    auto out = std::make_unique<DistortOutput>(nullptr);
    out->setStdSeq(pts);
    out->setTraSeq(pts);
    cvReleaseMemStorage(&storage);

    for (CvSeq* seq : {out->stdSeq, out->traSeq}) {
        ASSERT_EQ(seq->total, 5);
        // Reads the element type from the sequence's flags. cvarrToMat relies on those bits, so a
        // copy created without them would not be read as points.
        EXPECT_EQ(CV_SEQ_ELTYPE(seq), CV_32FC2);
        // OpenCV reads the copy as a list of float points.
        const cv::Mat m = cv::cvarrToMat(seq, true);
        EXPECT_EQ(m.type(), CV_32FC2);
        EXPECT_FLOAT_EQ(m.at<cv::Point2f>(4).x, 6.0f);
        EXPECT_FLOAT_EQ(m.at<cv::Point2f>(4).y, 8.25f);
    }

    // Handing the record its own sequence back keeps every point.
    out->setStdSeq(out->stdSeq);
    ASSERT_EQ(out->stdSeq->total, 5);
    EXPECT_FLOAT_EQ(reinterpret_cast<CvPoint2D32f*>(cvGetSeqElem(out->stdSeq, 2))->x, 3.0f);

    // A null sequence empties the record's copy.
    out->setTraSeq(nullptr);
    // The field has to stay a valid sequence, because readers use total without a null check.
    ASSERT_NE(out->traSeq, nullptr);
    EXPECT_EQ(out->traSeq->total, 0);
}

TEST(Records, SfrPlusSpareRowsTakeTheUniformityRectangles)
{
    // Fails the build, not the run, when either type changes. Identical types are what makes the
    // plain assignment further down possible.
    static_assert(std::is_same<decltype(SFRplusOutput::vReserve), decltype(SFRplusInput::uniformPatches)>::value,
                  "the spare rows hold rectangles shaped like the input's uniformity patches");
    SFRplusInput in;
    // Rows of different length, two rectangles and one, show that the row shape is kept and not
    // filled up to a grid.
    in.uniformPatches = {{cv::Rect(1, 2, 3, 4), cv::Rect(5, 6, 7, 8)}, {cv::Rect(9, 10, 11, 12)}};
    SFRplusOutput out;
    EXPECT_TRUE(out.vReserve.empty());
    out.vReserve = in.getUniformPatches();
    // Emptying the source after the assignment proves that the output has its own rectangles.
    in.uniformPatches.clear();
    ASSERT_EQ(out.vReserve.size(), 2u);
    EXPECT_EQ(out.vReserve[0][1], cv::Rect(5, 6, 7, 8));
    EXPECT_EQ(out.vReserve[1][0], cv::Rect(9, 10, 11, 12));
}

} // namespace

// A chart record owns the sub-records it lists: they go with it.
TEST(Records, ChartRecordsFreeTheirSubRecords)
{
    // QPointer turns null when its object is destroyed, which lets the test observe the deletion
    // without touching freed memory. The records have no parent, so nothing but the lists can
    // delete them.
    QPointer<ObjectBase> a = new MtfResult(nullptr), b = new TvLineResult(nullptr);
    QPointer<ObjectBase> c = new DynamicRangeOutput(nullptr), d = new Color24Output(nullptr);
    {
        // The inner scope ends the life of both chart records before the checks. Their destructors
        // delete the listed sub-records, so a caller that puts a record into subResults must not
        // delete it as well.
        EsfrResult esfr;
        esfr.subResults = {a.data(), b.data()};
        SFRplusOutput plus;
        plus.subResults = {c.data(), d.data()};
    }
    EXPECT_TRUE(a.isNull());
    EXPECT_TRUE(b.isNull());
    EXPECT_TRUE(c.isNull());
    EXPECT_TRUE(d.isNull());
}
