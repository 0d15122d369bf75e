<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>QObject</name>
    <message>
        <source>De&amp;bug</source>
        <translation>调试(&amp;B)</translation>
    </message>
    <message>
        <source>&amp;Pull the Cable Out</source>
        <translation>拔出数据线(&amp;P)</translation>
    </message>
    <message>
        <source>P&amp;lug the Cable Back In</source>
        <translation>重新插入数据线(&amp;L)</translation>
    </message>
    <message>
        <source>The options apply until the program ends but could not be kept in %1: %2</source>
        <translation>选项在程序结束前有效，但无法保存到 %1：%2</translation>
    </message>
    <message>
        <source>The limits apply until the program ends but could not be kept in %1: %2</source>
        <translation>限值在程序结束前有效，但无法保存到 %1：%2</translation>
    </message>
</context>
<context>
    <name>TDialogs</name>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 已存在。
要替换它吗？</translation>
    </message>
</context>
<context>
    <name>TDockTitleStrip</name>
    <message>
        <source>Drag to dock elsewhere (hold Ctrl to float); double-click to float</source>
        <translation>拖动以停靠到其他位置（按住 Ctrl 则浮动）；双击使其浮动</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>TDockableForm</name>
    <message>
        <source>The command could not be sent to the meter.</source>
        <translation>无法向万用表发送命令。</translation>
    </message>
</context>
<context>
    <name>TEmulatedHidBus</name>
    <message>
        <source>Simulated meter</source>
        <translation>模拟万用表</translation>
    </message>
</context>
<context>
    <name>TFormDeviceSelect</name>
    <message>
        <source>Device List</source>
        <translation>设备列表</translation>
    </message>
    <message>
        <source>IC:</source>
        <translation>芯片：</translation>
    </message>
    <message>
        <source>Devices:</source>
        <translation>设备：</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>USB cable</source>
        <translation>USB 数据线</translation>
    </message>
    <message>
        <source>USB cable (%1)</source>
        <translation>USB 数据线 (%1)</translation>
    </message>
    <message>
        <source>Unconfirmed device %1</source>
        <translation>未确认的设备 %1</translation>
    </message>
    <message>
        <source>Its USB ids are not those of a known meter cable, though it reports like one. Pick it only if it is your meter&apos;s cable.</source>
        <translation>其 USB ID 不属于已知的万用表数据线，但其报告方式与之相同。仅当它是您的万用表数据线时才选择它。</translation>
    </message>
</context>
<context>
    <name>TLanguage</name>
    <message>
        <source>System language</source>
        <translation>系统语言</translation>
    </message>
</context>
<context>
    <name>TLimitAlarm</name>
    <message>
        <source>Reading above its high limit</source>
        <translation>读数高于上限</translation>
    </message>
    <message>
        <source>Reading below its low limit</source>
        <translation>读数低于下限</translation>
    </message>
    <message>
        <source>The meter reads %1.</source>
        <translation>万用表读数为 %1。</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>No device found.  Please ensure that you have proper USB connection.</source>
        <translation>未找到设备。请检查 USB 连接。</translation>
    </message>
    <message>
        <source>The meter&apos;s USB cable is plugged in, but this user may not open it (permission denied).

Install the udev rule dist/70-zr417a.rules as the README&apos;s section &quot;Access to the USB cable&quot; describes, then unplug the cable and plug it in again.</source>
        <translation>万用表的 USB 数据线已插入，但当前用户无权打开它（权限被拒绝）。

