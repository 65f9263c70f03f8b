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
            <translation>No wedge found in the ROI</translation>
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
            <source>色卡有色块被遮挡、裁切或反光</source>
            <translation>A colour-chart patch is covered, cut or uneven (glare)</translation>
        </message>
        <message>
            <source>测试卡没有正对相机，无法区分倾斜与镜头畸变</source>
            <translation>The chart is not square to the camera: its tilt cannot be told apart from the lens distortion</translation>
        </message>
        <message>
            <source>楔形线方向与所选方向相反：线条沿检测方向变宽，请检查楔形线方向设置</source>
            <translation>The wedge runs against the chosen wedge direction: its lines widen where they must converge. Check the wedge direction setting.</translation>
        </message>
        <message>
            <source>照片中没有找到视场角刻度卡：卡中间没有两条带刻度的相交标尺</source>
            <translation>No field-of-view scale card found in the photograph: no two crossing rulers with marks through the middle of the card</translation>
        </message>
        <message>
            <source>照片中没有找到视场角角度卡：找不到卡上的圆</source>
            <translation>No field-of-view angle card found in the photograph: the card&apos;s circle was not found</translation>
        </message>
        <message>
            <source>选区中没有找到圆点</source>
            <translation>No dots found in the ROI</translation>
        </message>
        <message>
            <source>选区中的圆点构不成点阵，请选择含有多行多列圆点的区域</source>
            <translation>The dots in the ROI do not form a grid: select a region with several rows and columns of dots</translation>
        </message>
        <message>
            <source>选区中没有找到西门子星图案</source>
            <translation>No Siemens star pattern found in the ROI</translation>
        </message>
        <message>
            <source>Gray Chart</source>
            <translation>Gray Chart</translation>
        </message>
        <message>
            <source>start analysis</source>
            <translation>start analysis</translation>
        </message>
        <message>
            <source>analysis finished!!</source>
            <translation>analysis finished!!</translation>
        </message>
        <message>
            <source>start tvline analysis...</source>
            <translation>start TV-line analysis...</translation>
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
        <message>
            <source>%1 holds no numbers</source>
            <translation>%1 holds no numbers</translation>
        </message>
        <message>
            <source>Settings file %1 refused: larger than %2 bytes</source>
            <translation>Settings file %1 refused: larger than %2 bytes</translation>
        </message>
        <message>
            <source>Settings file %1 refused: %2</source>
            <translation>Settings file %1 refused: %2</translation>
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
        <message>
            <source>不能创建结果文件夹 %1</source>
            <translation>Cannot make the result folder %1</translation>
        </message>
        <message>
            <source>不是一个简单的文件名</source>
            <translation>not a plain file name</translation>
        </message>
        <message>
            <source>没有此结果的文件写入器</source>
            <translation>no file writer for this result</translation>
        </message>
        <message>
            <source>没有结果</source>
            <translation>no result</translation>
        </message>
        <message>
            <source>没有打开的保存</source>
            <translation>no save is open</translation>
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
            <source>正在打开图像</source>
            <translation>Opening the picture</translation>
        </message>
        <message>
            <source>正在解码图像，请稍候……</source>
            <translation>Decoding the picture, please wait...</translation>
        </message>
        <message>
            <source>正在生成预览……</source>
            <translation>Making the preview...</translation>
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
            <source>星期天</source>
            <translation>Sunday</translation>
        </message>
        <message>
            <source>星期一</source>
            <translation>Monday</translation>
        </message>
        <message>
            <source>星期二</source>
            <translation>Tuesday</translation>
        </message>
        <message>
            <source>星期三</source>
            <translation>Wednesday</translation>
        </message>
        <message>
            <source>星期四</source>
            <translation>Thursday</translation>
        </message>
        <message>
            <source>星期五</source>
            <translation>Friday</translation>
        </message>
        <message>
            <source>星期六</source>
            <translation>Saturday</translation>
        </message>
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
            <translation>CA(area) percent</translation>
        </message>
        <message>
            <source>CA(crossing)</source>
            <translation>CA(crossing)</translation>
        </message>
        <message>
            <source>CA(crossing) precent</source>
            <translation>CA(crossing) percent</translation>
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
            <translation>R-G percent</translation>
        </message>
        <message>
            <source>B-G precent</source>
            <translation>B-G percent</translation>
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
        <message>
            <source>保存路径“%1”不是一个完整的文件夹路径</source>
            <translation>The save path "%1" is not a full folder path</translation>
        </message>
        <message>
            <source>不能写入文件夹 %1: %2</source>
            <translation>Cannot write into the folder %1: %2</translation>
        </message>
        <message>
            <source>不能创建文件夹 %1: %2</source>
            <translation>Cannot make the folder %1: %2</translation>
        </message>
        <message>
            <source>是否保存结果？</source>
            <translation>Save Result ?</translation>
        </message>
        <message>
            <source>是否选择另一个文件夹保存？</source>
            <translation>Choose another folder to save into?</translation>
        </message>
        <message>
            <source>浏览...</source>
            <translation>Browse...</translation>
        </message>
        <message>
            <source>%1 未保存: %2</source>
            <translation>%1 not saved: %2</translation>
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
        <message>
            <source>The white-balance report needs the white-balance result.</source>
            <translation>The white-balance report needs the white-balance result.</translation>
        </message>
    </context>
    <context>
        <name>ColorSet</name>
        <message>
            <source>各个色块参数</source>
            <translation>Patch values</translation>
        </message>
        <message>
            <source>上次参数</source>
            <translation>Last values</translation>
        </message>
        <message>
            <source>默认参数1</source>
            <translation>Default set 1</translation>
        </message>
        <message>
            <source>默认参数2</source>
            <translation>Default set 2</translation>
        </message>
        <message>
            <source>我有文件&gt;</source>
            <translation>From file&gt;</translation>
        </message>
        <message>
            <source>灰块密度参数</source>
            <translation>Grey patch densities</translation>
        </message>
        <message>
            <source>默认参数</source>
            <translation>Default values</translation>
        </message>
        <message>
            <source>入射光强勒克斯:</source>
            <translation>Illuminance (lux):</translation>
        </message>
        <message>
            <source>相机孔径:</source>
            <translation>Aperture:</translation>
        </message>
        <message>
            <source>相机曝光:</source>
            <translation>Exposure:</translation>
        </message>
    </context>
    <context>
        <name>CorrOnlyIntrface</name>
        <message>
            <source>输入参数校正</source>
            <translation>Correct with known coefficients</translation>
        </message>
        <message>
            <source>参数未填写完整！！！</source>
            <translation>coefficients incomplete!!!</translation>
        </message>
        <message>
            <source>三阶</source>
            <translation>Third order</translation>
        </message>
        <message>
            <source>五阶</source>
            <translation>Fifth order</translation>
        </message>
        <message>
            <source>返回&gt;&gt;</source>
            <translation>Back&gt;&gt;</translation>
        </message>
        <message>
            <source>继续...</source>
            <translation>Continue...</translation>
        </message>
        <message>
            <source>提示</source>
            <translation>Tip</translation>
        </message>
        <message>
            <source>请选择图片...</source>
            <translation>Choose a picture...</translation>
        </message>
    </context>
    <context>
        <name>DistortSet</name>
        <message>
            <source>畸变校正方法选择</source>
            <translation>Correction method</translation>
        </message>
        <message>
            <source>三阶</source>
            <translation>Third order</translation>
        </message>
        <message>
            <source>五阶</source>
            <translation>Fifth order</translation>
        </message>
        <message>
            <source>输入参数校正...</source>
            <translation>Correct with coefficients...</translation>
        </message>
    </context>
    <context>
        <name>ControlsSetting</name>
        <message>
            <source>开始分析</source>
            <translation>Start analysis</translation>
        </message>
    </context>
    <context>
        <name>DrSetting</name>
        <message>
            <source>设置</source>
            <translation>Settings</translation>
        </message>
        <message>
            <source>测试卡类型</source>
            <translation>Chart type</translation>
        </message>
    </context>
    <context>
        <name>ESFRGeometricSet</name>
        <message>
            <source>设置</source>
            <translation>Settings</translation>
        </message>
    </context>
    <context>
        <name>FovSet</name>
        <message>
            <source>输入参数有误</source>
            <translation>Wrong input</translation>
        </message>
        <message>
            <source>最小角度：</source>
            <translation>Smallest angle:</translation>
        </message>
        <message>
            <source>度</source>
            <translation>degrees</translation>
        </message>
        <message>
            <source>拍摄距离：</source>
            <translation>Distance:</translation>
        </message>
        <message>
            <source>水平刻度：</source>
            <translation>Horizontal scale:</translation>
        </message>
        <message>
            <source>竖直刻度：</source>
            <translation>Vertical scale:</translation>
        </message>
        <message>
            <source>卡类型</source>
            <translation>Card type</translation>
        </message>
        <message>
            <source>刻度</source>
            <translation>Scale</translation>
        </message>
        <message>
            <source>标有尺子刻度型的视场角测试卡，请选择此</source>
            <translation>Choose this for a card marked with a ruler scale</translation>
        </message>
        <message>
            <source>角度</source>
            <translation>Angle</translation>
        </message>
        <message>
            <source>标有角度型的视场角测试卡，请选择此</source>
            <translation>Choose this for a card marked with angles</translation>
        </message>
        <message>
            <source>输入参数计算...</source>
            <translation>Enter scale values...</translation>
        </message>
    </context>
    <context>
        <name>BaseSetWin</name>
        <message>
            <source>提示</source>
            <translation>Tip</translation>
        </message>
        <message>
            <source>输入参数有误</source>
            <translation>Wrong input</translation>
        </message>
        <message>
            <source>Yes</source>
            <translation>Yes</translation>
        </message>
    </context>
    <context>
        <name>GrayChartSet</name>
        <message>
            <source>入射光强勒克斯:</source>
            <translation>Illuminance (lux):</translation>
        </message>
        <message>
            <source>相机孔径:</source>
            <translation>Aperture:</translation>
        </message>
        <message>
            <source>相机曝光:</source>
            <translation>Exposure:</translation>
        </message>
        <message>
            <source>计算镜头眩光</source>
            <translation>Compute lens flare</translation>
        </message>
        <message>
            <source>注意：勾选此项需要满足实验条件,
