#pragma once
// Setting of a TV-line (wedge) measurement: wedge type and direction.
#include "BaseSetting.h"

class TvLineSet : public BaseSetting
{
    Q_OBJECT
    Q_PROPERTY(int type READ getType WRITE setType NOTIFY typeChanged)
    Q_PROPERTY(int dir READ getDir WRITE setDir NOTIFY dirChanged)

public:
    explicit TvLineSet(QObject* parent = nullptr);

    int type = 5;   // wedge type 5, 7, 9 or 11
    int dir = 0;    // wedge direction 0..7

    int getType() const { return type; }
    int getDir() const { return dir; }

    TARVORETURN loadSpecial(QDomDocument& doc) override;
    TARVORETURN saveSpecial(QDomDocument& doc) override;

public slots:
    void setType(int type);
    void setDir(int dir);

signals:
    void typeChanged();
    void dirChanged();
};
