import QtQuick 2.12
import TvLineSet 1.0
import com.SFRSetting 1.0
import com.ESFRMoreSetting 1.0
import com.SiemensStarSetting 1.0
import com.SFRplusSetting 1.0
import com.DotPatternSetting 1.0
import com.DRMoreSetting 1.0

// The settings objects the settings dialog creates, one component each. A
// loader holds an item whose `obj` is the settings object.
QtObject {
    property Component tvlineComp: Component { Item { property QtObject obj: TvLineSet {} } }
    property Component sfrComp: Component { Item { property QtObject obj: SFRSettingObj {} } }
    property Component esfrcomp: Component { Item { property QtObject obj: ESFRMoreSettingObj {} } }
    property Component siemensStarComp: Component { Item { property QtObject obj: SiemensStarSetObj {} } }
    property Component sfrpluscomp: Component { Item { property QtObject obj: SFRplusSetObj {} } }
    property Component dotcomp: Component { Item { property QtObject obj: DotPatternSettingObj {} } }
    property Component drComp: Component { Item { property QtObject obj: DRMoreSettingObj {} } }
}
