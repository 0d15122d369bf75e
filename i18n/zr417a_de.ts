<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>QObject</name>
    <message>
        <source>De&amp;bug</source>
        <translation>De&amp;bug</translation>
    </message>
    <message>
        <source>&amp;Pull the Cable Out</source>
        <translation>Kabel &amp;abziehen</translation>
    </message>
    <message>
        <source>P&amp;lug the Cable Back In</source>
        <translation>Kabel wieder an&amp;stecken</translation>
    </message>
    <message>
        <source>The options apply until the program ends but could not be kept in %1: %2</source>
        <translation>Die Optionen gelten bis zum Programmende, konnten aber nicht in %1 gespeichert werden: %2</translation>
    </message>
    <message>
        <source>The limits apply until the program ends but could not be kept in %1: %2</source>
        <translation>Die Grenzwerte gelten bis zum Programmende, konnten aber nicht in %1 gespeichert werden: %2</translation>
    </message>
</context>
<context>
    <name>TDialogs</name>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 existiert bereits.
Möchten Sie die Datei ersetzen?</translation>
    </message>
</context>
<context>
    <name>TDockTitleStrip</name>
    <message>
        <source>Drag to dock elsewhere (hold Ctrl to float); double-click to float</source>
        <translation>Ziehen, um an anderer Stelle anzudocken (mit Strg frei schwebend); Doppelklick löst das Fenster</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>TDockableForm</name>
    <message>
        <source>The command could not be sent to the meter.</source>
        <translation>Der Befehl konnte nicht an das Messgerät gesendet werden.</translation>
    </message>
</context>
<context>
    <name>TEmulatedHidBus</name>
    <message>
        <source>Simulated meter</source>
        <translation>Simuliertes Messgerät</translation>
    </message>
</context>
<context>
    <name>TFormDeviceSelect</name>
    <message>
        <source>Device List</source>
        <translation>Geräteliste</translation>
    </message>
    <message>
        <source>IC:</source>
        <translation>Chip:</translation>
    </message>
    <message>
        <source>Devices:</source>
        <translation>Geräte:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>USB cable</source>
        <translation>USB-Kabel</translation>
    </message>
    <message>
        <source>USB cable (%1)</source>
        <translation>USB-Kabel (%1)</translation>
    </message>
    <message>
        <source>Unconfirmed device %1</source>
        <translation>Nicht bestätigtes Gerät %1</translation>
    </message>
    <message>
        <source>Its USB ids are not those of a known meter cable, though it reports like one. Pick it only if it is your meter&apos;s cable.</source>
        <translation>Seine USB-IDs sind nicht die eines bekannten Messgerätekabels, obwohl es sich wie eines meldet. Wählen Sie es nur, wenn es das Kabel Ihres Messgeräts ist.</translation>
    </message>
</context>
<context>
    <name>TLanguage</name>
    <message>
        <source>System language</source>
        <translation>Systemsprache</translation>
    </message>
</context>
<context>
    <name>TLimitAlarm</name>
    <message>
        <source>Reading above its high limit</source>
        <translation>Messwert über dem oberen Grenzwert</translation>
    </message>
    <message>
        <source>Reading below its low limit</source>
        <translation>Messwert unter dem unteren Grenzwert</translation>
    </message>
    <message>
        <source>The meter reads %1.</source>
        <translation>Das Messgerät zeigt %1.</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>No device found.  Please ensure that you have proper USB connection.</source>
        <translation>Kein Gerät gefunden. Bitte prüfen Sie die USB-Verbindung.</translation>
    </message>
    <message>
        <source>The meter&apos;s USB cable is plugged in, but this user may not open it (permission denied).

Install the udev rule dist/70-zr417a.rules as the README&apos;s section &quot;Access to the USB cable&quot; describes, then unplug the cable and plug it in again.</source>
        <translation>Das USB-Kabel des Messgeräts ist angeschlossen, aber dieser Benutzer darf es nicht öffnen (Zugriff verweigert).

Installieren Sie die udev-Regel dist/70-zr417a.rules, wie es der Abschnitt &quot;Access to the USB cable&quot; der README beschreibt, und stecken Sie das Kabel dann ab und wieder an.</translation>
    </message>
    <message>
        <source>ZR417A V1.05</source>
        <translation>ZR417A V1.05</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>   &amp;Connect   </source>
        <translation>   &amp;Verbinden   </translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>&amp;LCD</source>
        <translation>&amp;LCD</translation>
    </message>
    <message>
        <source>&amp;Record</source>
        <translation>&amp;Protokoll</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Einstellung</translation>
    </message>
    <message>
        <source>Chart</source>
        <translation>Diagramm</translation>
    </message>
    <message>
        <source>User &amp;Manual</source>
        <translation>&amp;Handbuch</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Device</source>
        <translation>&amp;Gerät</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>Reset La&amp;yout</source>
        <translation>Anordnung &amp;zurücksetzen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Werkzeuge</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Trennen</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>User Manual</source>
        <translation>Handbuch</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Protokoll</translation>
    </message>
    <message>
        <source>LCD</source>
        <translation>LCD</translation>
    </message>
    <message>
        <source>View Save</source>
        <translation>Gespeicherte Werte</translation>
    </message>
    <message>
        <source>View Record</source>
        <translation>Aufzeichnungen</translation>
    </message>
    <message>
        <source>The traffic capture stopped: %1</source>
        <translation>Der Mitschnitt des Datenverkehrs wurde beendet: %1</translation>
    </message>
    <message>
        <source>The meter could not be asked for its readings.</source>
        <translation>Das Messgerät konnte nicht nach seinen Messwerten gefragt werden.</translation>
    </message>
    <message>
        <source>Dis&amp;connect</source>
        <translation>&amp;Trennen</translation>
    </message>
    <message>
        <source>&amp;Connect</source>
        <translation>&amp;Verbinden</translation>
    </message>
    <message>
        <source>No data arrives from the meter.

