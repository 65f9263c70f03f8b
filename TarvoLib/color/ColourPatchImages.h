#pragma once
// The colour step of the chart analyses that cut their colour patches out of
// the chart picture themselves (eSFR, SFRplus).
#include "Color24Output.h"

#include <QImage>
#include <QVector>
#include <opencv2/core.hpp>

// Evaluates the patch pictures IMAGES against their reference colours
// STDCOLORS (blue, green, red) through ManualSekaAlgLib::eCallImgBlocks. The
// output record, new and owned by the caller, carries the run's status in
// errCode; nullptr when the run made none.
Color24Output* measureColourPatchImages(QVector<QImage> images, QVector<cv::Scalar> stdColors, int reserved);
