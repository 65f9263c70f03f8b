<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
    <context>
        <name>QObject</name>
        <message>
            <source>成功</source>
            <translation>成功</translation>
        </message>
        <message>
            <source>失败</source>
            <translation>失败</translation>
        </message>
        <message>
            <source>参数不正确</source>
            <translation>参数不正确</translation>
        </message>
        <message>
            <source>搜索测试卡失败</source>
            <translation>搜索测试卡失败</translation>
        </message>
        <message>
            <source>图像为空，请检查</source>
            <translation>图像为空，请检查</translation>
        </message>
        <message>
            <source>没有找到楔形线</source>
            <translation>没有找到楔形线</translation>
        </message>
        <message>
            <source>没有黑线</source>
            <translation>没有黑线</translation>
        </message>
        <message>
            <source>仅有一条黑线</source>
            <translation>仅有一条黑线</translation>
        </message>
        <message>
            <source>还没有实现，请稍等</source>
            <translation>还没有实现，请稍等</translation>
        </message>
        <message>
            <source>图像的对比度太低,请确定roi正确</source>
            <translation>图像的对比度太低,请确定roi正确</translation>
        </message>
        <message>
            <source>请检查灰度图，不太正常</source>
            <translation>请检查灰度图，不太正常</translation>
        </message>
        <message>
            <source>提供的图像不正确</source>
            <translation>提供的图像不正确</translation>
        </message>
        <message>
            <source>分辨率不足或者类型错误</source>
            <translation>分辨率不足或者类型错误</translation>
        </message>
        <message>
            <source>请检查图片是否正确，提取不到轮廓</source>
            <translation>请检查图片是否正确，提取不到轮廓</translation>
        </message>
        <message>
            <source>找的定位标记不正确，请确定图片中有指定的标记</source>
            <translation>找的定位标记不正确，请确定图片中有指定的标记</translation>
        </message>
        <message>
            <source>密度文件没有设置或设置不正确</source>
            <translation>密度文件没有设置或设置不正确</translation>
        </message>
        <message>
            <source>密度文件不存在</source>
            <translation>密度文件不存在</translation>
        </message>
        <message>
            <source>文件打开失败</source>
            <translation>文件打开失败</translation>
        </message>
        <message>
            <source>确认选区已包含全部区域，请重选</source>
            <translation>确认选区已包含全部区域，请重选</translation>
        </message>
        <message>
            <source>该楔形线不能用来检测极限分辨率</source>
            <translation>该楔形线不能用来检测极限分辨率</translation>
        </message>
        <message>
            <source>图像分析错误，圆形定位标记识别错误，请确认给定图像是否正确</source>
            <translation>图像分析错误，圆形定位标记识别错误，请确认给定图像是否正确</translation>
        </message>
        <message>
            <source>图像分析错误(eSFR)，请检查图像是否正确!!</source>
            <translation>图像分析错误(eSFR)，请检查图像是否正确!!</translation>
        </message>
        <message>
            <source>视场角参数没有设置</source>
            <translation>视场角参数没有设置</translation>
        </message>
        <message>
            <source>选择Roi区域时超出图片界限，请重选</source>
            <translation>选择Roi区域时超出图片界限，请重选</translation>
        </message>
        <message>
            <source>密度文件有遗漏项，请补充完整</source>
            <translation>密度文件有遗漏项，请补充完整</translation>
        </message>
        <message>
            <source>标记数目不正确，请确定！！</source>
            <translation>标记数目不正确，请确定！！</translation>
        </message>
        <message>
            <source>密度或者标准颜色设置错误</source>
            <translation>密度或者标准颜色设置错误</translation>
        </message>
        <message>
            <source>标准颜色文件没有设置</source>
            <translation>标准颜色文件没有设置</translation>
        </message>
        <message>
            <source>标准颜色文件不存在</source>
            <translation>标准颜色文件不存在</translation>
        </message>
        <message>
            <source>边缘点搜索失败</source>
            <translation>边缘点搜索失败</translation>
        </message>
        <message>
            <source>文件不存在</source>
            <translation>文件不存在</translation>
        </message>
        <message>
            <source>定制功能错误</source>
            <translation>定制功能错误</translation>
        </message>
        <message>
            <source>定制：  ROI配置不正确!!</source>
            <translation>定制：  ROI配置不正确!!</translation>
        </message>
        <message>
            <source>保存结果错误!!</source>
            <translation>保存结果错误!!</translation>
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
            <translation>未知</translation>
        </message>
        <message>
            <source>色卡有色块被遮挡、裁切或反光</source>
            <translation>色卡有色块被遮挡、裁切或反光</translation>
        </message>
        <message>
            <source>测试卡没有正对相机，无法区分倾斜与镜头畸变</source>
            <translation>测试卡没有正对相机，无法区分倾斜与镜头畸变</translation>
        </message>
        <message>
            <source>楔形线方向与所选方向相反：线条沿检测方向变宽，请检查楔形线方向设置</source>
            <translation>楔形线方向与所选方向相反：线条沿检测方向变宽，请检查楔形线方向设置</translation>
        </message>
        <message>
            <source>照片中没有找到视场角刻度卡：卡中间没有两条带刻度的相交标尺</source>
            <translation>照片中没有找到视场角刻度卡：卡中间没有两条带刻度的相交标尺</translation>
        </message>
        <message>
            <source>照片中没有找到视场角角度卡：找不到卡上的圆</source>
            <translation>照片中没有找到视场角角度卡：找不到卡上的圆</translation>
        </message>
        <message>
            <source>选区中没有找到圆点</source>
            <translation>选区中没有找到圆点</translation>
        </message>
        <message>
            <source>选区中的圆点构不成点阵，请选择含有多行多列圆点的区域</source>
            <translation>选区中的圆点构不成点阵，请选择含有多行多列圆点的区域</translation>
        </message>
        <message>
            <source>选区中没有找到西门子星图案</source>
            <translation>选区中没有找到西门子星图案</translation>
        </message>
        <message>
            <source>Gray Chart</source>
            <translation>灰阶卡</translation>
        </message>
        <message>
            <source>start analysis</source>
            <translation>开始分析</translation>
        </message>
        <message>
            <source>analysis finished!!</source>
            <translation>分析完成！！</translation>
        </message>
        <message>
            <source>start tvline analysis...</source>
            <translation>开始电视线分析...</translation>
        </message>
    </context>
    <context>
        <name>Profile</name>
        <message>
            <source>楔形线测试</source>
            <translation>楔形线测试</translation>
        </message>
        <message>
            <source>SFR测试</source>
            <translation>SFR测试</translation>
        </message>
        <message>
            <source>LOG测试</source>
            <translation>LOG测试</translation>
        </message>
        <message>
            <source>动态范围</source>
            <translation>动态范围</translation>
        </message>
        <message>
            <source>24色</source>
            <translation>24色</translation>
        </message>
        <message>
            <source>灰阶</source>
            <translation>灰阶</translation>
        </message>
        <message>
            <source>白平衡</source>
            <translation>白平衡</translation>
        </message>
        <message>
            <source>畸变</source>
            <translation>畸变</translation>
        </message>
        <message>
            <source>西门子星</source>
            <translation>西门子星</translation>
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
            <translation>dot pattern</translation>
        </message>
        <message>
            <source>视场角(Fov)</source>
            <translation>视场角(Fov)</translation>
        </message>
        <message>
            <source>Tip</source>
            <translation>提示</translation>
        </message>
        <message>
            <source>删除定制图卡 %1 及其 ROI 和设置文件吗？</source>
            <translation>删除定制图卡 %1 及其 ROI 和设置文件吗？</translation>
        </message>
    </context>
    <context>
        <name>BaseSetting</name>
        <message>
            <source>Error</source>
            <translation>错误</translation>
        </message>
        <message>
            <source>Tip</source>
            <translation>提示</translation>
        </message>
        <message>
            <source>Density loaded ok!!</source>
            <translation>密度加载成功！！</translation>
        </message>
        <message>
            <source>Stdandard Color loaded ok!!</source>
            <translation>标准颜色加载成功！！</translation>
        </message>
        <message>
            <source>create density file failed!</source>
            <translation>创建密度文件失败！</translation>
        </message>
        <message>
            <source>%1 holds no numbers</source>
            <translation>%1 中没有数字</translation>
        </message>
        <message>
            <source>Settings file %1 refused: larger than %2 bytes</source>
            <translation>设置文件 %1 被拒绝：大于 %2 字节</translation>
        </message>
        <message>
            <source>Settings file %1 refused: %2</source>
            <translation>设置文件 %1 被拒绝：%2</translation>
        </message>
    </context>
    <context>
        <name>ImgPreview</name>
        <message>
            <source>Error</source>
            <translation>错误</translation>
        </message>
        <message>
            <source>The file does not exist or there are special characters in the file name!!</source>
            <translation>文件不存在或文件名中有特殊字符！！</translation>
        </message>
        <message>
            <source>Only JPG, PNG and BMP pictures can be opened: %1</source>
            <translation>只能打开 JPG、PNG 和 BMP 图像：%1</translation>
        </message>
        <message>
            <source>The picture could not be decoded: %1</source>
            <translation>图像无法解码：%1</translation>
        </message>
    </context>
    <context>
        <name>ResultInterface</name>
        <message>
            <source>Error</source>
            <translation>错误</translation>
        </message>
        <message>
            <source>不能创建结果文件夹 %1</source>
            <translation>不能创建结果文件夹 %1</translation>
        </message>
        <message>
            <source>不是一个简单的文件名</source>
            <translation>不是一个简单的文件名</translation>
        </message>
        <message>
            <source>没有此结果的文件写入器</source>
            <translation>没有此结果的文件写入器</translation>
        </message>
        <message>
            <source>没有结果</source>
            <translation>没有结果</translation>
        </message>
        <message>
            <source>没有打开的保存</source>
            <translation>没有打开的保存</translation>
        </message>
    </context>
    <context>
        <name>Device</name>
        <message>
            <source>phone</source>
            <translation>手机</translation>
        </message>
        <message>
            <source>phablet</source>
            <translation>平板手机</translation>
        </message>
        <message>
            <source>tablet</source>
            <translation>平板电脑</translation>
        </message>
        <message>
            <source>computer</source>
            <translation>电脑</translation>
        </message>
        <message>
            <source>TV</source>
            <translation>电视</translation>
        </message>
        <message>
            <source>device</source>
            <translation>设备</translation>
        </message>
    </context>
    <context>
        <name>AppWindow</name>
        <message>
            <source>Next</source>
            <translation>下一步</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>取消</translation>
        </message>
    </context>
    <context>
        <name>MessageDlg</name>
        <message>
            <source>OK</source>
            <translation>确定</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>取消</translation>
        </message>
        <message>
            <source>Prompt</source>
            <translation>提示</translation>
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
            <translation>分辨率测试卡</translation>
        </message>
        <message>
            <source>综合性测试卡</source>
            <translation>综合性测试卡</translation>
        </message>
        <message>
            <source>动态范围测试卡</source>
            <translation>动态范围测试卡</translation>
        </message>
        <message>
            <source>灰阶测试卡</source>
            <translation>灰阶测试卡</translation>
        </message>
        <message>
            <source>畸变测试卡</source>
            <translation>畸变测试卡</translation>
        </message>
        <message>
            <source>颜色还原测试卡</source>
            <translation>颜色还原测试卡</translation>
        </message>
        <message>
            <source>白平衡测试卡</source>
            <translation>白平衡测试卡</translation>
        </message>
        <message>
            <source>视场角测试卡</source>
            <translation>视场角测试卡</translation>
        </message>
        <message>
            <source>定制测试卡</source>
            <translation>定制测试卡</translation>
        </message>
        <message>
            <source>open image</source>
            <translation>打开图像</translation>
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
            <translation>请选择一张和缩略图一样的图像：</translation>
        </message>
        <message>
            <source>正在打开图像</source>
            <translation>正在打开图像</translation>
        </message>
        <message>
            <source>正在解码图像，请稍候……</source>
            <translation>正在解码图像，请稍候……</translation>
        </message>
        <message>
            <source>正在生成预览……</source>
            <translation>正在生成预览……</translation>
        </message>
        <message>
            <source>This function  not  implement!!</source>
            <translation>这个功能还没有实现！</translation>
        </message>
        <message>
            <source>this test chart  not  implement!!</source>
            <translation>该测试卡还没有实现！！</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>确定</translation>
        </message>
    </context>
    <context>
        <name>ThumbView</name>
        <message>
            <source>file</source>
            <translation>文件</translation>
        </message>
        <message>
            <source>set</source>
            <translation>设置</translation>
        </message>
        <message>
            <source>help</source>
            <translation>帮助</translation>
        </message>
        <message>
            <source>quit</source>
            <translation>退出</translation>
        </message>
        <message>
            <source>lang</source>
            <translation>语言</translation>
        </message>
        <message>
            <source>about</source>
            <translation>关于...</translation>
        </message>
        <message>
            <source>info</source>
            <translation>说明书</translation>
        </message>
    </context>
    <context>
        <name>LanguageSetting</name>
        <message>
            <source>Language setting</source>
            <translation>语言设置</translation>
        </message>
        <message>
            <source>Chinese</source>
            <translation>中文</translation>
        </message>
        <message>
            <source>English</source>
            <translation>英文</translation>
        </message>
    </context>
    <context>
        <name>Advertisement</name>
        <message>
            <source>关闭广告</source>
            <translation>关闭广告</translation>
        </message>
    </context>
    <context>
        <name>CustomSetting</name>
        <message>
            <source>Custom Function</source>
            <translation>定制功能</translation>
        </message>
        <message>
            <source>Existing Charts</source>
            <translation>现有测试卡</translation>
        </message>
        <message>
            <source>Add Custom Chart</source>
            <translation>添加定制测试卡</translation>
        </message>
        <message>
            <source>Industrial Automation</source>
            <translation>工业自动化</translation>
        </message>
    </context>
    <context>
        <name>HelpDoc</name>
        <message>
            <source>提示</source>
            <translation>提示</translation>
        </message>
        <message>
            <source>找不到使用说明书：%1</source>
            <translation>找不到使用说明书：%1</translation>
        </message>
        <message>
            <source>没有能打开使用说明书的程序，文件在：%1</source>
            <translation>没有能打开使用说明书的程序，文件在：%1</translation>
        </message>
    </context>
    <context>
        <name>MyMenuBar</name>
        <message>
            <source>相机图像质量测试软件</source>
            <translation>相机图像质量测试软件</translation>
        </message>
    </context>
    <context>
        <name>ResultSaveModel</name>
        <message>
            <source>是否保存结果？</source>
            <translation>是否保存结果？</translation>
        </message>
        <message>
            <source>保存后关闭结果</source>
            <translation>保存后关闭结果</translation>
        </message>
        <message>
            <source>保存路径 (路径创建成功则非空):</source>
            <translation>保存路径 (路径创建成功则非空):</translation>
        </message>
        <message>
            <source>浏览...</source>
            <translation>浏览...</translation>
        </message>
        <message>
            <source>存储文件名前缀设置:      （回车将保存）</source>
            <translation>存储文件名前缀设置:      （回车将保存）</translation>
        </message>
        <message>
            <source>是</source>
            <translation>是</translation>
        </message>
        <message>
            <source>否</source>
            <translation>否</translation>
        </message>
    </context>
    <context>
        <name>MyResultSaveModel</name>
        <message>
            <source>Save result finished!</source>
            <translation>保存结果完成！</translation>
        </message>
        <message>
            <source>Save result failed!</source>
            <translation>保存结果失败！</translation>
        </message>
    </context>
    <context>
        <name>ResultModel</name>
        <message>
            <source>星期天</source>
            <translation>星期天</translation>
        </message>
        <message>
            <source>星期一</source>
            <translation>星期一</translation>
        </message>
        <message>
            <source>星期二</source>
            <translation>星期二</translation>
        </message>
        <message>
            <source>星期三</source>
            <translation>星期三</translation>
        </message>
        <message>
            <source>星期四</source>
            <translation>星期四</translation>
        </message>
        <message>
            <source>星期五</source>
            <translation>星期五</translation>
        </message>
        <message>
            <source>星期六</source>
            <translation>星期六</translation>
        </message>
        <message>
            <source>关闭所有</source>
            <translation>关闭所有</translation>
        </message>
        <message>
            <source>截图</source>
            <translation>截图</translation>
        </message>
    </context>
    <context>
        <name>EsfTableShow</name>
        <message>
            <source>metric</source>
            <translation>指标</translation>
        </message>
        <message>
            <source>values</source>
            <translation>数值</translation>
        </message>
        <message>
            <source>10%~90% rise</source>
            <translation>10%~90% 上升</translation>
        </message>
        <message>
            <source>CA(area)</source>
            <translation>CA(面积)</translation>
        </message>
        <message>
            <source>CA(area) precent</source>
            <translation>CA(面积) 百分比</translation>
        </message>
        <message>
            <source>CA(crossing)</source>
            <translation>CA(交叉)</translation>
        </message>
        <message>
            <source>CA(crossing) precent</source>
            <translation>CA(交叉) 百分比</translation>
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
            <translation>R-G 百分比</translation>
        </message>
        <message>
            <source>B-G precent</source>
            <translation>B-G 百分比</translation>
        </message>
        <message>
            <source>R-G x-shift</source>
            <translation>R-G 偏移</translation>
        </message>
        <message>
            <source>B-G x-shift</source>
            <translation>B-G 偏移</translation>
        </message>
    </context>
    <context>
        <name>SaveResultVBB</name>
        <message>
            <source>文件已被其余程序占用</source>
            <translation>文件已被其余程序占用</translation>
        </message>
        <message>
            <source>保存路径“%1”不是一个完整的文件夹路径</source>
            <translation>保存路径“%1”不是一个完整的文件夹路径</translation>
        </message>
        <message>
            <source>不能写入文件夹 %1: %2</source>
            <translation>不能写入文件夹 %1: %2</translation>
        </message>
        <message>
            <source>不能创建文件夹 %1: %2</source>
            <translation>不能创建文件夹 %1: %2</translation>
        </message>
        <message>
            <source>是否保存结果？</source>
            <translation>是否保存结果？</translation>
        </message>
        <message>
            <source>是否选择另一个文件夹保存？</source>
            <translation>是否选择另一个文件夹保存？</translation>
        </message>
        <message>
            <source>浏览...</source>
            <translation>浏览...</translation>
        </message>
        <message>
            <source>%1 未保存: %2</source>
            <translation>%1 未保存: %2</translation>
        </message>
    </context>
    <context>
        <name>SaveResultVB</name>
        <message>
            <source>No distortion result to save.</source>
            <translation>没有可保存的畸变结果。</translation>
        </message>
        <message>
            <source>The distortion result holds no complete set of correction coefficients.</source>
            <translation>畸变结果缺少完整的校正系数。</translation>
        </message>
        <message>
            <source>The colour-chart report needs the grey-row result and the colour result.</source>
            <translation>色卡报告需要灰阶行结果和色彩结果。</translation>
        </message>
        <message>
            <source>The colour result holds no patches.</source>
            <translation>色彩结果没有色块。</translation>
        </message>
        <message>
            <source>The colour result holds fewer colour differences than patches.</source>
            <translation>色彩结果的色差数少于色块数。</translation>
        </message>
        <message>
            <source>The white-balance report needs the white-balance result.</source>
            <translation>白平衡报告需要白平衡结果。</translation>
        </message>
    </context>
    <context>
        <name>ColorSet</name>
        <message>
            <source>各个色块参数</source>
            <translation>各个色块参数</translation>
        </message>
        <message>
            <source>上次参数</source>
            <translation>上次参数</translation>
        </message>
        <message>
            <source>默认参数1</source>
            <translation>默认参数1</translation>
        </message>
        <message>
            <source>默认参数2</source>
            <translation>默认参数2</translation>
        </message>
        <message>
            <source>我有文件&gt;</source>
            <translation>我有文件&gt;</translation>
        </message>
        <message>
            <source>灰块密度参数</source>
            <translation>灰块密度参数</translation>
        </message>
        <message>
            <source>默认参数</source>
            <translation>默认参数</translation>
        </message>
        <message>
            <source>入射光强勒克斯:</source>
            <translation>入射光强勒克斯:</translation>
        </message>
        <message>
            <source>相机孔径:</source>
            <translation>相机孔径:</translation>
        </message>
        <message>
            <source>相机曝光:</source>
            <translation>相机曝光:</translation>
        </message>
    </context>
    <context>
        <name>CorrOnlyIntrface</name>
        <message>
            <source>输入参数校正</source>
            <translation>输入参数校正</translation>
        </message>
        <message>
            <source>参数未填写完整！！！</source>
            <translation>参数未填写完整！！！</translation>
        </message>
        <message>
            <source>三阶</source>
            <translation>三阶</translation>
        </message>
        <message>
            <source>五阶</source>
            <translation>五阶</translation>
        </message>
        <message>
            <source>返回&gt;&gt;</source>
            <translation>返回&gt;&gt;</translation>
        </message>
        <message>
            <source>继续...</source>
            <translation>继续...</translation>
        </message>
        <message>
            <source>提示</source>
            <translation>提示</translation>
        </message>
        <message>
            <source>请选择图片...</source>
            <translation>请选择图片...</translation>
        </message>
    </context>
    <context>
        <name>DistortSet</name>
        <message>
            <source>畸变校正方法选择</source>
            <translation>畸变校正方法选择</translation>
        </message>
        <message>
            <source>三阶</source>
            <translation>三阶</translation>
        </message>
        <message>
            <source>五阶</source>
            <translation>五阶</translation>
        </message>
        <message>
            <source>输入参数校正...</source>
            <translation>输入参数校正...</translation>
        </message>
    </context>
    <context>
        <name>ControlsSetting</name>
        <message>
            <source>开始分析</source>
            <translation>开始分析</translation>
        </message>
    </context>
    <context>
        <name>DrSetting</name>
        <message>
            <source>设置</source>
            <translation>设置</translation>
        </message>
        <message>
            <source>测试卡类型</source>
            <translation>测试卡类型</translation>
        </message>
    </context>
    <context>
        <name>ESFRGeometricSet</name>
        <message>
            <source>设置</source>
            <translation>设置</translation>
        </message>
    </context>
    <context>
        <name>FovSet</name>
        <message>
            <source>输入参数有误</source>
            <translation>输入参数有误</translation>
        </message>
        <message>
            <source>最小角度：</source>
            <translation>最小角度：</translation>
        </message>
        <message>
            <source>度</source>
            <translation>度</translation>
        </message>
        <message>
            <source>拍摄距离：</source>
            <translation>拍摄距离：</translation>
        </message>
        <message>
            <source>水平刻度：</source>
            <translation>水平刻度：</translation>
        </message>
        <message>
            <source>竖直刻度：</source>
            <translation>竖直刻度：</translation>
        </message>
        <message>
            <source>卡类型</source>
            <translation>卡类型</translation>
        </message>
        <message>
            <source>刻度</source>
            <translation>刻度</translation>
        </message>
        <message>
            <source>标有尺子刻度型的视场角测试卡，请选择此</source>
            <translation>标有尺子刻度型的视场角测试卡，请选择此</translation>
        </message>
        <message>
            <source>角度</source>
            <translation>角度</translation>
        </message>
        <message>
            <source>标有角度型的视场角测试卡，请选择此</source>
            <translation>标有角度型的视场角测试卡，请选择此</translation>
        </message>
        <message>
            <source>输入参数计算...</source>
            <translation>输入参数计算...</translation>
        </message>
    </context>
    <context>
        <name>BaseSetWin</name>
        <message>
            <source>提示</source>
            <translation>提示</translation>
        </message>
        <message>
            <source>输入参数有误</source>
            <translation>输入参数有误</translation>
        </message>
        <message>
            <source>Yes</source>
            <translation>是</translation>
        </message>
    </context>
    <context>
        <name>GrayChartSet</name>
        <message>
            <source>入射光强勒克斯:</source>
            <translation>入射光强勒克斯:</translation>
        </message>
        <message>
            <source>相机孔径:</source>
            <translation>相机孔径:</translation>
        </message>
        <message>
            <source>相机曝光:</source>
            <translation>相机曝光:</translation>
        </message>
        <message>
            <source>计算镜头眩光</source>
            <translation>计算镜头眩光</translation>
        </message>
        <message>
            <source>注意：勾选此项需要满足实验条件,