Please check that the meter is switched on, that it is in PC mode and that the cable is plugged into it. A cable whose USB chip runs at another rate than the meter&apos;s 9600 baud delivers nothing readable either.</source>
        <translation>Vom Messgerät kommen keine Daten.

Bitte prüfen Sie, ob das Messgerät eingeschaltet ist, ob es im PC-Modus ist und ob das Kabel darin steckt. Ein Kabel, dessen USB-Chip mit einer anderen Rate als den 9600 Baud des Messgeräts arbeitet, liefert ebenfalls nichts Lesbares.</translation>
    </message>
    <message>
        <source>The cable&apos;s USB chip has just been set to 9600 baud; it takes the new setting only when it is plugged in again. Please unplug the cable once, plug it back in and connect again.</source>
        <translation>Der USB-Chip des Kabels wurde eben auf 9600 Baud eingestellt; er übernimmt die Einstellung erst, wenn er neu angesteckt wird. Bitte stecken Sie das Kabel einmal ab, wieder an und verbinden Sie erneut.</translation>
    </message>
    <message>
        <source>The USB chip of this cable (CH9329, %1) is set to %2 baud; the meter talks at 9600 baud, so no reading would arrive.

The chip&apos;s stored setting as read:
%3

What would be written (only the rate changed):
%4

The cable keeps this setting, also for other programs, and takes it only when it is plugged in again. The layout of this block is not confirmed by the chip&apos;s public documents.

Write 9600 baud into the cable&apos;s stored setting?</source>
        <translation>Der USB-Chip dieses Kabels (CH9329, %1) ist auf %2 Baud eingestellt; das Messgerät spricht mit 9600 Baud, daher käme kein Messwert an.

Die gespeicherte Einstellung des Chips, wie gelesen:
%3

Was geschrieben würde (nur die Rate geändert):
%4

Das Kabel behält diese Einstellung, auch für andere Programme, und übernimmt sie erst, wenn es neu angesteckt wird. Der Aufbau dieses Blocks ist durch die öffentlichen Unterlagen des Chips nicht bestätigt.