确保测试卡带有“黑洞”</source>
            <translation>Note: this needs a chart with a "black hole"
and matching test conditions</translation>
        </message>
        <message>
            <source>Default Density</source>
            <translation>Default Density</translation>
        </message>
        <message>
            <source>Density File</source>
            <translation>Density File</translation>
        </message>
    </context>
    <context>
        <name>SetOption</name>
        <message>
            <source>设置</source>
            <translation>Settings</translation>
        </message>
        <message>
            <source>gamma(用于初始计算)</source>
            <translation>gamma (for the first calculation)</translation>
        </message>
    </context>
    <context>
        <name>setting</name>
        <message>
            <source>星期天</source>
            <translation>Sunday</translation>
        </message>
        <message>
            <source>星期一</source>
            <translation>Monday</translation>
        </message>
        <message>
            <source>星期二</source>
            <translation>Tuesday</translation>
        </message>
        <message>
            <source>星期三</source>
            <translation>Wednesday</translation>
        </message>
        <message>
            <source>星期四</source>
            <translation>Thursday</translation>
        </message>
        <message>
            <source>星期五</source>
            <translation>Friday</translation>
        </message>
        <message>
            <source>星期六</source>
            <translation>Saturday</translation>
        </message>
    </context>
    <context>
        <name>DensitySetting</name>
        <message>
            <source>standard density parameter</source>
            <translation>standard density parameter</translation>
        </message>
        <message>
            <source>Manual input density</source>
            <translation>Manual input density</translation>
        </message>
        <message>
            <source>Get from the density profile</source>
            <translation>Get from the density profile</translation>
        </message>
        <message>
            <source>density input finished!</source>
            <translation>density input finished!</translation>
        </message>
        <message>
            <source>density input error, please confirm!!</source>
            <translation>density input error, please confirm!!</translation>
        </message>
        <message>
            <source>之前的密度:</source>
            <translation>Earlier densities:</translation>
        </message>
        <message>
            <source>please insert density file:</source>
            <translation>please insert density file:</translation>
        </message>
    </context>
    <context>
        <name>GeometricSetting</name>
        <message>
            <source> 入射光(Lux)</source>
            <translation> Illuminance (Lux)</translation>
        </message>
        <message>
            <source>图像高(上下黑边缘之间,cm)</source>
            <translation>Image height (between the black edges, cm)</translation>
        </message>
        <message>
            <source>镜头到测试卡距离(cm)</source>
            <translation>Lens to chart distance (cm)</translation>
        </message>
    </context>
    <context>
        <name>ISOSensityBase</name>
        <message>
            <source>入射光(Lux)</source>
            <translation>Illuminance (Lux)</translation>
        </message>
        <message>
            <source>光圈</source>
            <translation>Aperture</translation>
        </message>
        <message>
            <source>曝光</source>
            <translation>Exposure</translation>
        </message>
    </context>
    <context>
        <name>SetPage2</name>
        <message>
            <source>设置</source>
            <translation>Settings</translation>
        </message>
        <message>
            <source>自动</source>
            <translation>Auto</translation>
        </message>
        <message>
            <source>注：该测试卡仅支持全自动测试！</source>
            <translation>Note: this chart is analysed automatically only!</translation>
        </message>
        <message>
            <source>手动</source>
            <translation>Manual</translation>
        </message>
        <message>
            <source>取消</source>
            <translation>Cancel</translation>
        </message>
        <message>
            <source>import</source>
            <translation>import</translation>
        </message>
    </context>
    <context>
        <name>ShowSetting</name>
        <message>
            <source>显示选项</source>
            <translation>Display options</translation>
        </message>
        <message>
            <source>MTF 绘图单位</source>
            <translation>MTF plot unit</translation>
        </message>
        <message>
            <source>像素尺寸</source>
            <translation>Pixel size</translation>
        </message>
        <message>
            <source>每英寸像素数</source>
            <translation>Pixels per inch</translation>
        </message>
        <message>
            <source>每毫米像素数</source>
            <translation>Pixels per mm</translation>
        </message>
        <message>
            <source>每个像素的微米尺寸</source>
            <translation>Micrometres per pixel</translation>
        </message>
    </context>
    <context>
        <name>StdColorSetting</name>
        <message>
            <source>standard color input finished!</source>
            <translation>standard color input finished!</translation>
        </message>
        <message>
            <source>standard color input error, please confirm!!</source>
            <translation>standard color input error, please confirm!!</translation>
        </message>
        <message>
            <source>标准颜色参数</source>
            <translation>Standard colours</translation>
        </message>
        <message>
            <source>手动输入颜色文件</source>
            <translation>Colour file</translation>
        </message>
        <message>
            <source>从配置文件处获取颜色文件</source>
            <translation>Colours of the chart profile</translation>
        </message>
        <message>
            <source>请输入颜色参考文件</source>
            <translation>Choose a reference colour file</translation>
        </message>
    </context>
    <context>
        <name>SiemensStarMoreSet</name>
        <message>
            <source>密度</source>
            <translation>Densities</translation>
        </message>
    </context>
    <context>
        <name>SiemensStarSetOption</name>
        <message>
            <source>设置</source>
            <translation>Settings</translation>
        </message>
    </context>
    <context>
        <name>TvLineProperty</name>
        <message>
            <source>楔形线类型</source>
            <translation>Wedge type</translation>
        </message>
        <message>
            <source>楔形线方向</source>
            <translation>Wedge direction</translation>
        </message>
        <message>
            <source>垂直上</source>
            <translation>Vertical up</translation>
        </message>
        <message>
            <source>垂直下</source>
            <translation>Vertical down</translation>
        </message>
        <message>
            <source>水平左</source>
            <translation>Horizontal left</translation>
        </message>
        <message>
            <source>水平右</source>
            <translation>Horizontal right</translation>
        </message>
        <message>
            <source>左上45度</source>
            <translation>Upper left 45°</translation>
        </message>
        <message>
            <source>左下45度</source>
            <translation>Lower left 45°</translation>
        </message>
        <message>
            <source>右上45度</source>
            <translation>Upper right 45°</translation>
        </message>
        <message>
            <source>右下45度</source>
            <translation>Lower right 45°</translation>
        </message>
        <message>
            <source>结果:</source>
            <translation>Result:</translation>
        </message>
        <message>
            <source>注： 请正确选择楔形线类型和方向！ 如果图像噪声过大，将不能正确的进行测量，请选择其他楔形线再次尝试！</source>
            <translation>Note: choose the wedge type and direction correctly! With too much image noise the measurement fails; then try another wedge.</translation>
        </message>
    </context>
    <context>
        <name>WhiteBalanceSet</name>
        <message>
            <source>白平衡标准颜色</source>
            <translation>White-balance reference colour</translation>
        </message>
        <message>
            <source>取样框数目设置：</source>
            <translation>Sampling boxes:</translation>
        </message>
        <message>
            <source>   行</source>
            <translation>   rows</translation>
        </message>
        <message>
            <source>   列</source>
            <translation>   columns</translation>
        </message>
        <message>
            <source>上次参数</source>
            <translation>Last values</translation>
        </message>
        <message>
            <source>我有文件&gt;</source>
            <translation>From file&gt;</translation>
        </message>
    </context>
    <context>
        <name>EsfrSfrRight</name>
        <message>
            <source>结果:</source>
            <translation>Result:</translation>
        </message>
    </context>
    <context>
        <name>EsfrTvlineRight</name>
        <message>
            <source>结果:</source>
            <translation>Result:</translation>
        </message>
        <message>
            <source>极限分辨率</source>
            <translation>Limiting resolution</translation>
        </message>
    </context>
    <context>
        <name>SensityResultBase</name>
        <message>
            <source>基于饱和的感光度(Ssat)</source>
            <translation>Saturation-based sensitivity (Ssat)</translation>
        </message>
        <message>
            <source>标准输出感光度(Ssos)</source>
            <translation>Standard output sensitivity (Ssos)</translation>
        </message>
    </context>
    <context>
        <name>ColorReShowBase</name>
        <message>
            <source>[输入 - 参考] 差异</source>
            <translation>[input - reference] difference </translation>
        </message>
    </context>
    <context>
        <name>BtnControls</name>
        <message>
            <source>重新取样</source>
            <translation>Resample</translation>
        </message>
        <message>
            <source>开始分析</source>
            <translation>Start analysis</translation>
        </message>
    </context>
    <context>
        <name>AutoAnalysisBase</name>
        <message>
            <source>Error</source>
            <translation>Error</translation>
        </message>
        <message>
            <source>The picture could not be decoded: %1</source>
            <translation>The picture could not be decoded: %1</translation>
        </message>
    </context>
    <context>
        <name>Esfr</name>
        <message>
            <source>No eSFR analyser is set.</source>
            <translation>No eSFR analyser is set.</translation>
        </message>
        <message>
            <source>The photograph %1 does not exist.</source>
            <translation>The photograph %1 does not exist.</translation>
        </message>
    </context>
    <context>
        <name>SFRplus</name>
        <message>
            <source>No SFRplus analyser is set.</source>
            <translation>No SFRplus analyser is set.</translation>
        </message>
        <message>
            <source>No SFRplus photograph has been opened.</source>
            <translation>No SFRplus photograph has been opened.</translation>
        </message>
        <message>
            <source>No SFRplus setting is set.</source>
            <translation>No SFRplus setting is set.</translation>
        </message>
        <message>
            <source>The chart's two bars were not found (%1 found).</source>
            <translation>The chart's two bars were not found (%1 found).</translation>
        </message>
    </context>
    <context>
        <name>SrcRoiOffer</name>
        <message>
            <source> (%1 densities needed, %2 set)</source>
            <translation> (%1 densities needed, %2 set)</translation>
        </message>
        <message>
            <source> (%1 patches needed, %2 drawn)</source>
            <translation> (%1 patches needed, %2 drawn)</translation>
        </message>
        <message>
            <source> (%1 x %2 densities needed, %3 set)</source>
            <translation> (%1 x %2 densities needed, %3 set)</translation>
        </message>
        <message>
            <source>Patch %1 needs x, y, width and height.</source>
            <translation>Patch %1 needs x, y, width and height.</translation>
        </message>
        <message>
            <source>The capture holds no chart.</source>
            <translation>The capture holds no chart.</translation>
        </message>
        <message>
            <source>The capture names no measurement.</source>
            <translation>The capture names no measurement.</translation>
        </message>
        <message>
            <source>The chart rectangle needs x, y, width and height.</source>
            <translation>The chart rectangle needs x, y, width and height.</translation>
        </message>
    </context>
    <context>
        <name>InputStdColor</name>
        <message>
            <source>Error!</source>
            <translation>Error!</translation>
        </message>
        <message>
            <source>Load StdColor file failed!</source>
            <translation>Load StdColor file failed!</translation>
        </message>
        <message>
            <source>StdColor file path error!</source>
            <translation>StdColor file path error!</translation>
        </message>
        <message>
            <source>a chart of more than %1 x %2 patches cannot be read from a CSV file.</source>
            <translation>a chart of more than %1 x %2 patches cannot be read from a CSV file.</translation>
        </message>
        <message>
            <source>a patch needs three values; the line holds %1.</source>
            <translation>a patch needs three values; the line holds %1.</translation>
        </message>
        <message>
            <source>every colour needs three values; the line holds %1.</source>
            <translation>every colour needs three values; the line holds %1.</translation>
        </message>
        <message>
            <source>the header "rows:R,cols:C" is missing or names 0.</source>
            <translation>the header "rows:R,cols:C" is missing or names 0.</translation>
        </message>
        <message>
            <source>the header names %1 x %2 colours, the file holds %3.</source>
            <translation>the header names %1 x %2 colours, the file holds %3.</translation>
        </message>
        <message>
            <source>the header names %1 x %2 patches, the file holds %3.</source>
            <translation>the header names %1 x %2 patches, the file holds %3.</translation>
        </message>
    </context>
    <context>
        <name>OutputStdColor</name>
        <message>
            <source>%1: a colour file must end in ".txt".</source>
            <translation>%1: a colour file must end in ".txt".</translation>
        </message>
    </context>
    <context>
        <name>SetPageData</name>
        <message>
            <source>%1: only .txt and .csv colour files can be read.</source>
            <translation>%1: only .txt and .csv colour files can be read.</translation>
        </message>
        <message>
            <source>%1: the colour chart needs one row of %2 densities; the file has %3 x %4.</source>
            <translation>%1: the colour chart needs one row of %2 densities; the file has %3 x %4.</translation>
        </message>
        <message>
            <source>Error</source>
            <translation>Error</translation>
        </message>
        <message>
            <source>No chart family has been chosen: the values are used but not kept in a file.</source>
            <translation>No chart family has been chosen: the values are used but not kept in a file.</translation>
        </message>
        <message>
            <source>The colours could not be kept in %1: %2</source>
            <translation>The colours could not be kept in %1: %2</translation>
        </message>
        <message>
            <source>The densities could not be kept in %1: %2</source>
            <translation>The densities could not be kept in %1: %2</translation>
        </message>
        <message>
            <source>The folder %1 cannot be made: the values are used but not kept in a file.</source>
            <translation>The folder %1 cannot be made: the values are used but not kept in a file.</translation>
        </message>
        <message>
            <source>The page has set no block grid.</source>
            <translation>The page has set no block grid.</translation>
        </message>
        <message>
            <source>This chart has no file to import.</source>
            <translation>This chart has no file to import.</translation>
        </message>
        <message>
            <source>打开输入文件</source>
            <translation>Open input file</translation>
        </message>
        <message>
            <source>文件中无数据或数据内容格式不符</source>
            <translation>The file holds no data or its data are not in the expected format</translation>
        </message>
        <message>
            <source>文件中无数据或数据内容格式不符, 将置为默认</source>
            <translation>The file holds no data or its data are not in the expected format; the defaults are set</translation>
        </message>
        <message>
            <source>读入失败</source>
            <translation>Import failed</translation>
        </message>
    </context>
    <context>
        <name>TaggedNumberFile</name>
        <message>
            <source>%1, line %2: %3</source>
            <translation>%1, line %2: %3</translation>
        </message>
        <message>
            <source>%1: %2</source>
            <translation>%1: %2</translation>
        </message>
        <message>
            <source>%1: the file cannot be opened.</source>
            <translation>%1: the file cannot be opened.</translation>
        </message>
        <message>
            <source>"%1" is no number.</source>
            <translation>"%1" is no number.</translation>
        </message>
        <message>
            <source>the data tag (%1) is missing.</source>
            <translation>the data tag (%1) is missing.</translation>
        </message>
        <message>
            <source>%1: the file is empty.</source>
            <translation>%1: the file is empty.</translation>
        </message>
        <message>
            <source>the header names a size of 0 or no size.</source>
            <translation>the header names a size of 0 or no size.</translation>
        </message>
        <message>
            <source>the header with "rows:" and "cols:" is missing.</source>
            <translation>the header with "rows:" and "cols:" is missing.</translation>
        </message>
        <message>
            <source>the line holds bytes that are no text.</source>
            <translation>the line holds bytes that are no text.</translation>
        </message>
    </context>
    <context>
        <name>UserFile</name>
        <message>
            <source>没有选择文件。</source>
            <translation>No file was chosen.</translation>
        </message>
        <message>
            <source>%1：文件不存在。</source>
            <translation>%1: the file does not exist.</translation>
        </message>
        <message>
            <source>%1：这是一个文件夹，不是文件。</source>
            <translation>%1: this is a folder, not a file.</translation>
        </message>
        <message>
            <source>%1：这是一个管道(FIFO)，不是普通文件。</source>
            <translation>%1: this is a pipe (FIFO), not a regular file.</translation>
        </message>
        <message>
            <source>%1：这是一个设备，不是普通文件。</source>
            <translation>%1: this is a device, not a regular file.</translation>
        </message>
        <message>
            <source>%1：这是一个套接字，不是普通文件。</source>
            <translation>%1: this is a socket, not a regular file.</translation>
        </message>
        <message>
            <source>%1：不是普通文件。</source>
            <translation>%1: this is not a regular file.</translation>
        </message>
        <message>
            <source>%1：文件大于允许的 %2 字节。</source>
            <translation>%1: the file is larger than the %2 bytes allowed.</translation>
        </message>
        <message>
            <source>%1：文件无法读取。</source>
            <translation>%1: the file cannot be read.</translation>
        </message>
    </context>
    <context>
        <name>PatchBase</name>
        <message>
            <source>Error</source>
            <translation>Error</translation>
        </message>
    </context>
    <context>
        <name>DensityFile</name>
        <message>
            <source>the header names %1 x %2 values, the file holds %3.</source>
            <translation>the header names %1 x %2 values, the file holds %3.</translation>
        </message>
        <message>
            <source>%1: a density file must end in ".txt".</source>
            <translation>%1: a density file must end in ".txt".</translation>
        </message>
    </context>
    <context>
        <name>TreeModel</name>
        <message>
            <source>model list</source>
            <translation>model list</translation>
        </message>
        <message>
            <source>resolution</source>
            <translation>resolution</translation>
        </message>
        <message>
            <source>TvLine</source>
            <translation>TvLine</translation>
        </message>
        <message>
            <source>SFR</source>
            <translation>SFR</translation>
        </message>
        <message>
            <source>西门子星</source>
            <translation>Siemens Star</translation>
        </message>
        <message>
            <source>log-F</source>
            <translation>Log-F</translation>
        </message>
        <message>
            <source>distortion</source>
            <translation>distortion</translation>
        </message>
        <message>
            <source>checkerboard</source>
            <translation>checkerboard</translation>
        </message>
        <message>
            <source>Grids</source>
            <translation>Grids</translation>
        </message>
        <message>
            <source>Gray Step</source>
            <translation>Gray Step</translation>
        </message>
        <message>
            <source>36-Step</source>
            <translation>36-Step</translation>
        </message>
        <message>
            <source>Color reduction</source>
            <translation>Color reduction</translation>
        </message>
        <message>
            <source>M-N</source>
            <translation>M-N</translation>
        </message>
    </context>
    <context>
        <name>ModelTree</name>
        <message>
            <source>model list</source>
            <translation>model list</translation>
        </message>
    </context>
    <context>
        <name>CustomRightArea</name>
        <message>
            <source>ROI  List</source>
            <translation>ROI  List</translation>
        </message>
        <message>
            <source>Type</source>
            <translation>Type</translation>
        </message>
        <message>
            <source>Status</source>
            <translation>Status</translation>
        </message>
    </context>
    <context>
        <name>CustomPage</name>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Cancel</translation>
        </message>
        <message>
            <source> Are you sure to exit?</source>
            <translation> Are you sure to exit?</translation>
        </message>
    </context>
    <context>
        <name>CustomPageModel</name>
        <message>
            <source>未知</source>
            <translation>unKown</translation>
        </message>
        <message>
            <source>楔形线Tvline</source>
            <translation>TvLine</translation>
        </message>
        <message>
            <source>斜边SFR</source>
            <translation>SFR</translation>
        </message>
        <message>
            <source>频率线</source>
            <translation>LOG MTF</translation>
        </message>
        <message>
            <source>灰阶</source>
            <translation>Gray Step</translation>
        </message>
        <message>
            <source>西门子星</source>
            <translation>Siemens Star</translation>
        </message>
        <message>
            <source>Finish</source>
            <translation>Finish</translation>
        </message>
        <message>
            <source>saveResult</source>
            <translation>Save Result</translation>
        </message>
        <message>
            <source>Analysis</source>
            <translation>Analysis</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Cancel</translation>
        </message>
        <message>
            <source>Are you sure to exit?</source>
            <translation>Are you sure to exit?</translation>
        </message>
        <message>
            <source>In CustomPageModel.qml finish save the roi and setting</source>
            <translation>In CustomPageModel.qml finish save the roi and setting</translation>
        </message>
        <message>
            <source>Finish  Analysis</source>
            <translation>Finish  Analysis</translation>
        </message>
        <message>
            <source>wrong image!! Please input right image: </source>
            <translation>wrong image!! Please input right image: </translation>
        </message>
        <message>
            <source>analysis failed!</source>
            <translation>analysis failed!</translation>
        </message>
    </context>
    <context>
        <name>Translator</name>
        <message>
            <source>Error</source>
            <translation>Error</translation>
        </message>
        <message>
            <source>The language choice could not be saved: %1</source>
            <translation>The language choice could not be saved: %1</translation>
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
            <translation>White balance test result:</translation>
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
            <translation>  </translation>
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
    <context>
        <name>AnalysisPage</name>
        <message>
            <source>分析</source>
            <translation>Analysis</translation>
        </message>
    </context>
    <context>
        <name>AnalysisPageModel</name>
        <message>
            <source>Error</source>
            <translation>Error</translation>
        </message>
        <message>
            <source>Out of bounds, 
