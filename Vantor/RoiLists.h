#pragma once
// The ROI list of the custom-chart pages: regions drawn on the image, each
// with its own measurement kind and setting, measured together in one run
// and stored with the chart (Charts/8/<image base name>/roi.csv beside one
// settings file per region). The list owns its regions, and each region its
// setting and its result: a region that leaves the list (deleteRoi, clear,
// load, a write of roiList) is deleted with them once control is back in the
// event loop, so a page or QML handler that still holds it in the call that
// dropped it may finish with it; whoever keeps it longer keeps a QPointer.
//
// A run measures every region it can and hands each its own result; a
// region that fails holds none, is named with its reason in failureText()
// and costs the others nothing. The run succeeds when at least one region
// was measured. The list owns the container record of its last run and the
// failed records listed in it (the regions own the others) and frees them
// at the next run.
#include "PatchBase.h"

#include <QPointer>
#include <QStringList>
#include <QVariantList>

class Roi;

class RoiLists : public PatchBase
{
    Q_OBJECT
    Q_PROPERTY(QVariantList roiList READ getRoiList WRITE setRoiList NOTIFY roiListChanged)
public:
    explicit RoiLists(QObject* parent = nullptr);
    ~RoiLists() override;

    QVariantList getRoiList() const;
    void setRoiList(const QVariantList& list);

    Q_INVOKABLE QObject* getRoi(int index);

    // Whole move of the selected regions by STEP in direction DIR.
    void moveWhole(int step, int dir);
    // Edge move of the selected regions by STEP, EDGE naming the edge.
    void moveEdge(int step, int edge);

    // The input record of REGION's measurement (owned by the caller), or
    // null when the region cannot be measured as it stands: no setting, a
    // setting of another kind, a kind without a measurement, a rectangle
    // that is not a non-empty rectangle inside the image, or reference
    // densities that do not fit the chart. WHY, when given, receives the
    // reason of a null.
    ObjectBase* createModelInput(Roi* region, QString* why = nullptr);

    // The regions that failed in the last run (whole or single), one line
    // each: the region as the page's table names it and the reason. Empty
    // when none failed.
    Q_INVOKABLE QString failureText() const;

    TARVORETURN doAnalysis(ObjectBase** ppResult) override;

    // The base name of an image path: after the last '/', cut before the
    // first '.'; empty when that name may not be used as a folder.
    static QString baseName(const QString& szImgPath);
    // Charts/8/<base> under appDir.
    QString chartFolder(const QString& base) const;

    QVariantList roiList;       // the regions (Roi*) in list order
    int actualy = 0;            // fine-move step index: 0 tiny, 1 normal, 2 rough
    QString appDir;             // root of the custom charts' folders

public slots:
    void addRoi(int x, int y, int width, int height);
    void deleteRoi(int index);
    void clear();
    void findRoi(int type, int index);
    void setActualy(int actualy);
    void setRoiModel(int index, int model);
    void setRoiFineFlag(int index, bool bFine);
    void setRoiSetting(int index, QObject* pSetting);
    void setRoiSettingByType(int index, int type);
    // Frees PSETTING, a setting set aside from a region (a region owns its
    // setting), unless a region of the list holds it again.
    void dropSetting(QObject* pSetting);
    void updateRoi();
    void analysisRoi(int index);
    void roiResult(QObject* pResult);
    void showResult(int index);
    void save(QString szImgPath);
    void load(QString szImgPath);

signals:
    void roiListChanged(QVariantList lists);
    void fineRoiChanged(QVariantList lists);
    void errorAnalysis();
    void sendSettingOfIndex(QObject* pSetting);
    void saveFinished();
    void sendRoiResult(QObject* pResult, QObject* pSetting, int method);
    void noResultToShow(int index);
    void wrongImage(int imgW, int imgH);

private:
    Roi* regionAt(int index) const;
    bool validIndex(int index) const { return index >= 0 && index < roiList.size(); }

    // REGION takes RESULT (null: none) in place of the one it holds. The
    // last run's output, which may still be saved, lists RESULT in place of
    // the replaced record, so it never lists a record the region deleted.
    void replaceResult(Roi* region, QObject* result);
    // Notes that region INDEX failed for WHY.
    void noteFailure(int index, const QString& why);

    // Frees the last run's container and the failed records it listed.
    void dropLastRun();
    // The last run's record lists REPLACEMENT (null: nothing) in place of
    // RECORD, a region's result that is about to go.
    void unlistFromLastRun(QObject* record, QObject* replacement);
    // Deletes the regions of GONE, which have left the list, with their
    // results and their settings (a setting a region of the list still
    // holds stays); deferred unless NOW.
    void dropRegions(const QVariantList& gone, bool now = false);
    // The record of the last run (a CustomOutput), owned by the list, and
    // the failed records it lists, which no region holds.
    QPointer<QObject> m_lastRunOutput;
    QList<QPointer<QObject>> m_lastRunFailed;
    QStringList m_failures;
};