9600 Baud in die gespeicherte Einstellung des Kabels schreiben?</translation>
    </message>
    <message>
        <source>the change of mode</source>
        <translation>den Moduswechsel</translation>
    </message>
    <message>
        <source>the change of range</source>
        <translation>den Bereichswechsel</translation>
    </message>
    <message>
        <source>the REL value</source>
        <translation>den REL-Wert</translation>
    </message>
    <message>
        <source>Max/Min</source>
        <translation>Max/Min</translation>
    </message>
    <message>
        <source>the request for readings</source>
        <translation>die Anfrage nach Messwerten</translation>
    </message>
    <message>
        <source>saving the reading</source>
        <translation>das Speichern des Messwerts</translation>
    </message>
    <message>
        <source>the request for a saved reading</source>
        <translation>die Anfrage nach einem gespeicherten Messwert</translation>
    </message>
    <message>
        <source>deleting saved readings</source>
        <translation>das Löschen gespeicherter Messwerte</translation>
    </message>
    <message>
        <source>starting a recording</source>
        <translation>das Starten einer Aufzeichnung</translation>
    </message>
    <message>
        <source>stopping the recording</source>
        <translation>das Beenden der Aufzeichnung</translation>
    </message>
    <message>
        <source>the request for a recording</source>
        <translation>die Anfrage nach einer Aufzeichnung</translation>
    </message>
    <message>
        <source>the request for recorded samples</source>
        <translation>die Anfrage nach aufgezeichneten Messpunkten</translation>
    </message>
    <message>
        <source>deleting recordings</source>
        <translation>das Löschen von Aufzeichnungen</translation>
    </message>
    <message>
        <source>Hold</source>
        <translation>Hold</translation>
    </message>
    <message>
        <source>The meter refused %1.</source>
        <translation>Das Messgerät hat %1 abgelehnt.</translation>
    </message>
    <message>
        <source>The meter refused command %1.</source>
        <translation>Das Messgerät hat Befehl %1 abgelehnt.</translation>
    </message>
    <message>
        <source>&amp;Limits...</source>
        <translation>&amp;Grenzwerte...</translation>
    </message>
    <message>
        <source>The chart setting was not kept: %1</source>
        <translation>Die Diagrammeinstellung wurde nicht gespeichert: %1</translation>
    </message>
    <message>
        <source>The user manual &quot;%1&quot; was not found. It belongs beside the program, or in share/zr417a of its installation (/usr/share/zr417a for the package).</source>
        <translation>Das Benutzerhandbuch „%1“ wurde nicht gefunden. Es gehört neben das Programm oder nach share/zr417a seiner Installation (/usr/share/zr417a beim Paket).</translation>
    </message>
    <message>
        <source>No PDF viewer opened the user manual. It is %1</source>
        <translation>Kein PDF-Betrachter hat das Benutzerhandbuch geöffnet. Es liegt unter %1</translation>
    </message>
    <message>
        <source>The record log holds rows that were never saved. Save them before the program ends?</source>
        <translation>Das Protokoll enthält Zeilen, die nie gespeichert wurden. Vor dem Beenden speichern?</translation>
    </message>
    <message>
        <source>Close the program (Ctrl+Q)</source>
        <translation>Programm beenden (Strg+Q)</translation>
    </message>
    <message>
        <source>How the record log takes readings, when it starts and stops, and the language</source>
        <translation>Wie das Protokoll Messwerte aufnimmt, wann es startet und endet, und die Sprache</translation>
    </message>
    <message>
        <source>Show or hide the meter&apos;s display</source>
        <translation>Die Anzeige des Messgeräts ein- oder ausblenden</translation>
    </message>
    <message>
        <source>Show or hide the record log of readings</source>
        <translation>Das Protokoll der Messwerte ein- oder ausblenden</translation>
    </message>
    <message>
        <source>Show or hide the panel that sets the meter&apos;s mode, range, REL and Max/Min</source>
        <translation>Das Bedienfeld für Funktion, Messbereich, REL und Max/Min ein- oder ausblenden</translation>
    </message>
    <message>
        <source>Show or hide the live chart</source>
        <translation>Das Live-Diagramm ein- oder ausblenden</translation>
    </message>
    <message>
        <source>Open the user manual (F1)</source>
        <translation>Das Benutzerhandbuch öffnen (F1)</translation>
    </message>
    <message>
        <source>Stop the readings and let go of the meter&apos;s cable</source>
        <translation>Die Messwerte anhalten und das Kabel des Messgeräts freigeben</translation>
    </message>
    <message>
        <source>Connect to the meter&apos;s USB cable and show its readings</source>
        <translation>Mit dem USB-Kabel des Messgeräts verbinden und seine Messwerte zeigen</translation>
    </message>
</context>
<context>
    <name>TReconnectBar</name>
    <message>
        <source>&amp;Reconnect</source>
        <translation>&amp;Neu verbinden</translation>
    </message>
    <message>
        <source>Connected to the meter again; the readings go on.</source>
        <translation>Wieder mit dem Messgerät verbunden; die Messung läuft weiter.</translation>
    </message>
    <message>
        <source>The meter&apos;s cable is back but could not be opened; waiting for it.</source>
        <translation>Das Kabel des Messgeräts ist wieder da, ließ sich aber nicht öffnen; es wird gewartet.</translation>
    </message>
    <message>
        <source>The meter&apos;s cable was pulled out. It is connected again when it comes back.</source>
        <translation>Das Kabel des Messgeräts wurde abgezogen. Sobald es wieder da ist, wird neu verbunden.</translation>
    </message>
    <message>
        <source>The meter&apos;s cable was pulled out.</source>
        <translation>Das Kabel des Messgeräts wurde abgezogen.</translation>
    </message>
    <message>
        <source>The meter&apos;s cable is back; connecting...</source>
        <translation>Das Kabel des Messgeräts ist wieder da; verbinde …</translation>
    </message>
    <message>
        <source>The meter&apos;s cable is back.</source>
        <translation>Das Kabel des Messgeräts ist wieder da.</translation>
    </message>
    <message>
        <source>Connected to the meter again; waiting for its readings.</source>
        <translation>Wieder mit dem Messgerät verbunden; warte auf seine Messwerte.</translation>
    </message>
