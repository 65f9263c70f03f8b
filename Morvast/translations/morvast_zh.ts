<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>Morvast</name>
    <message>
        <source>不是本地图像文件: %1</source>
        <translation>不是本地图像文件: %1</translation>
    </message>
    <message>
        <source>图像文件不存在: %1</source>
        <translation>图像文件不存在: %1</translation>
    </message>
    <message>
        <source>图像过大: %1 x %2, %3 个通道(最大 %4 x %4, 解码后最多 %5 MB): %6</source>
        <translation>图像过大: %1 x %2, %3 个通道(最大 %4 x %4, 解码后最多 %5 MB): %6</translation>
    </message>
    <message>
        <source>图像无法解码: %1 (%2)</source>
        <translation>图像无法解码: %1 (%2)</translation>
    </message>
    <message>
        <source>不是可读取的普通文件: %1</source>
        <translation>不是可读取的普通文件: %1</translation>
    </message>
    <message>
        <source>图像文件不完整: %1</source>
        <translation>图像文件不完整: %1</translation>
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
        <translation>分析失败: </translation>
    </message>
    <message>
        <source>坏点数量:</source>
        <translation>坏点数量:</translation>
    </message>
    <message>
        <source>亮点数量:</source>
        <translation>亮点数量:</translation>
    </message>
    <message>
        <source>打开文件</source>
        <translation>打开文件</translation>
    </message>
    <message>
        <source>清除文件</source>
        <translation>清除文件</translation>
    </message>
    <message>
        <source>图像加载中...</source>
        <translation>图像加载中...</translation>
    </message>
    <message>
        <source>图像加载失败,请托入有效文件!</source>
        <translation>图像加载失败,请托入有效文件!</translation>
    </message>
    <message>
        <source>将您的文件拖放在这里</source>
        <translation>将您的文件拖放在这里</translation>
    </message>
    <message>
        <source>参数设置</source>
        <translation>参数设置</translation>
    </message>
    <message>
        <source>分析</source>
        <translation>分析</translation>
    </message>
    <message>
        <source>检测类型选择</source>
        <translation>检测类型选择</translation>
    </message>
    <message>
        <source>全黑</source>
        <translation>全黑</translation>
    </message>
    <message>
        <source>全白</source>
        <translation>全白</translation>
    </message>
    <message>
        <source>阈值设置</source>
        <translation>阈值设置</translation>
    </message>
    <message>
        <source>坏点阈值(默认值):</source>
        <translation>坏点阈值(默认值):</translation>
    </message>
    <message>
        <source>亮点阈值(默认值):</source>
        <translation>亮点阈值(默认值):</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
</context>
</TS>
