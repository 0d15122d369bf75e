<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name>QObject</name>
    <message>
        <source>De&amp;bug</source>
        <translation>&amp;Отладка</translation>
    </message>
    <message>
        <source>&amp;Pull the Cable Out</source>
        <translation>От&amp;ключить кабель</translation>
    </message>
    <message>
        <source>P&amp;lug the Cable Back In</source>
        <translation>&amp;Подключить кабель снова</translation>
    </message>
    <message>
        <source>The options apply until the program ends but could not be kept in %1: %2</source>
        <translation>Параметры действуют до завершения программы, но их не удалось сохранить в %1: %2</translation>
    </message>
    <message>
        <source>The limits apply until the program ends but could not be kept in %1: %2</source>
        <translation>Пределы действуют до выхода из программы, но сохранить их в %1 не удалось: %2</translation>
    </message>
</context>
<context>
    <name>TDialogs</name>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 уже существует.
Заменить?</translation>
    </message>
</context>
<context>
    <name>TDockTitleStrip</name>
    <message>
        <source>Drag to dock elsewhere (hold Ctrl to float); double-click to float</source>
        <translation>Перетащите, чтобы закрепить в другом месте (с Ctrl — открепить); двойной щелчок открепляет</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
</context>
<context>
    <name>TDockableForm</name>
    <message>
        <source>The command could not be sent to the meter.</source>
        <translation>Не удалось отправить команду мультиметру.</translation>
    </message>
</context>
<context>
    <name>TEmulatedHidBus</name>
    <message>
        <source>Simulated meter</source>
        <translation>Имитация мультиметра</translation>
    </message>
</context>
<context>
    <name>TFormDeviceSelect</name>
    <message>
        <source>Device List</source>
        <translation>Список устройств</translation>
    </message>
    <message>
        <source>IC:</source>
        <translation>Микросхема:</translation>
    </message>
    <message>
        <source>Devices:</source>
        <translation>Устройства:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>USB cable</source>
        <translation>USB-кабель</translation>
    </message>
    <message>
        <source>USB cable (%1)</source>
        <translation>USB-кабель (%1)</translation>
    </message>
    <message>
        <source>Unconfirmed device %1</source>
        <translation>Неподтверждённое устройство %1</translation>
    </message>
    <message>
        <source>Its USB ids are not those of a known meter cable, though it reports like one. Pick it only if it is your meter&apos;s cable.</source>
        <translation>Его идентификаторы USB не совпадают с идентификаторами известного кабеля мультиметра, хотя оно отвечает так же. Выбирайте его, только если это кабель вашего мультиметра.</translation>
    </message>
</context>
<context>
    <name>TLanguage</name>
    <message>
        <source>System language</source>
        <translation>Язык системы</translation>
    </message>
</context>
<context>
    <name>TLimitAlarm</name>
    <message>
        <source>Reading above its high limit</source>
        <translation>Показание выше верхнего предела</translation>
    </message>
    <message>
        <source>Reading below its low limit</source>
        <translation>Показание ниже нижнего предела</translation>
    </message>
    <message>
        <source>The meter reads %1.</source>
        <translation>Мультиметр показывает %1.</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>No device found.  Please ensure that you have proper USB connection.</source>
        <translation>Устройство не найдено. Проверьте USB-подключение.</translation>
    </message>
    <message>
        <source>The meter&apos;s USB cable is plugged in, but this user may not open it (permission denied).

Install the udev rule dist/70-zr417a.rules as the README&apos;s section &quot;Access to the USB cable&quot; describes, then unplug the cable and plug it in again.</source>
        <translation>USB-кабель мультиметра подключён, но у этого пользователя нет прав на его открытие (доступ запрещён).

Установите правило udev dist/70-zr417a.rules, как описано в разделе &quot;Access to the USB cable&quot; файла README, затем отключите и снова подключите кабель.</translation>
    </message>
    <message>
        <source>ZR417A V1.05</source>
        <translation>ZR417A V1.05</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Выход</translation>
    </message>
    <message>
        <source>   &amp;Connect   </source>
        <translation>   &amp;Подключить   </translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Параметры</translation>
    </message>
    <message>
        <source>&amp;LCD</source>
        <translation>&amp;Дисплей</translation>
    </message>
    <message>
        <source>&amp;Record</source>
        <translation>&amp;Журнал</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Настройка</translation>
    </message>
    <message>
        <source>Chart</source>
        <translation>График</translation>
    </message>
    <message>
        <source>User &amp;Manual</source>
        <translation>&amp;Руководство</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Файл</translation>
    </message>
    <message>
        <source>&amp;Device</source>
        <translation>&amp;Устройство</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Вид</translation>
    </message>
    <message>
        <source>Reset La&amp;yout</source>
        <translation>&amp;Сбросить расположение</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Справка</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Инструменты</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Отключить</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Подключить</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Параметры</translation>
    </message>
    <message>
        <source>User Manual</source>
        <translation>Руководство</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Журнал</translation>
    </message>
    <message>
        <source>LCD</source>
        <translation>Дисплей</translation>
    </message>
    <message>
        <source>View Save</source>
        <translation>Сохранённые</translation>
    </message>
    <message>
        <source>View Record</source>
        <translation>Записи</translation>
    </message>
    <message>
        <source>The traffic capture stopped: %1</source>
        <translation>Дамп обмена остановлен: %1</translation>
    </message>
    <message>
        <source>The meter could not be asked for its readings.</source>
        <translation>Не удалось запросить показания у мультиметра.</translation>
    </message>
    <message>
        <source>Dis&amp;connect</source>
        <translation>От&amp;ключить</translation>
    </message>
    <message>
        <source>&amp;Connect</source>
        <translation>&amp;Подключить</translation>
    </message>
    <message>
        <source>No data arrives from the meter.