</context>
<context>
    <name>TRecordModel</name>
    <message>
        <source>NO.</source>
        <translation>Nr.</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Mode|Pri</source>
        <translation>Funktion|Primär</translation>
    </message>
    <message>
        <source>Mode|Sec</source>
        <translation>Funktion|Sekundär</translation>
    </message>
    <message>
        <source>Mode|Other</source>
        <translation>Funktion|Weitere</translation>
    </message>
    <message>
        <source>Range|Min</source>
        <translation>Bereich|Min</translation>
    </message>
    <message>
        <source>Range|Max</source>
        <translation>Bereich|Max</translation>
    </message>
    <message>
        <source>MeasureValue|Main</source>
        <translation>Messwert|Haupt</translation>
    </message>
    <message>
        <source>MeasureValue|Unit</source>
        <translation>Messwert|Einheit</translation>
    </message>
    <message>
        <source>MeasureValue|Aux1</source>
        <translation>Messwert|Zusatz 1</translation>
    </message>
    <message>
        <source>MeasureValue|Aux2</source>
        <translation>Messwert|Zusatz 2</translation>
    </message>
    <message>
        <source>MeasureValue|Aux3</source>
        <translation>Messwert|Zusatz 3</translation>
    </message>
    <message>
        <source>Limit</source>
        <translation>Grenzwert</translation>
    </message>
    <message>
        <source>HIGH</source>
        <translation>ÜBER</translation>
    </message>
    <message>
        <source>LOW</source>
        <translation>UNTER</translation>
    </message>
</context>
<context>
    <name>TRecordReport</name>
    <message>
        <source>Mode</source>
        <translation>Funktion</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>Messbereich</translation>
    </message>
    <message>
        <source>MeasureValue</source>
        <translation>Messwert</translation>
    </message>
    <message>
        <source>Pri</source>
        <translation>Primär</translation>
    </message>
    <message>
        <source>Sec</source>
        <translation>Sekundär</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Weitere</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>Min</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>Max</translation>
    </message>
    <message>
        <source>Main</source>
        <translation>Haupt</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Einheit</translation>
    </message>
    <message>
        <source>Aux1</source>
        <translation>Zusatz 1</translation>
    </message>
    <message>
        <source>Aux2</source>
        <translation>Zusatz 2</translation>
    </message>
    <message>
        <source>Aux3</source>
        <translation>Zusatz 3</translation>
    </message>
</context>
<context>
    <name>TRecordStatsStrip</name>
    <message>
        <source>OL and -OL rows, left out of the figures</source>
        <translation>Zeilen mit OL und -OL, nicht mitgerechnet</translation>
    </message>
    <message>
        <source>Rows without a number, left out of the figures</source>
        <translation>Zeilen ohne Zahl, nicht mitgerechnet</translation>
    </message>
    <message>
        <source>Sample standard deviation</source>
        <translation>Standardabweichung der Stichprobe</translation>
    </message>
    <message>
        <source>Count:</source>
        <translation>Anzahl:</translation>
    </message>
    <message>
        <source>Span:</source>
        <translation>Spanne:</translation>
    </message>
    <message>
        <source>Min:</source>
        <translation>Min:</translation>
    </message>
    <message>
        <source>at</source>
        <translation>um</translation>
    </message>
    <message>
        <source>Max:</source>
        <translation>Max:</translation>
    </message>
    <message>
        <source>Mean:</source>
        <translation>Mittel:</translation>
    </message>
    <message>
        <source>Std dev:</source>
        <translation>Std.-abw.:</translation>
    </message>
    <message>
        <source>OL:</source>
        <translation>OL:</translation>
    </message>
    <message>
        <source>Other:</source>
        <translation>Sonstige:</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Start new statistics from the next row; the table stays</source>
        <translation>Neue Statistik ab der nächsten Zeile; die Tabelle bleibt</translation>
    </message>
    <message>
        <source>The run covers one function, unit and REL state; a change starts a new run</source>
        <translation>Die Reihe umfasst eine Funktion, Einheit und REL-Stellung; ein Wechsel beginnt eine neue Reihe</translation>
    </message>
    <message>
        <source>Of:</source>
        <translation>Von:</translation>
    </message>
    <message>
        <source>REL</source>
        <translation>REL</translation>
    </message>
    <message>
        <source>from row %1</source>
        <translation>ab Zeile %1</translation>
    </message>
</context>
<context>
    <name>TReplayCable</name>
    <message>
        <source>Replayed capture %1</source>
        <translation>Abgespielter Mitschnitt %1</translation>
    </message>
</context>
<context>
    <name>TSafeFile</name>
    <message>
        <source>Unknown error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
    <message>
        <source>It is not a regular file</source>
        <translation>Es ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>The file is not open</source>
        <translation>Die Datei ist nicht geöffnet</translation>
    </message>
    <message>
        <source>No program read from it</source>
        <translation>Kein Programm hat daraus gelesen</translation>
    </message>
</context>
<context>
    <name>TSettings</name>
    <message>
        <source>This is not a settings file, or it cannot be read</source>
        <translation>Das ist keine Einstellungsdatei, oder sie kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>Cannot make the folder %1</source>
        <translation>Der Ordner %1 kann nicht angelegt werden</translation>
    </message>
