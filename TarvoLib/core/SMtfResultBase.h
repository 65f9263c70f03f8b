#pragma once
// Frequencies at which a modulation curve falls to 0.1, 0.2, 0.3 and 0.5,
// each in two variants (the plain level and the level relative to the peak),
// plus one spare list. Each list is empty or holds the readings.
#include <QVector>

struct SMtfResultBase
{
    QVector<float> mtf10;
    QVector<float> mtf10P;
    QVector<float> mtf20;
    QVector<float> mtf20P;
    QVector<float> mtf30;
    QVector<float> mtf30P;
    QVector<float> mtf50;
    QVector<float> mtf50P;
    QVector<float> vExtra;
};
