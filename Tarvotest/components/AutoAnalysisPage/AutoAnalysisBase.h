#pragma once
// Base of the objects that locate a whole chart in a photograph by
// themselves (HDR, eSFR, SFRplus). It loads the photograph, works out the
// display scale of the automatic pages, keeps two image providers with the
// scaled photograph, holds the chart profile, the setting and the analyser
// QML assigns, and hands the photograph, profile and setting to the
// analyser once a subclass has located the chart (preAnalysis). The
// locating is the virtual slot autoAnalysis.
//
// Provider ids are registered once for the whole run: a subclass asks for
// the shared provider of its id (sharedImgProvider), so every page of that
// kind draws into the same provider and no page registers the id again.
#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>

#include <opencv2/core.hpp>

#include <memory>
#include <vector>

class ImgProvider;
class Roi;

class AutoAnalysisBase : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString imgPath READ imgPath WRITE setImgPath NOTIFY imgPathChanged)
    Q_PROPERTY(QObject* setting READ setting WRITE setSetting NOTIFY settingChanged)
    Q_PROPERTY(QObject* patchInterface READ patchInterface WRITE setPatchInterface NOTIFY patchInterfaceChanged)
    Q_PROPERTY(QObject* profile READ profile WRITE setprofile NOTIFY profileChanged)
    Q_PROPERTY(float scale READ scale WRITE setScale NOTIFY scaleChanged)

public:
    explicit AutoAnalysisBase(QObject* parent = nullptr);
    ~AutoAnalysisBase() override;

    QString imgPath() const { return m_szImgPath; }
    QObject* setting() const { return m_pSetting; }
    QObject* patchInterface() const { return m_pPatchInterface; }
    QObject* profile() const { return m_pProfile; }
    float scale() const { return m_fScale; }
    const QImage& srcImg() const { return m_srcImg; }
    ImgProvider* firstProvider() const { return m_pFirstProvider; }
    ImgProvider* secondProvider() const { return m_pSecondProvider; }

    // 1.0, or min(A_w / W, A_h / H) * 2/3 when the image takes more than two
    // thirds of the available area AVAIL in either direction.
    static float displayScale(const QSize& avail, const QSize& img);

signals:
    void imgPathChanged();
    void settingChanged();
    void analysisFailed();
    void updateImg();
    void patchInterfaceChanged();
    void profileChanged();
    void scaleChanged();

public slots:
    void setSetting(QObject* pObj);
    void setImgPath(QString szImgPath);
    virtual void autoAnalysis();
    void setPatchInterface(QObject* pObj);
    void setprofile(QObject* pObj);
    void setScale(float scale);
    void release();

protected:
    // Hands the full photograph, the profile and the setting to the
    // analyser; logs and does nothing more without one.
    void preAnalysis();
    // Serves the pictures through the shared providers of FIRSTID and (when
    // not empty) SECONDID instead of this object's own.
    void useSharedProviders(const QString& firstId, const QString& secondId = QString());
    // A new parentless ROI of RECT, kept by this object until the next run
    // (clearRunRois) or its end, so that the page and the analyser may read
    // it after the signal that carried it.
    Roi* newRunRoi(const cv::Rect& rect);
    void clearRunRois();
    // For a photograph the locating refused: this object, its pictures and
    // the program let go of it at once (the page is hidden).
    void releasePhotograph();

    ImgProvider* m_pFirstProvider = nullptr;
    ImgProvider* m_pSecondProvider = nullptr;
    QString m_szImgPath;
    QObject* m_pSetting = nullptr;
    QObject* m_pPatchInterface = nullptr;
    QObject* m_pProfile = nullptr;
    float m_fScale = 1.0f;
    QImage m_srcImg;

private:
    std::vector<std::unique_ptr<Roi>> m_runRois;
    ImgProvider* m_pOwnFirst = nullptr;
    ImgProvider* m_pOwnSecond = nullptr;
};