确保测试卡带有“黑洞”</source>
            <translation>注意：勾选此项需要满足实验条件,
确保测试卡带有“黑洞”</translation>
        </message>
        <message>
            <source>Default Density</source>
            <translation>默认密度</translation>
        </message>
        <message>
            <source>Density File</source>
            <translation>密度文件</translation>
        </message>
    </context>
    <context>
        <name>SetOption</name>
        <message>
            <source>设置</source>
            <translation>设置</translation>
        </message>
        <message>
            <source>gamma(用于初始计算)</source>
            <translation>gamma(用于初始计算)</translation>
        </message>
    </context>
    <context>
        <name>setting</name>
        <message>
            <source>星期天</source>
            <translation>星期天</translation>
        </message>
        <message>
            <source>星期一</source>
            <translation>星期一</translation>
        </message>
        <message>
            <source>星期二</source>
            <translation>星期二</translation>
        </message>
        <message>
            <source>星期三</source>
            <translation>星期三</translation>
        </message>
        <message>
            <source>星期四</source>
            <translation>星期四</translation>
        </message>
        <message>
            <source>星期五</source>
            <translation>星期五</translation>
        </message>
        <message>
            <source>星期六</source>
            <translation>星期六</translation>
        </message>
    </context>
    <context>
        <name>DensitySetting</name>
        <message>
            <source>standard density parameter</source>
            <translation>标准密度参数</translation>
        </message>
        <message>
            <source>Manual input density</source>
            <translation>手动输入密度文件</translation>
        </message>
        <message>
            <source>Get from the density profile</source>
            <translation>从配置文件处获取密度文件</translation>
        </message>
        <message>
            <source>density input finished!</source>
            <translation>密度输入完成！</translation>
        </message>
        <message>
            <source>density input error, please confirm!!</source>
            <translation>密度输入错误，请确认！！</translation>
        </message>
        <message>
            <source>之前的密度:</source>
            <translation>之前的密度:</translation>
        </message>
        <message>
            <source>please insert density file:</source>
            <translation>请输入密度文件：</translation>
        </message>
    </context>
    <context>
        <name>GeometricSetting</name>
        <message>
            <source> 入射光(Lux)</source>
            <translation> 入射光(Lux)</translation>
        </message>
        <message>
            <source>图像高(上下黑边缘之间,cm)</source>
            <translation>图像高(上下黑边缘之间,cm)</translation>
        </message>
        <message>
            <source>镜头到测试卡距离(cm)</source>
            <translation>镜头到测试卡距离(cm)</translation>
        </message>
    </context>
    <context>
        <name>ISOSensityBase</name>
        <message>
            <source>入射光(Lux)</source>
            <translation>入射光(Lux)</translation>
        </message>
        <message>
            <source>光圈</source>
            <translation>光圈</translation>
        </message>
        <message>
            <source>曝光</source>
            <translation>曝光</translation>
        </message>
    </context>
    <context>
        <name>SetPage2</name>
        <message>
            <source>设置</source>
            <translation>设置</translation>
        </message>
        <message>
            <source>自动</source>
            <translation>自动</translation>
        </message>
        <message>
            <source>注：该测试卡仅支持全自动测试！</source>
            <translation>注：该测试卡仅支持全自动测试！</translation>
        </message>
        <message>
            <source>手动</source>
            <translation>手动</translation>
        </message>
        <message>
            <source>取消</source>
            <translation>取消</translation>
        </message>
        <message>
            <source>import</source>
            <translation>导入</translation>
        </message>
    </context>
    <context>
        <name>ShowSetting</name>
        <message>
            <source>显示选项</source>
            <translation>显示选项</translation>
        </message>
        <message>
            <source>MTF 绘图单位</source>
            <translation>MTF 绘图单位</translation>
        </message>
        <message>
            <source>像素尺寸</source>
            <translation>像素尺寸</translation>
        </message>
        <message>
            <source>每英寸像素数</source>
            <translation>每英寸像素数</translation>
        </message>
        <message>
            <source>每毫米像素数</source>
            <translation>每毫米像素数</translation>
        </message>
        <message>
            <source>每个像素的微米尺寸</source>
            <translation>每个像素的微米尺寸</translation>
        </message>
    </context>
    <context>
        <name>StdColorSetting</name>
        <message>
            <source>standard color input finished!</source>
            <translation>标准颜色输入完成！</translation>
        </message>
        <message>
            <source>standard color input error, please confirm!!</source>
            <translation>标准颜色输入错误，请确认！！</translation>
        </message>
        <message>
            <source>标准颜色参数</source>
            <translation>标准颜色参数</translation>
        </message>
        <message>
            <source>手动输入颜色文件</source>
            <translation>手动输入颜色文件</translation>
        </message>
        <message>
            <source>从配置文件处获取颜色文件</source>
            <translation>从配置文件处获取颜色文件</translation>
        </message>
        <message>
            <source>请输入颜色参考文件</source>
            <translation>请输入颜色参考文件</translation>
        </message>
    </context>
    <context>
        <name>SiemensStarMoreSet</name>
        <message>
            <source>密度</source>
            <translation>密度</translation>
        </message>
    </context>
    <context>
        <name>SiemensStarSetOption</name>
        <message>
            <source>设置</source>
            <translation>设置</translation>
        </message>
    </context>
    <context>
        <name>TvLineProperty</name>
        <message>
            <source>楔形线类型</source>
            <translation>楔形线类型</translation>
        </message>
        <message>
            <source>楔形线方向</source>
            <translation>楔形线方向</translation>
        </message>
        <message>
            <source>垂直上</source>
            <translation>垂直上</translation>
        </message>
        <message>
            <source>垂直下</source>
            <translation>垂直下</translation>
        </message>
        <message>
            <source>水平左</source>
            <translation>水平左</translation>
        </message>
        <message>
            <source>水平右</source>
            <translation>水平右</translation>
        </message>
        <message>
            <source>左上45度</source>
            <translation>左上45度</translation>
        </message>
        <message>
            <source>左下45度</source>
            <translation>左下45度</translation>
        </message>
        <message>
            <source>右上45度</source>
            <translation>右上45度</translation>
        </message>
        <message>
            <source>右下45度</source>
            <translation>右下45度</translation>
        </message>
        <message>
            <source>结果:</source>
            <translation>结果:</translation>
        </message>
        <message>
            <source>注： 请正确选择楔形线类型和方向！ 如果图像噪声过大，将不能正确的进行测量，请选择其他楔形线再次尝试！</source>
            <translation>注： 请正确选择楔形线类型和方向！ 如果图像噪声过大，将不能正确的进行测量，请选择其他楔形线再次尝试！</translation>
        </message>
    </context>
    <context>
        <name>WhiteBalanceSet</name>
        <message>
            <source>白平衡标准颜色</source>
            <translation>白平衡标准颜色</translation>
        </message>
        <message>
            <source>取样框数目设置：</source>
            <translation>取样框数目设置：</translation>
        </message>
        <message>
            <source>   行</source>
            <translation>   行</translation>
        </message>
        <message>
            <source>   列</source>
            <translation>   列</translation>
        </message>
        <message>
            <source>上次参数</source>
            <translation>上次参数</translation>
        </message>
        <message>
            <source>我有文件&gt;</source>
            <translation>我有文件&gt;</translation>
        </message>
    </context>
    <context>
        <name>EsfrSfrRight</name>
        <message>
            <source>结果:</source>
            <translation>结果:</translation>
        </message>
    </context>
    <context>
        <name>EsfrTvlineRight</name>
        <message>
            <source>结果:</source>
            <translation>结果:</translation>
        </message>
        <message>
            <source>极限分辨率</source>
            <translation>极限分辨率</translation>
        </message>
    </context>
    <context>
        <name>SensityResultBase</name>
        <message>
            <source>基于饱和的感光度(Ssat)</source>
            <translation>基于饱和的感光度(Ssat)</translation>
        </message>
        <message>
            <source>标准输出感光度(Ssos)</source>
            <translation>标准输出感光度(Ssos)</translation>
        </message>
    </context>
    <context>
        <name>ColorReShowBase</name>
        <message>
            <source>[输入 - 参考] 差异</source>
            <translation>[输入 - 参考] 差异</translation>
        </message>
    </context>
    <context>
        <name>BtnControls</name>
        <message>
            <source>重新取样</source>
            <translation>重新取样</translation>
        </message>
        <message>
            <source>开始分析</source>
            <translation>开始分析</translation>
        </message>
    </context>
    <context>
        <name>AutoAnalysisBase</name>
        <message>
            <source>Error</source>
            <translation>错误</translation>
        </message>
        <message>
            <source>The picture could not be decoded: %1</source>
            <translation>图像无法解码：%1</translation>
        </message>
    </context>
    <context>
        <name>Esfr</name>
        <message>
            <source>No eSFR analyser is set.</source>
            <translation>没有设置 eSFR 分析器。</translation>
        </message>
        <message>
            <source>The photograph %1 does not exist.</source>
            <translation>图像 %1 不存在。</translation>
        </message>
    </context>
    <context>
        <name>SFRplus</name>
        <message>
            <source>No SFRplus analyser is set.</source>
            <translation>没有设置 SFRplus 分析器。</translation>
        </message>
        <message>
            <source>No SFRplus photograph has been opened.</source>
            <translation>还没有打开 SFRplus 图像。</translation>
        </message>
        <message>
            <source>No SFRplus setting is set.</source>
            <translation>没有设置 SFRplus 参数。</translation>
        </message>
        <message>
            <source>The chart's two bars were not found (%1 found).</source>
            <translation>没有找到图卡的两条横条（找到 %1 条）。</translation>
        </message>
    </context>
    <context>
        <name>SrcRoiOffer</name>
        <message>
            <source> (%1 densities needed, %2 set)</source>
            <translation>（需要 %1 个密度，已设置 %2 个）</translation>
        </message>
        <message>
            <source> (%1 patches needed, %2 drawn)</source>
            <translation>（需要 %1 个色块，已选取 %2 个）</translation>
        </message>
        <message>
            <source> (%1 x %2 densities needed, %3 set)</source>
            <translation>（需要 %1 x %2 个密度，已设置 %3 个）</translation>
        </message>
        <message>
            <source>Patch %1 needs x, y, width and height.</source>
            <translation>色块 %1 需要 x、y、宽和高。</translation>
        </message>
        <message>
            <source>The capture holds no chart.</source>
            <translation>选区中没有图卡。</translation>
        </message>
        <message>
            <source>The capture names no measurement.</source>
            <translation>选区没有指定测量类型。</translation>
        </message>
        <message>
            <source>The chart rectangle needs x, y, width and height.</source>
            <translation>图卡选区需要 x、y、宽和高。</translation>
        </message>
    </context>
    <context>
        <name>InputStdColor</name>
        <message>
            <source>Error!</source>
            <translation>错误！</translation>
        </message>
        <message>
            <source>Load StdColor file failed!</source>
            <translation>读取标准颜色文件失败！</translation>
        </message>
        <message>
            <source>StdColor file path error!</source>
            <translation>标准颜色文件路径错误！</translation>
        </message>
        <message>
            <source>a chart of more than %1 x %2 patches cannot be read from a CSV file.</source>
            <translation>CSV 文件不能读入多于 %1 x %2 个色块的图卡。</translation>
        </message>
        <message>
            <source>a patch needs three values; the line holds %1.</source>
            <translation>每个色块需要三个值；该行有 %1 个。</translation>
        </message>
        <message>
            <source>every colour needs three values; the line holds %1.</source>
            <translation>每个颜色需要三个值；该行有 %1 个。</translation>
        </message>
        <message>
            <source>the header "rows:R,cols:C" is missing or names 0.</source>
            <translation>缺少表头“rows:R,cols:C”或其中为 0。</translation>
        </message>
        <message>
            <source>the header names %1 x %2 colours, the file holds %3.</source>
            <translation>表头为 %1 x %2 个颜色，文件中只有 %3 个。</translation>
        </message>
        <message>
            <source>the header names %1 x %2 patches, the file holds %3.</source>
            <translation>表头为 %1 x %2 个色块，文件中只有 %3 个。</translation>
        </message>
    </context>
    <context>
        <name>OutputStdColor</name>
        <message>
            <source>%1: a colour file must end in ".txt".</source>
            <translation>%1：颜色文件必须以“.txt”结尾。</translation>
        </message>
    </context>
    <context>
        <name>SetPageData</name>
        <message>
            <source>%1: only .txt and .csv colour files can be read.</source>
            <translation>%1：只能读入 .txt 和 .csv 颜色文件。</translation>
        </message>
        <message>
            <source>%1: the colour chart needs one row of %2 densities; the file has %3 x %4.</source>
            <translation>%1：色卡需要一行 %2 个密度；文件为 %3 x %4。</translation>
        </message>
        <message>
            <source>Error</source>
            <translation>错误</translation>
        </message>
        <message>
            <source>No chart family has been chosen: the values are used but not kept in a file.</source>
            <translation>没有选择图卡类型：参数已使用，但未保存到文件。</translation>
        </message>
        <message>
            <source>The colours could not be kept in %1: %2</source>
            <translation>颜色无法保存到 %1：%2</translation>
        </message>
        <message>
            <source>The densities could not be kept in %1: %2</source>
            <translation>密度无法保存到 %1：%2</translation>
        </message>
        <message>
            <source>The folder %1 cannot be made: the values are used but not kept in a file.</source>
            <translation>无法创建文件夹 %1：参数已使用，但未保存到文件。</translation>
        </message>
        <message>
            <source>The page has set no block grid.</source>
            <translation>页面没有设置色块行列数。</translation>
        </message>
        <message>
            <source>This chart has no file to import.</source>
            <translation>该图卡没有可读入的文件。</translation>
        </message>
        <message>
            <source>打开输入文件</source>
            <translation>打开输入文件</translation>
        </message>
        <message>
            <source>文件中无数据或数据内容格式不符</source>
            <translation>文件中无数据或数据内容格式不符</translation>
        </message>
        <message>
            <source>文件中无数据或数据内容格式不符, 将置为默认</source>
            <translation>文件中无数据或数据内容格式不符, 将置为默认</translation>
        </message>
        <message>
            <source>读入失败</source>
            <translation>读入失败</translation>
        </message>
    </context>
    <context>
        <name>TaggedNumberFile</name>
        <message>
            <source>%1, line %2: %3</source>
            <translation>%1，第 %2 行：%3</translation>
        </message>
        <message>
            <source>%1: %2</source>
            <translation>%1：%2</translation>
        </message>
        <message>
            <source>%1: the file cannot be opened.</source>
            <translation>%1：文件无法打开。</translation>
        </message>
        <message>
            <source>"%1" is no number.</source>
            <translation>“%1”不是数字。</translation>
        </message>
        <message>
            <source>the data tag (%1) is missing.</source>
            <translation>缺少数据标记（%1）。</translation>
        </message>
        <message>
            <source>%1: the file is empty.</source>
            <translation>%1：文件为空。</translation>
        </message>
        <message>
            <source>the header names a size of 0 or no size.</source>
            <translation>表头的行列数为 0 或缺失。</translation>
        </message>
        <message>
            <source>the header with "rows:" and "cols:" is missing.</source>
            <translation>缺少含“rows:”和“cols:”的表头。</translation>
        </message>
        <message>
            <source>the line holds bytes that are no text.</source>
            <translation>该行含有非文本字节。</translation>
        </message>
    </context>
    <context>
        <name>UserFile</name>
        <message>
            <source>没有选择文件。</source>
            <translation>没有选择文件。</translation>
        </message>
        <message>
            <source>%1：文件不存在。</source>
            <translation>%1：文件不存在。</translation>
        </message>
        <message>
            <source>%1：这是一个文件夹，不是文件。</source>
            <translation>%1：这是一个文件夹，不是文件。</translation>
        </message>
        <message>
            <source>%1：这是一个管道(FIFO)，不是普通文件。</source>
            <translation>%1：这是一个管道(FIFO)，不是普通文件。</translation>
        </message>
        <message>
            <source>%1：这是一个设备，不是普通文件。</source>
            <translation>%1：这是一个设备，不是普通文件。</translation>
        </message>
        <message>
            <source>%1：这是一个套接字，不是普通文件。</source>
            <translation>%1：这是一个套接字，不是普通文件。</translation>
        </message>
        <message>
            <source>%1：不是普通文件。</source>
            <translation>%1：不是普通文件。</translation>
        </message>
        <message>
            <source>%1：文件大于允许的 %2 字节。</source>
            <translation>%1：文件大于允许的 %2 字节。</translation>
        </message>
        <message>
            <source>%1：文件无法读取。</source>
            <translation>%1：文件无法读取。</translation>
        </message>
    </context>
    <context>
        <name>PatchBase</name>
        <message>
            <source>Error</source>
            <translation>错误</translation>
        </message>
    </context>
    <context>
        <name>DensityFile</name>
        <message>
            <source>the header names %1 x %2 values, the file holds %3.</source>
            <translation>表头为 %1 x %2 个值，文件中有 %3 个。</translation>
        </message>
        <message>
            <source>%1: a density file must end in ".txt".</source>
            <translation>%1：密度文件必须以“.txt”结尾。</translation>
        </message>
    </context>
    <context>
        <name>TreeModel</name>
        <message>
            <source>model list</source>
            <translation>模型列表</translation>
        </message>
        <message>
            <source>resolution</source>
            <translation>分辨率</translation>
        </message>
        <message>
            <source>TvLine</source>
            <translation>楔形线Tvline</translation>
        </message>
        <message>
            <source>SFR</source>
            <translation>SFR</translation>
        </message>
        <message>
            <source>西门子星</source>
            <translation>西门子星</translation>
        </message>
        <message>
            <source>log-F</source>
            <translation>频率线</translation>
        </message>
        <message>
            <source>distortion</source>
            <translation>畸变</translation>
        </message>
        <message>
            <source>checkerboard</source>
            <translation>棋盘</translation>
        </message>
        <message>
            <source>Grids</source>
            <translation>网格</translation>
        </message>
        <message>
            <source>Gray Step</source>
            <translation>灰阶</translation>
        </message>
        <message>
            <source>36-Step</source>
            <translation>36阶</translation>
        </message>
        <message>
            <source>Color reduction</source>
            <translation>颜色还原</translation>
        </message>
        <message>
            <source>M-N</source>
            <translation>M行N列</translation>
        </message>
    </context>
    <context>
        <name>ModelTree</name>
        <message>
            <source>model list</source>
            <translation>模型列表</translation>
        </message>
    </context>
    <context>
        <name>CustomRightArea</name>
        <message>
            <source>ROI  List</source>
            <translation>ROI列表</translation>
        </message>
        <message>
            <source>Type</source>
            <translation>类型</translation>
        </message>
        <message>
            <source>Status</source>
            <translation>状态</translation>
        </message>
    </context>
    <context>
        <name>CustomPage</name>
        <message>
            <source>OK</source>
            <translation>确定</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>取消</translation>
        </message>
        <message>
            <source> Are you sure to exit?</source>
            <translation>确定退出吗？</translation>
        </message>
    </context>
    <context>
        <name>CustomPageModel</name>
        <message>
            <source>未知</source>
            <translation>未知</translation>
        </message>
        <message>
            <source>楔形线Tvline</source>
            <translation>楔形线Tvline</translation>
        </message>
        <message>
            <source>斜边SFR</source>
            <translation>斜边SFR</translation>
        </message>
        <message>
            <source>频率线</source>
            <translation>频率线</translation>
        </message>
        <message>
            <source>灰阶</source>
            <translation>灰阶</translation>
        </message>
        <message>
            <source>西门子星</source>
            <translation>西门子星</translation>
        </message>
        <message>
            <source>Finish</source>
            <translation>完成</translation>
        </message>
        <message>
            <source>saveResult</source>
            <translation>保存结果</translation>
        </message>
        <message>
            <source>Analysis</source>
            <translation>分析</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>取消</translation>
        </message>
        <message>
            <source>Are you sure to exit?</source>
            <translation>确定退出吗？</translation>
        </message>
        <message>
            <source>In CustomPageModel.qml finish save the roi and setting</source>
            <translation>ROI和设置已保存</translation>
        </message>
        <message>
            <source>Finish  Analysis</source>
            <translation>分析完成</translation>
        </message>
        <message>
            <source>wrong image!! Please input right image: </source>
            <translation>图像不对！！请输入正确的图像：</translation>
        </message>
        <message>
            <source>analysis failed!</source>
            <translation>分析失败！</translation>
        </message>
    </context>
    <context>
        <name>Translator</name>
        <message>
            <source>Error</source>
            <translation>错误</translation>
        </message>
        <message>
            <source>The language choice could not be saved: %1</source>
            <translation>无法保存语言选择：%1</translation>
        </message>
    </context>
    <context>
        <name>CallSekaModel</name>
        <message>
            <source>偏红,色差: </source>
            <translation>偏红,色差: </translation>
        </message>
        <message>
            <source>偏绿,色差: </source>
            <translation>偏绿,色差: </translation>
        </message>
        <message>
            <source>偏蓝,色差: </source>
            <translation>偏蓝,色差: </translation>
        </message>
        <message>
            <source>偏黄,色差: </source>
            <translation>偏黄,色差: </translation>
        </message>
        <message>
            <source>正常,色差: </source>
            <translation>正常,色差: </translation>
        </message>
        <message>
            <source>白平衡测试结果:</source>
            <translation>白平衡测试结果:</translation>
        </message>
        <message>
            <source>综合测试</source>
            <translation>综合测试</translation>
        </message>
        <message>
            <source>白平衡正常</source>
            <translation>白平衡正常</translation>
        </message>
        <message>
            <source>白平衡不正常</source>
            <translation>白平衡不正常</translation>
        </message>
        <message>
            <source>号</source>
            <translation>号</translation>
        </message>
        <message>
            <source>明度还原误差 </source>
            <translation>明度还原误差 </translation>
        </message>
        <message>
            <source>色度还原误差 </source>
            <translation>色度还原误差 </translation>
        </message>
        <message>
            <source>  </source>
            <translation>  </translation>
        </message>
        <message>
            <source>(洋红到绿色)</source>
            <translation>(洋红到绿色)</translation>
        </message>
        <message>
            <source>(黄色到蓝色)</source>
            <translation>(黄色到蓝色)</translation>
        </message>
        <message>
            <source>总色度还原误差  </source>
            <translation>总色度还原误差  </translation>
        </message>
        <message>
            <source>总色彩还原误差  </source>
            <translation>总色彩还原误差  </translation>
        </message>
    </context>
    <context>
        <name>GammaPlot</name>
        <message>
            <source>偏白</source>
            <translation>偏白</translation>
        </message>
        <message>
            <source>偏黑</source>
            <translation>偏黑</translation>
        </message>
        <message>
            <source>轴</source>
            <translation>轴</translation>
        </message>
        <message>
            <source>原</source>
            <translation>原</translation>
        </message>
        <message>
            <source>图</source>
            <translation>图</translation>
        </message>
        <message>
            <source>数</source>
            <translation>数</translation>
        </message>
        <message>
            <source>据</source>
            <translation>据</translation>
        </message>
        <message>
            <source>测</source>
            <translation>测</translation>
        </message>
        <message>
            <source>试</source>
            <translation>试</translation>
        </message>
    </context>
    <context>
        <name>WhiteBalanceSekaManual</name>
        <message>
            <source>白平衡数据</source>
            <translation>白平衡数据</translation>
        </message>
    </context>
    <context>
        <name>GammaPlotSekaManual</name>
        <message>
            <source>灰阶数据</source>
            <translation>灰阶数据</translation>
        </message>
        <message>
            <source>灰阶测试</source>
            <translation>灰阶测试</translation>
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
            <translation>分析</translation>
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
            <translation>关闭图像</translation>
        </message>
        <message>
            <source>重新采样</source>
            <translation>重新采样</translation>
        </message>
        <message>
            <source>开始分析</source>
            <translation>开始分析</translation>
        </message>
    </context>
    <context>
        <name>MtfControls</name>
        <message>
            <source>开始分析</source>
            <translation>开始分析</translation>
        </message>
    </context>
    <context>
        <name>ProgressPage</name>
        <message>
            <source>消息</source>
            <translation>消息</translation>
        </message>
    </context>
    <context>
        <name>RoiSet</name>
        <message>
            <source>开始分析</source>
            <translation>开始分析</translation>
        </message>
        <message>
            <source>重新采样</source>
            <translation>重新采样</translation>
        </message>
    </context>
    <context>
        <name>SiemensStarFineDlg</name>
        <message>
            <source>重新采样</source>
            <translation>重新采样</translation>
        </message>
        <message>
            <source>开始分析</source>
            <translation>开始分析</translation>
        </message>
        <message>
            <source>Siemens Star</source>
            <translation>西门子星</translation>
        </message>
    </context>
    <context>
        <name>DRRoiFineDlg</name>
        <message>
            <source>scale:</source>
            <translation>scale:</translation>
        </message>
        <message>
            <source>Dynamic Range</source>
            <translation>动态范围</translation>
        </message>
    </context>
    <context>
        <name>SekaCapRoi</name>
        <message>
            <source>越界请重选！！</source>
            <translation>越界请重选！！</translation>
        </message>
        <message>
            <source>图片未保存: </source>
            <translation>图片未保存: </translation>
        </message>
        <message>
            <source>汇总报告未保存: </source>
            <translation>汇总报告未保存: </translation>
        </message>
        <message>
            <source>保存失败:</source>
            <translation>保存失败:</translation>
        </message>
        <message>
            <source>此结果没有结果文件，只保存了图片。</source>
            <translation>此结果没有结果文件，只保存了图片。</translation>
        </message>
        <message>
            <source>Save result finished!</source>
            <translation>保存结果完成！</translation>
        </message>
        <message>
            <source>结果文件未保存</source>
            <translation>结果文件未保存</translation>
        </message>
        <message>
            <source>提示信息</source>
            <translation>提示信息</translation>
        </message>
        <message>
            <source>您已经运行过此图，如需继续，请关闭进入主界面重选图片</source>
            <translation>您已经运行过此图，如需继续，请关闭进入主界面重选图片</translation>
        </message>
        <message>
            <source>汇总报告未保存</source>
            <translation>汇总报告未保存</translation>
        </message>
    </context>
    <context>
        <name>LAdjustRoiModal</name>
        <message>
            <source>调整</source>
            <translation>调整</translation>
        </message>
        <message>
            <source>点我干啥！！</source>
            <translation>点我干啥！！</translation>
        </message>
        <message>
            <source>操作说明:
