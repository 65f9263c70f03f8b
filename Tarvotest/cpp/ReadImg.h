#pragma once
// Reading photographs from disk into QImages.
//
// Every file is read through the user-file check (a regular file of bounded
// size) and its bytes pass the checks of ImageFileCheck.h before anything is
// decoded. A file whose header cannot be read that way is not decoded.
// Missing, empty, truncated and non-image files give a null image.
#include "ImageFileCheck.h"
#include "UtilNamespace.h"

#include <QImage>
#include <QString>

#include <functional>
#include <opencv2/core.hpp>
#include <opencv2/core/core_c.h>

TARVO_UTIL_BEGIN

// Decodes the file at PATH into IMG: colour JPEG files through OpenCV's
// decoder and other files through stb_image first (3-channel files become
// RGB888, 4-channel files ARGB32, colours as stored, never turned by an EXIF
// orientation), OpenCV otherwise (grey and grey-with-alpha files and formats
// stb_image cannot decode; the result is a colour image with the alpha
// dropped). Radiance files are decoded by stb_image only. IMG is always
// replaced: by the decoded image or by a null image.
void readImgFromPath(const QString& path, QImage& img);

// Gives the 8-bit three-channel matrix a picture of WIDTH x HEIGHT is
// decoded into.
using BgrAllocator = std::function<cv::Mat(int width, int height)>;

// The file at PATH as B, G, R, through the same checks and decoders as
// readImgFromPath (the same pixels), decoded straight into the matrix
// ALLOCATE gives for the picture's size: no picture-sized copy on the way.
// ALLOCATE is called again when the decoded picture has another size than
// the header said (turned by its EXIF orientation). False when the file is
// refused or cannot be decoded; what ALLOCATE gave is then not a picture.
bool readBgrFromPath(const QString& path, const BgrAllocator& allocate);

// readBgrFromPath into a new 8-bit three-channel IplImage (the caller
// releases it with cvReleaseImage); null when the file is refused or cannot
// be decoded.
IplImage* readBgrIplImage(const QString& path);

// The stb_image decoder alone: a null image for anything but a readable 3- or
// 4-channel file that passes the header check.
QImage DecoderSTB(const QString& filePath);

TARVO_UTIL_END