Please check that the meter is switched on, that it is in PC mode and that the cable is plugged into it. A cable whose USB chip runs at another rate than the meter&apos;s 9600 baud delivers nothing readable either.</source>
        <translation>От мультиметра не поступают данные.

Проверьте, что мультиметр включён, находится в режиме PC и кабель вставлен в него. Кабель, USB-микросхема которого работает не на скорости мультиметра 9600 бод, тоже не передаёт ничего читаемого.</translation>
    </message>
    <message>
        <source>The cable&apos;s USB chip has just been set to 9600 baud; it takes the new setting only when it is plugged in again. Please unplug the cable once, plug it back in and connect again.</source>
        <translation>USB-микросхема кабеля только что переключена на 9600 бод; новая настройка действует только после повторного подключения. Отключите кабель, снова вставьте его и подключитесь заново.</translation>
    </message>
    <message>
        <source>The USB chip of this cable (CH9329, %1) is set to %2 baud; the meter talks at 9600 baud, so no reading would arrive.

The chip&apos;s stored setting as read:
%3

What would be written (only the rate changed):
%4

The cable keeps this setting, also for other programs, and takes it only when it is plugged in again. The layout of this block is not confirmed by the chip&apos;s public documents.

Write 9600 baud into the cable&apos;s stored setting?</source>
        <translation>USB-микросхема этого кабеля (CH9329, %1) настроена на %2 бод; мультиметр работает на 9600 бод, поэтому показания не поступят.

Сохранённая настройка микросхемы, как она прочитана:
%3

Что будет записано (изменена только скорость):
%4

Кабель хранит эту настройку, в том числе для других программ, и применяет её только после повторного подключения. Устройство этого блока не подтверждено открытой документацией микросхемы.

Записать 9600 бод в сохранённую настройку кабеля?</translation>
    </message>
    <message>
        <source>the change of mode</source>
        <translation>смену режима</translation>
    </message>
    <message>
        <source>the change of range</source>
        <translation>смену диапазона</translation>
    </message>
    <message>
        <source>the REL value</source>
        <translation>значение REL</translation>
    </message>
    <message>
        <source>Max/Min</source>
        <translation>Max/Min</translation>
    </message>
    <message>
        <source>the request for readings</source>
        <translation>запрос показаний</translation>
    </message>
    <message>
        <source>saving the reading</source>
        <translation>сохранение показания</translation>
    </message>
    <message>
        <source>the request for a saved reading</source>
        <translation>запрос сохранённого показания</translation>
    </message>
    <message>
        <source>deleting saved readings</source>
        <translation>удаление сохранённых показаний</translation>
    </message>
    <message>
        <source>starting a recording</source>
        <translation>запуск записи</translation>
    </message>
    <message>
        <source>stopping the recording</source>
        <translation>остановку записи</translation>
    </message>
    <message>
        <source>the request for a recording</source>
        <translation>запрос записи</translation>
    </message>
    <message>
        <source>the request for recorded samples</source>
        <translation>запрос записанных отсчётов</translation>
    </message>
    <message>
        <source>deleting recordings</source>
        <translation>удаление записей</translation>
    </message>
    <message>
        <source>Hold</source>
        <translation>Hold</translation>
    </message>
    <message>
        <source>The meter refused %1.</source>
        <translation>Мультиметр отклонил %1.</translation>
    </message>
    <message>
        <source>The meter refused command %1.</source>
        <translation>Мультиметр отклонил команду %1.</translation>
    </message>
    <message>
        <source>&amp;Limits...</source>
        <translation>Пре&amp;делы...</translation>
    </message>
    <message>
        <source>The chart setting was not kept: %1</source>
        <translation>Настройка графика не сохранена: %1</translation>
    </message>
    <message>
        <source>The user manual &quot;%1&quot; was not found. It belongs beside the program, or in share/zr417a of its installation (/usr/share/zr417a for the package).</source>
        <translation>Руководство пользователя «%1» не найдено. Оно должно лежать рядом с программой или в share/zr417a её установки (/usr/share/zr417a для пакета).</translation>
    </message>
    <message>
        <source>No PDF viewer opened the user manual. It is %1</source>
        <translation>Ни одна программа просмотра PDF не открыла руководство. Оно находится здесь: %1</translation>
    </message>
    <message>
        <source>The record log holds rows that were never saved. Save them before the program ends?</source>
        <translation>В журнале есть строки, которые ещё не сохранены. Сохранить их перед выходом из программы?</translation>
    </message>
    <message>
        <source>Close the program (Ctrl+Q)</source>
        <translation>Закрыть программу (Ctrl+Q)</translation>
    </message>
    <message>
        <source>How the record log takes readings, when it starts and stops, and the language</source>
        <translation>Как журнал берёт показания, когда он начинается и останавливается, и язык</translation>
    </message>
    <message>
        <source>Show or hide the meter&apos;s display</source>
        <translation>Показать или скрыть дисплей прибора</translation>
    </message>
    <message>
        <source>Show or hide the record log of readings</source>
        <translation>Показать или скрыть журнал показаний</translation>
    </message>
    <message>
        <source>Show or hide the panel that sets the meter&apos;s mode, range, REL and Max/Min</source>
        <translation>Показать или скрыть панель, задающую режим, диапазон, REL и Max/Min прибора</translation>
    </message>
    <message>
        <source>Show or hide the live chart</source>
        <translation>Показать или скрыть график в реальном времени</translation>
    </message>
    <message>
        <source>Open the user manual (F1)</source>
        <translation>Открыть руководство пользователя (F1)</translation>
    </message>
    <message>
        <source>Stop the readings and let go of the meter&apos;s cable</source>
        <translation>Остановить показания и освободить кабель прибора</translation>
    </message>
    <message>
        <source>Connect to the meter&apos;s USB cable and show its readings</source>
        <translation>Подключиться к USB-кабелю прибора и показывать его показания</translation>
    </message>
