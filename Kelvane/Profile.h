#pragma once
// The chart the operator works with: its family, its entry in the family's
// catalogue Charts/<family>/config.ini, the tests it offers and the names of
// its density, patch and reference-colour files. Family 8 holds the custom
// charts, which save() adds and removeCustom() deletes.
#include <QObject>
#include <QString>
#include <QVariantList>

class QSettings;

class Profile : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString version READ getVersion NOTIFY versionChanged)
    Q_PROPERTY(QString imageName READ getImageName WRITE setImageName NOTIFY imageNameChanged)
    Q_PROPERTY(int type READ getType WRITE setType NOTIFY typeChanged)
    Q_PROPERTY(int index READ getIndex WRITE setIndex NOTIFY indexChanged)
    Q_PROPERTY(int action READ getAction WRITE setAction NOTIFY actionChanged)
    Q_PROPERTY(QVariantList test READ getTest WRITE setTest NOTIFY testChanged)
    Q_PROPERTY(QString name READ getName WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString density READ getDensity WRITE setDensity NOTIFY densityChanged)
    Q_PROPERTY(QString patches READ getPatches WRITE setPatches NOTIFY patchesChanged)
    Q_PROPERTY(int patchType READ getPatchType WRITE setPatchType NOTIFY patchTypeChanged)
    Q_PROPERTY(QString stdColor READ getStdColor WRITE setStdColor NOTIFY stdColorChanged)
    Q_PROPERTY(bool bImplement READ getBImplement WRITE setBImplement NOTIFY bImplementChanged)
    Q_PROPERTY(int densityType READ getDensityType WRITE setDensityType NOTIFY densityTypeChanged)
    Q_PROPERTY(int customChoice READ getCustomChoice WRITE setCustomChoice NOTIFY customChoiceChanged)

public:
    explicit Profile(QObject* parent = nullptr);
    ~Profile() override;

    // Chart fields (read directly by the settings and the analysers).
    QString imageName;
    int type = -1;
    int index = -1;
    int action = -1;
    QVariantList test;
    QVariantList models;
    QString name;
    QString density;
    QString patches;
    int patchType = -1;
    QSettings* m_pSettings = nullptr;   // open catalogue of the current family (owned)
    QString appDir;                     // root of the Charts folder
    bool bImplement = true;
    int densityType = 0;
    QString stdColor;
    int customChoice = 0;
    QString version;

    // Translated display name of test number N (empty outside 0..12).
    static QString testName(int n);

    // Resets every chart field (family, chart, tests, file names).
    void init();
    // Loads the catalogue group SZNAME of the open catalogue.
    void getValueOfIndex(QString szName);

    QString getVersion() const { return version; }
    QString getImageName() const { return imageName; }
    int getType() const { return type; }
    int getIndex() const { return index; }
    int getAction() const { return action; }
    QVariantList getTest() const { return test; }
    QString getName() const { return name; }
    QString getDensity() const { return density; }
    QString getPatches() const { return patches; }
    int getPatchType() const { return patchType; }
    QString getStdColor() const { return stdColor; }
    bool getBImplement() const { return bImplement; }
    int getDensityType() const { return densityType; }
    int getCustomChoice() const { return customChoice; }

    // Folder of family FAMILY under the application folder.
    QString familyDir(int family) const;

public slots:
    void setType(int type);
    void setIndex(int index);
    void setAction(int action);
    void setTest(QVariantList testModel);
    void setName(QString szName);
    void setDensity(QString szDensity);
    void setPatches(QString szPatches);
    void setPatchType(int patchType);
    void setBImplement(bool bImplement);
    void setDensityType(int densityType);
    void update(QString szName);
    QVariantList modelList();
    // The display name of test number N in the current language (for QML,
    // which shows the tests of a chart by their numbers).
    QString displayTestName(int n) const { return testName(n); }
    void setStdColor(QString stdColor);
    void setCustomChoice(int choice);
    // Adds the picture at IMGPATH as a custom chart; true when the picture and
    // its catalogue group were written.
    bool save(QString imgPath);
    void setImageName(QString szImgName);
    // Deletes the custom chart SZIMGNAME (after the operator agreed); true when
    // it was removed.
    bool removeCustom(QString szImgName);

signals:
    void typeChanged();
    void indexChanged();
    void actionChanged();
    void testChanged();
    void nameChanged();
    void densityChanged();
    void patchesChanged();
    void patchTypeChanged();
    void updateOk();
    void bImplementChanged();
    void densityTypeChanged();
    void stdColorChanged();
    void customChoiceChanged();
    void imageNameChanged();
    void versionChanged();
};
