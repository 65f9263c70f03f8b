#pragma once
// Writer of the summary file of the charts measured on the manual capture
// page ("svResVB" in QML): the header block, a report chosen by the chart
// family of the profile (distortion or colour chart; nothing for the other
// families) and the Exif block, in folder + prefix + "_summary.csv". The file
// is put in place only when every part was written; a report whose records
// lack what it needs is refused with a message and writes nothing.
#include "ResultSaveInterface.h"
#include "SaveResultVBB.h"

#include <QList>
#include <QVariantList>

class Color24Output;
class GrayChartOutput;
class Profile;

class SaveResultVB : public SaveResultVBB, public ResultSaveInterface
{
    Q_OBJECT
public:
    explicit SaveResultVB(QObject* parent = nullptr);

    using SaveResultVBB::startWrite;
    // PRESOBJ: the result records of the page (QObject pointers); IMGOFFER:
    // the image preview (its imgPath names the photograph); PROFILE: the
    // chart profile (its type chooses the report). 0 when the file was
    // written; -1 when it could not be; -2 when the records were refused.
    Q_INVOKABLE int startWrite(QVariantList pResObj, QObject* imgOffer, QObject* profile);
    int startWrite(const QList<QObject*>& pResObj, QObject* imgOffer, QObject* profile);
    // Reads nothing: this object only writes.
    Q_INVOKABLE int startRead() override;

    // The time stamp of saved result pictures: year_month_day_hour_minute_
    // second_millisecond of the result clock, without leading zeros.
    Q_INVOKABLE QString shootStamp() const;

    // |v| < 1 with four decimals, otherwise two.
    static QString numberText(float v);

private:
    // The report body of the profile's family into BODY; an empty text when
    // the records are fine, otherwise why they were refused.
    QString resolveResObj(const QList<QObject*>& results, int type, QString& body);
    QString writeDistortReport(const QList<QObject*>& results, QString& body);
    QString writeColorReport(const QList<QObject*>& results, QString& body);
    // Why the colour record cannot make the report (too few patches or
    // differences), or an empty text.
    static QString colourRecordRefusal(const Color24Output& c);
    // The blocks of the colour report, in the order they are written: the
    // grey row's tones and white balance, its noise, the colour values, the
    // colour differences, the patch sizes with their Lab differences (TABLE
    // blocks), then the gamma and exposure of the grey row, the
    // colour-difference statistics and the white balance of the middle grey
    // patches (key lines).
    void appendGreyToneTable(QString& body, const Color24Output& c, const GrayChartOutput& grey);
    void appendGreyNoiseTable(QString& body, const Color24Output& c);
    void appendColourValueTable(QString& body, const Color24Output& c);
    void appendDifferenceTable(QString& body, const Color24Output& c);
    void appendPatchSizeTable(QString& body, const Color24Output& c);
    static void appendGreyRowLines(QString& body, const GrayChartOutput& grey);
    static void appendDifferenceStatistics(QString& body, const Color24Output& c);
    static void appendMiddleGreyWhiteBalance(QString& body, const Color24Output& c);
    // The white-balance chart: the overall verdict and one row per entry of
    // the colour run's white-balance list (0 the overall figure).
    QString writeWhiteBalanceReport(const QList<QObject*>& results, QString& body);
    // One TABLE block numbered after the last one of this file.
    void appendTable(QString& body, const std::vector<QString>& headers,
                     const std::vector<std::vector<float>>& rows, QString title = QString());

    QObject* m_imgOffer = nullptr;
    QObject* m_curProfile = nullptr;
    int m_tableNo = 0;
};