</context>
<context>
    <name>TReconnectBar</name>
    <message>
        <source>&amp;Reconnect</source>
        <translation>&amp;Переподключить</translation>
    </message>
    <message>
        <source>Connected to the meter again; the readings go on.</source>
        <translation>Снова подключено к мультиметру; измерения продолжаются.</translation>
    </message>
    <message>
        <source>The meter&apos;s cable is back but could not be opened; waiting for it.</source>
        <translation>Кабель мультиметра снова на месте, но открыть его не удалось; ожидание.</translation>
    </message>
    <message>
        <source>The meter&apos;s cable was pulled out. It is connected again when it comes back.</source>
        <translation>Кабель мультиметра отключён. Соединение восстановится, когда он появится снова.</translation>
    </message>
    <message>
        <source>The meter&apos;s cable was pulled out.</source>
        <translation>Кабель мультиметра отключён.</translation>
    </message>
    <message>
        <source>The meter&apos;s cable is back; connecting...</source>
        <translation>Кабель мультиметра снова на месте; подключение…</translation>
    </message>
    <message>
        <source>The meter&apos;s cable is back.</source>
        <translation>Кабель мультиметра снова на месте.</translation>
    </message>
    <message>
        <source>Connected to the meter again; waiting for its readings.</source>
        <translation>Снова подключено к мультиметру; ожидание его показаний.</translation>
    </message>
</context>
<context>
    <name>TRecordModel</name>
    <message>
        <source>NO.</source>
        <translation>№</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Время</translation>
    </message>
    <message>
        <source>Mode|Pri</source>
        <translation>Режим|Осн.</translation>
    </message>
    <message>
        <source>Mode|Sec</source>
        <translation>Режим|Доп.</translation>
    </message>
    <message>
        <source>Mode|Other</source>
        <translation>Режим|Прочее</translation>
    </message>
    <message>
        <source>Range|Min</source>
        <translation>Диапазон|Мин</translation>
    </message>
    <message>
        <source>Range|Max</source>
        <translation>Диапазон|Макс</translation>
    </message>
    <message>
        <source>MeasureValue|Main</source>
        <translation>Значение|Осн.</translation>
    </message>
    <message>
        <source>MeasureValue|Unit</source>
        <translation>Значение|Ед.</translation>
    </message>
    <message>
        <source>MeasureValue|Aux1</source>
        <translation>Значение|Доп1</translation>
    </message>
    <message>
        <source>MeasureValue|Aux2</source>
        <translation>Значение|Доп2</translation>
    </message>
    <message>
        <source>MeasureValue|Aux3</source>
        <translation>Значение|Доп3</translation>
    </message>
    <message>
        <source>Limit</source>
        <translation>Предел</translation>
    </message>
    <message>
        <source>HIGH</source>
        <translation>ВЫШЕ</translation>
    </message>
    <message>
        <source>LOW</source>
        <translation>НИЖЕ</translation>
    </message>
