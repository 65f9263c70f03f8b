/*
 * Holds the wedge reading for both C++ callers and QML, starting with an empty text and the kind
 * already set.
 */
#include "TvLineResult.h"

TvLineResult::TvLineResult(QObject* parent)
    : ObjectBase(parent)
    , result(QLatin1String(""))
{
    m_method = METHOD_TVLINE;
}

TvLineResult::~TvLineResult() = default;

std::vector<float> TvLineResult::getMoudle() const { return moudle; }
std::vector<float> TvLineResult::getFreq() const { return freq; }
// Copies nine QVectors, which share their data until one is written, so this is cheap.
SMtfResultBase TvLineResult::getMtfMetric() const { return mtfMetric; }
void TvLineResult::setMoudle(const std::vector<float>& v) { moudle = v; }
void TvLineResult::setFreq(const std::vector<float>& v) { freq = v; }
void TvLineResult::setMtfMetric(const SMtfResultBase& m) { mtfMetric = m; }

int TvLineResult::getMethod() { return m_method; }
void TvLineResult::setLmt(int v) { lmt = v; }
void TvLineResult::setWsl(int v) { wsl = v; }
void TvLineResult::setWel(int v) { wel = v; }
void TvLineResult::setResult(QString s) { result = s; }
QString TvLineResult::getResult() { return result; }
// QImage shares pixels until written; an image wrapped round an outside buffer still needs that
// buffer alive.
void TvLineResult::setAdjustImg(QImage img) { adjustImg = img; }
