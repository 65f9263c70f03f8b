/*
 * Exposes three integer choices as Qt properties on top of what MySetting holds. Property writes
 * go through the setters, while C++ code can also reach the public fields directly.
 */
#pragma once
// Setting of the SFRplus chart: which edges and layout the automatic
// locating uses; 20 built-in densities and colours (4 rows x 5 columns).
#include "MySetting.h"

class SFRplusSetting : public MySetting
{
    Q_OBJECT
    Q_PROPERTY(int roichoice READ getRoichoice WRITE setRoichoice NOTIFY roichoiceChanged)
    Q_PROPERTY(int roiDir READ getRoiDir WRITE setRoiDir NOTIFY roiDirChanged)
    Q_PROPERTY(int layType READ getLayType WRITE setLayType NOTIFY layTypeChanged)

public:
    explicit SFRplusSetting(QObject* parent = nullptr);

    int roichoice = 1;
    int roiDir = 2;
    int layType = 1;

    int getRoichoice() const { return roichoice; }
    int getRoiDir() const { return roiDir; }
    int getLayType() const { return layType; }

    // Both hooks return TARVO_OK and leave the document alone, so the three choices above take no
    // part in them.
    TARVORETURN loadSpecial(QDomDocument& doc) override;
    TARVORETURN saveSpecial(QDomDocument& doc) override;

public slots:
    void setRoichoice(int index);
    void setRoiDir(int dir);
    void setLayType(int type);
    // The two overrides replace the whole list, discarding values entered before.
    void inputDensityFromDefault() override;
    void inputStdColorFromDefault() override;

signals:
    void roichoiceChanged();
    void roiDirChanged();
    void layTypeChanged();
};
