/*
 * Packs the patch pictures and reference colours into a local input record, runs ManualSekaAlgLib
 * over it and passes on the output.
 */
#include "ColourPatchImages.h"

#include "Color24Input.h"
#include "ManualSekaAlgLib.h"

Color24Output* measureColourPatchImages(QVector<QImage> images, QVector<cv::Scalar> stdColors, int reserved)
{
    Color24Input colourIn;
    colourIn.m_nReserved = reserved;
    colourIn.setVecColorPat(images);
    colourIn.setVecStdColor(stdColors);
    ManualSekaAlgLib alg(&colourIn);
    alg.eCallImgBlocks();
    return alg.getOutput();
}
