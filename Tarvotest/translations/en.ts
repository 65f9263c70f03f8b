<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
    <context>
        <name>QObject</name>
        <message>
            <source>成功</source>
            <translation>Sucess</translation>
        </message>
        <message>
            <source>失败</source>
            <translation>Failed!</translation>
        </message>
        <message>
            <source>参数不正确</source>
            <translation>wrong parameter</translation>
        </message>
        <message>
            <source>搜索测试卡失败</source>
            <translation>Search Charts Failed!</translation>
        </message>
        <message>
            <source>图像为空，请检查</source>
            <translation>Null Image, Please Check!</translation>
        </message>
        <message>
            <source>没有找到楔形线</source>
            <translation>No Tvline</translation>
        </message>
        <message>
            <source>没有黑线</source>
            <translation>No Black Line</translation>
        </message>
        <message>
            <source>仅有一条黑线</source>
            <translation>Only One Black Line</translation>
        </message>
        <message>
            <source>还没有实现，请稍等</source>
            <translation>No Implement, Please hold on!</translation>
        </message>
        <message>
            <source>图像的对比度太低,请确定roi正确</source>
            <translation>low contrast, please confirm right roi</translation>
        </message>
        <message>
            <source>请检查灰度图，不太正常</source>
            <translation>Please check  gray photo, it's not normal!</translation>
        </message>
        <message>
            <source>提供的图像不正确</source>
            <translation>Wrong Photo!</translation>
        </message>
        <message>
            <source>分辨率不足或者类型错误</source>
            <translation>lack of resolution or type error</translation>
        </message>
        <message>
            <source>请检查图片是否正确，提取不到轮廓</source>
            <translation>Please confirm if the photo is right, can't find the contours</translation>
        </message>
        <message>
            <source>找的定位标记不正确，请确定图片中有指定的标记</source>
            <translation>The locating marker is not corrent,please make sure that there is the marker in the photo!</translation>
        </message>
        <message>
            <source>密度文件没有设置或设置不正确</source>
            <translation>Not set the density file or  seting error</translation>
        </message>
        <message>
            <source>密度文件不存在</source>
            <translation>Density file not exist!</translation>
        </message>
        <message>
            <source>文件打开失败</source>
            <translation>File open failed</translation>
        </message>
        <message>
            <source>确认选区已包含全部区域，请重选</source>
            <translation>Make sure the selection is complete, please reselection!</translation>
        </message>
        <message>
            <source>该楔形线不能用来检测极限分辨率</source>
            <translation>The wedge line cannot be used to detect limit resolution</translation>
        </message>
        <message>
            <source>图像分析错误，圆形定位标记识别错误，请确认给定图像是否正确</source>
            <translation>Image analysis error, circular positioning mark recognition error, please confirm whether the given image is correct</translation>
        </message>
        <message>
            <source>图像分析错误(eSFR)，请检查图像是否正确!!</source>
            <translation>Image analysis error (eSFR), please check the image is correct!!</translation>
        </message>
        <message>
            <source>视场角参数没有设置</source>
            <translation>Field Angle parameters are not set</translation>
        </message>
        <message>
            <source>选择Roi区域时超出图片界限，请重选</source>
            <translation>Please reselect Roi areas beyond picture boundaries</translation>
        </message>
        <message>
            <source>密度文件有遗漏项，请补充完整</source>
            <translation>The density file not complete,please replenish!</translation>
        </message>
        <message>
            <source>标记数目不正确，请确定！！</source>
            <translation>The number of markers is not correct, please confirm!!</translation>
        </message>
        <message>
            <source>密度或者标准颜色设置错误</source>
            <translation>Error setting of density or standard color</translation>
        </message>
        <message>
            <source>标准颜色文件没有设置</source>
            <translation>The standard color file is not set</translation>
        </message>
        <message>
            <source>标准颜色文件不存在</source>
            <translation>The standard color file does not exist</translation>
        </message>
        <message>
            <source>边缘点搜索失败</source>
            <translation>Edge point search failed</translation>
        </message>
        <message>
            <source>文件不存在</source>
            <translation>The file doesn't exist</translation>
        </message>
        <message>
            <source>定制功能错误</source>
            <translation>Custom Function Error</translation>
        </message>
        <message>
            <source>定制：  ROI配置不正确!!</source>
            <translation>Custom: ROI setting not right!!</translation>
        </message>
        <message>
            <source>保存结果错误!!</source>
            <translation>Save Result Failed!</translation>
        </message>
    </context>
    <context>
        <name>Profile</name>
        <message>
            <source>楔形线测试</source>
            <translation>Wedge Line Test</translation>
        </message>
        <message>
            <source>SFR测试</source>
            <translation>SFR Test</translation>
        </message>
        <message>
            <source>LOG测试</source>
            <translation>LOG Test</translation>
        </message>
        <message>
            <source>动态范围</source>
            <translation>Dynamic Range</translation>
        </message>
        <message>
            <source>24色</source>
            <translation>24 Colors</translation>
        </message>
        <message>
            <source>灰阶</source>
            <translation>Gray Scale</translation>
        </message>
        <message>
            <source>白平衡</source>
            <translation>White Balance</translation>
        </message>
        <message>
            <source>畸变</source>
            <translation>Distortion</translation>
        </message>
        <message>
            <source>西门子星</source>
            <translation>Siemens Star</translation>
        </message>
        <message>
            <source>eSFR</source>
            <translation>eSFR</translation>
        </message>
        <message>
            <source>SFRplus</source>
            <translation>SFRplus</translation>
        </message>
        <message>
            <source>dot pattern</source>
            <translation>Dot Pattern</translation>
        </message>
        <message>
            <source>视场角(Fov)</source>
            <translation>Field of View (Fov)</translation>
        </message>
        <message>
            <source>Tip</source>
            <translation>Tip</translation>
        </message>
        <message>
            <source>删除定制图卡 %1 及其 ROI 和设置文件吗？</source>
            <translation>Delete the custom chart %1 with its ROI and settings files?</translation>
        </message>
    </context>
    <context>
        <name>BaseSetting</name>
        <message>
            <source>Error</source>
            <translation>Error</translation>
        </message>
        <message>
            <source>Tip</source>
            <translation>Tip</translation>
        </message>
        <message>
            <source>Density loaded ok!!</source>
            <translation>Density loaded ok!!</translation>
        </message>
        <message>
            <source>Stdandard Color loaded ok!!</source>
            <translation>Standard Color loaded ok!!</translation>
        </message>
        <message>
            <source>create density file failed!</source>
            <translation>create density file failed!</translation>
        </message>
    </context>
    <context>
        <name>ImgPreview</name>
        <message>
            <source>Error</source>
            <translation>Error</translation>
        </message>
        <message>
            <source>The file does not exist or there are special characters in the file name!!</source>
            <translation>The file does not exist or there are special characters in the file name!!</translation>
        </message>
        <message>
            <source>Only JPG, PNG and BMP pictures can be opened: %1</source>
            <translation>Only JPG, PNG and BMP pictures can be opened: %1</translation>
        </message>
        <message>
            <source>The picture could not be decoded: %1</source>
            <translation>The picture could not be decoded: %1</translation>
        </message>
    </context>
    <context>
        <name>ResultInterface</name>
        <message>
            <source>Error</source>
            <translation>Error</translation>
        </message>
    </context>
    <context>
        <name>QObject</name>
        <message>
            <source>Tvline</source>
            <translation>Tvline</translation>
        </message>
        <message>
            <source>Edge(SFR)</source>
            <translation>Edge(SFR)</translation>
        </message>
        <message>
            <source>Dynamic Range</source>
            <translation>Dynamic Range</translation>
        </message>
        <message>
            <source>24 Color</source>
            <translation>24 Color</translation>
        </message>
        <message>
            <source>Gray Chart</source>
            <translation>Gray Chart</translation>
        </message>
        <message>
            <source>Siemens Star</source>
            <translation>Siemens Star</translation>
        </message>
        <message>
            <source>ESFR</source>
            <translation>ESFR</translation>
        </message>
        <message>
            <source>SFRplus</source>
            <translation>SFRplus</translation>
        </message>
        <message>
            <source>Dot pattern</source>
            <translation>Dot pattern</translation>
        </message>
        <message>
            <source>unkown</source>
            <translation>unkown</translation>
        </message>
        <message>
            <source>成功</source>
            <translation>Sucess</translation>
        </message>
        <message>
            <source>失败</source>
            <translation>Failed!</translation>
        </message>
        <message>
            <source>参数不正确</source>
            <translation>wrong parameter</translation>
        </message>
        <message>
            <source>搜索测试卡失败</source>
            <translation>Search Charts Failed!</translation>
        </message>
        <message>
            <source>图像为空，请检查</source>
            <translation>Null Image, Please Check!</translation>
        </message>
        <message>
            <source>没有找到楔形线</source>
            <translation>No Tvline</translation>
        </message>
        <message>
            <source>没有黑线</source>
            <translation>No Black Line</translation>
        </message>
        <message>
            <source>仅有一条黑线</source>
            <translation>Only One Black Line</translation>
        </message>
        <message>
            <source>还没有实现，请稍等</source>
            <translation>No Implement, Please hold on!</translation>
        </message>
        <message>
            <source>图像的对比度太低,请确定roi正确</source>
            <translation>low contrast, please confirm right roi</translation>
        </message>
        <message>
            <source>请检查灰度图，不太正常</source>
            <translation>Please check  gray photo, it's not normal!</translation>
        </message>
        <message>
            <source>提供的图像不正确</source>
            <translation>Wrong Photo!</translation>
        </message>
        <message>
            <source>分辨率不足或者类型错误</source>
            <translation>lack of resolution or type error</translation>
        </message>
        <message>
            <source>请检查图片是否正确，提取不到轮廓</source>
            <translation>Please confirm if the photo is right, can't find the contours</translation>
        </message>
        <message>
            <source>找的定位标记不正确，请确定图片中有指定的标记</source>
            <translation>The locating marker is not corrent,please make sure that there is the marker in the photo!</translation>
        </message>
        <message>
            <source>密度文件没有设置或设置不正确</source>
            <translation>Not set the density file or  seting error</translation>
        </message>
        <message>
            <source>密度文件不存在</source>
            <translation>Density file not exist!</translation>
        </message>
        <message>
            <source>文件打开失败</source>
            <translation>File open failed</translation>
        </message>
        <message>
            <source>确认选区已包含全部区域，请重选</source>
            <translation>Make sure the selection is complete, please reselection!</translation>
        </message>
        <message>
            <source>该楔形线不能用来检测极限分辨率</source>
            <translation>The wedge line cannot be used to detect limit resolution</translation>
        </message>
        <message>
            <source>图像分析错误，圆形定位标记识别错误，请确认给定图像是否正确</source>
            <translation>Image analysis error, circular positioning mark recognition error, please confirm whether the given image is correct</translation>
        </message>
        <message>
            <source>图像分析错误(eSFR)，请检查图像是否正确!!</source>
            <translation>Image analysis error (eSFR), please check the image is correct!!</translation>
        </message>
        <message>
            <source>视场角参数没有设置</source>
            <translation>Field Angle parameters are not set</translation>
        </message>
        <message>
            <source>选择Roi区域时超出图片界限，请重选</source>
            <translation>Please reselect Roi areas beyond picture boundaries</translation>
        </message>
        <message>
            <source>密度文件有遗漏项，请补充完整</source>
            <translation>The density file not complete,please replenish!</translation>
        </message>
        <message>
            <source>标记数目不正确，请确定！！</source>
            <translation>The number of markers is not correct, please confirm!!</translation>
        </message>
        <message>
            <source>密度或者标准颜色设置错误</source>
            <translation>Error setting of density or standard color</translation>
        </message>
        <message>
            <source>标准颜色文件没有设置</source>
            <translation>The standard color file is not set</translation>
        </message>
        <message>
            <source>标准颜色文件不存在</source>
            <translation>The standard color file does not exist</translation>
        </message>
        <message>
            <source>边缘点搜索失败</source>
            <translation>Edge point search failed</translation>
        </message>
        <message>
            <source>文件不存在</source>
            <translation>The file doesn't exist</translation>
        </message>
        <message>
            <source>定制功能错误</source>
            <translation>Custom Function Error</translation>
        </message>
        <message>
            <source>定制：  ROI配置不正确!!</source>
            <translation>Custom: ROI setting not right!!</translation>
        </message>
        <message>
            <source>保存结果错误!!</source>
            <translation>Save Result Failed!</translation>
        </message>
        <message>
            <source>色卡有色块被遮挡、裁切或反光</source>
            <translation>A colour-chart patch is covered, cut or uneven (glare)</translation>
        </message>
    </context>
    <context>
        <name>Device</name>
        <message>
            <source>phone</source>
            <translation>phone</translation>
        </message>
        <message>
            <source>phablet</source>
            <translation>phablet</translation>
        </message>
        <message>
            <source>tablet</source>
            <translation>tablet</translation>
        </message>
        <message>
            <source>computer</source>
            <translation>computer</translation>
        </message>
        <message>
            <source>TV</source>
            <translation>TV</translation>
        </message>
        <message>
            <source>device</source>
            <translation>device</translation>
        </message>
    </context>
    <context>
        <name>AppWindow</name>
        <message>
            <source>Next</source>
            <translation>Next</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Cancel</translation>
        </message>
    </context>
    <context>
        <name>MessageDlg</name>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Cancel</translation>
        </message>
        <message>
            <source>Prompt</source>
            <translation>Prompt</translation>
        </message>
    </context>
    <context>
        <name>TARVO_ScrollListArea</name>
        <message>
            <source>微软雅黑</source>
            <translation>微软雅黑</translation>
        </message>
    </context>
    <context>
        <name>Chart</name>
        <message>
            <source>分辨率测试卡</source>
            <translation>Resolution Charts</translation>
        </message>
        <message>
            <source>综合性测试卡</source>
            <translation>Comprehensive Charts</translation>
        </message>
        <message>
            <source>动态范围测试卡</source>
            <translation>Dynamic Range Charts</translation>
        </message>
        <message>
            <source>灰阶测试卡</source>
            <translation>Gray Step Charts</translation>
        </message>
        <message>
            <source>畸变测试卡</source>
            <translation>Distortion Charts</translation>
        </message>
        <message>
            <source>颜色还原测试卡</source>
            <translation>ColorChecker</translation>
        </message>
        <message>
            <source>白平衡测试卡</source>
            <translation>White Balance Charts</translation>
        </message>
        <message>
            <source>视场角测试卡</source>
            <translation>Fov Charts</translation>
        </message>
        <message>
            <source>定制测试卡</source>
            <translation>Custom Charts</translation>
        </message>
        <message>
            <source>open image</source>
            <translation>open image</translation>
        </message>
    </context>
    <context>
        <name>main</name>
        <message>
            <source>Tarvotest</source>
            <translation>Tarvotest</translation>
        </message>
        <message>
            <source>请选择一张和缩略图一样的图像：</source>
            <translation>Please choice a photo same as the thumbnail</translation>
        </message>
        <message>
            <source>This function  not  implement!!</source>
            <translation>This function  not  implement!!</translation>
        </message>
        <message>
            <source>this test chart  not  implement!!</source>
            <translation>this test chart  not  implement!!</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
    </context>
    <context>
        <name>ThumbView</name>
        <message>
            <source>file</source>
            <translation>File</translation>
        </message>
        <message>
            <source>set</source>
            <translation>Setting</translation>
        </message>
        <message>
            <source>help</source>
            <translation>Help</translation>
        </message>
        <message>
            <source>quit</source>
            <translation>Quit</translation>
        </message>
        <message>
            <source>lang</source>
            <translation>Language</translation>
        </message>
        <message>
            <source>about</source>
            <translation>About</translation>
        </message>
        <message>
            <source>info</source>
            <translation>instruction</translation>
        </message>
    </context>
    <context>
        <name>LanguageSetting</name>
        <message>
            <source>Language setting</source>
            <translation>Language setting</translation>
        </message>
        <message>
            <source>Chinese</source>
            <translation>Chinese</translation>
        </message>
        <message>
            <source>English</source>
            <translation>English</translation>
        </message>
    </context>
    <context>
        <name>Advertisement</name>
        <message>
            <source>关闭广告</source>
            <translation>CLOSE</translation>
        </message>
    </context>
    <context>
        <name>CustomSetting</name>
        <message>
            <source>Custom Function</source>
            <translation>Custom Function</translation>
        </message>
        <message>
            <source>Existing Charts</source>
            <translation>Existing Charts</translation>
        </message>
        <message>
            <source>Add Custom Chart</source>
            <translation>Add Custom Chart</translation>
        </message>
        <message>
            <source>Industrial Automation</source>
            <translation>Industrial Automation</translation>
        </message>
    </context>
    <context>
        <name>HelpDoc</name>
        <message>
            <source>提示</source>
            <translation>Tip</translation>
        </message>
        <message>
            <source>找不到使用说明书：%1</source>
            <translation>The user manual was not found: %1</translation>
        </message>
        <message>
            <source>没有能打开使用说明书的程序，文件在：%1</source>
            <translation>No program can open the user manual; the file is at: %1</translation>
        </message>
    </context>
    <context>
        <name>MyMenuBar</name>
        <message>
            <source>相机图像质量测试软件</source>
            <translation>Camera image quality test software</translation>
        </message>
    </context>
    <context>
        <name>ResultSaveModel</name>
        <message>
            <source>是否保存结果？</source>
            <translation>Save Result ?</translation>
        </message>
        <message>
            <source>保存后关闭结果</source>
            <translation>Close figures after save</translation>
        </message>
        <message>
            <source>保存路径 (路径创建成功则非空):</source>
            <translation>Save path (not empty once created):</translation>
        </message>
        <message>
            <source>浏览...</source>
            <translation>Browse...</translation>
        </message>
        <message>
            <source>存储文件名前缀设置:      （回车将保存）</source>
            <translation>Results root file name:  (Press Enter to Save)</translation>
        </message>
        <message>
            <source>是</source>
            <translation>Yes</translation>
        </message>
        <message>
            <source>否</source>
            <translation>No</translation>
        </message>
    </context>
    <context>
        <name>MyResultSaveModel</name>
        <message>
            <source>Save result finished!</source>
            <translation>Save result finished!</translation>
        </message>
        <message>
            <source>Save result failed!</source>
            <translation>Save result failed!</translation>
        </message>
    </context>
    <context>
        <name>ResultModel</name>
        <message>
            <source>关闭所有</source>
            <translation>Close All</translation>
        </message>
        <message>
            <source>截图</source>
            <translation>Crop</translation>
        </message>
    </context>
    <context>
        <name>EsfTableShow</name>
        <message>
            <source>metric</source>
            <translation>metric</translation>
        </message>
        <message>
            <source>values</source>
            <translation>values</translation>
        </message>
        <message>
            <source>10%~90% rise</source>
            <translation>10%~90% rise</translation>
        </message>
        <message>
            <source>CA(area)</source>
            <translation>CA(area)</translation>
        </message>
        <message>
            <source>CA(area) precent</source>
            <translation>CA(area) precent</translation>
        </message>
        <message>
            <source>CA(crossing)</source>
            <translation>CA(crossing)</translation>
        </message>
        <message>
            <source>CA(crossing) precent</source>
            <translation>CA(crossing) precent</translation>
        </message>
        <message>
            <source>R-G</source>
            <translation>R-G</translation>
        </message>
        <message>
            <source>B-G</source>
            <translation>B-G</translation>
        </message>
        <message>
            <source>R-G precent</source>
            <translation>R-G precent</translation>
        </message>
        <message>
            <source>B-G precent</source>
            <translation>B-G precent</translation>
        </message>
        <message>
            <source>R-G x-shift</source>
            <translation>R-G x-shift</translation>
        </message>
        <message>
            <source>B-G x-shift</source>
            <translation>B-G x-shift</translation>
        </message>
    </context>
    <context>
        <name>SaveResultVBB</name>
        <message>
            <source>文件已被其余程序占用</source>
            <translation>File Already Opened</translation>
        </message>
    </context>
    <context>
        <name>SaveResultVB</name>
        <message>
            <source>No distortion result to save.</source>
            <translation>No distortion result to save.</translation>
        </message>
        <message>
            <source>The distortion result holds no complete set of correction coefficients.</source>
            <translation>The distortion result holds no complete set of correction coefficients.</translation>
        </message>
        <message>
            <source>The colour-chart report needs the grey-row result and the colour result.</source>
            <translation>The colour-chart report needs the grey-row result and the colour result.</translation>
        </message>
        <message>
            <source>The colour result holds no patches.</source>
            <translation>The colour result holds no patches.</translation>
        </message>
        <message>
            <source>The colour result holds fewer colour differences than patches.</source>
            <translation>The colour result holds fewer colour differences than patches.</translation>
        </message>
    </context>
    <context>
        <name>CallSekaModel</name>
        <message>
            <source>偏红,色差: </source>
            <translation>More Red Color Hue,With Value: </translation>
        </message>
        <message>
            <source>偏绿,色差: </source>
            <translation>More Green Color Hue,With Value: </translation>
        </message>
        <message>
            <source>偏蓝,色差: </source>
            <translation>More Blue Color Hue,With Value: </translation>
        </message>
        <message>
            <source>偏黄,色差: </source>
            <translation>More Yellow Color Hue,With Value: </translation>
        </message>
        <message>
            <source>正常,色差: </source>
            <translation>Normal,With Value: </translation>
        </message>
        <message>
            <source>白平衡测试结果:</source>
            <translation type="unfinished">白平衡测试结果:</translation>
        </message>
        <message>
            <source>综合测试</source>
            <translation>Total Chromatic Abberation:</translation>
        </message>
        <message>
            <source>白平衡正常</source>
            <translation>WhiteBalance Normal</translation>
        </message>
        <message>
            <source>白平衡不正常</source>
            <translation>WhiteBalance Abnormal</translation>
        </message>
        <message>
            <source>号</source>
            <translation>Color Block</translation>
        </message>
        <message>
            <source>明度还原误差 </source>
            <translation>Luminance Error </translation>
        </message>
        <message>
            <source>色度还原误差 </source>
            <translation>Chroma Error</translation>
        </message>
        <message>
            <source>  </source>
            <translation type="unfinished">  </translation>
        </message>
        <message>
            <source>(洋红到绿色)</source>
            <translation>(Magenta to Green)a</translation>
        </message>
        <message>
            <source>(黄色到蓝色)</source>
            <translation>(Yellow to Blue)b</translation>
        </message>
        <message>
            <source>总色度还原误差  </source>
            <translation>Color Error without Brightness</translation>
        </message>
        <message>
            <source>总色彩还原误差  </source>
            <translation>Color Error with Brightness</translation>
        </message>
    </context>
    <context>
        <name>GammaPlot</name>
        <message>
            <source>偏白</source>
            <translation>Brighter</translation>
        </message>
        <message>
            <source>偏黑</source>
            <translation>Darker</translation>
        </message>
        <message>
            <source>轴</source>
            <translation> </translation>
        </message>
        <message>
            <source>原</source>
            <translation>O