</context>
<context>
    <name>TRecordReport</name>
    <message>
        <source>Mode</source>
        <translation>Режим</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>Диапазон</translation>
    </message>
    <message>
        <source>MeasureValue</source>
        <translation>Значение</translation>
    </message>
    <message>
        <source>Pri</source>
        <translation>Осн.</translation>
    </message>
    <message>
        <source>Sec</source>
        <translation>Доп.</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Прочее</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>Мин</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>Макс</translation>
    </message>
    <message>
        <source>Main</source>
        <translation>Осн.</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Ед.</translation>
    </message>
    <message>
        <source>Aux1</source>
        <translation>Доп1</translation>
    </message>
    <message>
        <source>Aux2</source>
        <translation>Доп2</translation>
    </message>
    <message>
        <source>Aux3</source>
        <translation>Доп3</translation>
    </message>
</context>
<context>
    <name>TRecordStatsStrip</name>
    <message>
        <source>OL and -OL rows, left out of the figures</source>
        <translation>Строки OL и -OL, не учитываются</translation>
    </message>
    <message>
        <source>Rows without a number, left out of the figures</source>
        <translation>Строки без числа, не учитываются</translation>
    </message>
    <message>
        <source>Sample standard deviation</source>
        <translation>Выборочное стандартное отклонение</translation>
    </message>
    <message>
        <source>Count:</source>
        <translation>Кол-во:</translation>
    </message>
    <message>
        <source>Span:</source>
        <translation>Размах:</translation>
    </message>
    <message>
        <source>Min:</source>
        <translation>Мин:</translation>
    </message>
    <message>
        <source>at</source>
        <translation>в</translation>
    </message>
    <message>
        <source>Max:</source>
        <translation>Макс:</translation>
    </message>
    <message>
        <source>Mean:</source>
        <translation>Среднее:</translation>
    </message>
    <message>
        <source>Std dev:</source>
        <translation>СКО:</translation>
    </message>
    <message>
        <source>OL:</source>
        <translation>OL:</translation>
    </message>
    <message>
        <source>Other:</source>
        <translation>Прочие:</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сброс</translation>
    </message>
    <message>
        <source>Start new statistics from the next row; the table stays</source>
        <translation>Начать новую статистику со следующей строки; таблица остаётся</translation>
    </message>
    <message>
        <source>The run covers one function, unit and REL state; a change starts a new run</source>
        <translation>Серия охватывает одну функцию, единицу и состояние REL; изменение начинает новую серию</translation>
    </message>
    <message>
        <source>Of:</source>
        <translation>Для:</translation>
    </message>
    <message>
        <source>REL</source>
        <translation>REL</translation>
    </message>
    <message>
        <source>from row %1</source>
        <translation>со строки %1</translation>
    </message>
</context>
<context>
    <name>TReplayCable</name>
    <message>
        <source>Replayed capture %1</source>
        <translation>Воспроизводимый дамп %1</translation>
    </message>
</context>
<context>
    <name>TSafeFile</name>
    <message>
        <source>Unknown error</source>
        <translation>Неизвестная ошибка</translation>
    </message>
    <message>
        <source>It is not a regular file</source>
        <translation>Это не обычный файл</translation>
    </message>
    <message>
        <source>The file is not open</source>
        <translation>Файл не открыт</translation>
    </message>
    <message>
        <source>No program read from it</source>
        <translation>Ни одна программа не читала из него</translation>
    </message>
</context>
<context>
    <name>TSettings</name>
    <message>
        <source>This is not a settings file, or it cannot be read</source>
        <translation>Это не файл настроек, или его нельзя прочитать</translation>
    </message>
    <message>
        <source>Cannot make the folder %1</source>
        <translation>Не удаётся создать папку %1</translation>
    </message>
</context>
<context>
    <name>TWaveform</name>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Сохранить</translation>
    </message>
    <message>
        <source>Second &amp;Cursor</source>
        <translation>&amp;Второй курсор</translation>
    </message>
    <message>
        <source>Cursor(%1 %2)  %3</source>
        <translation>Курсор(%1 %2)  %3</translation>
    </message>
    <message>
        <source>Bitmaps (*.bmp);;PNG Image File (*.png);;JPEG Image File (*.jpg);;JPEG Image File (*.jpeg)</source>
        <translation>Точечные рисунки (*.bmp);;Изображение PNG (*.png);;Изображение JPEG (*.jpg);;Изображение JPEG (*.jpeg)</translation>
    </message>
    <message>
        <source>A picture cannot be saved as &quot;%1&quot;: choose a name ending in .bmp, .png, .jpg or .jpeg.</source>
        <translation>Изображение нельзя сохранить как &quot;%1&quot;: выберите имя с расширением .bmp, .png, .jpg или .jpeg.</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;.</source>
        <translation>Не удаётся создать файл &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Fit Y to data</source>
        <translation>Подогнать Y к данным</translation>
    </message>
    <message>
        <source>Scale the value axis to the values shown instead of from 0</source>
        <translation>Масштабировать ось значений по показанным значениям, а не от 0</translation>
    </message>