please reselect !</source>
            <translation>Out of bounds, 
please reselect !</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
    </context>
    <context>
        <name>FineCtl</name>
        <message>
            <source>tiny</source>
            <translation>tiny</translation>
        </message>
        <message>
            <source>normal</source>
            <translation>normal</translation>
        </message>
        <message>
            <source>rough</source>
            <translation>rough</translation>
        </message>
    </context>
    <context>
        <name>CommonControls</name>
        <message>
            <source>关闭图像</source>
            <translation>Close Figures</translation>
        </message>
        <message>
            <source>重新采样</source>
            <translation>ReSample</translation>
        </message>
        <message>
            <source>开始分析</source>
            <translation>Start Analysising</translation>
        </message>
    </context>
    <context>
        <name>MtfControls</name>
        <message>
            <source>开始分析</source>
            <translation>Start analysis</translation>
        </message>
    </context>
    <context>
        <name>ProgressPage</name>
        <message>
            <source>消息</source>
            <translation>Message</translation>
        </message>
    </context>
    <context>
        <name>RoiSet</name>
        <message>
            <source>开始分析</source>
            <translation>Start analysis</translation>
        </message>
        <message>
            <source>重新采样</source>
            <translation>ReSample</translation>
        </message>
    </context>
    <context>
        <name>SiemensStarFineDlg</name>
        <message>
            <source>重新采样</source>
            <translation>ReSample</translation>
        </message>
        <message>
            <source>开始分析</source>
            <translation>Start analysis</translation>
        </message>
        <message>
            <source>Siemens Star</source>
            <translation>Siemens Star</translation>
        </message>
    </context>
    <context>
        <name>DRRoiFineDlg</name>
        <message>
            <source>scale:</source>
            <translation>scale</translation>
        </message>
        <message>
            <source>Dynamic Range</source>
            <translation>Dynamic Range</translation>
        </message>
    </context>
    <context>
        <name>SekaCapRoi</name>
        <message>
            <source>越界请重选！！</source>
            <translation>Out of bounds, please draw again!!</translation>
        </message>
        <message>
            <source>图片未保存: </source>
            <translation>Picture not saved: </translation>
        </message>
        <message>
            <source>汇总报告未保存: </source>
            <translation>Summary report not saved: </translation>
        </message>
        <message>
            <source>保存失败:</source>
            <translation>Save failed:</translation>
        </message>
        <message>
            <source>此结果没有结果文件，只保存了图片。</source>
            <translation>This result has no result file; only the pictures were saved.</translation>
        </message>
        <message>
            <source>Save result finished!</source>
            <translation>Save result finished!</translation>
        </message>
        <message>
            <source>结果文件未保存</source>
            <translation>Result file not saved</translation>
        </message>
        <message>
            <source>提示信息</source>
            <translation>Information</translation>
        </message>
        <message>
            <source>您已经运行过此图，如需继续，请关闭进入主界面重选图片</source>
            <translation>This picture has been analysed already; to continue, close this window and choose a picture again on the main page</translation>
        </message>
        <message>
            <source>汇总报告未保存</source>
            <translation>Summary report not saved</translation>
        </message>
    </context>
    <context>
        <name>LAdjustRoiModal</name>
        <message>
            <source>调整</source>
            <translation>Adjust</translation>
        </message>
        <message>
            <source>点我干啥！！</source>
            <translation>Nothing to do here!!</translation>
        </message>
        <message>
            <source>操作说明:
