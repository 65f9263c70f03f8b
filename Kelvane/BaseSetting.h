#pragma once
// Base of every per-measurement setting: scene and camera values, the pixel
// size and MTF unit, gamma and contrast, the chart's reference densities and
// colours with their sources, and the current chart profile. A setting is
// stored per region of interest of a custom chart in
// <appDir>/Charts/8/<image name>/<roi>.xml (save / read).
#include "StatusCodes.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>
#include <opencv2/core.hpp>

class QDomDocument;
class QDomElement;

// The setting class of a region of interest.
enum enSetType {
    SET_TVLINE = 0,       // TvLineSet
    SET_SFR = 1,          // SFRSetting
    SET_DRMORE = 2,       // DRMoreSetting
    SET_SIEMENSSTAR = 3,  // SiemensStarSetting
    SET_SFRPLUS = 4,      // SFRplusSetting
    SET_ESFRMORE = 5,     // ESFRMoreSetting
    SET_DOTPATTERN = 6    // DotPatternSetting
};

class BaseSetting : public QObject
{
    Q_OBJECT
    Q_PROPERTY(float incidentLux READ getIncidentLux WRITE setIncidentLux NOTIFY incidentLuxChanged)
    Q_PROPERTY(float barHeight READ getBarHeight WRITE setBarHeight NOTIFY barHeightChanged)
    Q_PROPERTY(float lenChartDis READ getLenChartDis WRITE setLenChartDis NOTIFY lenChartDisChanged)
    Q_PROPERTY(float spaceLen READ getSpaceLen WRITE setSpaceLen NOTIFY spaceLenChanged)
    Q_PROPERTY(int pixelType READ getPixelType WRITE setPixelType NOTIFY pixelTypeChanged)
    Q_PROPERTY(int unit READ getUnit WRITE setUnit NOTIFY unitChanged)
    Q_PROPERTY(QString camera READ getCamera WRITE setCamera NOTIFY cameraChanged)
    Q_PROPERTY(float shotTime READ getShotTime WRITE setShotTime NOTIFY shotTimeChanged)
    Q_PROPERTY(float aperture READ getAperture WRITE setAperture NOTIFY apertureChanged)
    Q_PROPERTY(QString isoSpeed READ getIsoSpeed WRITE setIsoSpeed NOTIFY isoSpeedChanged)
    Q_PROPERTY(int densityType READ getDensityType WRITE setDensityType NOTIFY densityTypeChanged)
    Q_PROPERTY(int colorType READ getColorType WRITE setColorType NOTIFY colorTypeChanged)
    Q_PROPERTY(QObject* profile READ getProfile WRITE setprofile NOTIFY profileChanged)
    Q_PROPERTY(QString imgPath READ getImgPath WRITE setImgPath NOTIFY imgPathChanged)
    Q_PROPERTY(float gamma READ getGamma WRITE setGamma NOTIFY gammaChanged)
    Q_PROPERTY(float contrast READ getContrast WRITE setContrast NOTIFY contrastChanged)
    Q_PROPERTY(QStringList backDensityFile READ getBackDensityFile WRITE setBackDensityFile NOTIFY backDensityFileChanged)

public:
    explicit BaseSetting(QObject* parent = nullptr);
    ~BaseSetting() override;

    float incidentLux = 0;
    float barHeight = 0;
    float lenChartDis = 0;
    float spaceLen = 0;
    int unit = 0;
    int pixelType = 0;
    QString camera;
    float shotTime = 0;
    float aperture = 0;
    QString isoSpeed;
    QVector<cv::Scalar> stdColors;   // reference colours B, G, R, 0 in patch order
    QVector<float> densities;        // reference densities in patch order
    int densityType = 0;
    int colorType = 0;
    QObject* profile = nullptr;      // not owned
    QString imgPath;
    float gamma = 1.0f;
    float contrast = 10.0f;
    int nSetType = -1;
    QString appDir;                  // root of every Charts path
    QStringList backDensityFile;

