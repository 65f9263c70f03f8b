#pragma once
// The chart families as meta-object keys: the summary report names its
// chart type by the key of the profile's family.
#include <QObject>

class TestClass : public QObject
{
    Q_OBJECT
public:
    enum testEnum
    {
        Type_Unkown = -1,
        Type_ResChart = 0,
        Type_CommonChart = 1,
        Type_DynimicRange = 2,
        Type_StepChart = 3,
        Type_DistordChart = 4,
        Type_ColorChart = 5,
        Type_WhiteBalance = 6,
        Type_FovChart = 7,
        Type_DIY = 8
    };
    Q_ENUM(testEnum)

    // The key of chart family TYPE ("Type_ColorChart" for 5); empty outside -1..8.
    static QString familyKey(int type);
};