请按照 README 中 &quot;Access to the USB cable&quot; 一节的说明安装 udev 规则 dist/70-zr417a.rules，然后拔出数据线再重新插入。</translation>
    </message>
    <message>
        <source>ZR417A V1.05</source>
        <translation>ZR417A V1.05</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>退出(&amp;X)</translation>
    </message>
    <message>
        <source>   &amp;Connect   </source>
        <translation>   连接(&amp;C)   </translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>选项(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;LCD</source>
        <translation>LCD(&amp;L)</translation>
    </message>
    <message>
        <source>&amp;Record</source>
        <translation>记录(&amp;R)</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Chart</source>
        <translation>图表</translation>
    </message>
    <message>
        <source>User &amp;Manual</source>
        <translation>用户手册(&amp;M)</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>文件(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Device</source>
        <translation>设备(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>视图(&amp;V)</translation>
    </message>
    <message>
        <source>Reset La&amp;yout</source>
        <translation>重置布局(&amp;Y)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>帮助(&amp;H)</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>工具</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>断开</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>连接</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>选项</translation>
    </message>
    <message>
        <source>User Manual</source>
        <translation>用户手册</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>记录</translation>
    </message>
    <message>
        <source>LCD</source>
        <translation>LCD</translation>
    </message>
    <message>
        <source>View Save</source>
        <translation>已存读数</translation>
    </message>
    <message>
        <source>View Record</source>
        <translation>录制数据</translation>
    </message>
    <message>
        <source>The traffic capture stopped: %1</source>
        <translation>通信捕获已停止：%1</translation>
    </message>
    <message>
        <source>The meter could not be asked for its readings.</source>
        <translation>无法向万用表请求读数。</translation>
    </message>
    <message>
        <source>Dis&amp;connect</source>
        <translation>断开(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Connect</source>
        <translation>连接(&amp;C)</translation>
    </message>
    <message>
        <source>No data arrives from the meter.

Please check that the meter is switched on, that it is in PC mode and that the cable is plugged into it. A cable whose USB chip runs at another rate than the meter&apos;s 9600 baud delivers nothing readable either.</source>
        <translation>万用表没有发来数据。

请检查万用表是否已开机、是否处于 PC 模式，以及数据线是否已插入万用表。USB 芯片速率不是万用表的 9600 波特的数据线也无法传来可读的数据。</translation>
    </message>
    <message>
        <source>The cable&apos;s USB chip has just been set to 9600 baud; it takes the new setting only when it is plugged in again. Please unplug the cable once, plug it back in and connect again.</source>
        <translation>数据线的 USB 芯片刚刚被设为 9600 波特；只有重新插入后它才会采用新设置。请拔下数据线一次，再插回去并重新连接。</translation>
    </message>
    <message>
        <source>The USB chip of this cable (CH9329, %1) is set to %2 baud; the meter talks at 9600 baud, so no reading would arrive.

The chip&apos;s stored setting as read:
%3

What would be written (only the rate changed):
%4

The cable keeps this setting, also for other programs, and takes it only when it is plugged in again. The layout of this block is not confirmed by the chip&apos;s public documents.

Write 9600 baud into the cable&apos;s stored setting?</source>
        <translation>此数据线的 USB 芯片（CH9329，%1）设为 %2 波特；万用表使用 9600 波特，因此收不到任何读数。

读出的芯片存储设置：
%3

将写入的内容（仅更改速率）：
%4

数据线会保留此设置（对其他程序也有效），并且只有重新插入后才会采用。此数据块的格式未经芯片公开文档证实。

将 9600 波特写入数据线的存储设置吗？</translation>
    </message>
    <message>
        <source>the change of mode</source>
        <translation>模式切换</translation>
    </message>
    <message>
        <source>the change of range</source>
        <translation>量程切换</translation>
    </message>
    <message>
        <source>the REL value</source>
        <translation>REL 值</translation>
    </message>
    <message>
        <source>Max/Min</source>
        <translation>Max/Min</translation>
    </message>
    <message>
        <source>the request for readings</source>
        <translation>读数请求</translation>
    </message>
    <message>
        <source>saving the reading</source>
        <translation>存储读数</translation>
    </message>
    <message>
        <source>the request for a saved reading</source>
        <translation>已存读数请求</translation>
    </message>
    <message>
        <source>deleting saved readings</source>
        <translation>删除已存读数</translation>
    </message>
    <message>
        <source>starting a recording</source>
        <translation>开始录制</translation>
    </message>
    <message>
        <source>stopping the recording</source>
        <translation>停止录制</translation>
    </message>
    <message>
        <source>the request for a recording</source>
        <translation>录制数据请求</translation>
    </message>
    <message>
        <source>the request for recorded samples</source>
        <translation>录制样本请求</translation>
    </message>
    <message>
        <source>deleting recordings</source>
        <translation>删除录制数据</translation>
    </message>
    <message>
        <source>Hold</source>
        <translation>Hold</translation>
    </message>
    <message>
        <source>The meter refused %1.</source>
        <translation>万用表拒绝了%1。</translation>
    </message>
    <message>
        <source>The meter refused command %1.</source>
        <translation>万用表拒绝了命令 %1。</translation>
    </message>
    <message>
        <source>&amp;Limits...</source>
        <translation>限值(&amp;L)...</translation>
    </message>
    <message>
        <source>The chart setting was not kept: %1</source>
        <translation>未能保存图表设置：%1</translation>
    </message>
    <message>
        <source>The user manual &quot;%1&quot; was not found. It belongs beside the program, or in share/zr417a of its installation (/usr/share/zr417a for the package).</source>
        <translation>未找到用户手册“%1”。它应位于程序旁边，或位于安装目录的 share/zr417a 中（软件包为 /usr/share/zr417a）。</translation>
    </message>
    <message>
        <source>No PDF viewer opened the user manual. It is %1</source>
        <translation>没有 PDF 阅读器打开用户手册。它位于 %1</translation>
    </message>
    <message>
        <source>The record log holds rows that were never saved. Save them before the program ends?</source>
        <translation>记录中有从未保存的行。在程序退出前保存它们吗？</translation>
    </message>
    <message>
        <source>Close the program (Ctrl+Q)</source>
        <translation>关闭程序 (Ctrl+Q)</translation>
    </message>
    <message>
        <source>How the record log takes readings, when it starts and stops, and the language</source>
        <translation>记录如何采集读数、何时开始和停止，以及语言</translation>
    </message>
    <message>
        <source>Show or hide the meter&apos;s display</source>
        <translation>显示或隐藏仪表的显示屏</translation>
    </message>
    <message>
        <source>Show or hide the record log of readings</source>
        <translation>显示或隐藏读数记录</translation>
    </message>
    <message>
        <source>Show or hide the panel that sets the meter&apos;s mode, range, REL and Max/Min</source>
        <translation>显示或隐藏设置仪表模式、量程、REL 和 Max/Min 的面板</translation>
    </message>
    <message>
        <source>Show or hide the live chart</source>
        <translation>显示或隐藏实时图表</translation>
    </message>
    <message>
        <source>Open the user manual (F1)</source>
        <translation>打开用户手册 (F1)</translation>
    </message>
    <message>
        <source>Stop the readings and let go of the meter&apos;s cable</source>
        <translation>停止读数并释放仪表的连接线</translation>
    </message>
    <message>
        <source>Connect to the meter&apos;s USB cable and show its readings</source>
        <translation>连接仪表的 USB 连接线并显示其读数</translation>
    </message>
</context>
<context>
    <name>TReconnectBar</name>
    <message>
        <source>&amp;Reconnect</source>
        <translation>重新连接(&amp;R)</translation>
    </message>
    <message>
        <source>Connected to the meter again; the readings go on.</source>
        <translation>已重新连接万用表，读数继续。</translation>
    </message>
    <message>
        <source>The meter&apos;s cable is back but could not be opened; waiting for it.</source>
        <translation>万用表数据线已重新插入，但无法打开；正在等待。</translation>
    </message>
    <message>
        <source>The meter&apos;s cable was pulled out. It is connected again when it comes back.</source>
        <translation>万用表数据线已拔出。重新插入后将自动连接。</translation>
    </message>
    <message>
        <source>The meter&apos;s cable was pulled out.</source>
        <translation>万用表数据线已拔出。</translation>
    </message>
    <message>
        <source>The meter&apos;s cable is back; connecting...</source>
        <translation>万用表数据线已重新插入；正在连接…</translation>
    </message>
    <message>
        <source>The meter&apos;s cable is back.</source>
        <translation>万用表数据线已重新插入。</translation>
    </message>
    <message>
        <source>Connected to the meter again; waiting for its readings.</source>
        <translation>已重新连接万用表，正在等待读数。</translation>
    </message>
</context>
<context>
    <name>TRecordModel</name>
    <message>
        <source>NO.</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Mode|Pri</source>
        <translation>模式|主</translation>
    </message>
    <message>
        <source>Mode|Sec</source>
        <translation>模式|副</translation>
    </message>
    <message>
        <source>Mode|Other</source>
        <translation>模式|其他</translation>
    </message>
    <message>
        <source>Range|Min</source>
        <translation>量程|最小</translation>
    </message>
    <message>
        <source>Range|Max</source>
        <translation>量程|最大</translation>
    </message>
    <message>
        <source>MeasureValue|Main</source>
        <translation>测量值|主值</translation>
    </message>
    <message>
        <source>MeasureValue|Unit</source>
        <translation>测量值|单位</translation>
    </message>
    <message>
        <source>MeasureValue|Aux1</source>
        <translation>测量值|辅1</translation>
    </message>
    <message>
        <source>MeasureValue|Aux2</source>
        <translation>测量值|辅2</translation>
    </message>
    <message>
        <source>MeasureValue|Aux3</source>
        <translation>测量值|辅3</translation>
    </message>
    <message>
        <source>Limit</source>
        <translation>限值</translation>
    </message>
    <message>
        <source>HIGH</source>
        <translation>超上限</translation>
    </message>
    <message>
        <source>LOW</source>
        <translation>超下限</translation>
    </message>
</context>
<context>
    <name>TRecordReport</name>
    <message>
        <source>Mode</source>
        <translation>模式</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>量程</translation>
    </message>
    <message>
        <source>MeasureValue</source>
        <translation>测量值</translation>
    </message>
    <message>
        <source>Pri</source>
        <translation>主</translation>
    </message>
    <message>
        <source>Sec</source>
        <translation>副</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>其他</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>最小</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>最大</translation>
    </message>
    <message>
        <source>Main</source>
        <translation>主值</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>单位</translation>
    </message>
    <message>
        <source>Aux1</source>
        <translation>辅1</translation>
    </message>
    <message>
        <source>Aux2</source>
        <translation>辅2</translation>
    </message>
    <message>
        <source>Aux3</source>
        <translation>辅3</translation>
    </message>
</context>
<context>
    <name>TRecordStatsStrip</name>
    <message>
        <source>OL and -OL rows, left out of the figures</source>
        <translation>OL 和 -OL 行，不计入统计</translation>
    </message>
    <message>
        <source>Rows without a number, left out of the figures</source>
        <translation>无数值的行，不计入统计</translation>
    </message>
    <message>
        <source>Sample standard deviation</source>
        <translation>样本标准差</translation>
    </message>
    <message>
        <source>Count:</source>
        <translation>数量：</translation>
    </message>
    <message>
        <source>Span:</source>
        <translation>极差：</translation>
    </message>
    <message>
        <source>Min:</source>
        <translation>最小：</translation>
    </message>
    <message>
        <source>at</source>
        <translation>于</translation>
    </message>
    <message>
        <source>Max:</source>
        <translation>最大：</translation>
    </message>
    <message>
        <source>Mean:</source>
        <translation>平均：</translation>
    </message>
    <message>
        <source>Std dev:</source>
        <translation>标准差：</translation>
    </message>
    <message>
        <source>OL:</source>
        <translation>OL：</translation>
    </message>
    <message>
        <source>Other:</source>
        <translation>其他：</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重置</translation>
    </message>
    <message>
        <source>Start new statistics from the next row; the table stays</source>
        <translation>从下一行开始新的统计；表格保留</translation>
    </message>
    <message>
        <source>The run covers one function, unit and REL state; a change starts a new run</source>
        <translation>一组统计只包含一种功能、单位和 REL 状态；任一变化都会开始新的一组</translation>
    </message>
    <message>
        <source>Of:</source>
        <translation>对象：</translation>
    </message>
    <message>
        <source>REL</source>
        <translation>REL</translation>
    </message>
    <message>
        <source>from row %1</source>
        <translation>从第 %1 行起</translation>
    </message>
</context>
<context>
    <name>TReplayCable</name>
    <message>
        <source>Replayed capture %1</source>
        <translation>回放的通信捕获 %1</translation>
    </message>
</context>
<context>
    <name>TSafeFile</name>
    <message>
        <source>Unknown error</source>
        <translation>未知错误</translation>
    </message>
    <message>
        <source>It is not a regular file</source>
        <translation>不是普通文件</translation>
    </message>
    <message>
        <source>The file is not open</source>
        <translation>文件未打开</translation>
    </message>
    <message>
        <source>No program read from it</source>
        <translation>没有程序从中读取</translation>
    </message>
</context>
<context>
    <name>TSettings</name>
    <message>
        <source>This is not a settings file, or it cannot be read</source>
        <translation>不是设置文件，或无法读取</translation>
    </message>
    <message>
        <source>Cannot make the folder %1</source>
        <translation>无法创建文件夹 %1</translation>
    </message>
</context>
<context>
    <name>TWaveform</name>
    <message>
        <source>&amp;Save</source>
        <translation>保存(&amp;S)</translation>
    </message>
    <message>
        <source>Second &amp;Cursor</source>
        <translation>第二光标(&amp;C)</translation>
    </message>
    <message>
        <source>Cursor(%1 %2)  %3</source>
        <translation>光标(%1 %2)  %3</translation>
    </message>
    <message>
        <source>Bitmaps (*.bmp);;PNG Image File (*.png);;JPEG Image File (*.jpg);;JPEG Image File (*.jpeg)</source>
        <translation>位图 (*.bmp);;PNG 图像 (*.png);;JPEG 图像 (*.jpg);;JPEG 图像 (*.jpeg)</translation>
    </message>
    <message>
        <source>A picture cannot be saved as &quot;%1&quot;: choose a name ending in .bmp, .png, .jpg or .jpeg.</source>
        <translation>图片无法保存为 &quot;%1&quot;：请选择以 .bmp、.png、.jpg 或 .jpeg 结尾的名称。</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;.</source>
        <translation>无法创建文件 &quot;%1&quot;。</translation>
    </message>
    <message>
        <source>Fit Y to data</source>
        <translation>Y 轴适应数据</translation>
    </message>
    <message>
        <source>Scale the value axis to the values shown instead of from 0</source>
        <translation>按显示的数值缩放数值轴，而不是从 0 开始</translation>
    </message>
</context>
<context>
    <name>TfrmChart</name>
    <message>
        <source>Chart</source>
        <translation>图表</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>数值</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Index:</source>
        <translation>序号：</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>时间：</translation>
    </message>
    <message>
        <source>Value:</source>
        <translation>数值：</translation>
    </message>
</context>
<context>
    <name>TfrmLCD</name>
    <message>
        <source>LCD</source>
        <translation>LCD</translation>
    </message>
    <message>
        <source>Mode:</source>
        <translation>模式：</translation>
    </message>
    <message>
        <source>High:</source>
        <translation>上限：</translation>
    </message>
    <message>
        <source>Low:</source>
        <translation>下限：</translation>
    </message>
    <message>
        <source>Elapsed time:</source>
        <translation>已用时间：</translation>
    </message>
    <message>
        <source>Remaining time:</source>
        <translation>剩余时间：</translation>
    </message>
    <message>
        <source>Samples:</source>
        <translation>采样数：</translation>
    </message>
    <message>
        <source>Start Time:</source>
        <translation>开始时间：</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>数值</translation>
    </message>
    <message>
        <source>High</source>
        <translation>上限</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>最大值</translation>
    </message>
    <message>
        <source>Average</source>
        <translation>平均值</translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation>最小值</translation>
    </message>
    <message>
        <source>Reference</source>
        <translation>参考值</translation>
    </message>
    <message>
        <source>Measurement</source>
        <translation>测量值</translation>
    </message>
    <message>
        <source>Inner</source>
        <translation>范围内</translation>
    </message>
    <message>
        <source>Outer</source>
        <translation>范围外</translation>
    </message>
    <message>
        <source>PASS</source>
        <translation>合格</translation>
    </message>
    <message>
        <source>FAIL</source>
        <translation>不合格</translation>
    </message>
    <message>
        <source>no data</source>
        <translation>无数据</translation>
    </message>
    <message>
        <source>&lt;Value</source>
        <translation>&lt;值</translation>
    </message>
    <message>
        <source>&gt;Value</source>
        <translation>&gt;值</translation>
    </message>
</context>
<context>
    <name>TfrmLimits</name>
    <message>
        <source>Limits</source>
        <translation>限值</translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation>物理量</translation>
    </message>
    <message>
        <source>High limit</source>
        <translation>上限</translation>
    </message>
    <message>
        <source>Low limit</source>
        <translation>下限</translation>
    </message>
    <message>
        <source>none</source>
        <translation>无</translation>
    </message>
    <message>
        <source>In the base unit: a high limit of 0.5 for V is also 500 mV. OL counts as above the high limit, -OL as below the low one.</source>
        <translation>以基本单位计：V 的上限 0.5 同样适用于 500 mV。OL 视为高于上限，-OL 视为低于下限。</translation>
    </message>
    <message>
        <source>Beep when a reading goes beyond a limit</source>
        <translation>读数超出限值时蜂鸣</translation>
    </message>
    <message>
        <source>Show a desktop notification</source>
        <translation>显示桌面通知</translation>
    </message>
    <message>
        <source>The limit for %1 is not a number.</source>
        <translation>%1 的限值不是数字。</translation>
    </message>
    <message>
        <source>The low limit for %1 is above its high limit.</source>
        <translation>%1 的下限高于其上限。</translation>
    </message>
</context>
<context>
    <name>TfrmOptions</name>
    <message>
        <source>Options</source>
        <translation>选项</translation>
    </message>
    <message>
        <source> Record </source>
        <translation> 记录 </translation>
    </message>
    <message>
        <source>Sample Points</source>
        <translation>采样点数</translation>
    </message>
    <message>
        <source>Infinite</source>
        <translation>无限制</translation>
    </message>
    <message>
        <source>Sample Rate</source>
        <translation>采样间隔</translation>
    </message>
    <message>
        <source>S</source>
        <translation>秒</translation>
    </message>
    <message>
        <source>Skip Repeat Reading</source>
        <translation>跳过重复读数</translation>
    </message>
    <message>
        <source>Reconnect automatically</source>
        <translation>自动重新连接</translation>
    </message>
    <message>
        <source>When the meter&apos;s cable is pulled out and plugged in again, connect to it again and resume the readings</source>
        <translation>万用表数据线拔出后重新插入时，重新连接并继续读数</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>Applies from the next start</source>
        <translation>下次启动时生效</translation>
    </message>
    <message>
        <source>when the reading is above</source>
        <translation>当读数高于</translation>
    </message>
    <message>
        <source>when the reading is below</source>
        <translation>当读数低于</translation>
    </message>
    <message>
        <source>In the reading&apos;s base unit: V, A, Ω, Hz, F, °C …</source>
        <translation>以读数的基本单位计：V、A、Ω、Hz、F、°C …</translation>
    </message>
    <message>
        <source>Start logging</source>
        <translation>开始记录</translation>
    </message>
    <message>
        <source>at once</source>
        <translation>立即</translation>
    </message>
    <message>
        <source>Stop logging</source>
        <translation>停止记录</translation>
    </message>
    <message>
        <source>never</source>
        <translation>从不</translation>
    </message>
</context>
<context>
    <name>TfrmRecord</name>
    <message>
        <source>Record</source>
        <translation>记录</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation>导出 CSV</translation>
    </message>
    <message>
        <source>Export the records as comma-separated values</source>
        <translation>将记录导出为逗号分隔值</translation>
    </message>
    <message>
        <source>Log to file</source>
        <translation>记录到文件</translation>
    </message>
    <message>
        <source>Write every new record to a CSV file as it comes</source>
        <translation>每条新记录到达时即写入 CSV 文件</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>打印</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清空</translation>
    </message>
    <message>
        <source>Logging to the file %1 stopped: %2</source>
        <translation>写入文件 %1 已停止：%2</translation>
    </message>
    <message>
        <source>The file was saved.</source>
        <translation>文件已保存。</translation>
    </message>
    <message>
        <source>Failed to save file.</source>
        <translation>保存文件失败。</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
    <message>
        <source>Failed to load the file.</source>
        <translation>打开文件失败。</translation>
    </message>
    <message>
        <source>CSV File(*.csv)</source>
        <translation>CSV 文件(*.csv)</translation>
    </message>
    <message>
        <source>Cannot log to the file %1: %2</source>
        <translation>无法写入文件 %1：%2</translation>
    </message>
    <message>
        <source>Test Data</source>
        <translation>测量数据</translation>
    </message>
    <message>
        <source>Remove all rows from the log?</source>
        <translation>要删除记录中的所有行吗？</translation>
    </message>
    <message>
        <source>Excel File (*.xls);;Text File (*.txt)</source>
        <translation>Excel 文件 (*.xls);;文本文件 (*.txt)</translation>
    </message>
    <message>
        <source>below %1</source>
        <translation>低于 %1</translation>
    </message>
    <message>
        <source>above %1</source>
        <translation>高于 %1</translation>
    </message>
    <message>
        <source>Logging started: the reading went %1.</source>
        <translation>记录已开始：读数变为%1。</translation>
    </message>
    <message>
        <source>Logging stopped: the reading went %1. Clear the log to start again.</source>
        <translation>记录已停止：读数变为%1。清空记录可重新开始。</translation>
    </message>
    <message>
        <source>The log waits for the reading to go %1.</source>
        <translation>记录正在等待读数变为%1。</translation>
    </message>
    <message numerus="yes">
        <source>The record log is full: it holds its limit of %n rows. Clear it, or raise the limit in the options, to log more.</source>
        <translation>
            <numerusform>记录已满：已达到最大行数 %n 行。请清空记录或在选项中提高最大行数以继续记录。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The function changed: the %n rows of the record log were saved to %1</source>
        <translation>
            <numerusform>功能已切换：记录的 %n 行已保存到 %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The function changed: the %n rows of the record log could not be saved to %1</source>
        <translation>
            <numerusform>功能已切换：记录的 %n 行无法保存到 %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Save the logged readings to a file (Ctrl+S)</source>
        <translation>将记录的读数保存到文件 (Ctrl+S)</translation>
    </message>
    <message>
        <source>Show the readings of a saved record file in the log (Ctrl+O)</source>
        <translation>在记录中显示已保存记录文件的读数 (Ctrl+O)</translation>
    </message>
    <message>
        <source>Print the logged readings, with a preview first</source>
        <translation>打印记录的读数，先显示预览</translation>
    </message>
    <message>
        <source>Remove every row from the log</source>
        <translation>从记录中删除所有行</translation>
    </message>
    <message>
        <source>the folder %1 cannot be made</source>
        <translation>无法创建文件夹 %1</translation>
    </message>
    <message>
        <source>the file cannot be written</source>
        <translation>无法写入文件</translation>
    </message>
    <message numerus="yes">
        <source>The function changed, but the %n rows of the record log could not be saved to %1 (%2). They stay in the log, and the new function&apos;s rows follow them.</source>
        <translation>
            <numerusform>功能已切换，但记录的 %n 行无法保存到 %1（%2）。这些行保留在记录中，新功能的行接在其后。</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TfrmRecordSet</name>
    <message>
        <source>Record Setting</source>
        <translation>录制设置</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>名称：</translation>
    </message>
    <message>
        <source>Interval:</source>
        <translation>间隔：</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>分</translation>
    </message>
    <message>
        <source>Sec</source>
        <translation>秒</translation>
    </message>
    <message>
        <source>Duration:</source>
        <translation>时长：</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>天</translation>
    </message>
    <message>
        <source>Hrs</source>
        <translation>小时</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>开始</translation>
    </message>
</context>
<context>
    <name>TfrmSave</name>
    <message>
        <source>View Save</source>
        <translation>已存读数</translation>
    </message>
    <message>
        <source>Save Data</source>
        <translation>已存读数</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Ask the meter how many readings it holds</source>
        <translation>询问万用表已存读数的数量</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Delete the selected reading on the meter</source>
        <translation>删除万用表中选中的读数</translation>
    </message>
    <message>
        <source>Prior</source>
        <translation>上一页</translation>
    </message>
    <message>
        <source>Previous page</source>
        <translation>上一页</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>下一页</translation>
    </message>
    <message>
        <source>Next page</source>
        <translation>下一页</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>总数</translation>
    </message>
    <message>
        <source>Records per page</source>
        <translation>每页条数</translation>
    </message>
    <message>
        <source>Are you sure that you want to delete this record?</source>
        <translation>确定要删除这条读数吗？</translation>
    </message>
    <message>
        <source>Save all</source>
        <translation>全部保存</translation>
    </message>
    <message>
        <source>Download every stored reading into one file</source>
        <translation>将所有已存读数下载到一个文件</translation>
    </message>
    <message>
        <source>page %1 of %2</source>
        <translation>第 %1 页，共 %2 页</translation>
    </message>
    <message>
        <source>The page has changed meanwhile; select the reading again.</source>
        <translation>页面已发生变化；请重新选择读数。</translation>
    </message>
    <message numerus="yes">
        <source>The meter stopped sending its stored readings after %1 of %n; no file was written.</source>
        <translation>
            <numerusform>万用表在发送 %1/%n 条已存读数后停止发送；未写入文件。</numerusform>
        </translation>
    </message>
    <message>
        <source>Save the readings of this page to a file (Ctrl+S)</source>
        <translation>将本页的读数保存到文件 (Ctrl+S)</translation>
    </message>
    <message>
        <source>Print the readings of this page, with a preview first</source>
        <translation>打印本页的读数，先显示预览</translation>
    </message>
</context>
<context>
    <name>TfrmSetting</name>
    <message>
        <source>Setting</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Max Min</source>
        <translation>Max Min</translation>
    </message>
    <message>
        <source>Primary Mode</source>
        <translation>主模式</translation>
    </message>
    <message>
        <source>Secondary Mode</source>
        <translation>副模式</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>量程</translation>
    </message>
    <message>
        <source>Rel</source>
        <translation>Rel</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>重新开始</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>存储</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>View</source>
        <translation>查看</translation>
    </message>
    <message>
        <source>Delete All</source>
        <translation>全部删除</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>录制</translation>
    </message>
    <message>
        <source>MaxMin</source>
        <translation>MaxMin</translation>
    </message>
    <message>
        <source>Hold</source>
        <translation>Hold</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all saved readings?</source>
        <translation>确定要删除所有已存读数吗？</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all recordings?</source>
        <translation>确定要删除所有录制数据吗？</translation>
    </message>
    <message>
        <source>The save is empty.</source>
        <translation>没有已存读数。</translation>
    </message>
    <message>
        <source>The record is empty.</source>
        <translation>没有录制数据。</translation>
    </message>
    <message>
        <source>REL takes values above %1 and below %2 in this range: %3 was sent.</source>
        <translation>在此量程中 REL 只接受大于 %1 且小于 %2 的值：已发送 %3。</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自动</translation>
    </message>
    <message>
        <source>Short</source>
        <translation>短路</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>开路</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>正常</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>报警</translation>
    </message>
</context>
<context>
    <name>TfrmTrend</name>
    <message>
        <source>Failed to load file,format error!</source>
        <translation>打开文件失败：格式错误！</translation>
    </message>
    <message>
        <source>View Record</source>
        <translation>录制数据</translation>
    </message>
    <message>
        <source>      Save      </source>
        <translation>      保存      </translation>
    </message>
    <message>
        <source>Load</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>   Refresh    </source>
        <translation>   刷新    </translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>Exit Load mode</source>
        <translation>关闭已打开的文件</translation>
    </message>
    <message>
        <source>Prior</source>
        <translation>上一条</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>下一条</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>数量</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>Name: </source>
        <translation>名称： </translation>
    </message>
    <message>
        <source>Start: </source>
        <translation>开始： </translation>
    </message>
    <message>
        <source>Interval: </source>
        <translation>间隔： </translation>
    </message>
    <message>
        <source>min</source>
        <translation>分</translation>
    </message>
    <message>
        <source>sec</source>
        <translation>秒</translation>
    </message>
    <message>
        <source>Duration: </source>
        <translation>时长： </translation>
    </message>
    <message>
        <source>day</source>
        <translation>天</translation>
    </message>
    <message>
        <source>hrs</source>
        <translation>小时</translation>
    </message>
    <message>
        <source>Samples: </source>
        <translation>采样数： </translation>
    </message>
    <message>
        <source>Maximum: </source>
        <translation>最大值： </translation>
    </message>
    <message>
        <source>Average: </source>
        <translation>平均值： </translation>
    </message>
    <message>
        <source>Minimum: </source>
        <translation>最小值： </translation>
    </message>
    <message>
        <source>       Stop      </source>
        <translation>       停止      </translation>
    </message>
    <message>
        <source>Print</source>
        <translation>打印</translation>
    </message>
    <message>
        <source>Index:</source>
        <translation>序号：</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>时间：</translation>
    </message>
    <message>
        <source>Value:</source>
        <translation>数值：</translation>
    </message>
    <message>
        <source>Are you sure that you want to delete this record?</source>
        <translation>确定要删除这条录制数据吗？</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>There is no record to save.</source>
        <translation>没有可保存的录制数据。</translation>
    </message>
    <message>
        <source>Failed to save file.</source>
        <translation>保存文件失败。</translation>
    </message>
    <message>
        <source>File saved successfully.</source>
        <translation>文件已保存。</translation>
    </message>
    <message>
        <source>Failed to load file.</source>
        <translation>打开文件失败。</translation>
    </message>
    <message>
        <source>Excel File(*.xls)</source>
        <translation>Excel 文件(*.xls)</translation>
    </message>
    <message>
        <source>Record Data(*.rd)</source>
        <translation>录制数据(*.rd)</translation>
    </message>
    <message>
        <source>CSV(*.csv)</source>
        <translation>CSV(*.csv)</translation>
    </message>
    <message>
        <source>Count:</source>
        <translation>数量：</translation>
    </message>
    <message>
        <source>The file was loaded.</source>
        <translation>文件已加载。</translation>
    </message>
    <message numerus="yes">
        <source>The meter stopped sending record %1 after %2 of %n samples.</source>
        <translation>
            <numerusform>万用表在发送录制数据 %1 的 %2/%n 个样本后停止发送。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The download of record %1 stopped when the link to the meter closed: %2 of %n samples came.</source>
        <translation>
            <numerusform>与万用表的连接断开，录制数据 %1 的下载已停止：已收到 %2/%n 个样本。</numerusform>
        </translation>
    </message>
</context>
</TS>
