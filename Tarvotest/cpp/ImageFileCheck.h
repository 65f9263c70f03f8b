#pragma once
// The checks a photograph's bytes pass before anything is decoded: its
// header must give a width and height of 1 to kMaxImageSide pixels and 1 to 4
// channels, and the picture as the decoder first holds it (width x height x
// channels bytes) must fit in kMaxDecodedBytes (JPEG, PNG, BMP, GIF, TGA, PSD,
// PNM and HDR through stb_image's header reader; TIFF and WebP through small
// header readers of our own, which also give the size of a PNG, GIF, BMP or
// JPEG that stb_image's reader refuses). The format is taken from the bytes,
// never from the file name. The file must not end before its picture does
// (a cut-off JPEG, BMP, PNM, TGA, GIF or Radiance file, whose missing part a
// decoder would fill in).
#include "UtilNamespace.h"

#include <QByteArray>

TARVO_UTIL_BEGIN

// Largest width and height of a photograph the program decodes.
const int kMaxImageSide = 20000;

// Largest picture decoded, width x height x the header's channel count, in
// bytes: the limit stb_image's PNG reader keeps, held for every format, so a
// header that claims a huge picture (a GIF of a few bytes whose decoder would
// fill 20000 x 20000 four-byte pixels) is refused before anything is decoded.
const qint64 kMaxDecodedBytes = qint64(1) << 30;

// Largest photograph file read: QByteArray holds at most about 2 GiB, and the
// largest accepted picture (20000 x 20000 x 4 bytes uncompressed) fits below.
const qint64 kMaxImageFileBytes = 0x7fff0000;

// True when DATA passes every check above. W, H and C receive what the
// header says (0 when it could not be read); STBHEADER whether stb_image's
// header reader knew it.
bool checkImageBytes(const QByteArray& data, int* w, int* h, int* c, bool* stbHeader);

// Reads only the header of the image in DATA. True when width, height and
// channel count could be read; the check against the limits is the caller's.
bool probeImageHeader(const QByteArray& data, int* width, int* height, int* channels);

// stb_image's header reader alone (a BMP stored top row first reads with a
// positive height).
bool probeStb(const QByteArray& data, int* w, int* h, int* c);

// True for a width, height and channel count within the limits above.
bool withinLimits(int w, int h, int c);

// True when W x H x C bytes is more than kMaxDecodedBytes or a side more than
// kMaxImageSide: the picture is refused for its size.
bool tooLarge(int w, int h, int c);

// True when DATA is one of the files above that ends before its picture does.
bool endsEarly(const QByteArray& data);

// A Radiance RGBE file. OpenCV's decoder for them keeps a file open for every
// broken one it is given, so these are decoded by stb_image only.
bool isRadiance(const QByteArray& data);

TARVO_UTIL_END