先双击图片中要调整的位置,
然后选择按钮进行移动(或放缩)

</source>
            <translation>Instructions:
First double-click the patch to adjust,
then move (or scale) it with the buttons

</translation>
        </message>
        <message>
            <source>粗调:</source>
            <translation>Coarse:</translation>
        </message>
        <message>
            <source>微调:</source>
            <translation>Fine:</translation>
        </message>
        <message>
            <source>放缩:</source>
            <translation>Scale:</translation>
        </message>
        <message>
            <source>重新取样</source>
            <translation>Resample</translation>
        </message>
        <message>
            <source>开始分析</source>
            <translation>Start analysis</translation>
        </message>
    </context>
    <context>
        <name>AutoAnalysisPage</name>
        <message>
            <source>自动分析</source>
            <translation>Automatic analysis</translation>
        </message>
        <message>
            <source>没有结果窗口</source>
            <translation>No result window</translation>
        </message>
        <message>
            <source>Save result finished!</source>
            <translation>Save result finished!</translation>
        </message>
        <message>
            <source>保存失败:</source>
            <translation>Save failed:</translation>
        </message>
    </context>
    <context>
        <name>FovResult</name>
        <message>
            <source>视场角结果</source>
            <translation>Fov Result</translation>
        </message>
        <message>
            <source>视场角</source>
            <translation>Fov</translation>
        </message>
        <message>
            <source>对角( ° )</source>
            <translation>Diag.(Deg.)</translation>
        </message>
        <message>
            <source>水平( ° )</source>
            <translation>Hor.(Deg.)</translation>
        </message>
        <message>
            <source>垂直( ° )</source>
            <translation>Ver.(Deg.)</translation>
        </message>
        <message>
            <source>结果</source>
            <translation>Result</translation>
        </message>
    </context>
    <context>
        <name>CTvlineResult</name>
        <message>
            <source>mtf curve</source>
            <translation>MTF curve</translation>
        </message>
    </context>
    <context>
        <name>CorrResImgOnly</name>
        <message>
            <source>校正结果图:</source>
            <translation>Correction Result</translation>
        </message>
        <message>
            <source>3阶</source>
            <translation>3rd Order</translation>
        </message>
        <message>
            <source>5阶</source>
            <translation>5th Order</translation>
        </message>
        <message>
            <source>保存结果</source>
            <translation>Save</translation>
        </message>
    </context>
    <context>
        <name>DistortKeyPoints</name>
        <message>
            <source>畸变类型展示2</source>
            <translation>Distort Type Result2</translation>
        </message>
    </context>
    <context>
        <name>DistortResultType</name>
        <message>
            <source>畸变类型展示</source>
            <translation>Distort Type Result</translation>
        </message>
    </context>
    <context>
        <name>DistortShapeDetection</name>
        <message>
            <source>The corrected picture was not saved: %1</source>
            <translation>The corrected picture was not saved: %1</translation>
        </message>
        <message>
            <source>Error</source>
            <translation>Error</translation>
        </message>
        <message>
            <source>Distortion analysis failed: %1</source>
            <translation>Distortion analysis failed: %1</translation>
        </message>
        <message>
            <source>Distortion analysis gave no correction coefficients.</source>
            <translation>Distortion analysis gave no correction coefficients.</translation>
        </message>
    </context>
    <context>
        <name>DotChartFineDlg</name>
        <message>
            <source>Dot Pattern</source>
            <translation>Dot Pattern</translation>
        </message>
    </context>
    <context>
        <name>DotPattern_Distortion</name>
        <message>
            <source> Optical  Distortion</source>
            <translation> Optical Distortion</translation>
        </message>
    </context>
    <context>
        <name>DotPattern_LCA</name>
        <message>
            <source> Lateral Chromatic Abberation</source>
            <translation> Lateral Chromatic Aberration</translation>
        </message>
    </context>
    <context>
        <name>SFRRoiFineDlg</name>
        <message>
            <source>SFR</source>
            <translation>SFR</translation>
        </message>
    </context>
    <context>
        <name>SiemensVantor</name>
        <message>
            <source>Error!</source>
            <translation>Error!</translation>
        </message>
        <message>
            <source>Analysis failed, please reselect ROI!</source>
            <translation>Analysis failed, please reselect ROI!</translation>
        </message>
    </context>
    <context>
        <name>TvlineRoiFineDlg</name>
        <message>
            <source>TV Line</source>
            <translation>TV Line</translation>
        </message>
    </context>
    <context>
        <name>Tvline_MTF</name>
        <message>
            <source>Frequency(Cycle/Pixel)</source>
            <translation>Frequency(Cycle/Pixel)</translation>
        </message>
        <message>
            <source>resolution:</source>
            <translation>resolution:</translation>
        </message>
    </context>
    <context>
        <name>RoiLists</name>
        <message>
            <source>没有选择测量类型</source>
            <translation>no measurement chosen</translation>
        </message>
        <message>
            <source>此测量类型不能在自定义图卡上测量</source>
            <translation>this measurement cannot be made on a custom chart</translation>
        </message>
        <message>
            <source>没有测量设置</source>
            <translation>no measurement setting</translation>
        </message>
        <message>
            <source>测量设置与测量类型不符</source>
            <translation>the setting does not belong to this measurement</translation>
        </message>
        <message>
            <source>灰阶图卡有%1个色块，密度列表有%2个值</source>
            <translation>the grey-step chart has %1 patches, the density list %2 values</translation>
        </message>
        <message>
            <source>西门子星图卡需要%1个参考密度，设置中有%2个</source>
            <translation>a Siemens-star chart needs %1 reference densities, the setting has %2</translation>
        </message>
        <message>
            <source>没有可测量的ROI</source>
            <translation>there is no ROI to measure</translation>
        </message>
    </context>
    <context>
        <name>ResultFileSet</name>
        <message>
            <source>结果文件夹 %1 是一个链接，不能保存到其中</source>
            <translation>The result folder %1 is a link: nothing is saved into it</translation>
        </message>
        <message>
            <source>结果文件夹 %1 不存在</source>
            <translation>The result folder %1 does not exist</translation>
        </message>
        <message>
            <source>结果文件夹 %1 是一个文件，不是文件夹</source>
            <translation>The result folder %1 is a file, not a folder</translation>
        </message>
        <message>
            <source>不能在 %1 中写入文件: %2</source>
            <translation>Cannot write files in %1: %2</translation>
        </message>
        <message>
            <source>%1 未保存: %2</source>
            <translation>%1 not saved: %2</translation>
        </message>
        <message>
            <source>没有打开的保存</source>
            <translation>No save is open</translation>
        </message>
        <message>
            <source>%1 是上一次保存的文件，未能删除: %2</source>
            <translation>%1 is a file of the earlier save and could not be removed: %2</translation>
        </message>
        <message>
            <source>文件没有写出</source>
            <translation>the file was not written</translation>
        </message>
        <message>
            <source>“%1”不是一个简单的文件名（不能含有“/”、“\”、“..”或控制字符）。</source>
            <translation>"%1" is not a plain file name (no "/", "\", ".." or control characters).</translation>
        </message>
        <message>
            <source>保存路径“%1”不是一个完整的文件夹路径</source>
            <translation>The save path "%1" is not a full folder path</translation>
        </message>
        <message>
            <source>那里有一个同名的文件夹</source>
            <translation>a folder of that name stands there</translation>
        </message>
        <message>
            <source>那里有一个同名的特殊文件</source>
            <translation>a special file of that name stands there</translation>
        </message>
        <message>
            <source>旧文件不能备份: %1</source>
            <translation>the earlier file could not be kept aside: %1</translation>
        </message>
        <message>
            <source>%1 的旧文件未能恢复，它保存在 %2</source>
            <translation>The earlier %1 could not be put back; it is kept in %2</translation>
        </message>
        <message>
            <source>之前的文件都已恢复原样</source>
            <translation>Every earlier file is back as it was</translation>
        </message>
    </context>
    <context>
        <name>WindowPicture</name>
        <message>
            <source>没有结果窗口</source>
            <translation>No result window</translation>
        </message>
        <message>
            <source>结果窗口在保存前已关闭</source>
            <translation>the result window was closed before the save</translation>
        </message>
        <message>
            <source>结果窗口是空的</source>
            <translation>the result window is empty</translation>
        </message>
        <message>
            <source>结果窗口不能截图</source>
            <translation>the result window could not be grabbed</translation>
        </message>
        <message>
            <source>结果窗口在 %1 秒内没有画出</source>
            <translation>the result window was not drawn within %1 s</translation>
        </message>
    </context>
    <context>
        <name>resultSave</name>
        <message>
            <source>没有结果窗口</source>
            <translation>No result window</translation>
        </message>
    </context>
    <context>
        <name>MTFAlg</name>
        <message>
            <source>The ROI (%1, %2, %3 x %4) is not inside the picture (%5 x %6).</source>
            <translation>The ROI (%1, %2, %3 x %4) is not inside the picture (%5 x %6).</translation>
        </message>
        <message>
            <source>The ROI (%1 x %2 pixels) is smaller than %3 x %3 pixels.</source>
            <translation>The ROI (%1 x %2 pixels) is smaller than %3 x %3 pixels.</translation>
        </message>
        <message>
            <source>The picture has one channel; the edge is measured on colour pictures.</source>
            <translation>The picture has one channel; the edge is measured on colour pictures.</translation>
        </message>
        <message>
            <source>No edge runs across the ROI: its two sides are equally bright (mean levels %1 and %2).</source>
            <translation>No edge runs across the ROI: its two sides are equally bright (mean levels %1 and %2).</translation>
        </message>
        <message>
            <source>No straight edge runs across the ROI from side to side.</source>
            <translation>No straight edge runs across the ROI from side to side.</translation>
        </message>
        <message>
            <source>The edge is %1 degrees from the pixel grid and crosses less than one column over the ROI&apos;s %2 rows: tilt it by about 5 degrees or make the ROI longer along the edge.</source>
            <translation>The edge is %1 degrees from the pixel grid and crosses less than one column over the ROI&apos;s %2 rows: tilt it by about 5 degrees or make the ROI longer along the edge.</translation>
        </message>
    </context>
    <context>
        <name>TVLineAlg</name>
        <message>
            <source>The wedge type sets %1 lines; a wedge has at least 2.</source>
            <translation>The wedge type sets %1 lines; a wedge has at least 2.</translation>
        </message>
        <message>
            <source>The picture height is not set.</source>
            <translation>The picture height is not set.</translation>
        </message>
        <message>
            <source>No wedge direction is chosen.</source>
            <translation>No wedge direction is chosen.</translation>
        </message>
        <message>
            <source>The wedge direction %1 is none of the eight directions.</source>
            <translation>The wedge direction %1 is none of the eight directions.</translation>
        </message>
        <message>
            <source>The ROI shows no outline at all: it holds no wedge.</source>
            <translation>The ROI shows no outline at all: it holds no wedge.</translation>
        </message>
        <message>
            <source>The wide end of the wedge does not show the %1 lines of the chosen wedge type: check the wedge type and the wedge direction.</source>
            <translation>The wide end of the wedge does not show the %1 lines of the chosen wedge type: check the wedge type and the wedge direction.</translation>
        </message>
        <message>
            <source>No row of the ROI shows the %1 lines of the chosen wedge type: check the wedge type and the wedge direction.</source>
            <translation>No row of the ROI shows the %1 lines of the chosen wedge type: check the wedge type and the wedge direction.</translation>
        </message>
        <message>
            <source>Along the chosen direction the line frequency falls from %1 to %2 cycles per pixel.</source>
            <translation>Along the chosen direction the line frequency falls from %1 to %2 cycles per pixel.</translation>
        </message>
        <message>
            <source>The %1 lines stay resolved down to the end of the wedge, so its limiting resolution lies beyond the wedge: check the wedge type, or use a finer wedge.</source>
            <translation>The %1 lines stay resolved down to the end of the wedge, so its limiting resolution lies beyond the wedge: check the wedge type, or use a finer wedge.</translation>
        </message>
    </context>
    <context>
        <name>DistortChBrdAlg</name>
        <message>
            <source>no 8-bit grey working image</source>
            <translation>No 8-bit grey working picture.</translation>
        </message>
        <message>
            <source>fewer than two radial samples from the matched corners</source>
            <translation>Fewer than two radial samples from the matched corners.</translation>
        </message>
        <message>
            <source>no chessboard of at least three by three inner corners was found</source>
            <translation>No chessboard of at least three by three inner corners was found.</translation>
        </message>
        <message>
            <source>the corner nearest the picture centre could not be placed</source>
            <translation>The corner nearest the picture centre could not be placed.</translation>
        </message>
        <message>
            <source>the central row or column of the board has no corner beside the centre</source>
            <translation>The central row or column of the board has no corner beside the centre.</translation>
        </message>
        <message>
            <source>no complete row of corners above and below the centre</source>
            <translation>No complete row of corners above and below the centre.</translation>
        </message>
        <message>
            <source>the centre column of the board has no height</source>
            <translation>The centre column of the board has no height.</translation>
        </message>
    </context>
    <context>
        <name>DistortGridRun</name>
        <message>
            <source>no 8-bit grey working image of at least 3 x 3 pixels</source>
            <translation>No 8-bit grey working picture of at least 3 x 3 pixels.</translation>
        </message>
        <message>
            <source>the grid is not square to the camera, and its tilt cannot be told apart from the lens</source>
            <translation>The grid is not square to the camera, and its tilt cannot be told apart from the lens.</translation>
        </message>
        <message>
            <source>fewer than two radial samples from the matched crossings</source>
            <translation>Fewer than two radial samples from the matched crossings.</translation>
        </message>
        <message>
            <source>no grid crossing was found</source>
            <translation>No grid crossing was found.</translation>
        </message>
        <message>
            <source>no grid crossing in the middle half of the picture</source>
            <translation>No grid crossing in the middle half of the picture.</translation>
        </message>
        <message>
            <source>the central row or column of the grid holds no crossing</source>
            <translation>The central row or column of the grid holds no crossing.</translation>
        </message>
        <message>
            <source>no complete row of crossings above and below the centre</source>
            <translation>No complete row of crossings above and below the centre.</translation>
        </message>
    </context>
    <context>
        <name>QDistortLib</name>
        <message>
            <source>the ROI entry holds fewer than four numbers</source>
            <translation>The ROI entry holds fewer than four numbers.</translation>
        </message>
        <message>
            <source>the ROI is not inside the picture</source>
            <translation>The ROI is not inside the picture.</translation>
        </message>
        <message>
            <source>the picture is all black</source>
            <translation>The picture is all black.</translation>
        </message>
        <message>
            <source>unknown chart type</source>
            <translation>Unknown chart type.</translation>
        </message>
        <message>
            <source>the point detection failed</source>
            <translation>The point detection failed.</translation>
        </message>
        <message>
            <source>the correction or the distortion tables failed</source>
            <translation>The correction or the distortion tables failed.</translation>
        </message>
        <message>
            <source>the correction with the typed coefficients failed</source>
            <translation>The correction with the typed coefficients failed.</translation>
        </message>
        <message>
            <source>no distortion input</source>
            <translation>No distortion input.</translation>
        </message>
        <message>
            <source>the picture cannot be read</source>
            <translation>The picture cannot be read.</translation>
        </message>
        <message>
            <source>the analysis stopped on an internal error</source>
            <translation>The analysis stopped on an internal error.</translation>
        </message>
    </context>
    <context>
        <name>DotPatternAlg</name>
        <message>
            <source>no dot candidate passed the shape test</source>
            <translation>No dot in the ROI has the shape of a round dot.</translation>
        </message>
        <message>
            <source>no dot to sort</source>
            <translation>Every dot found lies on the border of the ROI.</translation>
        </message>
        <message>
            <source>max search over , not find the next dot</source>
            <translation>No neighbouring dot was found beside the dot nearest the centre.</translation>
        </message>
        <message>
            <source>dot grid links loop, grid walk abandoned</source>
            <translation>The dots do not link up into a grid.</translation>
        </message>
        <message>
            <source>dot grid: no second dot in the central row or column</source>
            <translation>The central row or column holds no second dot.</translation>
        </message>
        <message>
            <source>dot grid: the central row and column do not keep the pitch</source>
            <translation>The central row and column do not keep one dot pitch.</translation>
        </message>
    </context>
    <context>
        <name>StudyBase</name>
        <message>
            <source>The four circle markers do not match the chart.</source>
            <translation>The four circle markers do not match the chart.</translation>
        </message>
        <message>
            <source>The four circle markers found do not stand in the chart&apos;s proportions.</source>
            <translation>The four circle markers found do not stand in the chart&apos;s proportions.</translation>
        </message>
        <message>
            <source>The circle markers found are not of the chart&apos;s size for their distance.</source>
            <translation>The circle markers found are not of the chart&apos;s size for their distance.</translation>
        </message>
        <message>
            <source>The chart cannot be placed on the four circle markers.</source>
            <translation>The chart cannot be placed on the four circle markers.</translation>
        </message>
        <message>
            <source>The photograph cannot be read, or it is smaller than 64 x 64 or larger than %1 x %1 pixels.</source>
            <translation>The photograph cannot be read, or it is smaller than 64 x 64 or larger than %1 x %1 pixels.</translation>
        </message>
        <message>
            <source>%1 circle markers were found in the photograph; the chart has 4.</source>
            <translation>%1 circle markers were found in the photograph; the chart has 4.</translation>
        </message>
        <message>
            <source>No 4 of the %1 circle markers found stand at the corners of a chart.</source>
            <translation>No 4 of the %1 circle markers found stand at the corners of a chart.</translation>
        </message>
        <message>
            <source>The centre of a circle marker cannot be measured.</source>
            <translation>The centre of a circle marker cannot be measured.</translation>
        </message>
    </context>
    <context>
        <name>eSFRStudy</name>
        <message>
            <source>Slanted square %1 of ring %2 was not found where the circle markers place it.</source>
            <translation>Slanted square %1 of ring %2 was not found where the circle markers place it.</translation>
        </message>
        <message>
            <source>The chart cannot be placed on the slanted squares found.</source>
            <translation>The chart cannot be placed on the slanted squares found.</translation>
        </message>
        <message>
            <source>The slanted squares found do not lie as on one chart seen through one lens.</source>
            <translation>The slanted squares found do not lie as on one chart seen through one lens.</translation>
        </message>
        <message>
            <source>A TV-line wedge of the chart lies outside the photograph.</source>
            <translation>A TV-line wedge of the chart lies outside the photograph.</translation>
        </message>
        <message>
            <source>A straight line of the chart cannot be followed along its length.</source>
            <translation>A straight line of the chart cannot be followed along its length.</translation>
        </message>
    </context>
    <context>
        <name>SFRplusStudy</name>
        <message>
            <source>The slanted square in row %1, column %2 from the centre was not found where the circle markers place it.</source>
            <translation>The slanted square in row %1, column %2 from the centre was not found where the circle markers place it.</translation>
        </message>
        <message>
            <source>The chart cannot be placed on the slanted squares found.</source>
            <translation>The chart cannot be placed on the slanted squares found.</translation>
        </message>
        <message>
            <source>Only %1 of the %2 squares of the outer columns were found.</source>
            <translation>Only %1 of the %2 squares of the outer columns were found.</translation>
        </message>
        <message>
            <source>The slanted squares found do not lie as on one chart seen through one lens.</source>
            <translation>The slanted squares found do not lie as on one chart seen through one lens.</translation>
        </message>
        <message>
            <source>Not every slanted square of the chart was found.</source>
            <translation>Not every slanted square of the chart was found.</translation>
        </message>
        <message>
            <source>A uniformity patch of the chart lies outside the photograph.</source>
            <translation>A uniformity patch of the chart lies outside the photograph.</translation>
        </message>
        <message>
            <source>A bar of the chart cannot be followed along its length.</source>
            <translation>A bar of the chart cannot be followed along its length.</translation>
        </message>
        <message>
            <source>The colour or grey area of the chart lies outside the photograph.</source>
            <translation>The colour or grey area of the chart lies outside the photograph.</translation>
        </message>
    </context>
    <context>
        <name>BoundedMessageBox</name>
        <message>
            <source>确定</source>
            <translation>OK</translation>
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
        <name>ColorRestoreSeka</name>
        <message>
            <source>色彩还原</source>
            <translation>Colour Reproduction</translation>
        </message>
        <message>
            <source>灰阶测试</source>
            <translation>Grey Steps</translation>
        </message>
        <message>
            <source>色差还原统计</source>
            <translation>Colour Difference Statistics</translation>
        </message>
        <message>
            <source>白平衡测试</source>
            <translation>White Balance</translation>
        </message>
        <message>
            <source>数据保存</source>
            <translation>Save Data</translation>
        </message>
    </context>
    <context>
        <name>ColorChartLattice</name>
        <message>
            <source>No colour chart: %1 candidate patches, the largest group of aligned ones has %2, the best %3 x %4 lattice holds %5.</source>
            <translation>No colour chart: %1 candidate patches, the largest group of aligned ones has %2, the best %3 x %4 lattice holds %5.</translation>
        </message>
        <message>
            <source>Only part of the colour chart is in view: %1 of its %2 patches, not reaching all four sides.</source>
            <translation>Only part of the colour chart is in view: %1 of its %2 patches, not reaching all four sides.</translation>
        </message>
    </context>
    <context>
        <name>QSekaLib</name>
        <message>
            <source>The chart&apos;s patches are too small to sample.</source>
            <translation>The chart&apos;s patches are too small to sample.</translation>
        </message>
        <message>
            <source>lies outside the photograph</source>
            <translation>lies outside the photograph</translation>
        </message>
        <message>
            <source>is cut by the border of the photograph</source>
            <translation>is cut by the border of the photograph</translation>
        </message>
        <message>
            <source>shows no patch of its own (covered, cut or merged with its surroundings)</source>
            <translation>shows no patch of its own (covered, cut or merged with its surroundings)</translation>
        </message>
        <message>
            <source>does not have the size of the other patches (covered by something else)</source>
            <translation>does not have the size of the other patches (covered by something else)</translation>
        </message>
        <message>
            <source>is uneven (glare, a shadow or something lying on it)</source>
            <translation>is uneven (glare, a shadow or something lying on it)</translation>
        </message>
        <message>
            <source>No colour chart: the grid found has %1 clean patches whose brightness does not follow the chart&apos;s (correlation %2).</source>
            <translation>No colour chart: the grid found has %1 clean patches whose brightness does not follow the chart&apos;s (correlation %2).</translation>
        </message>
        <message>
            <source>patch %1 (row %2, column %3) %4</source>
            <translation>patch %1 (row %2, column %3) %4</translation>
        </message>
        <message>
            <source>The colour chart cannot be measured: %1</source>
            <translation>The colour chart cannot be measured: %1</translation>
        </message>
        <message>
            <source>No candidate patches were found in the photograph.</source>
            <translation>No candidate patches were found in the photograph.</translation>
        </message>
    </context>
    <context>
        <name>DynamicRange</name>
        <message>
            <source>The density list has %1 values; the steps need at least 2.</source>
            <translation>The density list has %1 values; the steps need at least 2.</translation>
        </message>
        <message>
            <source>The chart has %1 grey steps and the density list %2 values.</source>
            <translation>The chart has %1 grey steps and the density list %2 values.</translation>
        </message>
        <message>
            <source>There is no photograph to measure.</source>
            <translation>There is no photograph to measure.</translation>
        </message>
        <message>
            <source>A grey step lies outside the photograph, or the photograph is not an 8-bit colour picture.</source>
            <translation>A grey step lies outside the photograph, or the photograph is not an 8-bit colour picture.</translation>
        </message>
    </context>
</TS>
