#pragma once
// Input of the TV-line wedge measurement (kind 0). m_image holds the wedge's
// ROI crop. The setters store without emitting the change signals.
#include "ObjectBase.h"

class TvLineInput : public ObjectBase
{
    Q_OBJECT
    Q_PROPERTY(int type MEMBER type WRITE setType NOTIFY typeChanged)
    Q_PROPERTY(int dir MEMBER dir WRITE setDir NOTIFY dirChanged)
    Q_PROPERTY(int picHeight MEMBER picHeight WRITE setPicHeight NOTIFY picHeightChanged)
public:
    explicit TvLineInput(QObject* parent = nullptr);
    ~TvLineInput() override;

    int type = 0;       // wedge type from the ROI's TV-line setting
    int dir = 0;        // wedge direction
    int picHeight = 0;  // picture height the reading refers to

public slots:
    void setType(int t);
    void setDir(int d);
    void setPicHeight(int h);

signals:
    void typeChanged();
    void dirChanged();
    void picHeightChanged();
};
