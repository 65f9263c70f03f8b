/*
 * Turns a status code into operator text by searching a constant table, and translates the text
 * found at the moment of the call. A lookup made after the translator has changed therefore gives
 * the new language, while strings returned earlier keep the old one. Codes that find no row get a
 * fixed fallback that does not pass through tr and so reads the same in every language.
 * failureText builds on that result and adds the reason of a single run, so it inherits the
 * fallback too.
 */
#include "StatusText.h"

#include <QObject>

TARVO_UTIL_BEGIN

namespace {

// The text pointers refer to string literals, so nothing is owned or freed. QT_TRANSLATE_NOOP only
// marks a literal for the translation tools and leaves it unchanged; the real lookup happens in
// errorText, and only where translated is true.
struct StatusEntry { int code; const char* text; bool translated; };

// Source texts go through the translation system in the context "QObject";
// the last two are shown as they stand.
const StatusEntry kStatusTexts[] = {
    {TARVO_OK, QT_TRANSLATE_NOOP("QObject", "成功"), true},
    {TARVO_ERROR_FAILED, QT_TRANSLATE_NOOP("QObject", "失败"), true},
    {TARVO_ERROR_INVALID_PARAM, QT_TRANSLATE_NOOP("QObject", "参数不正确"), true},
    {TARVO_ERROR_CHART_NOT_FOUND, QT_TRANSLATE_NOOP("QObject", "搜索测试卡失败"), true},
    {TARVO_ERROR_EMPTY_IMAGE, QT_TRANSLATE_NOOP("QObject", "图像为空，请检查"), true},
    {TARVO_ERROR_NO_WEDGE, QT_TRANSLATE_NOOP("QObject", "没有找到楔形线"), true},
    {TARVO_ERROR_NO_BLACK_LINES, QT_TRANSLATE_NOOP("QObject", "没有黑线"), true},
    {TARVO_ERROR_ONE_BLACK_LINE, QT_TRANSLATE_NOOP("QObject", "仅有一条黑线"), true},
    {TARVO_ERROR_NOT_IMPLEMENTED, QT_TRANSLATE_NOOP("QObject", "还没有实现，请稍等"), true},
    {TARVO_ERROR_LOW_CONTRAST, QT_TRANSLATE_NOOP("QObject", "图像的对比度太低,请确定roi正确"), true},
    {TARVO_ERROR_LOW_EDGE_CONTRAST, QT_TRANSLATE_NOOP("QObject", "请检查灰度图，不太正常"), true},
    {TARVO_ERROR_SINGLE_CHANNEL, QT_TRANSLATE_NOOP("QObject", "提供的图像不正确"), true},
    {TARVO_ERROR_NO_LINES_TO_START, QT_TRANSLATE_NOOP("QObject", "分辨率不足或者类型错误"), true},
    {TARVO_ERROR_NO_CONTOURS, QT_TRANSLATE_NOOP("QObject", "请检查图片是否正确，提取不到轮廓"), true},
    {TARVO_ERROR_WRONG_MARKER, QT_TRANSLATE_NOOP("QObject", "找的定位标记不正确，请确定图片中有指定的标记"), true},
    {TARVO_ERROR_DENSITY_NOT_SET, QT_TRANSLATE_NOOP("QObject", "密度文件没有设置或设置不正确"), true},
    {TARVO_ERROR_DENSITY_FILE_MISSING, QT_TRANSLATE_NOOP("QObject", "密度文件不存在"), true},
    {TARVO_ERROR_FILE_OPEN, QT_TRANSLATE_NOOP("QObject", "文件打开失败"), true},
    {TARVO_ERROR_SELECTION_INCOMPLETE, QT_TRANSLATE_NOOP("QObject", "确认选区已包含全部区域，请重选"), true},
    {TARVO_ERROR_LINE_SPAN, QT_TRANSLATE_NOOP("QObject", "该楔形线不能用来检测极限分辨率"), true},
    {TARVO_ERROR_CIRCLE_MARKERS, QT_TRANSLATE_NOOP("QObject", "图像分析错误，圆形定位标记识别错误，请确认给定图像是否正确"), true},
    {TARVO_ERROR_ESFR_ANALYSIS, QT_TRANSLATE_NOOP("QObject", "图像分析错误(eSFR)，请检查图像是否正确!!"), true},
    {TARVO_ERROR_FOV_PARAM_NOT_SET, QT_TRANSLATE_NOOP("QObject", "视场角参数没有设置"), true},
    {TARVO_ERROR_ROI_OUT_OF_IMAGE, QT_TRANSLATE_NOOP("QObject", "选择Roi区域时超出图片界限，请重选"), true},
    {TARVO_ERROR_DENSITY_INCOMPLETE, QT_TRANSLATE_NOOP("QObject", "密度文件有遗漏项，请补充完整"), true},
    {TARVO_ERROR_MARKER_COUNT, QT_TRANSLATE_NOOP("QObject", "标记数目不正确，请确定！！"), true},
    {TARVO_ERROR_DENSITY_OR_COLOR, QT_TRANSLATE_NOOP("QObject", "密度或者标准颜色设置错误"), true},
    {TARVO_ERROR_STD_COLOR_NOT_SET, QT_TRANSLATE_NOOP("QObject", "标准颜色文件没有设置"), true},
    {TARVO_ERROR_STD_COLOR_FILE_MISSING, QT_TRANSLATE_NOOP("QObject", "标准颜色文件不存在"), true},
    {TARVO_ERROR_EDGE_SEARCH, QT_TRANSLATE_NOOP("QObject", "边缘点搜索失败"), true},
    {TARVO_ERROR_FILE_MISSING, QT_TRANSLATE_NOOP("QObject", "文件不存在"), true},
    {TARVO_ERROR_CUSTOM, QT_TRANSLATE_NOOP("QObject", "定制功能错误"), true},
    {TARVO_ERROR_CUSTOM_ROI, QT_TRANSLATE_NOOP("QObject", "定制：  ROI配置不正确!!"), true},
    {TARVO_ERROR_CHART_PATCH, QT_TRANSLATE_NOOP("QObject", "色卡有色块被遮挡、裁切或反光"), true},
    {TARVO_ERROR_CHART_TILTED, QT_TRANSLATE_NOOP("QObject", "测试卡没有正对相机，无法区分倾斜与镜头畸变"), true},
    {TARVO_ERROR_WEDGE_DIRECTION, QT_TRANSLATE_NOOP("QObject", "楔形线方向与所选方向相反：线条沿检测方向变宽，请检查楔形线方向设置"), true},
    {TARVO_ERROR_FOV_NO_SCALE_CARD, QT_TRANSLATE_NOOP("QObject", "照片中没有找到视场角刻度卡：卡中间没有两条带刻度的相交标尺"), true},
    {TARVO_ERROR_FOV_NO_ANGLE_CARD, QT_TRANSLATE_NOOP("QObject", "照片中没有找到视场角角度卡：找不到卡上的圆"), true},
    {TARVO_ERROR_NO_DOTS, QT_TRANSLATE_NOOP("QObject", "选区中没有找到圆点"), true},
    {TARVO_ERROR_DOT_GRID, QT_TRANSLATE_NOOP("QObject", "选区中的圆点构不成点阵，请选择含有多行多列圆点的区域"), true},
    {TARVO_ERROR_NO_STAR, QT_TRANSLATE_NOOP("QObject", "选区中没有找到西门子星图案"), true},
    {TARVO_ERROR_SAVE_RESULT, QT_TRANSLATE_NOOP("QObject", "保存结果错误!!"), true},
    {TARVO_ERROR_SRC_IMG_NOT_SET, "src img not set", false},
    {TARVO_ERROR_ROI_NOT_SET, "roi obj not set", false},
};

} // namespace

QString errorText(int code)
{
    // Codes -63..0 index a 64-entry table; codes without an entry and any other
    // value give the fallback.
    static const QString fallback = QStringLiteral("Error: unKown;");
    // Both limits are inclusive: 0 and -63 go on to the search, while 1 and -64 return here. A row
    // whose code lies outside this range would never be reached, so a new code below -63 needs
    // this limit moved as well.
    if (code > 0 || code < -63)
        return fallback;
    // Rows are matched by value, so their order carries no meaning; if a code stood in two rows,
    // the first would win.
    for (const StatusEntry& e : kStatusTexts) {
        // The context of tr has to equal the "QObject" given in the table, or the lookup misses.
        // Without a translation, tr returns the source text, so the operator sees the Chinese
        // wording.
        if (e.code == code)
            return e.translated ? QObject::tr(e.text) : QString::fromUtf8(e.text);
    }
    return fallback;
}

QString failureText(int code, const QString& reason)
{
    const QString text = errorText(code);
    // A reason "x" gives the code's text, a line feed and "x"; an empty reason adds no trailing
    // line feed.
    return reason.isEmpty() ? text : text + QLatin1Char('\n') + reason;
}

TARVO_UTIL_END
