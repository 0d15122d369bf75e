<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>QObject</name>
    <message>
        <source>De&amp;bug</source>
        <translation>デバッグ(&amp;B)</translation>
    </message>
    <message>
        <source>&amp;Pull the Cable Out</source>
        <translation>ケーブルを抜く(&amp;P)</translation>
    </message>
    <message>
        <source>P&amp;lug the Cable Back In</source>
        <translation>ケーブルを挿し直す(&amp;L)</translation>
    </message>
    <message>
        <source>The options apply until the program ends but could not be kept in %1: %2</source>
        <translation>オプションはプログラム終了まで有効ですが、%1 に保存できませんでした: %2</translation>
    </message>
    <message>
        <source>The limits apply until the program ends but could not be kept in %1: %2</source>
        <translation>制限値はプログラム終了まで有効ですが、%1 に保存できませんでした: %2</translation>
    </message>
</context>
<context>
    <name>TDialogs</name>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 は既に存在します。
置き換えますか?</translation>
    </message>
</context>
<context>
    <name>TDockTitleStrip</name>
    <message>
        <source>Drag to dock elsewhere (hold Ctrl to float); double-click to float</source>
        <translation>ドラッグで別の場所にドッキング (Ctrl キーでフロート)、ダブルクリックでフロート</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
</context>
<context>
    <name>TDockableForm</name>
    <message>
        <source>The command could not be sent to the meter.</source>
        <translation>コマンドをメーターに送信できませんでした。</translation>
    </message>
</context>
<context>
    <name>TEmulatedHidBus</name>
    <message>
        <source>Simulated meter</source>
        <translation>シミュレートされたメーター</translation>
    </message>
</context>
<context>
    <name>TFormDeviceSelect</name>
    <message>
        <source>Device List</source>
        <translation>デバイス一覧</translation>
    </message>
    <message>
        <source>IC:</source>
        <translation>チップ:</translation>
    </message>
    <message>
        <source>Devices:</source>
        <translation>デバイス:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>USB cable</source>
        <translation>USB ケーブル</translation>
    </message>
    <message>
        <source>USB cable (%1)</source>
        <translation>USB ケーブル (%1)</translation>
    </message>
    <message>
        <source>Unconfirmed device %1</source>
        <translation>未確認のデバイス %1</translation>
    </message>
    <message>
        <source>Its USB ids are not those of a known meter cable, though it reports like one. Pick it only if it is your meter&apos;s cable.</source>
        <translation>この USB ID は既知のメーター用ケーブルのものではありませんが、同じように応答します。お使いのメーターのケーブルである場合のみ選択してください。</translation>
    </message>
</context>
<context>
    <name>TLanguage</name>
    <message>
        <source>System language</source>
        <translation>システムの言語</translation>
    </message>
</context>
<context>
    <name>TLimitAlarm</name>
    <message>
        <source>Reading above its high limit</source>
        <translation>測定値が上限を超えました</translation>
    </message>
    <message>
        <source>Reading below its low limit</source>
        <translation>測定値が下限を下回りました</translation>
    </message>
    <message>
        <source>The meter reads %1.</source>
        <translation>メーターの表示は %1 です。</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>No device found.  Please ensure that you have proper USB connection.</source>
        <translation>デバイスが見つかりません。USB 接続を確認してください。</translation>
    </message>
    <message>
        <source>The meter&apos;s USB cable is plugged in, but this user may not open it (permission denied).

Install the udev rule dist/70-zr417a.rules as the README&apos;s section &quot;Access to the USB cable&quot; describes, then unplug the cable and plug it in again.</source>
        <translation>メーターの USB ケーブルは接続されていますが、このユーザーには開く権限がありません (アクセス拒否)。

