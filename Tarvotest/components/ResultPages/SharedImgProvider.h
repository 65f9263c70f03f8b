#pragma once
// Image providers that several result pages of one kind share: each id is
// added to the program's engine once, by the first caller, and the engine
// owns the provider from then on. Pages replace its picture and never add
// the id again, so a page that stays open never loses its provider to a
// newer page. Without an engine (tests that create none) the provider is
// kept here for the run.
#include <QString>

class ImgProvider;

ImgProvider* sharedImgProvider(const QString& id);