</context>
<context>
    <name>TWaveform</name>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Second &amp;Cursor</source>
        <translation>Zweiter &amp;Cursor</translation>
    </message>
    <message>
        <source>Cursor(%1 %2)  %3</source>
        <translation>Cursor(%1 %2)  %3</translation>
    </message>
    <message>
        <source>Bitmaps (*.bmp);;PNG Image File (*.png);;JPEG Image File (*.jpg);;JPEG Image File (*.jpeg)</source>
        <translation>Bitmaps (*.bmp);;PNG-Bild (*.png);;JPEG-Bild (*.jpg);;JPEG-Bild (*.jpeg)</translation>
    </message>
    <message>
        <source>A picture cannot be saved as &quot;%1&quot;: choose a name ending in .bmp, .png, .jpg or .jpeg.</source>
        <translation>Ein Bild kann nicht als &quot;%1&quot; gespeichert werden: Wählen Sie einen Namen mit der Endung .bmp, .png, .jpg oder .jpeg.</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;.</source>
        <translation>Die Datei &quot;%1&quot; kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>Fit Y to data</source>
        <translation>Y an Daten anpassen</translation>
    </message>
    <message>
        <source>Scale the value axis to the values shown instead of from 0</source>
        <translation>Die Werteachse an die gezeigten Werte anpassen statt ab 0</translation>
    </message>
</context>
<context>
    <name>TfrmChart</name>
    <message>
        <source>Chart</source>
        <translation>Diagramm</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Index:</source>
        <translation>Index:</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>Zeit:</translation>
    </message>
    <message>
        <source>Value:</source>
        <translation>Wert:</translation>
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
        <translation>Modus:</translation>
    </message>
    <message>
        <source>High:</source>
        <translation>Oben:</translation>
    </message>
    <message>
        <source>Low:</source>
        <translation>Unten:</translation>
    </message>
    <message>
        <source>Elapsed time:</source>
        <translation>Vergangen:</translation>
    </message>
    <message>
        <source>Remaining time:</source>
        <translation>Verbleibend:</translation>
    </message>
    <message>
        <source>Samples:</source>
        <translation>Messpunkte:</translation>
    </message>
    <message>
        <source>Start Time:</source>
        <translation>Beginn:</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Oben</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>Average</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>Reference</source>
        <translation>Referenz</translation>
    </message>
    <message>
        <source>Measurement</source>
        <translation>Messung</translation>
    </message>
    <message>
        <source>Inner</source>
        <translation>Innerhalb</translation>
    </message>
    <message>
        <source>Outer</source>
        <translation>Außerhalb</translation>
    </message>
    <message>
        <source>PASS</source>
        <translation>GUT</translation>
    </message>
    <message>
        <source>FAIL</source>
        <translation>SCHLECHT</translation>
    </message>
    <message>
        <source>no data</source>
        <translation>keine Daten</translation>
    </message>
    <message>
        <source>&lt;Value</source>
        <translation>&lt;Wert</translation>
    </message>
    <message>
        <source>&gt;Value</source>
        <translation>&gt;Wert</translation>
    </message>
</context>
<context>
    <name>TfrmLimits</name>
    <message>
        <source>Limits</source>
        <translation>Grenzwerte</translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>High limit</source>
        <translation>Oberer Grenzwert</translation>
    </message>
    <message>
        <source>Low limit</source>
        <translation>Unterer Grenzwert</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keiner</translation>
    </message>
    <message>
        <source>In the base unit: a high limit of 0.5 for V is also 500 mV. OL counts as above the high limit, -OL as below the low one.</source>
        <translation>In der Grundeinheit: ein oberer Grenzwert von 0.5 für V gilt auch als 500 mV. OL zählt als über dem oberen Grenzwert, -OL als unter dem unteren.</translation>
    </message>
    <message>
        <source>Beep when a reading goes beyond a limit</source>
        <translation>Piepen, wenn ein Messwert einen Grenzwert überschreitet</translation>
    </message>
    <message>
        <source>Show a desktop notification</source>
        <translation>Eine Desktop-Benachrichtigung zeigen</translation>
    </message>
    <message>
        <source>The limit for %1 is not a number.</source>
        <translation>Der Grenzwert für %1 ist keine Zahl.</translation>
    </message>
    <message>
        <source>The low limit for %1 is above its high limit.</source>
        <translation>Der untere Grenzwert für %1 liegt über dem oberen.</translation>
    </message>
</context>
<context>
    <name>TfrmOptions</name>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source> Record </source>
        <translation> Protokoll </translation>
    </message>
    <message>
        <source>Sample Points</source>
        <translation>Max. Zeilen</translation>
    </message>
    <message>
        <source>Infinite</source>
        <translation>Unbegrenzt</translation>
    </message>
    <message>
        <source>Sample Rate</source>
        <translation>Messintervall</translation>
    </message>
    <message>
        <source>S</source>
        <translation>s</translation>
    </message>
    <message>
        <source>Skip Repeat Reading</source>
        <translation>Gleiche Werte überspringen</translation>
    </message>
    <message>
        <source>Reconnect automatically</source>
        <translation>Automatisch neu verbinden</translation>
    </message>
    <message>
        <source>When the meter&apos;s cable is pulled out and plugged in again, connect to it again and resume the readings</source>
        <translation>Wird das Kabel des Messgeräts abgezogen und wieder angesteckt, neu verbinden und die Messung fortsetzen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Applies from the next start</source>
        <translation>Gilt ab dem nächsten Start</translation>
    </message>
    <message>
        <source>when the reading is above</source>
        <translation>wenn der Messwert über</translation>
    </message>
    <message>
        <source>when the reading is below</source>
        <translation>wenn der Messwert unter</translation>
    </message>
    <message>
        <source>In the reading&apos;s base unit: V, A, Ω, Hz, F, °C …</source>
        <translation>In der Grundeinheit des Messwerts: V, A, Ω, Hz, F, °C …</translation>
    </message>
    <message>
        <source>Start logging</source>
        <translation>Protokoll starten</translation>
    </message>
    <message>
        <source>at once</source>
        <translation>sofort</translation>
    </message>
    <message>
        <source>Stop logging</source>
        <translation>Protokoll beenden</translation>
    </message>
    <message>
        <source>never</source>
        <translation>nie</translation>
    </message>
