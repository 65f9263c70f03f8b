import QtQuick 2.12
import TvLineSet 1.0
import com.SFRSetting 1.0
import com.ESFRMoreSetting 1.0
import com.SiemensStarSetting 1.0
import com.SFRplusSetting 1.0
import com.DotPatternSetting 1.0
import com.DRMoreSetting 1.0

// One component per settings class, from which pages create settings
// objects: a loader of one of them holds an item whose `obj` is the new
// settings object (the settings dialog reads it there).
Item {
    property Component tvlineComp: Component { Item { property QtObject obj: TvLineSet {} } }
    property Component sfrComp: Component { Item { property QtObject obj: SFRSettingObj {} } }
    property Component esfrcomp: Component { Item { property QtObject obj: ESFRMoreSettingObj {} } }
    property Component siemensStarComp: Component { Item { property QtObject obj: SiemensStarSetObj {} } }
    property Component sfrpluscomp: Component { Item { property QtObject obj: SFRplusSetObj {} } }
    property Component dotcomp: Component { Item { property QtObject obj: DotPatternSettingObj {} } }
    property Component drComp: Component { Item { property QtObject obj: DRMoreSettingObj {} } }
}