先双击图片中要调整的位置,
然后选择按钮进行移动(或放缩)

</source>
            <translation>操作说明:
先双击图片中要调整的位置,
然后选择按钮进行移动(或放缩)

</translation>
        </message>
        <message>
            <source>粗调:</source>
            <translation>粗调:</translation>
        </message>
        <message>
            <source>微调:</source>
            <translation>微调:</translation>
        </message>
        <message>
            <source>放缩:</source>
            <translation>放缩:</translation>
        </message>
        <message>
            <source>重新取样</source>
            <translation>重新取样</translation>
        </message>
        <message>
            <source>开始分析</source>
            <translation>开始分析</translation>
        </message>
    </context>
    <context>
        <name>AutoAnalysisPage</name>
        <message>
            <source>自动分析</source>
            <translation>自动分析</translation>
        </message>
        <message>
            <source>没有结果窗口</source>
            <translation>没有结果窗口</translation>
        </message>
        <message>
            <source>Save result finished!</source>
            <translation>保存结果完成！</translation>
        </message>
        <message>
            <source>保存失败:</source>
            <translation>保存失败:</translation>
        </message>
    </context>
    <context>
        <name>FovResult</name>
        <message>
            <source>视场角结果</source>
            <translation>视场角结果</translation>
        </message>
        <message>
            <source>视场角</source>
            <translation>视场角</translation>
        </message>
        <message>
            <source>对角( ° )</source>
            <translation>对角( ° )</translation>
        </message>
        <message>
            <source>水平( ° )</source>
            <translation>水平( ° )</translation>
        </message>
        <message>
            <source>垂直( ° )</source>
            <translation>垂直( ° )</translation>
        </message>
        <message>
            <source>结果</source>
            <translation>结果</translation>
        </message>
    </context>
    <context>
        <name>CTvlineResult</name>
        <message>
            <source>mtf curve</source>
            <translation>MTF 曲线</translation>
        </message>
    </context>
    <context>
        <name>CorrResImgOnly</name>
        <message>
            <source>校正结果图:</source>
            <translation>校正结果图:</translation>
        </message>
        <message>
            <source>3阶</source>
            <translation>3阶</translation>
        </message>
        <message>
            <source>5阶</source>
            <translation>5阶</translation>
        </message>
        <message>
            <source>保存结果</source>
            <translation>保存结果</translation>
        </message>
    </context>
    <context>
        <name>DistortKeyPoints</name>
        <message>
            <source>畸变类型展示2</source>
            <translation>畸变类型展示2</translation>
        </message>
    </context>
    <context>
        <name>DistortResultType</name>
        <message>
            <source>畸变类型展示</source>
            <translation>畸变类型展示</translation>
        </message>
    </context>
    <context>
        <name>DistortShapeDetection</name>
        <message>
            <source>The corrected picture was not saved: %1</source>
            <translation>校正后的图像未保存：%1</translation>
        </message>
        <message>
            <source>Error</source>
            <translation>错误</translation>
        </message>
        <message>
            <source>Distortion analysis failed: %1</source>
            <translation>畸变分析失败：%1</translation>
        </message>
        <message>
            <source>Distortion analysis gave no correction coefficients.</source>
            <translation>畸变分析没有得到校正系数。</translation>
        </message>
    </context>
    <context>
        <name>DotChartFineDlg</name>
        <message>
            <source>Dot Pattern</source>
            <translation>点阵图卡</translation>
        </message>
    </context>
    <context>
        <name>DotPattern_Distortion</name>
        <message>
            <source> Optical  Distortion</source>
            <translation> 光学畸变</translation>
        </message>
    </context>
    <context>
        <name>DotPattern_LCA</name>
        <message>
            <source> Lateral Chromatic Abberation</source>
            <translation> 横向色差</translation>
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
            <translation>错误！</translation>
        </message>
        <message>
            <source>Analysis failed, please reselect ROI!</source>
            <translation>分析失败，请重新选择 ROI！</translation>
        </message>
    </context>
    <context>
        <name>TvlineRoiFineDlg</name>
        <message>
            <source>TV Line</source>
            <translation>电视线</translation>
        </message>
    </context>
    <context>
        <name>Tvline_MTF</name>
        <message>
            <source>Frequency(Cycle/Pixel)</source>
            <translation>频率(周期/像素)</translation>
        </message>
        <message>
            <source>resolution:</source>
            <translation>分辨率:</translation>
        </message>
    </context>
    <context>
        <name>RoiLists</name>
        <message>
            <source>没有选择测量类型</source>
            <translation>没有选择测量类型</translation>
        </message>
        <message>
            <source>此测量类型不能在自定义图卡上测量</source>
            <translation>此测量类型不能在自定义图卡上测量</translation>
        </message>
        <message>
            <source>没有测量设置</source>
            <translation>没有测量设置</translation>
        </message>
        <message>
            <source>测量设置与测量类型不符</source>
            <translation>测量设置与测量类型不符</translation>
        </message>
        <message>
            <source>灰阶图卡有%1个色块，密度列表有%2个值</source>
            <translation>灰阶图卡有%1个色块，密度列表有%2个值</translation>
        </message>
        <message>
            <source>西门子星图卡需要%1个参考密度，设置中有%2个</source>
            <translation>西门子星图卡需要%1个参考密度，设置中有%2个</translation>
        </message>
        <message>
            <source>没有可测量的ROI</source>
            <translation>没有可测量的ROI</translation>
        </message>
    </context>
    <context>
        <name>ResultFileSet</name>
        <message>
            <source>结果文件夹 %1 是一个链接，不能保存到其中</source>
            <translation>结果文件夹 %1 是一个链接，不能保存到其中</translation>
        </message>
        <message>
            <source>结果文件夹 %1 不存在</source>
            <translation>结果文件夹 %1 不存在</translation>
        </message>
        <message>
            <source>结果文件夹 %1 是一个文件，不是文件夹</source>
            <translation>结果文件夹 %1 是一个文件，不是文件夹</translation>
        </message>
        <message>
            <source>不能在 %1 中写入文件: %2</source>
            <translation>不能在 %1 中写入文件: %2</translation>
        </message>
        <message>
            <source>%1 未保存: %2</source>
            <translation>%1 未保存: %2</translation>
        </message>
        <message>
            <source>没有打开的保存</source>
            <translation>没有打开的保存</translation>
        </message>
        <message>
            <source>%1 是上一次保存的文件，未能删除: %2</source>
            <translation>%1 是上一次保存的文件，未能删除: %2</translation>
        </message>
        <message>
            <source>文件没有写出</source>
            <translation>文件没有写出</translation>
        </message>
        <message>
            <source>“%1”不是一个简单的文件名（不能含有“/”、“\”、“..”或控制字符）。</source>
            <translation>“%1”不是一个简单的文件名（不能含有“/”、“\”、“..”或控制字符）。</translation>
        </message>
        <message>
            <source>保存路径“%1”不是一个完整的文件夹路径</source>
            <translation>保存路径“%1”不是一个完整的文件夹路径</translation>
        </message>
        <message>
            <source>那里有一个同名的文件夹</source>
            <translation>那里有一个同名的文件夹</translation>
        </message>
        <message>
            <source>那里有一个同名的特殊文件</source>
            <translation>那里有一个同名的特殊文件</translation>
        </message>
        <message>
            <source>旧文件不能备份: %1</source>
            <translation>旧文件不能备份: %1</translation>
        </message>
        <message>
            <source>%1 的旧文件未能恢复，它保存在 %2</source>
            <translation>%1 的旧文件未能恢复，它保存在 %2</translation>
        </message>
        <message>
            <source>之前的文件都已恢复原样</source>
            <translation>之前的文件都已恢复原样</translation>
        </message>
    </context>
    <context>
        <name>WindowPicture</name>
        <message>
            <source>没有结果窗口</source>
            <translation>没有结果窗口</translation>
        </message>
        <message>
            <source>结果窗口在保存前已关闭</source>
            <translation>结果窗口在保存前已关闭</translation>
        </message>
        <message>
            <source>结果窗口是空的</source>
            <translation>结果窗口是空的</translation>
        </message>
        <message>
            <source>结果窗口不能截图</source>
            <translation>结果窗口不能截图</translation>
        </message>
        <message>
            <source>结果窗口在 %1 秒内没有画出</source>
            <translation>结果窗口在 %1 秒内没有画出</translation>
        </message>
    </context>
    <context>
        <name>resultSave</name>
        <message>
            <source>没有结果窗口</source>
            <translation>没有结果窗口</translation>
        </message>
    </context>
    <context>
        <name>MTFAlg</name>
        <message>
            <source>The ROI (%1, %2, %3 x %4) is not inside the picture (%5 x %6).</source>
            <translation>ROI (%1, %2, %3 x %4) 不在图像 (%5 x %6) 之内。</translation>
        </message>
        <message>
            <source>The ROI (%1 x %2 pixels) is smaller than %3 x %3 pixels.</source>
            <translation>ROI (%1 x %2 像素) 小于 %3 x %3 像素。</translation>
        </message>
        <message>
            <source>The picture has one channel; the edge is measured on colour pictures.</source>
            <translation>图像只有一个通道；斜边在彩色图像上测量。</translation>
        </message>
        <message>
            <source>No edge runs across the ROI: its two sides are equally bright (mean levels %1 and %2).</source>
            <translation>ROI中没有斜边：两侧一样亮（平均灰度 %1 和 %2）。</translation>
        </message>
        <message>
            <source>No straight edge runs across the ROI from side to side.</source>
            <translation>ROI中没有从一侧贯穿到另一侧的直边。</translation>
        </message>
        <message>
            <source>The edge is %1 degrees from the pixel grid and crosses less than one column over the ROI&apos;s %2 rows: tilt it by about 5 degrees or make the ROI longer along the edge.</source>
            <translation>斜边与像素网格的夹角为 %1 度，在ROI的 %2 行内跨越不到一列：请将斜边倾斜约5度，或沿斜边加长ROI。</translation>
        </message>
    </context>
    <context>
        <name>TVLineAlg</name>
        <message>
            <source>The wedge type sets %1 lines; a wedge has at least 2.</source>
            <translation>楔形线类型设定为 %1 条线；楔形线至少有 2 条线。</translation>
        </message>
        <message>
            <source>The picture height is not set.</source>
            <translation>没有设置图像高度。</translation>
        </message>
        <message>
            <source>No wedge direction is chosen.</source>
            <translation>没有选择楔形线方向。</translation>
        </message>
        <message>
            <source>The wedge direction %1 is none of the eight directions.</source>
            <translation>楔形线方向 %1 不是八个方向之一。</translation>
        </message>
        <message>
            <source>The ROI shows no outline at all: it holds no wedge.</source>
            <translation>ROI中没有任何轮廓：其中没有楔形线。</translation>
        </message>
        <message>
            <source>The wide end of the wedge does not show the %1 lines of the chosen wedge type: check the wedge type and the wedge direction.</source>
            <translation>楔形线宽端没有所选楔形线类型的 %1 条线：请检查楔形线类型和楔形线方向。</translation>
        </message>
        <message>
            <source>No row of the ROI shows the %1 lines of the chosen wedge type: check the wedge type and the wedge direction.</source>
            <translation>ROI中没有一行显示所选楔形线类型的 %1 条线：请检查楔形线类型和楔形线方向。</translation>
        </message>
        <message>
            <source>Along the chosen direction the line frequency falls from %1 to %2 cycles per pixel.</source>
            <translation>沿所选方向，线条频率从每像素 %1 周降到 %2 周。</translation>
        </message>
        <message>
            <source>The %1 lines stay resolved down to the end of the wedge, so its limiting resolution lies beyond the wedge: check the wedge type, or use a finer wedge.</source>
            <translation>%1 条线直到楔形线末端都能分辨，极限分辨率超出了楔形线：请检查楔形线类型，或使用更细的楔形线。</translation>
        </message>
    </context>
    <context>
        <name>DistortChBrdAlg</name>
        <message>
            <source>no 8-bit grey working image</source>
            <translation>没有8位灰度工作图像。</translation>
        </message>
        <message>
            <source>fewer than two radial samples from the matched corners</source>
            <translation>匹配的角点给出的径向样本少于两个。</translation>
        </message>
        <message>
            <source>no chessboard of at least three by three inner corners was found</source>
            <translation>没有找到至少 3 x 3 个内角点的棋盘格。</translation>
        </message>
        <message>
            <source>the corner nearest the picture centre could not be placed</source>
            <translation>无法确定离图像中心最近的角点。</translation>
        </message>
        <message>
            <source>the central row or column of the board has no corner beside the centre</source>
            <translation>棋盘格的中心行或中心列在中心旁边没有角点。</translation>
        </message>
        <message>
            <source>no complete row of corners above and below the centre</source>
            <translation>中心上方和下方没有完整的一行角点。</translation>
        </message>
        <message>
            <source>the centre column of the board has no height</source>
            <translation>棋盘格的中心列没有高度。</translation>
        </message>
    </context>
    <context>
        <name>DistortGridRun</name>
        <message>
            <source>no 8-bit grey working image of at least 3 x 3 pixels</source>
            <translation>没有至少 3 x 3 像素的8位灰度工作图像。</translation>
        </message>
        <message>
            <source>the grid is not square to the camera, and its tilt cannot be told apart from the lens</source>
            <translation>网格没有正对相机，无法区分倾斜与镜头畸变。</translation>
        </message>
        <message>
            <source>fewer than two radial samples from the matched crossings</source>
            <translation>匹配的交叉点给出的径向样本少于两个。</translation>
        </message>
        <message>
            <source>no grid crossing was found</source>
            <translation>没有找到网格交叉点。</translation>
        </message>
        <message>
            <source>no grid crossing in the middle half of the picture</source>
            <translation>图像中间一半的区域内没有网格交叉点。</translation>
        </message>
        <message>
            <source>the central row or column of the grid holds no crossing</source>
            <translation>网格的中心行或中心列没有交叉点。</translation>
        </message>
        <message>
            <source>no complete row of crossings above and below the centre</source>
            <translation>中心上方和下方没有完整的一行交叉点。</translation>
        </message>
    </context>
    <context>
        <name>QDistortLib</name>
        <message>
            <source>the ROI entry holds fewer than four numbers</source>
            <translation>ROI项少于四个数。</translation>
        </message>
        <message>
            <source>the ROI is not inside the picture</source>
            <translation>ROI不在图像之内。</translation>
        </message>
        <message>
            <source>the picture is all black</source>
            <translation>图像全黑。</translation>
        </message>
        <message>
            <source>unknown chart type</source>
            <translation>未知的测试卡类型。</translation>
        </message>
        <message>
            <source>the point detection failed</source>
            <translation>特征点检测失败。</translation>
        </message>
        <message>
            <source>the correction or the distortion tables failed</source>
            <translation>校正或畸变表计算失败。</translation>
        </message>
        <message>
            <source>the correction with the typed coefficients failed</source>
            <translation>用输入的系数校正失败。</translation>
        </message>
        <message>
            <source>no distortion input</source>
            <translation>没有畸变输入。</translation>
        </message>
        <message>
            <source>the picture cannot be read</source>
            <translation>无法读取图像。</translation>
        </message>
        <message>
            <source>the analysis stopped on an internal error</source>
            <translation>分析因内部错误而中止。</translation>
        </message>
    </context>
    <context>
        <name>DotPatternAlg</name>
        <message>
            <source>no dot candidate passed the shape test</source>
            <translation>ROI中没有圆形的圆点。</translation>
        </message>
        <message>
            <source>no dot to sort</source>
            <translation>找到的圆点都在ROI的边界上。</translation>
        </message>
        <message>
            <source>max search over , not find the next dot</source>
            <translation>在离中心最近的圆点旁边没有找到相邻的圆点。</translation>
        </message>
        <message>
            <source>dot grid links loop, grid walk abandoned</source>
            <translation>圆点连接不成点阵。</translation>
        </message>
        <message>
            <source>dot grid: no second dot in the central row or column</source>
            <translation>中心行或中心列没有第二个圆点。</translation>
        </message>
        <message>
            <source>dot grid: the central row and column do not keep the pitch</source>
            <translation>中心行和中心列的圆点间距不一致。</translation>
        </message>
    </context>
    <context>
        <name>StudyBase</name>
        <message>
            <source>The four circle markers do not match the chart.</source>
            <translation>四个圆形标记与测试卡不符。</translation>
        </message>
        <message>
            <source>The four circle markers found do not stand in the chart&apos;s proportions.</source>
            <translation>找到的四个圆形标记不符合测试卡的比例。</translation>
        </message>
        <message>
            <source>The circle markers found are not of the chart&apos;s size for their distance.</source>
            <translation>找到的圆形标记的大小与它们的间距不符合测试卡。</translation>
        </message>
        <message>
            <source>The chart cannot be placed on the four circle markers.</source>
            <translation>无法按四个圆形标记确定测试卡的位置。</translation>
        </message>
        <message>
            <source>The photograph cannot be read, or it is smaller than 64 x 64 or larger than %1 x %1 pixels.</source>
            <translation>无法读取图像，或图像小于 64 x 64 像素或大于 %1 x %1 像素。</translation>
        </message>
        <message>
            <source>%1 circle markers were found in the photograph; the chart has 4.</source>
            <translation>图像中找到 %1 个圆形标记；测试卡有 4 个。</translation>
        </message>
        <message>
            <source>No 4 of the %1 circle markers found stand at the corners of a chart.</source>
            <translation>找到的 %1 个圆形标记中没有 4 个位于测试卡的四角。</translation>
        </message>
        <message>
            <source>The centre of a circle marker cannot be measured.</source>
            <translation>无法测定圆形标记的中心。</translation>
        </message>
    </context>
    <context>
        <name>eSFRStudy</name>
        <message>
            <source>Slanted square %1 of ring %2 was not found where the circle markers place it.</source>
            <translation>在圆形标记所定的位置没有找到第 %2 圈的第 %1 个斜方块。</translation>
        </message>
        <message>
            <source>The chart cannot be placed on the slanted squares found.</source>
            <translation>无法按找到的斜方块确定测试卡的位置。</translation>
        </message>
        <message>
            <source>The slanted squares found do not lie as on one chart seen through one lens.</source>
            <translation>找到的斜方块的位置不像是通过一个镜头拍摄的同一张测试卡。</translation>
        </message>
        <message>
            <source>A TV-line wedge of the chart lies outside the photograph.</source>
            <translation>测试卡的一条楔形线在图像之外。</translation>
        </message>
        <message>
            <source>A straight line of the chart cannot be followed along its length.</source>
            <translation>无法沿测试卡的一条直线追踪其全长。</translation>
        </message>
    </context>
    <context>
        <name>SFRplusStudy</name>
        <message>
            <source>The slanted square in row %1, column %2 from the centre was not found where the circle markers place it.</source>
            <translation>在圆形标记所定的位置没有找到第 %1 行、距中心第 %2 列的斜方块。</translation>
        </message>
        <message>
            <source>The chart cannot be placed on the slanted squares found.</source>
            <translation>无法按找到的斜方块确定测试卡的位置。</translation>
        </message>
        <message>
            <source>Only %1 of the %2 squares of the outer columns were found.</source>
            <translation>外侧列的 %2 个方块中只找到 %1 个。</translation>
        </message>
        <message>
            <source>The slanted squares found do not lie as on one chart seen through one lens.</source>
            <translation>找到的斜方块的位置不像是通过一个镜头拍摄的同一张测试卡。</translation>
        </message>
        <message>
            <source>Not every slanted square of the chart was found.</source>
            <translation>没有找到测试卡的全部斜方块。</translation>
        </message>
        <message>
            <source>A uniformity patch of the chart lies outside the photograph.</source>
            <translation>测试卡的一个均匀性色块在图像之外。</translation>
        </message>
        <message>
            <source>A bar of the chart cannot be followed along its length.</source>
            <translation>无法沿测试卡的一条横条追踪其全长。</translation>
        </message>
        <message>
            <source>The colour or grey area of the chart lies outside the photograph.</source>
            <translation>测试卡的彩色区域或灰阶区域在图像之外。</translation>
        </message>
    </context>
    <context>
        <name>BoundedMessageBox</name>
        <message>
            <source>确定</source>
            <translation>确定</translation>
        </message>
        <message>
            <source>是</source>
            <translation>是</translation>
        </message>
        <message>
            <source>否</source>
            <translation>否</translation>
        </message>
    </context>
    <context>
        <name>ColorRestoreSeka</name>
        <message>
            <source>色彩还原</source>
            <translation>色彩还原</translation>
        </message>
        <message>
            <source>灰阶测试</source>
            <translation>灰阶测试</translation>
        </message>
        <message>
            <source>色差还原统计</source>
            <translation>色差还原统计</translation>
        </message>
        <message>
            <source>白平衡测试</source>
            <translation>白平衡测试</translation>
        </message>
        <message>
            <source>数据保存</source>
            <translation>数据保存</translation>
        </message>
    </context>
    <context>
        <name>ColorChartLattice</name>
        <message>
            <source>No colour chart: %1 candidate patches, the largest group of aligned ones has %2, the best %3 x %4 lattice holds %5.</source>
            <translation>没有色卡：候选色块 %1 个，最大的一组对齐色块有 %2 个，最佳的 %3 x %4 网格容纳 %5 个。</translation>
        </message>
        <message>
            <source>Only part of the colour chart is in view: %1 of its %2 patches, not reaching all four sides.</source>
            <translation>画面中只有色卡的一部分：%2 个色块中只有 %1 个，未达到四边。</translation>
        </message>
    </context>
    <context>
        <name>QSekaLib</name>
        <message>
            <source>The chart&apos;s patches are too small to sample.</source>
            <translation>色卡的色块太小，无法取样。</translation>
        </message>
        <message>
            <source>lies outside the photograph</source>
            <translation>位于照片之外</translation>
        </message>
        <message>
            <source>is cut by the border of the photograph</source>
            <translation>被照片边缘截断</translation>
        </message>
        <message>
            <source>shows no patch of its own (covered, cut or merged with its surroundings)</source>
            <translation>没有自己的色块（被遮挡、截断或与周围融为一体）</translation>
        </message>
        <message>
            <source>does not have the size of the other patches (covered by something else)</source>
            <translation>大小与其他色块不同（被其他物体遮挡）</translation>
        </message>
        <message>
            <source>is uneven (glare, a shadow or something lying on it)</source>
            <translation>不均匀（有反光、阴影或其上放有物体）</translation>
        </message>
        <message>
            <source>No colour chart: the grid found has %1 clean patches whose brightness does not follow the chart&apos;s (correlation %2).</source>
            <translation>没有色卡：找到的网格有 %1 个干净色块，其亮度与色卡不符（相关系数 %2）。</translation>
        </message>
        <message>
            <source>patch %1 (row %2, column %3) %4</source>
            <translation>第 %1 个色块（第 %2 行，第 %3 列）%4</translation>
        </message>
        <message>
            <source>The colour chart cannot be measured: %1</source>
            <translation>无法测量色卡：%1</translation>
        </message>
        <message>
            <source>No candidate patches were found in the photograph.</source>
            <translation>照片中没有找到候选色块。</translation>
        </message>
    </context>
    <context>
        <name>DynamicRange</name>
        <message>
            <source>The density list has %1 values; the steps need at least 2.</source>
            <translation>密度列表有 %1 个值；灰阶至少需要 2 个。</translation>
        </message>
        <message>
            <source>The chart has %1 grey steps and the density list %2 values.</source>
            <translation>图卡有 %1 个灰阶，密度列表有 %2 个值。</translation>
        </message>
        <message>
            <source>There is no photograph to measure.</source>
            <translation>没有可测量的照片。</translation>
        </message>
        <message>
            <source>A grey step lies outside the photograph, or the photograph is not an 8-bit colour picture.</source>
            <translation>有灰阶位于照片之外，或照片不是 8 位彩色图像。</translation>
        </message>
    </context>
</TS>