</context>
<context>
    <name>TfrmRecord</name>
    <message>
        <source>Record</source>
        <translation>Protokoll</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation>CSV-Export</translation>
    </message>
    <message>
        <source>Export the records as comma-separated values</source>
        <translation>Die Zeilen als kommagetrennte Werte exportieren</translation>
    </message>
    <message>
        <source>Log to file</source>
        <translation>In Datei mitschreiben</translation>
    </message>
    <message>
        <source>Write every new record to a CSV file as it comes</source>
        <translation>Jede neue Zeile sofort in eine CSV-Datei schreiben</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Laden</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Logging to the file %1 stopped: %2</source>
        <translation>Das Mitschreiben in die Datei %1 wurde beendet: %2</translation>
    </message>
    <message>
        <source>The file was saved.</source>
        <translation>Die Datei wurde gespeichert.</translation>
    </message>
    <message>
        <source>Failed to save file.</source>
        <translation>Die Datei konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Failed to load the file.</source>
        <translation>Die Datei konnte nicht geladen werden.</translation>
    </message>
    <message>
        <source>CSV File(*.csv)</source>
        <translation>CSV-Datei(*.csv)</translation>
    </message>
    <message>
        <source>Cannot log to the file %1: %2</source>
        <translation>In die Datei %1 kann nicht mitgeschrieben werden: %2</translation>
    </message>
    <message>
        <source>Test Data</source>
        <translation>Messdaten</translation>
    </message>
    <message>
        <source>Remove all rows from the log?</source>
        <translation>Alle Zeilen aus dem Protokoll entfernen?</translation>
    </message>
    <message>
        <source>Excel File (*.xls);;Text File (*.txt)</source>
        <translation>Excel-Datei (*.xls);;Textdatei (*.txt)</translation>
    </message>
    <message>
        <source>below %1</source>
        <translation>unter %1</translation>
    </message>
    <message>
        <source>above %1</source>
        <translation>über %1</translation>
    </message>
    <message>
        <source>Logging started: the reading went %1.</source>
        <translation>Protokoll gestartet: Der Messwert ging %1.</translation>
    </message>
    <message>
        <source>Logging stopped: the reading went %1. Clear the log to start again.</source>
        <translation>Protokoll beendet: Der Messwert ging %1. Leeren Sie das Protokoll, um neu zu beginnen.</translation>
    </message>
    <message>
        <source>The log waits for the reading to go %1.</source>
        <translation>Das Protokoll wartet, bis der Messwert %1 geht.</translation>
    </message>
    <message numerus="yes">
        <source>The record log is full: it holds its limit of %n rows. Clear it, or raise the limit in the options, to log more.</source>
        <translation>
            <numerusform>Das Protokoll ist voll: Es hat seine Höchstzahl von %n Zeile erreicht. Leeren Sie es oder erhöhen Sie die Höchstzahl in den Optionen, um weiter zu protokollieren.</numerusform>
            <numerusform>Das Protokoll ist voll: Es hat seine Höchstzahl von %n Zeilen erreicht. Leeren Sie es oder erhöhen Sie die Höchstzahl in den Optionen, um weiter zu protokollieren.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The function changed: the %n rows of the record log were saved to %1</source>
        <translation>
            <numerusform>Die Messfunktion hat gewechselt: %n Zeile des Protokolls wurde in %1 gespeichert</numerusform>
            <numerusform>Die Messfunktion hat gewechselt: %n Zeilen des Protokolls wurden in %1 gespeichert</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The function changed: the %n rows of the record log could not be saved to %1</source>
        <translation>
            <numerusform>Die Messfunktion hat gewechselt: %n Zeile des Protokolls konnte nicht in %1 gespeichert werden</numerusform>
            <numerusform>Die Messfunktion hat gewechselt: %n Zeilen des Protokolls konnten nicht in %1 gespeichert werden</numerusform>
        </translation>
    </message>
    <message>
        <source>Save the logged readings to a file (Ctrl+S)</source>
        <translation>Die protokollierten Messwerte in einer Datei speichern (Strg+S)</translation>
    </message>
    <message>
        <source>Show the readings of a saved record file in the log (Ctrl+O)</source>
        <translation>Die Messwerte einer gespeicherten Protokolldatei im Protokoll zeigen (Strg+O)</translation>
    </message>
    <message>
        <source>Print the logged readings, with a preview first</source>
        <translation>Die protokollierten Messwerte drucken, zuerst mit Vorschau</translation>
    </message>
    <message>
        <source>Remove every row from the log</source>
        <translation>Alle Zeilen aus dem Protokoll entfernen</translation>
    </message>
    <message>
        <source>the folder %1 cannot be made</source>
        <translation>der Ordner %1 kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>the file cannot be written</source>
        <translation>die Datei kann nicht geschrieben werden</translation>
    </message>
    <message numerus="yes">
        <source>The function changed, but the %n rows of the record log could not be saved to %1 (%2). They stay in the log, and the new function&apos;s rows follow them.</source>
        <translation>
            <numerusform>Die Messfunktion hat gewechselt, aber %n Zeile des Protokolls konnte nicht in %1 gespeichert werden (%2). Sie bleibt im Protokoll, die Zeilen der neuen Funktion folgen ihr.</numerusform>
            <numerusform>Die Messfunktion hat gewechselt, aber %n Zeilen des Protokolls konnten nicht in %1 gespeichert werden (%2). Sie bleiben im Protokoll, die Zeilen der neuen Funktion folgen ihnen.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TfrmRecordSet</name>
    <message>
        <source>Record Setting</source>
        <translation>Aufzeichnung einrichten</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Interval:</source>
        <translation>Intervall:</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>Min</translation>
    </message>
    <message>
        <source>Sec</source>
        <translation>Sek</translation>
    </message>
    <message>
        <source>Duration:</source>
        <translation>Dauer:</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>Tage</translation>
    </message>
    <message>
        <source>Hrs</source>
        <translation>Std</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Starten</translation>
    </message>