</context>
<context>
    <name>TfrmChart</name>
    <message>
        <source>Chart</source>
        <translation>График</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Значение</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Время</translation>
    </message>
    <message>
        <source>Index:</source>
        <translation>Номер:</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>Время:</translation>
    </message>
    <message>
        <source>Value:</source>
        <translation>Значение:</translation>
    </message>
</context>
<context>
    <name>TfrmLCD</name>
    <message>
        <source>LCD</source>
        <translation>Дисплей</translation>
    </message>
    <message>
        <source>Mode:</source>
        <translation>Режим:</translation>
    </message>
    <message>
        <source>High:</source>
        <translation>Верх:</translation>
    </message>
    <message>
        <source>Low:</source>
        <translation>Низ:</translation>
    </message>
    <message>
        <source>Elapsed time:</source>
        <translation>Прошло:</translation>
    </message>
    <message>
        <source>Remaining time:</source>
        <translation>Осталось:</translation>
    </message>
    <message>
        <source>Samples:</source>
        <translation>Отсчёты:</translation>
    </message>
    <message>
        <source>Start Time:</source>
        <translation>Начало:</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Значение</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Верх</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>Максимум</translation>
    </message>
    <message>
        <source>Average</source>
        <translation>Среднее</translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation>Минимум</translation>
    </message>
    <message>
        <source>Reference</source>
        <translation>Опорное</translation>
    </message>
    <message>
        <source>Measurement</source>
        <translation>Измерение</translation>
    </message>
    <message>
        <source>Inner</source>
        <translation>Внутри</translation>
    </message>
    <message>
        <source>Outer</source>
        <translation>Вне</translation>
    </message>
    <message>
        <source>PASS</source>
        <translation>ГОДЕН</translation>
    </message>
    <message>
        <source>FAIL</source>
        <translation>БРАК</translation>
    </message>
    <message>
        <source>no data</source>
        <translation>нет данных</translation>
    </message>
    <message>
        <source>&lt;Value</source>
        <translation>&lt;Значение</translation>
    </message>
    <message>
        <source>&gt;Value</source>
        <translation>&gt;Значение</translation>
    </message>
</context>
<context>
    <name>TfrmLimits</name>
    <message>
        <source>Limits</source>
        <translation>Пределы</translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation>Величина</translation>
    </message>
    <message>
        <source>High limit</source>
        <translation>Верхний предел</translation>
    </message>
    <message>
        <source>Low limit</source>
        <translation>Нижний предел</translation>
    </message>
    <message>
        <source>none</source>
        <translation>нет</translation>
    </message>
    <message>
        <source>In the base unit: a high limit of 0.5 for V is also 500 mV. OL counts as above the high limit, -OL as below the low one.</source>
        <translation>В основной единице: верхний предел 0.5 для V означает и 500 mV. OL считается выше верхнего предела, -OL — ниже нижнего.</translation>
    </message>
    <message>
        <source>Beep when a reading goes beyond a limit</source>
        <translation>Звуковой сигнал, когда показание выходит за предел</translation>
    </message>
    <message>
        <source>Show a desktop notification</source>
        <translation>Показывать уведомление на рабочем столе</translation>
    </message>
    <message>
        <source>The limit for %1 is not a number.</source>
        <translation>Предел для %1 — не число.</translation>
    </message>
    <message>
        <source>The low limit for %1 is above its high limit.</source>
        <translation>Нижний предел для %1 выше верхнего.</translation>
    </message>
</context>
<context>
    <name>TfrmOptions</name>
    <message>
        <source>Options</source>
        <translation>Параметры</translation>
    </message>
    <message>
        <source> Record </source>
        <translation> Журнал </translation>
    </message>
    <message>
        <source>Sample Points</source>
        <translation>Число точек</translation>
    </message>
    <message>
        <source>Infinite</source>
        <translation>Без ограничения</translation>
    </message>
    <message>
        <source>Sample Rate</source>
        <translation>Интервал</translation>
    </message>
    <message>
        <source>S</source>
        <translation>с</translation>
    </message>
    <message>
        <source>Skip Repeat Reading</source>
        <translation>Пропускать повторы</translation>
    </message>
    <message>
        <source>Reconnect automatically</source>
        <translation>Переподключаться автоматически</translation>
    </message>
    <message>
        <source>When the meter&apos;s cable is pulled out and plugged in again, connect to it again and resume the readings</source>
        <translation>Когда кабель мультиметра отключают и подключают снова, переподключиться и продолжить измерения</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Язык</translation>
    </message>
    <message>
        <source>Applies from the next start</source>
        <translation>Со следующего запуска</translation>
    </message>
    <message>
        <source>when the reading is above</source>
        <translation>когда показание выше</translation>
    </message>
    <message>
        <source>when the reading is below</source>
        <translation>когда показание ниже</translation>
    </message>
    <message>
        <source>In the reading&apos;s base unit: V, A, Ω, Hz, F, °C …</source>
        <translation>В основной единице показания: V, A, Ω, Hz, F, °C …</translation>
    </message>
    <message>
        <source>Start logging</source>
        <translation>Начать журнал</translation>
    </message>
    <message>
        <source>at once</source>
        <translation>сразу</translation>
    </message>
    <message>
        <source>Stop logging</source>
        <translation>Остановить журнал</translation>
    </message>
    <message>
        <source>never</source>
        <translation>никогда</translation>
    </message>
