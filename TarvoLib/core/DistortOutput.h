#pragma once
// Output of the distortion measurement (kind 7; the constructor leaves the
// kind at -1). The record owns everything it holds: the memory storage with
// both point sequences (the sequence setters copy the elements in) and the
// two images (clones made by the setters, or images handed over whole). The
// run keeps its status in reErrCode.
#include "ObjectBase.h"
#include "StatusCodes.h"

#include <QString>
#include <opencv2/core/core_c.h>
#include <vector>

class DistortOutput : public ObjectBase
{
    Q_OBJECT
public:
    explicit DistortOutput(QObject* parent = nullptr);
    ~DistortOutput() override;

    CvSeq* stdSeq = nullptr;                      // ideal points (2-D, 8-byte elements)
    CvSeq* traSeq = nullptr;                      // traced points
    CvMemStorage* storage = nullptr;              // holds both sequences
    std::vector<CvPoint2D32f> forDetaR;
    std::vector<float> rRangek;
    float distortType = 0.0f;
    QString imgRoute;                             // path of the analysed photograph
    TARVORETURN reErrCode = TARVO_OK;             // status of the run
    std::vector<CvPoint3D32f> stdVec;
    std::vector<CvScalar> traVec;
    std::vector<CvScalar> matchVec;               // matched point pairs
    IplImage* traArrwImg = nullptr;               // annotated traced points (owned)
    IplImage* correctedImg = nullptr;             // corrected photograph (owned)
    std::vector<std::vector<float>> corrCoefs;    // correction coefficients
    std::vector<std::vector<float>> lgdRes;       // local geometric distortion
    std::vector<std::vector<float>> lgdRes2;
    float dtx = 0.0f;
    float dty = 0.0f;
    int entryType = 0;
    int corMe = 0;
    CvRect roiArea = cvRect(0, 0, 0, 0);

public slots:
    void setStdSeq(CvSeq* seq);
    void setTraSeq(CvSeq* seq);
    void setForDetaR(std::vector<CvPoint2D32f> v);
    void setRRangek(std::vector<float> v);
    void setDistortType(float v);
    void setImgRoute(QString route);
    void setReErrCode(TARVORETURN code);
    void setStdVec(std::vector<CvPoint3D32f> v);
    void setTraVec(std::vector<CvScalar> v);
    void setMatchVec(std::vector<CvScalar> v);
    void setTraArrwImg(IplImage* img);
    void setCorrectedImg(IplImage* img);
    void setCorrCoefs(std::vector<std::vector<float>> v);
    void setLGDRes(std::vector<std::vector<float>> v);
    void setLGDRes2(std::vector<std::vector<float>> v);
    void setDtxDty(CvPoint2D32f d);
    void setEntryType(int t);
    void setCorMe(int m);
    void setRoiArea(CvRect r);

    // The record takes IMG itself (no copy) in place of its image, and will
    // release it; the caller gives up IMG.
    void takeTraArrwImg(IplImage* img);
    void takeCorrectedImg(IplImage* img);

private:
    // A full copy of SRC (elements included) in this record's storage.
    CvSeq* copySeq(CvSeq* current, const CvSeq* src);
    static void replaceImage(IplImage*& slot, const IplImage* img);
    static void takeImage(IplImage*& slot, IplImage* img);
};
