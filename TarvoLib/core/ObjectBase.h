#pragma once
// Base of every measurement record and of the analysis objects that work like
// one. Records are handed around as ObjectBase*; a receiver tests m_method and
// casts to the record type of that kind. The field order is part of the
// library's interface: the program and the analyser library read and write
// the fields directly.
#include <QObject>
#include <opencv2/core.hpp>

// Measurement kinds (values of ObjectBase::m_method). 2 and 6 have no
// algorithm; -1 means no kind set. The kinds carry Qt meta-data, so the
// program's QML reads the same names (registered there as "Method").
namespace MethodKinds {
Q_NAMESPACE

enum enMethodType
{
    METHOD_NONE = -1,
    METHOD_TVLINE = 0,
    METHOD_MTF = 1,
    METHOD_DR = 3,
    METHOD_COLOR24 = 4,
    METHOD_GRAYCHART = 5,
    METHOD_DISTORT = 7,
    METHOD_SIEMENS = 8,
    METHOD_ESFR = 9,
    METHOD_SFRPLUS = 10,
    METHOD_DOTPATTERN = 11,
    METHOD_FOV = 12,
    METHOD_CUSTOM = 13
};
Q_ENUM_NS(enMethodType)

} // namespace MethodKinds

using namespace MethodKinds;

// Deliberately without Q_OBJECT: the records of each kind bring their own
// meta-object where they need one.
class ObjectBase : public QObject
{
public:
    explicit ObjectBase(QObject* parent = nullptr);
    ~ObjectBase() override;

    int m_method = -1;     // measurement kind (enMethodType)
    int m_nReserved = 0;   // always 0
    cv::Mat m_image;       // the image under test: the photograph or the ROI crop
    int m_nResult = 0;     // TARVORETURN of the run that produced this record
};
