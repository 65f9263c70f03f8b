/*
 * Turns a field-of-view record into three degree strings, or into one failure text. Each call of
 * setResult emits exactly one of the two signals, and nothing is kept between calls.
 */
#include "FovResultCls.h"

#include "FovOutput.h"
#include "LogBoth.h"
#include "Logger.h"
#include "StatusCodes.h"
#include "StatusText.h"

#include <QDebug>

FovResultCls::FovResultCls(QObject* parent)
    : QObject(parent)
{
}

QString FovResultCls::degreeText(float angle)
{
    // Worked in double and narrowed at the end: 1.0472 radians gives "60.0".
    const float degrees = float(double(angle) * 180.0 / 3.141592);
    return QString::number(double(degrees), 'f', 1);
}

void FovResultCls::setResult(QObject* pObj)
{
    qDebug() << 10 << "void FovResultCls::setResult(QObject*)";
    auto* record = dynamic_cast<FovOutput*>(pObj);
    if (!record) {
        logBoth(LOG_ERROR, QStringLiteral("field of view result obj not set"));
        emit resultFailed(errorText(TARVO_ERROR_INVALID_PARAM));
        return;
    }
    // A negative m_nResult is an error code, so the angles are not read.
    if (record->m_nResult < 0) {
        emit resultFailed(errorText(record->m_nResult));
        return;
    }
    emit resultReady(degreeText(record->diagonalFov), degreeText(record->horizontalFov),
                     degreeText(record->verticalFov));
}
