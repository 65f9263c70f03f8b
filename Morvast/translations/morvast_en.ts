<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>Morvast</name>
    <message>
        <source>不是本地图像文件: %1</source>
        <translation>Not a local image file: %1</translation>
    </message>
    <message>
        <source>图像文件不存在: %1</source>
        <translation>Image file does not exist: %1</translation>
    </message>
    <message>
        <source>图像过大: %1 x %2, %3 个通道(最大 %4 x %4, 解码后最多 %5 MB): %6</source>
        <translation>Image too large: %1 x %2, %3 channels (at most %4 x %4, %5 MB decoded): %6</translation>
    </message>
    <message>
        <source>图像无法解码: %1 (%2)</source>
        <translation>Image cannot be decoded: %1 (%2)</translation>
    </message>
    <message>
        <source>不是可读取的普通文件: %1</source>
        <translation>Not a readable regular file: %1</translation>
    </message>
    <message>
        <source>图像文件不完整: %1</source>
        <translation>The image file is incomplete: %1</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Morvast</source>
        <translation>Morvast</translation>
    </message>
    <message>
        <source>分析失败: </source>
        <translation>Analysis failed: </translation>
    </message>
    <message>
        <source>坏点数量:</source>
        <translation>DarkNumber:</translation>
    </message>
    <message>
        <source>亮点数量:</source>
        <translation>BrightNumber:</translation>
    </message>
    <message>
        <source>打开文件</source>
        <translation>Open a file</translation>
    </message>
    <message>
        <source>清除文件</source>
        <translation>Clear file</translation>
    </message>
    <message>
        <source>图像加载中...</source>
        <translation>Image loading...</translation>
    </message>
    <message>
        <source>图像加载失败,请托入有效文件!</source>
        <translation>Image failed to load, please entrust valid file!</translation>
    </message>
    <message>
        <source>将您的文件拖放在这里</source>
        <translation>Drag the file here</translation>
    </message>
    <message>
        <source>参数设置</source>
        <translation>Parameter settings</translation>
    </message>
    <message>
        <source>分析</source>
        <translation>Analysis</translation>
    </message>
    <message>
        <source>检测类型选择</source>
        <translation>Select detection type</translation>
    </message>
    <message>
        <source>全黑</source>
        <translation>All black</translation>
    </message>
    <message>
        <source>全白</source>
        <translation>All white</translation>
    </message>
    <message>
        <source>阈值设置</source>
        <translation>Set threshold</translation>
    </message>
    <message>
        <source>坏点阈值(默认值):</source>
        <translation>Bad point threshold(default):</translation>
    </message>
    <message>
        <source>亮点阈值(默认值):</source>
        <translation>Highlight threshold(default):</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
</TS>