</context>
<context>
    <name>TfrmSave</name>
    <message>
        <source>View Save</source>
        <translation>Gespeicherte Werte</translation>
    </message>
    <message>
        <source>Save Data</source>
        <translation>Gespeicherte Werte</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Ask the meter how many readings it holds</source>
        <translation>Das Messgerät fragen, wie viele Werte es gespeichert hat</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Delete the selected reading on the meter</source>
        <translation>Den gewählten Wert im Messgerät löschen</translation>
    </message>
    <message>
        <source>Prior</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Previous page</source>
        <translation>Vorige Seite</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Next page</source>
        <translation>Nächste Seite</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Gesamt</translation>
    </message>
    <message>
        <source>Records per page</source>
        <translation>Messwerte je Seite</translation>
    </message>
    <message>
        <source>Are you sure that you want to delete this record?</source>
        <translation>Möchten Sie diesen Messwert wirklich löschen?</translation>
    </message>
    <message>
        <source>Save all</source>
        <translation>Alle speichern</translation>
    </message>
    <message>
        <source>Download every stored reading into one file</source>
        <translation>Alle gespeicherten Messwerte in eine Datei laden</translation>
    </message>
    <message>
        <source>page %1 of %2</source>
        <translation>Seite %1 von %2</translation>
    </message>
    <message>
        <source>The page has changed meanwhile; select the reading again.</source>
        <translation>Die Seite hat sich inzwischen geändert; wählen Sie den Messwert erneut.</translation>
    </message>
    <message numerus="yes">
        <source>The meter stopped sending its stored readings after %1 of %n; no file was written.</source>
        <translation>
            <numerusform>Das Messgerät hat nach %1 von %n gespeicherten Messwert aufgehört zu senden; es wurde keine Datei geschrieben.</numerusform>
            <numerusform>Das Messgerät hat nach %1 von %n gespeicherten Messwerten aufgehört zu senden; es wurde keine Datei geschrieben.</numerusform>
        </translation>
    </message>
    <message>
        <source>Save the readings of this page to a file (Ctrl+S)</source>
        <translation>Die Messwerte dieser Seite in einer Datei speichern (Strg+S)</translation>
    </message>
    <message>
        <source>Print the readings of this page, with a preview first</source>
        <translation>Die Messwerte dieser Seite drucken, zuerst mit Vorschau</translation>
    </message>