README の &quot;Access to the USB cable&quot; の節に従って udev ルール dist/70-zr417a.rules をインストールし、ケーブルを抜いて挿し直してください。</translation>
    </message>
    <message>
        <source>ZR417A V1.05</source>
        <translation>ZR417A V1.05</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>終了(&amp;X)</translation>
    </message>
    <message>
        <source>   &amp;Connect   </source>
        <translation>   接続(&amp;C)   </translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>オプション(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;LCD</source>
        <translation>LCD(&amp;L)</translation>
    </message>
    <message>
        <source>&amp;Record</source>
        <translation>記録(&amp;R)</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Chart</source>
        <translation>グラフ</translation>
    </message>
    <message>
        <source>User &amp;Manual</source>
        <translation>ユーザーマニュアル(&amp;M)</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>ファイル(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Device</source>
        <translation>デバイス(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>表示(&amp;V)</translation>
    </message>
    <message>
        <source>Reset La&amp;yout</source>
        <translation>レイアウトをリセット(&amp;Y)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>ヘルプ(&amp;H)</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>ツール</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>切断</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>接続</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>オプション</translation>
    </message>
    <message>
        <source>User Manual</source>
        <translation>マニュアル</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>記録</translation>
    </message>
    <message>
        <source>LCD</source>
        <translation>LCD</translation>
    </message>
    <message>
        <source>View Save</source>
        <translation>保存データ</translation>
    </message>
    <message>
        <source>View Record</source>
        <translation>レコーディング</translation>
    </message>
    <message>
        <source>The traffic capture stopped: %1</source>
        <translation>通信のキャプチャが停止しました: %1</translation>
    </message>
    <message>
        <source>The meter could not be asked for its readings.</source>
        <translation>メーターに測定値を要求できませんでした。</translation>
    </message>
    <message>
        <source>Dis&amp;connect</source>
        <translation>切断(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Connect</source>
        <translation>接続(&amp;C)</translation>
    </message>
    <message>
        <source>No data arrives from the meter.

Please check that the meter is switched on, that it is in PC mode and that the cable is plugged into it. A cable whose USB chip runs at another rate than the meter&apos;s 9600 baud delivers nothing readable either.</source>
        <translation>メーターからデータが届きません。

メーターの電源が入っていること、PC モードであること、ケーブルがメーターに差し込まれていることを確認してください。USB チップがメーターの 9600 ボーと異なる速度で動作しているケーブルからも、読み取れるデータは届きません。</translation>
    </message>
    <message>
        <source>The cable&apos;s USB chip has just been set to 9600 baud; it takes the new setting only when it is plugged in again. Please unplug the cable once, plug it back in and connect again.</source>
        <translation>ケーブルの USB チップを 9600 ボーに設定しました。新しい設定は差し直したときに有効になります。ケーブルを一度抜いて差し直し、もう一度接続してください。</translation>
    </message>
    <message>
        <source>The USB chip of this cable (CH9329, %1) is set to %2 baud; the meter talks at 9600 baud, so no reading would arrive.

The chip&apos;s stored setting as read:
%3

What would be written (only the rate changed):
%4

The cable keeps this setting, also for other programs, and takes it only when it is plugged in again. The layout of this block is not confirmed by the chip&apos;s public documents.

Write 9600 baud into the cable&apos;s stored setting?</source>
        <translation>このケーブルの USB チップ (CH9329、%1) は %2 ボーに設定されています。メーターは 9600 ボーで通信するため、測定値は届きません。

読み取ったチップの保存設定:
%3

書き込まれる内容 (速度のみ変更):
%4

ケーブルはこの設定をほかのプログラムに対しても保持し、差し直したときに有効にします。このブロックの構成はチップの公開資料では確認されていません。

ケーブルの保存設定に 9600 ボーを書き込みますか?</translation>
    </message>
    <message>
        <source>the change of mode</source>
        <translation>モードの変更</translation>
    </message>
    <message>
        <source>the change of range</source>
        <translation>レンジの変更</translation>
    </message>
    <message>
        <source>the REL value</source>
        <translation>REL 値</translation>
    </message>
    <message>
        <source>Max/Min</source>
        <translation>Max/Min</translation>
    </message>
    <message>
        <source>the request for readings</source>
        <translation>測定値の要求</translation>
    </message>
    <message>
        <source>saving the reading</source>
        <translation>測定値の保存</translation>
    </message>
    <message>
        <source>the request for a saved reading</source>
        <translation>保存された測定値の要求</translation>
    </message>
    <message>
        <source>deleting saved readings</source>
        <translation>保存された測定値の削除</translation>
    </message>
    <message>
        <source>starting a recording</source>
        <translation>レコーディングの開始</translation>
    </message>
    <message>
        <source>stopping the recording</source>
        <translation>レコーディングの停止</translation>
    </message>
    <message>
        <source>the request for a recording</source>
        <translation>レコーディングの要求</translation>
    </message>
    <message>
        <source>the request for recorded samples</source>
        <translation>レコーディングのサンプルの要求</translation>
    </message>
    <message>
        <source>deleting recordings</source>
        <translation>レコーディングの削除</translation>
    </message>
    <message>
        <source>Hold</source>
        <translation>Hold</translation>
    </message>
    <message>
        <source>The meter refused %1.</source>
        <translation>メーターが%1を拒否しました。</translation>
    </message>
    <message>
        <source>The meter refused command %1.</source>
        <translation>メーターがコマンド %1 を拒否しました。</translation>
    </message>
    <message>
        <source>&amp;Limits...</source>
        <translation>制限値(&amp;L)...</translation>
    </message>
    <message>
        <source>The chart setting was not kept: %1</source>
        <translation>グラフの設定を保存できませんでした: %1</translation>
    </message>
    <message>
        <source>The user manual &quot;%1&quot; was not found. It belongs beside the program, or in share/zr417a of its installation (/usr/share/zr417a for the package).</source>
        <translation>ユーザーマニュアル「%1」が見つかりません。プログラムと同じフォルダー、またはインストール先の share/zr417a（パッケージでは /usr/share/zr417a）に置いてください。</translation>
    </message>
    <message>
        <source>No PDF viewer opened the user manual. It is %1</source>
        <translation>PDF ビューアーでユーザーマニュアルを開けませんでした。場所: %1</translation>
    </message>
    <message>
        <source>The record log holds rows that were never saved. Save them before the program ends?</source>
        <translation>記録に一度も保存されていない行があります。プログラムを終了する前に保存しますか?</translation>
    </message>
    <message>
        <source>Close the program (Ctrl+Q)</source>
        <translation>プログラムを終了します (Ctrl+Q)</translation>
    </message>
    <message>
        <source>How the record log takes readings, when it starts and stops, and the language</source>
        <translation>記録の取り方、開始と停止の条件、言語</translation>
    </message>
    <message>
        <source>Show or hide the meter&apos;s display</source>
        <translation>メーターの表示を表示/非表示にします</translation>
    </message>
    <message>
        <source>Show or hide the record log of readings</source>
        <translation>測定値の記録を表示/非表示にします</translation>
    </message>
    <message>
        <source>Show or hide the panel that sets the meter&apos;s mode, range, REL and Max/Min</source>
        <translation>メーターのモード、レンジ、REL、Max/Min を設定するパネルを表示/非表示にします</translation>
    </message>
    <message>
        <source>Show or hide the live chart</source>
        <translation>ライブチャートを表示/非表示にします</translation>
    </message>
    <message>
        <source>Open the user manual (F1)</source>
        <translation>ユーザーマニュアルを開きます (F1)</translation>
    </message>
    <message>
        <source>Stop the readings and let go of the meter&apos;s cable</source>
        <translation>測定値の受信を止め、メーターのケーブルを解放します</translation>
    </message>
    <message>
        <source>Connect to the meter&apos;s USB cable and show its readings</source>
        <translation>メーターの USB ケーブルに接続し、測定値を表示します</translation>
    </message>
</context>
<context>
    <name>TReconnectBar</name>
    <message>
        <source>&amp;Reconnect</source>
        <translation>再接続(&amp;R)</translation>
    </message>
    <message>
        <source>Connected to the meter again; the readings go on.</source>
        <translation>メーターに再接続しました。測定を続けます。</translation>
    </message>
    <message>
        <source>The meter&apos;s cable is back but could not be opened; waiting for it.</source>
        <translation>メーターのケーブルが戻りましたが開けませんでした。待機しています。</translation>
    </message>
    <message>
        <source>The meter&apos;s cable was pulled out. It is connected again when it comes back.</source>
        <translation>メーターのケーブルが抜かれました。戻ったら再接続します。</translation>
    </message>
    <message>
        <source>The meter&apos;s cable was pulled out.</source>
        <translation>メーターのケーブルが抜かれました。</translation>
    </message>
    <message>
        <source>The meter&apos;s cable is back; connecting...</source>
        <translation>メーターのケーブルが戻りました。接続中…</translation>
    </message>
    <message>
        <source>The meter&apos;s cable is back.</source>
        <translation>メーターのケーブルが戻りました。</translation>
    </message>
    <message>
        <source>Connected to the meter again; waiting for its readings.</source>
        <translation>メーターに再接続しました。測定値を待っています。</translation>
    </message>
</context>
<context>
    <name>TRecordModel</name>
    <message>
        <source>NO.</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>時刻</translation>
    </message>
    <message>
        <source>Mode|Pri</source>
        <translation>モード|主</translation>
    </message>
    <message>
        <source>Mode|Sec</source>
        <translation>モード|副</translation>
    </message>
    <message>
        <source>Mode|Other</source>
        <translation>モード|その他</translation>
    </message>
    <message>
        <source>Range|Min</source>
        <translation>レンジ|最小</translation>
    </message>
    <message>
        <source>Range|Max</source>
        <translation>レンジ|最大</translation>
    </message>
    <message>
        <source>MeasureValue|Main</source>
        <translation>測定値|メイン</translation>
    </message>
    <message>
        <source>MeasureValue|Unit</source>
        <translation>測定値|単位</translation>
    </message>
    <message>
        <source>MeasureValue|Aux1</source>
        <translation>測定値|補助1</translation>
    </message>
    <message>
        <source>MeasureValue|Aux2</source>
        <translation>測定値|補助2</translation>
    </message>
    <message>
        <source>MeasureValue|Aux3</source>
        <translation>測定値|補助3</translation>
    </message>
    <message>
        <source>Limit</source>
        <translation>制限値</translation>
    </message>
    <message>
        <source>HIGH</source>
        <translation>上限超</translation>
    </message>
    <message>
        <source>LOW</source>
        <translation>下限未満</translation>
    </message>
</context>
<context>
    <name>TRecordReport</name>
    <message>
        <source>Mode</source>
        <translation>モード</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>レンジ</translation>
    </message>
    <message>
        <source>MeasureValue</source>
        <translation>測定値</translation>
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
        <translation>その他</translation>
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
        <translation>メイン</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>単位</translation>
    </message>
    <message>
        <source>Aux1</source>
        <translation>補助1</translation>
    </message>
    <message>
        <source>Aux2</source>
        <translation>補助2</translation>
    </message>
    <message>
        <source>Aux3</source>
        <translation>補助3</translation>
    </message>
</context>
<context>
    <name>TRecordStatsStrip</name>
    <message>
        <source>OL and -OL rows, left out of the figures</source>
        <translation>OL と -OL の行 (集計から除外)</translation>
    </message>
    <message>
        <source>Rows without a number, left out of the figures</source>
        <translation>数値のない行 (集計から除外)</translation>
    </message>
    <message>
        <source>Sample standard deviation</source>
        <translation>標本標準偏差</translation>
    </message>
    <message>
        <source>Count:</source>
        <translation>件数:</translation>
    </message>
    <message>
        <source>Span:</source>
        <translation>幅:</translation>
    </message>
    <message>
        <source>Min:</source>
        <translation>最小:</translation>
    </message>
    <message>
        <source>at</source>
        <translation>時刻</translation>
    </message>
    <message>
        <source>Max:</source>
        <translation>最大:</translation>
    </message>
    <message>
        <source>Mean:</source>
        <translation>平均:</translation>
    </message>
    <message>
        <source>Std dev:</source>
        <translation>標準偏差:</translation>
    </message>
    <message>
        <source>OL:</source>
        <translation>OL:</translation>
    </message>
    <message>
        <source>Other:</source>
        <translation>その他:</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>リセット</translation>
    </message>
    <message>
        <source>Start new statistics from the next row; the table stays</source>
        <translation>次の行から新しい統計を開始します (表はそのまま)</translation>
    </message>
    <message>
        <source>The run covers one function, unit and REL state; a change starts a new run</source>
        <translation>統計は 1 つの機能・単位・REL 状態を対象とします。変わると新しい統計を始めます</translation>
    </message>
    <message>
        <source>Of:</source>
        <translation>対象:</translation>
    </message>
    <message>
        <source>REL</source>
        <translation>REL</translation>
    </message>
    <message>
        <source>from row %1</source>
        <translation>%1 行目から</translation>
    </message>
</context>
<context>
    <name>TReplayCable</name>
    <message>
        <source>Replayed capture %1</source>
        <translation>再生中のキャプチャ %1</translation>
    </message>
</context>
<context>
    <name>TSafeFile</name>
    <message>
        <source>Unknown error</source>
        <translation>不明なエラー</translation>
    </message>
    <message>
        <source>It is not a regular file</source>
        <translation>通常のファイルではありません</translation>
    </message>
    <message>
        <source>The file is not open</source>
        <translation>ファイルが開かれていません</translation>
    </message>
    <message>
        <source>No program read from it</source>
        <translation>読み取るプログラムがありませんでした</translation>
    </message>
</context>
<context>
    <name>TSettings</name>
    <message>
        <source>This is not a settings file, or it cannot be read</source>
        <translation>設定ファイルではないか、読み込めません</translation>
    </message>
    <message>
        <source>Cannot make the folder %1</source>
        <translation>フォルダー %1 を作成できません</translation>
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
        <translation>第2カーソル(&amp;C)</translation>
    </message>
    <message>
        <source>Cursor(%1 %2)  %3</source>
        <translation>カーソル(%1 %2)  %3</translation>
    </message>
    <message>
        <source>Bitmaps (*.bmp);;PNG Image File (*.png);;JPEG Image File (*.jpg);;JPEG Image File (*.jpeg)</source>
        <translation>ビットマップ (*.bmp);;PNG 画像 (*.png);;JPEG 画像 (*.jpg);;JPEG 画像 (*.jpeg)</translation>
    </message>
    <message>
        <source>A picture cannot be saved as &quot;%1&quot;: choose a name ending in .bmp, .png, .jpg or .jpeg.</source>
        <translation>画像を &quot;%1&quot; として保存できません。.bmp、.png、.jpg、.jpeg で終わる名前を選んでください。</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;.</source>
        <translation>ファイル &quot;%1&quot; を作成できません。</translation>
    </message>
    <message>
        <source>Fit Y to data</source>
        <translation>Y 軸をデータに合わせる</translation>
    </message>
    <message>
        <source>Scale the value axis to the values shown instead of from 0</source>
        <translation>値の軸を 0 からではなく表示中の値に合わせます</translation>
    </message>
</context>
<context>
    <name>TfrmChart</name>
    <message>
        <source>Chart</source>
        <translation>グラフ</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>値</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>時刻</translation>
    </message>
    <message>
        <source>Index:</source>
        <translation>番号:</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>時刻:</translation>
    </message>
    <message>
        <source>Value:</source>
        <translation>値:</translation>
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
        <translation>モード:</translation>
    </message>
    <message>
        <source>High:</source>
        <translation>上限:</translation>
    </message>
    <message>
        <source>Low:</source>
        <translation>下限:</translation>
    </message>
    <message>
        <source>Elapsed time:</source>
        <translation>経過時間:</translation>
    </message>
    <message>
        <source>Remaining time:</source>
        <translation>残り時間:</translation>
    </message>
    <message>
        <source>Samples:</source>
        <translation>サンプル数:</translation>
    </message>
    <message>
        <source>Start Time:</source>
        <translation>開始時刻:</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>値</translation>
    </message>
    <message>
        <source>High</source>
        <translation>上限</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>最大</translation>
    </message>
    <message>
        <source>Average</source>
        <translation>平均</translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation>最小</translation>
    </message>
    <message>
        <source>Reference</source>
        <translation>基準値</translation>
    </message>
    <message>
        <source>Measurement</source>
        <translation>測定値</translation>
    </message>
    <message>
        <source>Inner</source>
        <translation>範囲内</translation>
    </message>
    <message>
        <source>Outer</source>
        <translation>範囲外</translation>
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
        <translation>データなし</translation>
    </message>
    <message>
        <source>&lt;Value</source>
        <translation>&lt;値</translation>
    </message>
    <message>
        <source>&gt;Value</source>
        <translation>&gt;値</translation>
    </message>
</context>
<context>
    <name>TfrmLimits</name>
    <message>
        <source>Limits</source>
        <translation>制限値</translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation>量</translation>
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
        <translation>なし</translation>
    </message>
    <message>
        <source>In the base unit: a high limit of 0.5 for V is also 500 mV. OL counts as above the high limit, -OL as below the low one.</source>
        <translation>基本単位で指定します。V の上限 0.5 は 500 mV にも当てはまります。OL は上限超え、-OL は下限未満とみなします。</translation>
    </message>
    <message>
        <source>Beep when a reading goes beyond a limit</source>
        <translation>測定値が制限値を超えたらビープ音を鳴らす</translation>
    </message>
    <message>
        <source>Show a desktop notification</source>
        <translation>デスクトップ通知を表示する</translation>
    </message>
    <message>
        <source>The limit for %1 is not a number.</source>
        <translation>%1 の制限値が数値ではありません。</translation>
    </message>
    <message>
        <source>The low limit for %1 is above its high limit.</source>
        <translation>%1 の下限が上限より大きくなっています。</translation>
    </message>
</context>
<context>
    <name>TfrmOptions</name>
    <message>
        <source>Options</source>
        <translation>オプション</translation>
    </message>
    <message>
        <source> Record </source>
        <translation> 記録 </translation>
    </message>
    <message>
        <source>Sample Points</source>
        <translation>サンプル点数</translation>
    </message>
    <message>
        <source>Infinite</source>
        <translation>無制限</translation>
    </message>
    <message>
        <source>Sample Rate</source>
        <translation>サンプル間隔</translation>
    </message>
    <message>
        <source>S</source>
        <translation>秒</translation>
    </message>
    <message>
        <source>Skip Repeat Reading</source>
        <translation>同じ値を記録しない</translation>
    </message>
    <message>
        <source>Reconnect automatically</source>
        <translation>自動的に再接続</translation>
    </message>
    <message>
        <source>When the meter&apos;s cable is pulled out and plugged in again, connect to it again and resume the readings</source>
        <translation>メーターのケーブルを抜いて挿し直したとき、再接続して測定を再開します</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>言語</translation>
    </message>
    <message>
        <source>Applies from the next start</source>
        <translation>次回の起動から有効</translation>
    </message>
    <message>
        <source>when the reading is above</source>
        <translation>測定値が次を上回ったとき</translation>
    </message>
    <message>
        <source>when the reading is below</source>
        <translation>測定値が次を下回ったとき</translation>
    </message>
    <message>
        <source>In the reading&apos;s base unit: V, A, Ω, Hz, F, °C …</source>
        <translation>測定値の基本単位で: V、A、Ω、Hz、F、°C …</translation>
    </message>
    <message>
        <source>Start logging</source>
        <translation>記録開始</translation>
    </message>
    <message>
        <source>at once</source>
        <translation>すぐに</translation>
    </message>
    <message>
        <source>Stop logging</source>
        <translation>記録停止</translation>
    </message>
    <message>
        <source>never</source>
        <translation>しない</translation>
    </message>
</context>
<context>
    <name>TfrmRecord</name>
    <message>
        <source>Record</source>
        <translation>記録</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation>CSV 出力</translation>
    </message>
    <message>
        <source>Export the records as comma-separated values</source>
        <translation>記録をカンマ区切りの値として出力します</translation>
    </message>
    <message>
        <source>Log to file</source>
        <translation>ファイルに記録</translation>
    </message>
    <message>
        <source>Write every new record to a CSV file as it comes</source>
        <translation>新しい記録を届くたびに CSV ファイルに書き込みます</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>読み込み</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>印刷</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>クリア</translation>
    </message>
    <message>
        <source>Logging to the file %1 stopped: %2</source>
        <translation>ファイル %1 への記録が停止しました: %2</translation>
    </message>
    <message>
        <source>The file was saved.</source>
        <translation>ファイルを保存しました。</translation>
    </message>
    <message>
        <source>Failed to save file.</source>
        <translation>ファイルを保存できませんでした。</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Failed to load the file.</source>
        <translation>ファイルを読み込めませんでした。</translation>
    </message>
    <message>
        <source>CSV File(*.csv)</source>
        <translation>CSV ファイル(*.csv)</translation>
    </message>
    <message>
        <source>Cannot log to the file %1: %2</source>
        <translation>ファイル %1 に記録できません: %2</translation>
    </message>
    <message>
        <source>Test Data</source>
        <translation>測定データ</translation>
    </message>
    <message>
        <source>Remove all rows from the log?</source>
        <translation>記録のすべての行を削除しますか?</translation>
    </message>
    <message>
        <source>Excel File (*.xls);;Text File (*.txt)</source>
        <translation>Excel ファイル (*.xls);;テキストファイル (*.txt)</translation>
    </message>
    <message>
        <source>below %1</source>
        <translation>%1 未満</translation>
    </message>
    <message>
        <source>above %1</source>
        <translation>%1 超</translation>
    </message>
    <message>
        <source>Logging started: the reading went %1.</source>
        <translation>記録を開始しました: 測定値が %1 になりました。</translation>
    </message>
    <message>
        <source>Logging stopped: the reading went %1. Clear the log to start again.</source>
        <translation>記録を停止しました: 測定値が %1 になりました。再開するには記録をクリアしてください。</translation>
    </message>
    <message>
        <source>The log waits for the reading to go %1.</source>
        <translation>測定値が %1 になるまで記録を待機しています。</translation>
    </message>
    <message numerus="yes">
        <source>The record log is full: it holds its limit of %n rows. Clear it, or raise the limit in the options, to log more.</source>
        <translation>
            <numerusform>記録が最大行数の %n 行に達しました。続けて記録するには、記録をクリアするかオプションで最大行数を増やしてください。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The function changed: the %n rows of the record log were saved to %1</source>
        <translation>
            <numerusform>機能が変わりました。記録の %n 行を %1 に保存しました</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The function changed: the %n rows of the record log could not be saved to %1</source>
        <translation>
            <numerusform>機能が変わりました。記録の %n 行を %1 に保存できませんでした</numerusform>
        </translation>
    </message>
    <message>
        <source>Save the logged readings to a file (Ctrl+S)</source>
        <translation>記録した測定値をファイルに保存します (Ctrl+S)</translation>
    </message>
    <message>
        <source>Show the readings of a saved record file in the log (Ctrl+O)</source>
        <translation>保存した記録ファイルの測定値を記録に表示します (Ctrl+O)</translation>
    </message>
    <message>
        <source>Print the logged readings, with a preview first</source>
        <translation>記録した測定値を印刷します (先にプレビュー)</translation>
    </message>
    <message>
        <source>Remove every row from the log</source>
        <translation>記録からすべての行を削除します</translation>
    </message>
    <message>
        <source>the folder %1 cannot be made</source>
        <translation>フォルダー %1 を作成できません</translation>
    </message>
    <message>
        <source>the file cannot be written</source>
        <translation>ファイルを書き込めません</translation>
    </message>
    <message numerus="yes">
        <source>The function changed, but the %n rows of the record log could not be saved to %1 (%2). They stay in the log, and the new function&apos;s rows follow them.</source>
        <translation>
            <numerusform>機能が変わりましたが、記録の %n 行を %1 に保存できませんでした (%2)。これらの行は記録に残り、新しい機能の行はその後に続きます。</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TfrmRecordSet</name>
    <message>
        <source>Record Setting</source>
        <translation>レコーディング設定</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>名前:</translation>
    </message>
    <message>
        <source>Interval:</source>
        <translation>間隔:</translation>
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
        <translation>期間:</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>日</translation>
    </message>
    <message>
        <source>Hrs</source>
        <translation>時間</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>開始</translation>
    </message>
</context>
<context>
    <name>TfrmSave</name>
    <message>
        <source>View Save</source>
        <translation>保存データ</translation>
    </message>
    <message>
        <source>Save Data</source>
        <translation>保存データ</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>Ask the meter how many readings it holds</source>
        <translation>メーターに保存されている測定値の数を問い合わせます</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Delete the selected reading on the meter</source>
        <translation>選択した測定値をメーターから削除します</translation>
    </message>
    <message>
        <source>Prior</source>
        <translation>前へ</translation>
    </message>
    <message>
        <source>Previous page</source>
        <translation>前のページ</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>次へ</translation>
    </message>
    <message>
        <source>Next page</source>
        <translation>次のページ</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>合計</translation>
    </message>
    <message>
        <source>Records per page</source>
        <translation>1 ページの件数</translation>
    </message>
    <message>
        <source>Are you sure that you want to delete this record?</source>
        <translation>この測定値を削除してもよろしいですか?</translation>
    </message>
    <message>
        <source>Save all</source>
        <translation>すべて保存</translation>
    </message>
    <message>
        <source>Download every stored reading into one file</source>
        <translation>保存されたすべての測定値を 1 つのファイルにダウンロードします</translation>
    </message>
    <message>
        <source>page %1 of %2</source>
        <translation>%1 / %2 ページ</translation>
    </message>
    <message>
        <source>The page has changed meanwhile; select the reading again.</source>
        <translation>その間にページが変わりました。測定値を選び直してください。</translation>
    </message>
    <message numerus="yes">
        <source>The meter stopped sending its stored readings after %1 of %n; no file was written.</source>
        <translation>
            <numerusform>メーターは保存された測定値を %n 件中 %1 件送ったところで送信をやめました。ファイルは書き込まれていません。</numerusform>
        </translation>
    </message>
    <message>
        <source>Save the readings of this page to a file (Ctrl+S)</source>
        <translation>このページの測定値をファイルに保存します (Ctrl+S)</translation>
    </message>
    <message>
        <source>Print the readings of this page, with a preview first</source>
        <translation>このページの測定値を印刷します (先にプレビュー)</translation>
    </message>
</context>
<context>
    <name>TfrmSetting</name>
    <message>
        <source>Setting</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Max Min</source>
        <translation>Max Min</translation>
    </message>
    <message>
        <source>Primary Mode</source>
        <translation>主モード</translation>
    </message>
    <message>
        <source>Secondary Mode</source>
        <translation>副モード</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>レンジ</translation>
    </message>
    <message>
        <source>Rel</source>
        <translation>Rel</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>適用</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>再開始</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>View</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>Delete All</source>
        <translation>すべて削除</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>レコーディング</translation>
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
        <translation>保存されたすべての測定値を削除してもよろしいですか?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all recordings?</source>
        <translation>すべてのレコーディングを削除してもよろしいですか?</translation>
    </message>
    <message>
        <source>The save is empty.</source>
        <translation>保存データはありません。</translation>
    </message>
    <message>
        <source>The record is empty.</source>
        <translation>レコーディングはありません。</translation>
    </message>
    <message>
        <source>REL takes values above %1 and below %2 in this range: %3 was sent.</source>
        <translation>このレンジの REL は %1 より大きく %2 より小さい値を受け付けます: %3 を送信しました。</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>オート</translation>
    </message>
    <message>
        <source>Short</source>
        <translation>短絡</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>開放</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>通常</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>アラーム</translation>
    </message>
</context>
<context>
    <name>TfrmTrend</name>
    <message>
        <source>Failed to load file,format error!</source>
        <translation>ファイルを読み込めませんでした: 形式エラー</translation>
    </message>
    <message>
        <source>View Record</source>
        <translation>レコーディング</translation>
    </message>
    <message>
        <source>      Save      </source>
        <translation>      保存      </translation>
    </message>
    <message>
        <source>Load</source>
        <translation>読み込み</translation>
    </message>
    <message>
        <source>   Refresh    </source>
        <translation>   更新    </translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>Exit Load mode</source>
        <translation>読み込んだファイルを閉じる</translation>
    </message>
    <message>
        <source>Prior</source>
        <translation>前へ</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>次へ</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>件数</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>番号</translation>
    </message>
    <message>
        <source>Name: </source>
        <translation>名前: </translation>
    </message>
    <message>
        <source>Start: </source>
        <translation>開始: </translation>
    </message>
    <message>
        <source>Interval: </source>
        <translation>間隔: </translation>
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
        <translation>期間: </translation>
    </message>
    <message>
        <source>day</source>
        <translation>日</translation>
    </message>
    <message>
        <source>hrs</source>
        <translation>時間</translation>
    </message>
    <message>
        <source>Samples: </source>
        <translation>サンプル数: </translation>
    </message>
    <message>
        <source>Maximum: </source>
        <translation>最大: </translation>
    </message>
    <message>
        <source>Average: </source>
        <translation>平均: </translation>
    </message>
    <message>
        <source>Minimum: </source>
        <translation>最小: </translation>
    </message>
    <message>
        <source>       Stop      </source>
        <translation>       停止      </translation>
    </message>
    <message>
        <source>Print</source>
        <translation>印刷</translation>
    </message>
    <message>
        <source>Index:</source>
        <translation>番号:</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>時刻:</translation>
    </message>
    <message>
        <source>Value:</source>
        <translation>値:</translation>
    </message>
    <message>
        <source>Are you sure that you want to delete this record?</source>
        <translation>このレコーディングを削除してもよろしいですか?</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>There is no record to save.</source>
        <translation>保存するレコーディングがありません。</translation>
    </message>
    <message>
        <source>Failed to save file.</source>
        <translation>ファイルを保存できませんでした。</translation>
    </message>
    <message>
        <source>File saved successfully.</source>
        <translation>ファイルを保存しました。</translation>
    </message>
    <message>
        <source>Failed to load file.</source>
        <translation>ファイルを読み込めませんでした。</translation>
    </message>
    <message>
        <source>Excel File(*.xls)</source>
        <translation>Excel ファイル(*.xls)</translation>
    </message>
    <message>
        <source>Record Data(*.rd)</source>
        <translation>レコーディングデータ(*.rd)</translation>
    </message>
    <message>
        <source>CSV(*.csv)</source>
        <translation>CSV(*.csv)</translation>
    </message>
    <message>
        <source>Count:</source>
        <translation>件数:</translation>
    </message>
    <message>
        <source>The file was loaded.</source>
        <translation>ファイルを読み込みました。</translation>
    </message>
    <message numerus="yes">
        <source>The meter stopped sending record %1 after %2 of %n samples.</source>
        <translation>
            <numerusform>メーターはレコーディング %1 を %n サンプル中 %2 サンプル送ったところで送信をやめました。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The download of record %1 stopped when the link to the meter closed: %2 of %n samples came.</source>
        <translation>
            <numerusform>メーターとの接続が切れたため、レコーディング %1 のダウンロードが止まりました。%n サンプル中 %2 サンプルを受信しました。</numerusform>
        </translation>
    </message>
</context>
</TS>
