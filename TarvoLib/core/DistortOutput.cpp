/*
 * Collects the results of a distortion run and manages the C-style OpenCV memory behind them.
 * Point sequences are deep-copied into one memory storage, which lives as long as the record.
 * Images arrive either as clones through the set methods or by handover through the take methods,
 * and both ways release the image held before. The remaining setters store plain values.
 */
#include "DistortOutput.h"

#include <vector>

DistortOutput::DistortOutput(QObject* parent)
    : ObjectBase(parent)
{
    // The storage must exist before the sequences, which take their memory from it.
    storage = cvCreateMemStorage(0);
    stdSeq = cvCreateSeq(CV_32FC2, sizeof(CvSeq), sizeof(CvPoint2D32f), storage);
    traSeq = cvCreateSeq(CV_32FC2, sizeof(CvSeq), sizeof(CvPoint2D32f), storage);
}

DistortOutput::~DistortOutput()
{
    // Sequences have no release of their own: their headers and elements go with the storage.
    stdSeq = nullptr;
    traSeq = nullptr;
    if (storage)
        cvReleaseMemStorage(&storage);
    if (traArrwImg)
        cvReleaseImage(&traArrwImg);
    if (correctedImg)
        cvReleaseImage(&correctedImg);
}

CvSeq* DistortOutput::copySeq(CvSeq* current, const CvSeq* src)
{
    // Without this test, setting a sequence to itself would clear it before its elements were
    // read.
    if (src && src == current)
        return current;  // already the record's own copy
    // The copy keeps the source's element type (2-D float or integer points).
    const int elemType = src ? CV_SEQ_ELTYPE(src) : CV_32FC2;
    // A null source gives an empty sequence of 2-D float points.
    const int elemSize = src ? src->elem_size : static_cast<int>(sizeof(CvPoint2D32f));
    CvSeq* dst = current;
    // Size alone is not enough: float and integer points both take 8 bytes, yet need different
    // types. On a mismatch a new sequence is created, and the old one's memory stays in the
    // storage until that is released.
    if (dst && dst->elem_size == elemSize && CV_SEQ_ELTYPE(dst) == elemType)
        cvClearSeq(dst);
    else
        dst = cvCreateSeq(elemType, sizeof(CvSeq), elemSize, storage);
    if (src && src->total > 0) {
        // A sequence may be split over several blocks, so it is flattened first; three 8-byte
        // points need 24 bytes.
        std::vector<char> buf(static_cast<size_t>(src->total) * static_cast<size_t>(elemSize));
        cvCvtSeqToArray(src, buf.data(), CV_WHOLE_SEQ);
        // The final 0 appends at the back, which keeps the source order.
        cvSeqPushMulti(dst, buf.data(), src->total, 0);
    }
    return dst;
}

void DistortOutput::replaceImage(IplImage*& slot, const IplImage* img)
{
    // Cloning comes before the release, so passing the image already held still works. Null
    // empties the slot.
    IplImage* clone = img ? cvCloneImage(img) : nullptr;
    if (slot)
        cvReleaseImage(&slot);
    slot = clone;
}

void DistortOutput::takeImage(IplImage*& slot, IplImage* img)
{
    // Taking the held image again must do nothing, or the release below would leave the slot
    // pointing at freed memory.
    if (slot == img)
        return;
    if (slot)
        cvReleaseImage(&slot);
    slot = img;
}

void DistortOutput::takeTraArrwImg(IplImage* img) { takeImage(traArrwImg, img); }
void DistortOutput::takeCorrectedImg(IplImage* img) { takeImage(correctedImg, img); }

void DistortOutput::setStdSeq(CvSeq* seq) { stdSeq = copySeq(stdSeq, seq); }
void DistortOutput::setTraSeq(CvSeq* seq) { traSeq = copySeq(traSeq, seq); }
void DistortOutput::setForDetaR(std::vector<CvPoint2D32f> v) { forDetaR = v; }
void DistortOutput::setRRangek(std::vector<float> v) { rRangek = v; }
void DistortOutput::setDistortType(float v) { distortType = v; }
void DistortOutput::setImgRoute(QString route) { imgRoute = route; }
void DistortOutput::setReErrCode(TARVORETURN code) { reErrCode = code; }
void DistortOutput::setStdVec(std::vector<CvPoint3D32f> v) { stdVec = v; }
void DistortOutput::setTraVec(std::vector<CvScalar> v) { traVec = v; }
void DistortOutput::setMatchVec(std::vector<CvScalar> v) { matchVec = v; }
void DistortOutput::setTraArrwImg(IplImage* img) { replaceImage(traArrwImg, img); }
void DistortOutput::setCorrectedImg(IplImage* img) { replaceImage(correctedImg, img); }
void DistortOutput::setCorrCoefs(std::vector<std::vector<float>> v) { corrCoefs = v; }
void DistortOutput::setLGDRes(std::vector<std::vector<float>> v) { lgdRes = v; }
void DistortOutput::setLGDRes2(std::vector<std::vector<float>> v) { lgdRes2 = v; }

void DistortOutput::setDtxDty(CvPoint2D32f d)
{
    dtx = d.x;
    dty = d.y;
}

void DistortOutput::setEntryType(int t) { entryType = t; }
void DistortOutput::setCorMe(int m) { corMe = m; }
void DistortOutput::setRoiArea(CvRect r) { roiArea = r; }