    float getIncidentLux() const { return incidentLux; }
    float getBarHeight() const { return barHeight; }
    float getLenChartDis() const { return lenChartDis; }
    float getSpaceLen() const { return spaceLen; }
    int getPixelType() const { return pixelType; }
    int getUnit() const { return unit; }
    QString getCamera() const { return camera; }
    float getShotTime() const { return shotTime; }
    float getAperture() const { return aperture; }
    QString getIsoSpeed() const { return isoSpeed; }
    int getDensityType() const { return densityType; }
    int getColorType() const { return colorType; }
    QObject* getProfile() const { return profile; }
    QString getImgPath() const { return imgPath; }
    float getGamma() const { return gamma; }
    float getContrast() const { return contrast; }
    QStringList getBackDensityFile() const { return backDensityFile; }

    // The settings file of region SZROIFILENAME of custom chart SZIMGNAME;
    // empty when either name is not a single path element.
    QString settingsFilePath(const QString& szImgName, const QString& szRoiFileName) const;

    // Hooks of the concrete kinds: their own "special" section.
    virtual TARVORETURN loadSpecial(QDomDocument& doc) = 0;
    virtual TARVORETURN saveSpecial(QDomDocument& doc) = 0;
    // Run by setprofile.
    virtual void doExtra();

    // Reads a density text file (one value per line) into OUT; false (OUT
    // untouched, WHY saying why) when the file cannot be opened or holds no
    // number at all.
    static bool readDensityFile(const QString& path, QVector<float>& out, QString* why = nullptr);
    // Reads a colour text file (one "c0,c1,c2,c3" per line) into OUT; false
    // when the file cannot be opened or holds no number at all. TOOMANY
    // counts lines of more than four fields.
    static bool readColorFile(const QString& path, QVector<cv::Scalar>& out, int* tooMany = nullptr,
                              QString* why = nullptr);

public slots:
    void setIncidentLux(float incidentLux);
    void setBarHeight(float barHeight);
    void setLenChartDis(float lenChartDis);
    void setSpaceLen(float spaceLen);
    void setPixelType(int type);
    void setUnit(int unit);
    void setCamera(QString szCamera);
    void setShotTime(float szShortTime);
    void setAperture(float szAperture);
    void setIsoSpeed(QString szIsoSpeed);

    void inputStdColor(QString szImgPath);
    void inputDensity(QString szImgPath);
    void inputDenstyFromProfile();
    void inputStdColorFromProfile();
    virtual void inputDensityFromDefault();
    virtual void inputStdColorFromDefault();

    void setDensityType(int densitySrcType);
    void setColorType(int colorSrcType);
    void setprofile(QObject* pProfile);
    void setImgPath(QString szImgPath);
    void setGamma(float gamma);
    void setContrast(float contrast);
    virtual TARVORETURN read(QString szImgName, QString szRoiFileName);
    virtual TARVORETURN save(QString szImgName, QString szRoiFileName);
    void checkBackDensity();
    void setBackDensityFile(const QStringList& backDensityFile);
    void inputBackDensity(int index);

signals:
    void incidentLuxChanged();
    void barHeightChanged();
    void lenChartDisChanged();
    void spaceLenChanged();
    void unitChanged();
    void pixelTypeChanged();
    void cameraChanged();
    void shotTimeChanged();
    void apertureChanged();
    void isoSpeedChanged();
    void densityOKChanged();
    void stdColorOKChanged();
    void densityFailedChanged();
    void stdColorFailedChanged();
    void densityTypeChanged();
    void colorTypeChanged();
    void profileChanged();
    void imgPathChanged();
    void gammaChanged();
    void contrastChanged();
    void backDensityFileChanged();

protected:
    // The root element "tarvo_root" of DOC (created when missing).
    static QDomElement rootOf(QDomDocument& doc);

private:
    // <appDir>/Charts/<type>/<name> of the file the profile names under KEY.
    // Empty when no profile is set; when the profile names no file (NOTSETLOG
    // to the log file, the text of NOTSETCODE shown) or the file is missing
    // (the text of MISSINGCODE shown) or no regular readable file (what it is
    // shown) it is empty too and FAILED is emitted.
    QString profileChartFile(const char* key, const char* notSetLog, TARVORETURN notSetCode,
                             TARVORETURN missingCode, void (BaseSetting::*failed)());
    // Shows the text of CODE in an error box and emits FAILED.
    void reportLoadFailure(TARVORETURN code, void (BaseSetting::*failed)());
    // Shows TEXT in an error box and emits FAILED.
    void reportLoadFailure(const QString& text, void (BaseSetting::*failed)());
};
