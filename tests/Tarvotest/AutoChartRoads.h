#pragma once
// An automatic eSFR or SFRplus object wired as its page wires it: the
// chart's analyser, a setting with its built-in densities and reference
// colours, and a profile.
#include "AutoAnalysisPage/Esfr/Esfr.h"
#include "AutoAnalysisPage/SFRplus/SFRplus.h"
#include "ESFRMoreSetting.h"
#include "EsfrPatches.h"
#include "SFRplusPatches.h"
#include "SFRplusSetting.h"

struct EsfrRoad
{
    Esfr esfr;
    EsfrPatches analyser{nullptr};
    ESFRMoreSetting setting{nullptr};
    QObject profile;

    EsfrRoad()
    {
        setting.inputDensityFromDefault();
        setting.inputStdColorFromDefault();
        esfr.setPatchInterface(&analyser);
        esfr.setSetting(&setting);
        esfr.setprofile(&profile);
    }
};

// The SFRplus setting also holds the chart's bar height, lens distance and
// pixel size.
struct PlusRoad
{
    SFRplus plus;
    SFRplusPatches analyser{nullptr};
    SFRplusSetting setting{nullptr};
    QObject profile;

    PlusRoad()
    {
        setting.inputDensityFromDefault();
        setting.inputStdColorFromDefault();
        setting.setBarHeight(200.0f);
        setting.setLenChartDis(1000.0f);
        setting.setSpaceLen(20.0f);
        plus.setPatchInterface(&analyser);
        plus.setSetting(&setting);
        plus.setprofile(&profile);
    }
    // Opens the photograph at PATH and makes its locator.
    void open(const QString& path)
    {
        plus.setImgPath(path);
        plus.createStudyer();
    }
};
