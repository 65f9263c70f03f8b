#pragma once
// Helpers of the SFRplus result pages: the edge results of a record and
// the point lists of the channel curves with their common range.
#include <QString>
#include <QVariantList>
#include <QVector>

#include <vector>

class ObjectBase;
class QObject;

// The kind-1 sub-results of an SFRplus record, in list order (none for any
// other record).
std::vector<ObjectBase*> sfrplusEdges(ObjectBase* record);
// The same for a page's record, with the count logged and an error line
// when there is none to show.
std::vector<ObjectBase*> keptSfrplusEdges(QObject* result);

// "R", "G", "B", "Y" by channel position.
QString channelName(int channel);

// Curves as QVariantLists of QPointF with one name each, and the range of
// every point added: smallest x, largest x, smallest y, largest y. The
// running maximum starts at the smallest positive float, the minimum at the
// largest.
struct CurveSet
{
    QVariantList points;
    QVariantList names;
    float xMin;
    float xMax;
    float yMin;
    float yMax;

    CurveSet();
    // Adds the curve (x[k], y[k]) for k below COUNT and both lengths.
    void add(const QVector<float>& x, const QVector<float>& y, int count, const QString& name);
    QVariantList range() const { return QVariantList{xMin, xMax, yMin, yMax}; }
};
