#pragma once
// The dot grid of a dot-pattern record drawn on its picture: each placed dot
// joined from its ideal grid position to its measured centre, served to QML
// as "image://dotGridImg". The marks go on a copy; the record's picture is
// never changed.
#include "ResultPages/ResultBase.h"
#include "StatusCodes.h"

class ImgProvider;

class DotPatternGridResult : public ResultBase
{
    Q_OBJECT
public:
    explicit DotPatternGridResult(QObject* parent = nullptr);
    TARVORETURN drawGrid();
    ImgProvider* provider() const { return m_pProvider; }

public slots:
    void dealData() override;

signals:
    void updateImg();

private:
    ImgProvider* m_pProvider = nullptr;
};
