#pragma once
// SFRplus light-uniformity window's back end: the top, middle and bottom
// rows and the left, middle and right columns of the uniformity grid as
// profiles over the normalised patch position.
#include "ResultPages/ResultBase.h"

#include <QVariantList>

#include <vector>

class SFRplus_Uniform : public ResultBase
{
    Q_OBJECT
public:
    explicit SFRplus_Uniform(QObject* parent = nullptr);

    // The rows (or columns) a grid of N shows: 0, N / 2 and N - 1, each once.
    static std::vector<int> chosen(int n);

public slots:
    void drawCharts();

signals:
    void sendData(QVariantList hUniformList, QVariantList vUniformList, QVariantList hXList, QVariantList vXList);
};