</context>
<context>
    <name>TfrmRecord</name>
    <message>
        <source>Record</source>
        <translation>Журнал</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation>Экспорт CSV</translation>
    </message>
    <message>
        <source>Export the records as comma-separated values</source>
        <translation>Экспортировать строки как значения, разделённые запятыми</translation>
    </message>
    <message>
        <source>Log to file</source>
        <translation>Писать в файл</translation>
    </message>
    <message>
        <source>Write every new record to a CSV file as it comes</source>
        <translation>Записывать каждую новую строку в файл CSV сразу по приходе</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Открыть</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Печать</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Очистить</translation>
    </message>
    <message>
        <source>Logging to the file %1 stopped: %2</source>
        <translation>Вывод в файл %1 остановлен: %2</translation>
    </message>
    <message>
        <source>The file was saved.</source>
        <translation>Файл сохранён.</translation>
    </message>
    <message>
        <source>Failed to save file.</source>
        <translation>Не удалось сохранить файл.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Failed to load the file.</source>
        <translation>Не удалось открыть файл.</translation>
    </message>
    <message>
        <source>CSV File(*.csv)</source>
        <translation>Файл CSV(*.csv)</translation>
    </message>
    <message>
        <source>Cannot log to the file %1: %2</source>
        <translation>Не удаётся писать в файл %1: %2</translation>
    </message>
    <message>
        <source>Test Data</source>
        <translation>Данные измерений</translation>
    </message>
    <message>
        <source>Remove all rows from the log?</source>
        <translation>Удалить все строки из журнала?</translation>
    </message>
    <message>
        <source>Excel File (*.xls);;Text File (*.txt)</source>
        <translation>Файл Excel (*.xls);;Текстовый файл (*.txt)</translation>
    </message>
    <message>
        <source>below %1</source>
        <translation>ниже %1</translation>
    </message>
    <message>
        <source>above %1</source>
        <translation>выше %1</translation>
    </message>
    <message>
        <source>Logging started: the reading went %1.</source>
        <translation>Журнал начат: показание стало %1.</translation>
    </message>
    <message>
        <source>Logging stopped: the reading went %1. Clear the log to start again.</source>
        <translation>Журнал остановлен: показание стало %1. Очистите журнал, чтобы начать снова.</translation>
    </message>
    <message>
        <source>The log waits for the reading to go %1.</source>
        <translation>Журнал ждёт, пока показание станет %1.</translation>
    </message>
    <message numerus="yes">
        <source>The record log is full: it holds its limit of %n rows. Clear it, or raise the limit in the options, to log more.</source>
        <translation>
            <numerusform>Журнал заполнен: достигнут максимум в %n строку. Очистите его или увеличьте максимум в параметрах, чтобы продолжить.</numerusform>
            <numerusform>Журнал заполнен: достигнут максимум в %n строки. Очистите его или увеличьте максимум в параметрах, чтобы продолжить.</numerusform>
            <numerusform>Журнал заполнен: достигнут максимум в %n строк. Очистите его или увеличьте максимум в параметрах, чтобы продолжить.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The function changed: the %n rows of the record log were saved to %1</source>
        <translation>
            <numerusform>Функция изменилась: %n строка журнала сохранена в %1</numerusform>
            <numerusform>Функция изменилась: %n строки журнала сохранены в %1</numerusform>
            <numerusform>Функция изменилась: %n строк журнала сохранены в %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The function changed: the %n rows of the record log could not be saved to %1</source>
        <translation>
            <numerusform>Функция изменилась: %n строку журнала не удалось сохранить в %1</numerusform>
            <numerusform>Функция изменилась: %n строки журнала не удалось сохранить в %1</numerusform>
            <numerusform>Функция изменилась: %n строк журнала не удалось сохранить в %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Save the logged readings to a file (Ctrl+S)</source>
        <translation>Сохранить показания журнала в файл (Ctrl+S)</translation>
    </message>
    <message>
        <source>Show the readings of a saved record file in the log (Ctrl+O)</source>
        <translation>Показать в журнале показания из сохранённого файла журнала (Ctrl+O)</translation>
    </message>
    <message>
        <source>Print the logged readings, with a preview first</source>
        <translation>Напечатать показания журнала, сначала с предпросмотром</translation>
    </message>
    <message>
        <source>Remove every row from the log</source>
        <translation>Удалить все строки из журнала</translation>
    </message>
    <message>
        <source>the folder %1 cannot be made</source>
        <translation>не удаётся создать папку %1</translation>
    </message>
    <message>
        <source>the file cannot be written</source>
        <translation>не удаётся записать файл</translation>
    </message>
    <message numerus="yes">
        <source>The function changed, but the %n rows of the record log could not be saved to %1 (%2). They stay in the log, and the new function&apos;s rows follow them.</source>
        <translation>
            <numerusform>Функция изменилась, но %n строку журнала не удалось сохранить в %1 (%2). Она остаётся в журнале, строки новой функции идут за ней.</numerusform>
            <numerusform>Функция изменилась, но %n строки журнала не удалось сохранить в %1 (%2). Они остаются в журнале, строки новой функции идут за ними.</numerusform>
            <numerusform>Функция изменилась, но %n строк журнала не удалось сохранить в %1 (%2). Они остаются в журнале, строки новой функции идут за ними.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TfrmRecordSet</name>
    <message>
        <source>Record Setting</source>
        <translation>Настройка записи</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Имя:</translation>
    </message>
    <message>
        <source>Interval:</source>
        <translation>Интервал:</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>мин</translation>
    </message>
    <message>
        <source>Sec</source>
        <translation>с</translation>
    </message>
    <message>
        <source>Duration:</source>
        <translation>Длительность:</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>дн</translation>
    </message>
    <message>
        <source>Hrs</source>
        <translation>ч</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Начать</translation>
    </message>