</context>
<context>
    <name>TfrmSetting</name>
    <message>
        <source>Setting</source>
        <translation>Einstellung</translation>
    </message>
    <message>
        <source>Max Min</source>
        <translation>Max Min</translation>
    </message>
    <message>
        <source>Primary Mode</source>
        <translation>Primärfunktion</translation>
    </message>
    <message>
        <source>Secondary Mode</source>
        <translation>Sekundärfunktion</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>Messbereich</translation>
    </message>
    <message>
        <source>Rel</source>
        <translation>Rel</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Neustart</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Ansehen</translation>
    </message>
    <message>
        <source>Delete All</source>
        <translation>Alle löschen</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Starten</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Aufzeichnung</translation>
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
        <translation>Möchten Sie wirklich alle gespeicherten Werte löschen?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all recordings?</source>
        <translation>Möchten Sie wirklich alle Aufzeichnungen löschen?</translation>
    </message>
    <message>
        <source>The save is empty.</source>
        <translation>Es sind keine Werte gespeichert.</translation>
    </message>
    <message>
        <source>The record is empty.</source>
        <translation>Es gibt keine Aufzeichnung.</translation>
    </message>
    <message>
        <source>REL takes values above %1 and below %2 in this range: %3 was sent.</source>
        <translation>REL nimmt in diesem Bereich Werte über %1 und unter %2 an: %3 wurde gesendet.</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Short</source>
        <translation>Kurzschluss</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Unterbrechung</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Alarm</translation>
    </message>
</context>
<context>
    <name>TfrmTrend</name>
    <message>
        <source>Failed to load file,format error!</source>
        <translation>Die Datei konnte nicht geladen werden: Formatfehler!</translation>
    </message>
    <message>
        <source>View Record</source>
        <translation>Aufzeichnungen</translation>
    </message>
    <message>
        <source>      Save      </source>
        <translation>      Speichern      </translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Laden</translation>
    </message>
    <message>
        <source>   Refresh    </source>
        <translation>   Aktualisieren    </translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Exit Load mode</source>
        <translation>Geladene Datei schließen</translation>
    </message>
    <message>
        <source>Prior</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>Anzahl</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>Index</translation>
    </message>
    <message>
        <source>Name: </source>
        <translation>Name: </translation>
    </message>
    <message>
        <source>Start: </source>
        <translation>Beginn: </translation>
    </message>
    <message>
        <source>Interval: </source>
        <translation>Intervall: </translation>
    </message>
    <message>
        <source>min</source>
        <translation>min</translation>
    </message>
    <message>
        <source>sec</source>
        <translation>s</translation>
    </message>
    <message>
        <source>Duration: </source>
        <translation>Dauer: </translation>
    </message>
    <message>
        <source>day</source>
        <translation>Tg</translation>
    </message>
    <message>
        <source>hrs</source>
        <translation>Std</translation>
    </message>
    <message>
        <source>Samples: </source>
        <translation>Messpunkte: </translation>
    </message>
    <message>
        <source>Maximum: </source>
        <translation>Maximum: </translation>
    </message>
    <message>
        <source>Average: </source>
        <translation>Mittel: </translation>
    </message>
    <message>
        <source>Minimum: </source>
        <translation>Minimum: </translation>
    </message>
    <message>
        <source>       Stop      </source>
        <translation>       Stopp      </translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Index:</source>
        <translation>Index:</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>Zeit:</translation>
    </message>
    <message>
        <source>Value:</source>
        <translation>Wert:</translation>
    </message>
    <message>
        <source>Are you sure that you want to delete this record?</source>
        <translation>Möchten Sie diese Aufzeichnung wirklich löschen?</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>There is no record to save.</source>
        <translation>Es gibt keine Aufzeichnung zum Speichern.</translation>
    </message>
    <message>
        <source>Failed to save file.</source>
        <translation>Die Datei konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>File saved successfully.</source>
        <translation>Die Datei wurde gespeichert.</translation>
    </message>
    <message>
        <source>Failed to load file.</source>
        <translation>Die Datei konnte nicht geladen werden.</translation>
    </message>
    <message>
        <source>Excel File(*.xls)</source>
        <translation>Excel-Datei(*.xls)</translation>
    </message>
    <message>
        <source>Record Data(*.rd)</source>
        <translation>Aufzeichnungsdaten(*.rd)</translation>
    </message>
    <message>
        <source>CSV(*.csv)</source>
        <translation>CSV(*.csv)</translation>
    </message>
    <message>
        <source>Count:</source>
        <translation>Anzahl:</translation>
    </message>
    <message>
        <source>The file was loaded.</source>
        <translation>Die Datei wurde geladen.</translation>
    </message>
    <message numerus="yes">
        <source>The meter stopped sending record %1 after %2 of %n samples.</source>
        <translation>
            <numerusform>Das Messgerät hat Aufzeichnung %1 nach %2 von %n Messpunkt nicht weiter gesendet.</numerusform>
            <numerusform>Das Messgerät hat Aufzeichnung %1 nach %2 von %n Messpunkten nicht weiter gesendet.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The download of record %1 stopped when the link to the meter closed: %2 of %n samples came.</source>
        <translation>
            <numerusform>Der Download von Aufzeichnung %1 wurde abgebrochen, als die Verbindung zum Messgerät getrennt wurde: %2 von %n Messpunkt ist angekommen.</numerusform>
            <numerusform>Der Download von Aufzeichnung %1 wurde abgebrochen, als die Verbindung zum Messgerät getrennt wurde: %2 von %n Messpunkten sind angekommen.</numerusform>
        </translation>
    </message>
</context>
</TS>