r
i
g
i
n
a
l</translation>
        </message>
        <message>
            <source>图</source>
            <translation> </translation>
        </message>
        <message>
            <source>数</source>
            <translation> </translation>
        </message>
        <message>
            <source>据</source>
            <translation>.</translation>
        </message>
        <message>
            <source>测</source>
            <translation>T
e
s
t</translation>
        </message>
        <message>
            <source>试</source>
            <translation>.</translation>
        </message>
    </context>
    <context>
        <name>WhiteBalanceSekaManual</name>
        <message>
            <source>白平衡数据</source>
            <translation>colour cast</translation>
        </message>
    </context>
    <context>
        <name>GammaPlotSekaManual</name>
        <message>
            <source>灰阶数据</source>
            <translation>Brightness</translation>
        </message>
        <message>
            <source>灰阶测试</source>
            <translation>Result</translation>
        </message>
    </context>
    <context>
        <name>GrychrtCalResShow</name>
        <message>
            <source>Y</source>
            <translation>Y</translation>
        </message>
        <message>
            <source>R</source>
            <translation>R</translation>
        </message>
        <message>
            <source>G</source>
            <translation>G</translation>
        </message>
        <message>
            <source>B</source>
            <translation>B</translation>
        </message>
    </context>
    <context>
        <name>SensityResultBase</name>
        <message>
            <source>基于饱和的感光度(Ssat)</source>
            <translation>Saturation-based  Sensitivity</translation>
        </message>
        <message>
            <source>标准输出感光度(Ssos)</source>
            <translation>Standard Output Sensitivity</translation>
        </message>
    </context>
    <context>
        <name>WhiteBalanceLkIm</name>
        <message>
            <source>△C[HSV Saturation (S)]</source>
            <translation>△C[HSV Saturation (S)]</translation>
        </message>
        <message>
            <source>Degrees K [Mireds]</source>
            <translation>Degrees K [Mireds]</translation>
        </message>
        <message>
            <source>Exaggerated White Balance error</source>
            <translation>Exaggerated White Balance error</translation>
        </message>
    </context>
    <context>
        <name>NormPiLeFstSnd</name>
        <message>
            <source>Pixel Level / 255</source>
            <translation>Pixel Level / 255</translation>
        </message>
    </context>
    <context>
        <name>LogNPLFstSnd</name>
        <message>
            <source>Log(Pixel Level / 255)</source>
            <translation>Log(Pixel Level / 255)</translation>
        </message>
        <message>
            <source>Log Exposure ( -Target density )</source>
            <translation>Log Exposure ( -Target density )</translation>
        </message>
    </context>
</TS>