</context>
<context>
    <name>TfrmSave</name>
    <message>
        <source>View Save</source>
        <translation>Сохранённые</translation>
    </message>
    <message>
        <source>Save Data</source>
        <translation>Сохранённые показания</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Обновить</translation>
    </message>
    <message>
        <source>Ask the meter how many readings it holds</source>
        <translation>Запросить у мультиметра число сохранённых показаний</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Delete the selected reading on the meter</source>
        <translation>Удалить выбранное показание в мультиметре</translation>
    </message>
    <message>
        <source>Prior</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Previous page</source>
        <translation>Предыдущая страница</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Далее</translation>
    </message>
    <message>
        <source>Next page</source>
        <translation>Следующая страница</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Всего</translation>
    </message>
    <message>
        <source>Records per page</source>
        <translation>Строк на странице</translation>
    </message>
    <message>
        <source>Are you sure that you want to delete this record?</source>
        <translation>Удалить это показание?</translation>
    </message>
    <message>
        <source>Save all</source>
        <translation>Сохранить все</translation>
    </message>
    <message>
        <source>Download every stored reading into one file</source>
        <translation>Загрузить все сохранённые показания в один файл</translation>
    </message>
    <message>
        <source>page %1 of %2</source>
        <translation>страница %1 из %2</translation>
    </message>
    <message>
        <source>The page has changed meanwhile; select the reading again.</source>
        <translation>Страница тем временем изменилась; выберите показание снова.</translation>
    </message>
    <message numerus="yes">
        <source>The meter stopped sending its stored readings after %1 of %n; no file was written.</source>
        <translation>
            <numerusform>Мультиметр перестал передавать сохранённые показания после %1 из %n; файл не записан.</numerusform>
            <numerusform>Мультиметр перестал передавать сохранённые показания после %1 из %n; файл не записан.</numerusform>
            <numerusform>Мультиметр перестал передавать сохранённые показания после %1 из %n; файл не записан.</numerusform>
        </translation>
    </message>
    <message>
        <source>Save the readings of this page to a file (Ctrl+S)</source>
        <translation>Сохранить показания этой страницы в файл (Ctrl+S)</translation>
    </message>
    <message>
        <source>Print the readings of this page, with a preview first</source>
        <translation>Напечатать показания этой страницы, сначала с предпросмотром</translation>
    </message>
</context>
<context>
    <name>TfrmSetting</name>
    <message>
        <source>Setting</source>
        <translation>Настройка</translation>
    </message>
    <message>
        <source>Max Min</source>
        <translation>Макс Мин</translation>
    </message>
    <message>
        <source>Primary Mode</source>
        <translation>Основной режим</translation>
    </message>
    <message>
        <source>Secondary Mode</source>
        <translation>Доп. режим</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>Диапазон</translation>
    </message>
    <message>
        <source>Rel</source>
        <translation>Rel</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Заново</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Просмотр</translation>
    </message>
    <message>
        <source>Delete All</source>
        <translation>Удалить все</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Начать</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Стоп</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Запись</translation>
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
        <translation>Удалить все сохранённые показания?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all recordings?</source>
        <translation>Удалить все записи?</translation>
    </message>
    <message>
        <source>The save is empty.</source>
        <translation>Сохранённых показаний нет.</translation>
    </message>
    <message>
        <source>The record is empty.</source>
        <translation>Записей нет.</translation>
    </message>
    <message>
        <source>REL takes values above %1 and below %2 in this range: %3 was sent.</source>
        <translation>В этом диапазоне REL принимает значения больше %1 и меньше %2: отправлено %3.</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Авто</translation>
    </message>
    <message>
        <source>Short</source>
        <translation>Замыкание</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Обрыв</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Обычный</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Сигнал</translation>
    </message>
