#pragma once
// The ROI list of the custom-chart pages: regions drawn on the image, each
// with its own measurement kind and setting, measured together in one run
// and stored with the chart (Charts/8/<image base name>/roi.csv beside one
// settings file per region). The list creates its regions without a parent
// and never deletes them; a region owns its setting and its result.
#include "PatchBase.h"

#include <QPointer>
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
    // null when the region has no setting, a kind without an input, or a
    // rectangle that is not a non-empty rectangle inside the image.
    ObjectBase* createModelInput(Roi* region);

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

    // The regions that had an input in the last run, in input order, and
    // that run's output: roiResult hands each output to its own region.
    QList<QPointer<Roi>> m_lastRunRegions;
    QPointer<QObject> m_lastRunOutput;
    // The outputs of the last run: those that no region took over are freed
    // when the next run hands out its own.
    std::vector<QPointer<ObjectBase>> m_lastRunOutputs;
    // True when a region of the list, of the last run or of EARLIERREGIONS
    // holds RECORD.
    bool heldByRegion(const ObjectBase* record, const QList<QPointer<Roi>>& earlierRegions) const;
};
