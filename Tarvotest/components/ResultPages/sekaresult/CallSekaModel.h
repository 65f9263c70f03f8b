#pragma once
// Back-end of the 24-patch colour chart's result side ("Seka"). It runs the
// automatic colour-chart analysis of a photograph and turns any colour record
// into two texts for the operator: the white balance of the grey patches and
// the colour reproduction. The output record of an automatic run stays alive
// until the next automatic run replaces it; listeners only borrow it.
#include <QObject>
#include <QString>

#include <memory>

class Color24Output;

class CallSekaModel : public QObject
{
    Q_OBJECT
public:
    explicit CallSekaModel(QObject* parent = nullptr);
    ~CallSekaModel() override;

    // Builds both texts from OUT and announces each (white balance first).
    void wbtext(Color24Output* out);

signals:
    void analysisFinished(QObject* pObj);
    // The automatic run failed; TEXT (also shown to the operator) says why.
    void analysisFailed(QString text);
    void textReadywb();
    void textReadycr();

public slots:
    // Runs the automatic analysis of the photograph at PATHVAR with the
    // current reference colours (the built-in set when none of at least
    // 4 x 6 is loaded), builds the texts and hands the record on; a failed
    // run shows its reason and announces analysisFailed instead.
    void sekaTriggerOpen(QString pathvar);
    // 1: the white-balance text; anything else: the colour-reproduction text.
    QString getText(int ntype);
    // Rebuilds both texts from a colour record of another run.
    void setResult(QObject* pObj);

private:
    void fail(const QString& text);

    QString m_wbText;
    QString m_crText;
    std::unique_ptr<Color24Output> m_autoResult;
};