</context>
<context>
    <name>TfrmTrend</name>
    <message>
        <source>Failed to load file,format error!</source>
        <translation>Не удалось открыть файл: ошибка формата!</translation>
    </message>
    <message>
        <source>View Record</source>
        <translation>Записи</translation>
    </message>
    <message>
        <source>      Save      </source>
        <translation>    Сохранить    </translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Открыть</translation>
    </message>
    <message>
        <source>   Refresh    </source>
        <translation>   Обновить    </translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Exit Load mode</source>
        <translation>Закрыть открытый файл</translation>
    </message>
    <message>
        <source>Prior</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Далее</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>Всего</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>Номер</translation>
    </message>
    <message>
        <source>Name: </source>
        <translation>Имя: </translation>
    </message>
    <message>
        <source>Start: </source>
        <translation>Начало: </translation>
    </message>
    <message>
        <source>Interval: </source>
        <translation>Интервал: </translation>
    </message>
    <message>
        <source>min</source>
        <translation>мин</translation>
    </message>
    <message>
        <source>sec</source>
        <translation>с</translation>
    </message>
    <message>
        <source>Duration: </source>
        <translation>Длительность: </translation>
    </message>
    <message>
        <source>day</source>
        <translation>дн</translation>
    </message>
    <message>
        <source>hrs</source>
        <translation>ч</translation>
    </message>
    <message>
        <source>Samples: </source>
        <translation>Отсчёты: </translation>
    </message>
    <message>
        <source>Maximum: </source>
        <translation>Максимум: </translation>
    </message>
    <message>
        <source>Average: </source>
        <translation>Среднее: </translation>
    </message>
    <message>
        <source>Minimum: </source>
        <translation>Минимум: </translation>
    </message>
    <message>
        <source>       Stop      </source>
        <translation>       Стоп      </translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Печать</translation>
    </message>
    <message>
        <source>Index:</source>
        <translation>Номер:</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>Время:</translation>
    </message>
    <message>
        <source>Value:</source>
        <translation>Значение:</translation>
    </message>
    <message>
        <source>Are you sure that you want to delete this record?</source>
        <translation>Удалить эту запись?</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>There is no record to save.</source>
        <translation>Нет записи для сохранения.</translation>
    </message>
    <message>
        <source>Failed to save file.</source>
        <translation>Не удалось сохранить файл.</translation>
    </message>
    <message>
        <source>File saved successfully.</source>
        <translation>Файл сохранён.</translation>
    </message>
    <message>
        <source>Failed to load file.</source>
        <translation>Не удалось открыть файл.</translation>
    </message>
    <message>
        <source>Excel File(*.xls)</source>
        <translation>Файл Excel(*.xls)</translation>
    </message>
    <message>
        <source>Record Data(*.rd)</source>
        <translation>Данные записи(*.rd)</translation>
    </message>
    <message>
        <source>CSV(*.csv)</source>
        <translation>CSV(*.csv)</translation>
    </message>
    <message>
        <source>Count:</source>
        <translation>Количество:</translation>
    </message>
    <message>
        <source>The file was loaded.</source>
        <translation>Файл загружен.</translation>
    </message>
    <message numerus="yes">
        <source>The meter stopped sending record %1 after %2 of %n samples.</source>
        <translation>
            <numerusform>Мультиметр перестал передавать запись %1 после %2 из %n отсчёта.</numerusform>
            <numerusform>Мультиметр перестал передавать запись %1 после %2 из %n отсчётов.</numerusform>
            <numerusform>Мультиметр перестал передавать запись %1 после %2 из %n отсчётов.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The download of record %1 stopped when the link to the meter closed: %2 of %n samples came.</source>
        <translation>
            <numerusform>Загрузка записи %1 остановилась, когда связь с мультиметром прервалась: получено %2 из %n отсчёта.</numerusform>
            <numerusform>Загрузка записи %1 остановилась, когда связь с мультиметром прервалась: получено %2 из %n отсчётов.</numerusform>
            <numerusform>Загрузка записи %1 остановилась, когда связь с мультиметром прервалась: получено %2 из %n отсчётов.</numerusform>
        </translation>
    </message>
</context>
</TS>
