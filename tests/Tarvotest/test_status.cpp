/*
 * Checks how errorText turns a status number into a message, first without a catalogue and then
 * with the English and the Chinese one. The source texts are mostly Chinese and serve as keys, so
 * what a code returns depends on the translator installed at the time of the call. Each test
 * therefore removes the translators it installs, or the source-text checks could fail after it.
 * Numbers outside the table share one fallback text.
 */
#include "StatusText.h"

#include <QCoreApplication>
#include <QSet>
#include <QVector>
#include <QTranslator>
#include <gtest/gtest.h>

// Covers positive numbers and the gaps between the negative codes: -36 lies just past the unbroken
// run from 0 to -35, and -64 just below TARVO_ERROR_ROI_NOT_SET at -63.
TEST(StatusText, UnknownCodesGiveTheFallback)
{
    for (int code : {1, 5, -36, -45, -60, -64, -1000})
        EXPECT_EQ(errorText(code), "Error: unKown;") << code;
}

TEST(StatusText, SourceTextsWithoutCatalogue)
{
    EXPECT_EQ(errorText(TARVO_OK), QString::fromUtf8("成功"));
    EXPECT_EQ(errorText(TARVO_ERROR_NO_BLACK_LINES), QString::fromUtf8("没有黑线"));
    EXPECT_EQ(errorText(TARVO_ERROR_LOW_CONTRAST), QString::fromUtf8("图像的对比度太低,请确定roi正确"));
    EXPECT_EQ(errorText(TARVO_ERROR_CUSTOM_ROI), QString::fromUtf8("定制：  ROI配置不正确!!"));
    EXPECT_EQ(errorText(TARVO_ERROR_SAVE_RESULT), QString::fromUtf8("保存结果错误!!"));
    EXPECT_EQ(errorText(TARVO_ERROR_CHART_TILTED), QString::fromUtf8("测试卡没有正对相机，无法区分倾斜与镜头畸变"));
    EXPECT_EQ(errorText(TARVO_ERROR_WEDGE_DIRECTION),
              QString::fromUtf8("楔形线方向与所选方向相反：线条沿检测方向变宽，请检查楔形线方向设置"));
    EXPECT_EQ(errorText(TARVO_ERROR_SRC_IMG_NOT_SET), "src img not set");
    EXPECT_EQ(errorText(TARVO_ERROR_ROI_NOT_SET), "roi obj not set");
    // Every code of the table has its own text.
    QSet<QString> seen;
    // The run from 0 to -35 has no gaps. The five codes added by name must lie outside it, because
    // a repeated number would fail the duplicate check.
    QVector<int> codes;
    for (int code = 0; code >= -35; --code)
        codes << code;
    codes << TARVO_ERROR_FOV_NO_SCALE_CARD << TARVO_ERROR_FOV_NO_ANGLE_CARD << TARVO_ERROR_NO_DOTS << TARVO_ERROR_DOT_GRID
          << TARVO_ERROR_NO_STAR;
    for (int code : codes) {
        const QString t = errorText(code);
        EXPECT_NE(t, "Error: unKown;") << code;
        EXPECT_FALSE(seen.contains(t)) << code;
        seen.insert(t);
    }
    // Pins three constants to their numbers, so that inserting or reordering codes shows up here.
    EXPECT_EQ(TARVO_ERROR_NO_BLACK_LINES, -6);
    EXPECT_EQ(TARVO_ERROR_LINE_SPAN, -19);
    EXPECT_EQ(TARVO_ERROR_ROI_NOT_SET, -63);
}

TEST(StatusText, EnglishCatalogueFromTheProgramResources)
{
    Q_INIT_RESOURCE(tarvotest_translations);
    QTranslator en;
    ASSERT_TRUE(en.load(":/translations/en.qm"));
    ASSERT_TRUE(QCoreApplication::installTranslator(&en));
    EXPECT_EQ(errorText(TARVO_OK), "Sucess");
    EXPECT_EQ(errorText(TARVO_ERROR_FAILED), "Failed!");
    EXPECT_EQ(errorText(TARVO_ERROR_LOW_EDGE_CONTRAST), "Please check  gray photo, it's not normal!");
    EXPECT_EQ(errorText(TARVO_ERROR_LINE_SPAN), "The wedge line cannot be used to detect limit resolution");
    EXPECT_EQ(errorText(TARVO_ERROR_CUSTOM_ROI), "Custom: ROI setting not right!!");
    EXPECT_EQ(errorText(TARVO_ERROR_SAVE_RESULT), "Save Result Failed!");
    EXPECT_EQ(errorText(TARVO_ERROR_CHART_TILTED),
              "The chart is not square to the camera: its tilt cannot be told apart from the lens distortion");
    EXPECT_EQ(errorText(TARVO_ERROR_SRC_IMG_NOT_SET), "src img not set");
    EXPECT_EQ(errorText(TARVO_ERROR_WEDGE_DIRECTION), "The wedge runs against the chosen wedge direction: its lines "
                                                       "widen where they must converge. Check the wedge direction "
                                                       "setting.");
    // A region without the feature its kind measures names what is missing.
    EXPECT_EQ(errorText(TARVO_ERROR_NO_WEDGE), "No wedge found in the ROI");
    EXPECT_EQ(errorText(TARVO_ERROR_NO_DOTS), "No dots found in the ROI");
    EXPECT_EQ(errorText(TARVO_ERROR_DOT_GRID),
              "The dots in the ROI do not form a grid: select a region with several rows and columns of dots");
    EXPECT_EQ(errorText(TARVO_ERROR_NO_STAR), "No Siemens star pattern found in the ROI");
    // The fallback reads the same with the English catalogue installed.
    EXPECT_EQ(errorText(-50), "Error: unKown;");
    // Every translated code has an English entry (plain ASCII).
    for (int code = 0; code >= -45; --code) {
        const QString t = errorText(code);
        bool ascii = true;
        // A code without an English entry would return its Chinese source text, whose characters
        // lie above 127. Unused numbers in this range pass, since the fallback is ASCII.
        for (QChar ch : t)
            ascii = ascii && ch.unicode() < 128;
        EXPECT_TRUE(ascii) << code << " " << t.toStdString();
    }
    QCoreApplication::removeTranslator(&en);
    // The Chinese source text returns as soon as the translator is removed, so errorText keeps no
    // earlier translation.
    EXPECT_EQ(errorText(TARVO_OK), QString::fromUtf8("成功"));

    QTranslator zh;
    ASSERT_TRUE(zh.load(":/translations/zh.qm"));
    QCoreApplication::installTranslator(&zh);
    EXPECT_EQ(errorText(TARVO_ERROR_FAILED), QString::fromUtf8("失败"));
    QCoreApplication::removeTranslator(&zh);
}
