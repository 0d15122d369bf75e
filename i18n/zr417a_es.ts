<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>QObject</name>
    <message>
        <source>De&amp;bug</source>
        <translation>De&amp;puración</translation>
    </message>
    <message>
        <source>&amp;Pull the Cable Out</source>
        <translation>Desen&amp;chufar el cable</translation>
    </message>
    <message>
        <source>P&amp;lug the Cable Back In</source>
        <translation>&amp;Volver a enchufar el cable</translation>
    </message>
    <message>
        <source>The options apply until the program ends but could not be kept in %1: %2</source>
        <translation>Las opciones se aplican hasta que termine el programa, pero no se pudieron guardar en %1: %2</translation>
    </message>
    <message>
        <source>The limits apply until the program ends but could not be kept in %1: %2</source>
        <translation>Los límites se aplican hasta que termine el programa, pero no se pudieron guardar en %1: %2</translation>
    </message>
</context>
<context>
    <name>TDialogs</name>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 ya existe.
¿Desea reemplazarlo?</translation>
    </message>
</context>
<context>
    <name>TDockTitleStrip</name>
    <message>
        <source>Drag to dock elsewhere (hold Ctrl to float); double-click to float</source>
        <translation>Arrastre para acoplar en otro lugar (con Ctrl para flotar); doble clic para flotar</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>TDockableForm</name>
    <message>
        <source>The command could not be sent to the meter.</source>
        <translation>No se pudo enviar la orden al multímetro.</translation>
    </message>
</context>
<context>
    <name>TEmulatedHidBus</name>
    <message>
        <source>Simulated meter</source>
        <translation>Multímetro simulado</translation>
    </message>
</context>
<context>
    <name>TFormDeviceSelect</name>
    <message>
        <source>Device List</source>
        <translation>Lista de dispositivos</translation>
    </message>
    <message>
        <source>IC:</source>
        <translation>Chip:</translation>
    </message>
    <message>
        <source>Devices:</source>
        <translation>Dispositivos:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>USB cable</source>
        <translation>Cable USB</translation>
    </message>
    <message>
        <source>USB cable (%1)</source>
        <translation>Cable USB (%1)</translation>
    </message>
    <message>
        <source>Unconfirmed device %1</source>
        <translation>Dispositivo no confirmado %1</translation>
    </message>
    <message>
        <source>Its USB ids are not those of a known meter cable, though it reports like one. Pick it only if it is your meter&apos;s cable.</source>
        <translation>Sus identificadores USB no son los de un cable de multímetro conocido, aunque se presenta como tal. Elíjalo solo si es el cable de su multímetro.</translation>
    </message>
</context>
<context>
    <name>TLanguage</name>
    <message>
        <source>System language</source>
        <translation>Idioma del sistema</translation>
    </message>
</context>
<context>
    <name>TLimitAlarm</name>
    <message>
        <source>Reading above its high limit</source>
        <translation>Lectura por encima del límite superior</translation>
    </message>
    <message>
        <source>Reading below its low limit</source>
        <translation>Lectura por debajo del límite inferior</translation>
    </message>
    <message>
        <source>The meter reads %1.</source>
        <translation>El multímetro marca %1.</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>No device found.  Please ensure that you have proper USB connection.</source>
        <translation>No se encontró ningún dispositivo. Compruebe la conexión USB.</translation>
    </message>
    <message>
        <source>The meter&apos;s USB cable is plugged in, but this user may not open it (permission denied).

Install the udev rule dist/70-zr417a.rules as the README&apos;s section &quot;Access to the USB cable&quot; describes, then unplug the cable and plug it in again.</source>
        <translation>El cable USB del multímetro está conectado, pero este usuario no puede abrirlo (permiso denegado).

Instale la regla udev dist/70-zr417a.rules como describe la sección &quot;Access to the USB cable&quot; del README y luego desconecte y vuelva a conectar el cable.</translation>
    </message>
    <message>
        <source>ZR417A V1.05</source>
        <translation>ZR417A V1.05</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>   &amp;Connect   </source>
        <translation>   &amp;Conectar   </translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Opciones</translation>
    </message>
    <message>
        <source>&amp;LCD</source>
        <translation>&amp;LCD</translation>
    </message>
    <message>
        <source>&amp;Record</source>
        <translation>&amp;Registro</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>Chart</source>
        <translation>Gráfico</translation>
    </message>
    <message>
        <source>User &amp;Manual</source>
        <translation>&amp;Manual</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>&amp;Device</source>
        <translation>&amp;Dispositivo</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ver</translation>
    </message>
    <message>
        <source>Reset La&amp;yout</source>
        <translation>Restablecer &amp;disposición</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Ay&amp;uda</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Herramientas</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Desconectar</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Conectar</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opciones</translation>
    </message>
    <message>
        <source>User Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Registro</translation>
    </message>
    <message>
        <source>LCD</source>
        <translation>LCD</translation>
    </message>
    <message>
        <source>View Save</source>
        <translation>Lecturas guardadas</translation>
    </message>
    <message>
        <source>View Record</source>
        <translation>Grabaciones</translation>
    </message>
    <message>
        <source>The traffic capture stopped: %1</source>
        <translation>La captura del tráfico se detuvo: %1</translation>
    </message>
    <message>
        <source>The meter could not be asked for its readings.</source>
        <translation>No se pudieron pedir las lecturas al multímetro.</translation>
    </message>
    <message>
        <source>Dis&amp;connect</source>
        <translation>&amp;Desconectar</translation>
    </message>
    <message>
        <source>&amp;Connect</source>
        <translation>&amp;Conectar</translation>
    </message>
    <message>
        <source>No data arrives from the meter.

Please check that the meter is switched on, that it is in PC mode and that the cable is plugged into it. A cable whose USB chip runs at another rate than the meter&apos;s 9600 baud delivers nothing readable either.</source>
        <translation>No llegan datos del multímetro.

Compruebe que el multímetro está encendido, que está en modo PC y que el cable está conectado a él. Un cable cuyo chip USB funciona a otra velocidad que los 9600 baudios del multímetro tampoco entrega nada legible.</translation>
    </message>
    <message>
        <source>The cable&apos;s USB chip has just been set to 9600 baud; it takes the new setting only when it is plugged in again. Please unplug the cable once, plug it back in and connect again.</source>
        <translation>El chip USB del cable se acaba de ajustar a 9600 baudios; toma el nuevo ajuste solo cuando se vuelve a conectar. Desconecte el cable una vez, vuelva a conectarlo y conecte de nuevo.</translation>
    </message>
    <message>
        <source>The USB chip of this cable (CH9329, %1) is set to %2 baud; the meter talks at 9600 baud, so no reading would arrive.

The chip&apos;s stored setting as read:
%3

What would be written (only the rate changed):
%4

The cable keeps this setting, also for other programs, and takes it only when it is plugged in again. The layout of this block is not confirmed by the chip&apos;s public documents.

Write 9600 baud into the cable&apos;s stored setting?</source>
        <translation>El chip USB de este cable (CH9329, %1) está ajustado a %2 baudios; el multímetro habla a 9600 baudios, así que no llegaría ninguna lectura.

El ajuste guardado del chip, tal como se leyó:
%3

Lo que se escribiría (solo cambia la velocidad):
%4

El cable conserva este ajuste, también para otros programas, y lo toma solo cuando se vuelve a conectar. La disposición de este bloque no está confirmada por los documentos públicos del chip.

¿Escribir 9600 baudios en el ajuste guardado del cable?</translation>
    </message>
    <message>
        <source>the change of mode</source>
        <translation>el cambio de modo</translation>
    </message>
    <message>
        <source>the change of range</source>
        <translation>el cambio de rango</translation>
    </message>
    <message>
        <source>the REL value</source>
        <translation>el valor REL</translation>
    </message>
    <message>
        <source>Max/Min</source>
        <translation>Max/Min</translation>
    </message>
    <message>
        <source>the request for readings</source>
        <translation>la petición de lecturas</translation>
    </message>
    <message>
        <source>saving the reading</source>
        <translation>guardar la lectura</translation>
    </message>
    <message>
        <source>the request for a saved reading</source>
        <translation>la petición de una lectura guardada</translation>
    </message>
    <message>
        <source>deleting saved readings</source>
        <translation>borrar las lecturas guardadas</translation>
    </message>
    <message>
        <source>starting a recording</source>
        <translation>iniciar una grabación</translation>
    </message>
    <message>
        <source>stopping the recording</source>
        <translation>detener la grabación</translation>
    </message>
    <message>
        <source>the request for a recording</source>
        <translation>la petición de una grabación</translation>
    </message>
    <message>
        <source>the request for recorded samples</source>
        <translation>la petición de muestras grabadas</translation>
    </message>
    <message>
        <source>deleting recordings</source>
        <translation>borrar las grabaciones</translation>
    </message>
    <message>
        <source>Hold</source>
        <translation>Hold</translation>
    </message>
    <message>
        <source>The meter refused %1.</source>
        <translation>El multímetro rechazó %1.</translation>
    </message>
    <message>
        <source>The meter refused command %1.</source>
        <translation>El multímetro rechazó el comando %1.</translation>
    </message>
    <message>
        <source>&amp;Limits...</source>
        <translation>&amp;Límites...</translation>
    </message>
    <message>
        <source>The chart setting was not kept: %1</source>
        <translation>El ajuste del gráfico no se guardó: %1</translation>
    </message>
    <message>
        <source>The user manual &quot;%1&quot; was not found. It belongs beside the program, or in share/zr417a of its installation (/usr/share/zr417a for the package).</source>
        <translation>No se encontró el manual de usuario «%1». Debe estar junto al programa o en share/zr417a de su instalación (/usr/share/zr417a para el paquete).</translation>
    </message>
    <message>
        <source>No PDF viewer opened the user manual. It is %1</source>
        <translation>Ningún visor de PDF abrió el manual de usuario. Está en %1</translation>
    </message>
    <message>
        <source>The record log holds rows that were never saved. Save them before the program ends?</source>
        <translation>El registro contiene filas que nunca se guardaron. ¿Guardarlas antes de salir del programa?</translation>
    </message>
    <message>
        <source>Close the program (Ctrl+Q)</source>
        <translation>Cerrar el programa (Ctrl+Q)</translation>
    </message>
    <message>
        <source>How the record log takes readings, when it starts and stops, and the language</source>
        <translation>Cómo toma lecturas el registro, cuándo empieza y se detiene, y el idioma</translation>
    </message>
    <message>
        <source>Show or hide the meter&apos;s display</source>
        <translation>Mostrar u ocultar la pantalla del multímetro</translation>
    </message>
    <message>
        <source>Show or hide the record log of readings</source>
        <translation>Mostrar u ocultar el registro de lecturas</translation>
    </message>
    <message>
        <source>Show or hide the panel that sets the meter&apos;s mode, range, REL and Max/Min</source>
        <translation>Mostrar u ocultar el panel que ajusta la función, el rango, REL y Máx/Mín del multímetro</translation>
    </message>
    <message>
        <source>Show or hide the live chart</source>
        <translation>Mostrar u ocultar el gráfico en vivo</translation>
    </message>
    <message>
        <source>Open the user manual (F1)</source>
        <translation>Abrir el manual de usuario (F1)</translation>
    </message>
    <message>
        <source>Stop the readings and let go of the meter&apos;s cable</source>
        <translation>Detener las lecturas y soltar el cable del multímetro</translation>
    </message>
    <message>
        <source>Connect to the meter&apos;s USB cable and show its readings</source>
        <translation>Conectar con el cable USB del multímetro y mostrar sus lecturas</translation>
    </message>
</context>
<context>
    <name>TReconnectBar</name>
    <message>
        <source>&amp;Reconnect</source>
        <translation>&amp;Reconectar</translation>
    </message>
    <message>
        <source>Connected to the meter again; the readings go on.</source>
        <translation>Conectado de nuevo al multímetro; las lecturas continúan.</translation>
    </message>
    <message>
        <source>The meter&apos;s cable is back but could not be opened; waiting for it.</source>
        <translation>El cable del multímetro ha vuelto, pero no se pudo abrir; esperando.</translation>
    </message>
    <message>
        <source>The meter&apos;s cable was pulled out. It is connected again when it comes back.</source>
        <translation>Se desconectó el cable del multímetro. Se volverá a conectar cuando vuelva.</translation>
    </message>
    <message>
        <source>The meter&apos;s cable was pulled out.</source>
        <translation>Se desconectó el cable del multímetro.</translation>
    </message>
    <message>
        <source>The meter&apos;s cable is back; connecting...</source>
        <translation>El cable del multímetro ha vuelto; conectando…</translation>
    </message>
    <message>
        <source>The meter&apos;s cable is back.</source>
        <translation>El cable del multímetro ha vuelto.</translation>
    </message>
    <message>
        <source>Connected to the meter again; waiting for its readings.</source>
        <translation>Conectado de nuevo al multímetro; esperando sus lecturas.</translation>
    </message>
</context>
<context>
    <name>TRecordModel</name>
    <message>
        <source>NO.</source>
        <translation>N.º</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>Mode|Pri</source>
        <translation>Función|Prim.</translation>
    </message>
    <message>
        <source>Mode|Sec</source>
        <translation>Función|Sec.</translation>
    </message>
    <message>
        <source>Mode|Other</source>
        <translation>Función|Otros</translation>
    </message>
    <message>
        <source>Range|Min</source>
        <translation>Rango|Mín</translation>
    </message>
    <message>
        <source>Range|Max</source>
        <translation>Rango|Máx</translation>
    </message>
    <message>
        <source>MeasureValue|Main</source>
        <translation>Medida|Princ.</translation>
    </message>
    <message>
        <source>MeasureValue|Unit</source>
        <translation>Medida|Unidad</translation>
    </message>
    <message>
        <source>MeasureValue|Aux1</source>
        <translation>Medida|Aux1</translation>
    </message>
    <message>
        <source>MeasureValue|Aux2</source>
        <translation>Medida|Aux2</translation>
    </message>
    <message>
        <source>MeasureValue|Aux3</source>
        <translation>Medida|Aux3</translation>
    </message>
    <message>
        <source>Limit</source>
        <translation>Límite</translation>
    </message>
    <message>
        <source>HIGH</source>
        <translation>ALTO</translation>
    </message>
    <message>
        <source>LOW</source>
        <translation>BAJO</translation>
    </message>
</context>
<context>
    <name>TRecordReport</name>
    <message>
        <source>Mode</source>
        <translation>Función</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>Rango</translation>
    </message>
    <message>
        <source>MeasureValue</source>
        <translation>Medida</translation>
    </message>
    <message>
        <source>Pri</source>
        <translation>Prim.</translation>
    </message>
    <message>
        <source>Sec</source>
        <translation>Sec.</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Otros</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>Mín</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>Máx</translation>
    </message>
    <message>
        <source>Main</source>
        <translation>Princ.</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Unidad</translation>
    </message>
    <message>
        <source>Aux1</source>
        <translation>Aux1</translation>
    </message>
    <message>
        <source>Aux2</source>
        <translation>Aux2</translation>
    </message>
    <message>
        <source>Aux3</source>
        <translation>Aux3</translation>
    </message>
</context>
<context>
    <name>TRecordStatsStrip</name>
    <message>
        <source>OL and -OL rows, left out of the figures</source>
        <translation>Filas OL y -OL, excluidas de las cifras</translation>
    </message>
    <message>
        <source>Rows without a number, left out of the figures</source>
        <translation>Filas sin número, excluidas de las cifras</translation>
    </message>
    <message>
        <source>Sample standard deviation</source>
        <translation>Desviación típica muestral</translation>
    </message>
    <message>
        <source>Count:</source>
        <translation>Número:</translation>
    </message>
    <message>
        <source>Span:</source>
        <translation>Amplitud:</translation>
    </message>
    <message>
        <source>Min:</source>
        <translation>Mín:</translation>
    </message>
    <message>
        <source>at</source>
        <translation>a las</translation>
    </message>
    <message>
        <source>Max:</source>
        <translation>Máx:</translation>
    </message>
    <message>
        <source>Mean:</source>
        <translation>Media:</translation>
    </message>
    <message>
        <source>Std dev:</source>
        <translation>Desv. típ.:</translation>
    </message>
    <message>
        <source>OL:</source>
        <translation>OL:</translation>
    </message>
    <message>
        <source>Other:</source>
        <translation>Otras:</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reiniciar</translation>
    </message>
    <message>
        <source>Start new statistics from the next row; the table stays</source>
        <translation>Nuevas estadísticas desde la fila siguiente; la tabla se conserva</translation>
    </message>
    <message>
        <source>The run covers one function, unit and REL state; a change starts a new run</source>
        <translation>La serie abarca una función, unidad y estado REL; un cambio inicia una serie nueva</translation>
    </message>
    <message>
        <source>Of:</source>
        <translation>De:</translation>
    </message>
    <message>
        <source>REL</source>
        <translation>REL</translation>
    </message>
    <message>
        <source>from row %1</source>
        <translation>desde la fila %1</translation>
    </message>
</context>
<context>
    <name>TReplayCable</name>
    <message>
        <source>Replayed capture %1</source>
        <translation>Captura reproducida %1</translation>
    </message>
</context>
<context>
    <name>TSafeFile</name>
    <message>
        <source>Unknown error</source>
        <translation>Error desconocido</translation>
    </message>
    <message>
        <source>It is not a regular file</source>
        <translation>No es un archivo normal</translation>
    </message>
    <message>
        <source>The file is not open</source>
        <translation>El archivo no está abierto</translation>
    </message>
    <message>
        <source>No program read from it</source>
        <translation>Ningún programa leía de ella</translation>
    </message>
</context>
<context>
    <name>TSettings</name>
    <message>
        <source>This is not a settings file, or it cannot be read</source>
        <translation>No es un archivo de ajustes o no se puede leer</translation>
    </message>
    <message>
        <source>Cannot make the folder %1</source>
        <translation>No se puede crear la carpeta %1</translation>
    </message>
</context>
<context>
    <name>TWaveform</name>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Guardar</translation>
    </message>
    <message>
        <source>Second &amp;Cursor</source>
        <translation>Segundo &amp;cursor</translation>
    </message>
    <message>
        <source>Cursor(%1 %2)  %3</source>
        <translation>Cursor(%1 %2)  %3</translation>
    </message>
    <message>
        <source>Bitmaps (*.bmp);;PNG Image File (*.png);;JPEG Image File (*.jpg);;JPEG Image File (*.jpeg)</source>
        <translation>Mapas de bits (*.bmp);;Imagen PNG (*.png);;Imagen JPEG (*.jpg);;Imagen JPEG (*.jpeg)</translation>
    </message>
    <message>
        <source>A picture cannot be saved as &quot;%1&quot;: choose a name ending in .bmp, .png, .jpg or .jpeg.</source>
        <translation>No se puede guardar una imagen como &quot;%1&quot;: elija un nombre terminado en .bmp, .png, .jpg o .jpeg.</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;.</source>
        <translation>No se puede crear el archivo &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Fit Y to data</source>
        <translation>Ajustar Y a los datos</translation>
    </message>
    <message>
        <source>Scale the value axis to the values shown instead of from 0</source>
        <translation>Escalar el eje de valores a los valores mostrados en lugar de desde 0</translation>
    </message>
</context>
<context>
    <name>TfrmChart</name>
    <message>
        <source>Chart</source>
        <translation>Gráfico</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>Index:</source>
        <translation>Índice:</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>Hora:</translation>
    </message>
    <message>
        <source>Value:</source>
        <translation>Valor:</translation>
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
        <translation>Modo:</translation>
    </message>
    <message>
        <source>High:</source>
        <translation>Alto:</translation>
    </message>
    <message>
        <source>Low:</source>
        <translation>Bajo:</translation>
    </message>
    <message>
        <source>Elapsed time:</source>
        <translation>Transcurrido:</translation>
    </message>
    <message>
        <source>Remaining time:</source>
        <translation>Restante:</translation>
    </message>
    <message>
        <source>Samples:</source>
        <translation>Muestras:</translation>
    </message>
    <message>
        <source>Start Time:</source>
        <translation>Inicio:</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Alto</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>Máximo</translation>
    </message>
    <message>
        <source>Average</source>
        <translation>Media</translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation>Mínimo</translation>
    </message>
    <message>
        <source>Reference</source>
        <translation>Referencia</translation>
    </message>
    <message>
        <source>Measurement</source>
        <translation>Medida</translation>
    </message>
    <message>
        <source>Inner</source>
        <translation>Dentro</translation>
    </message>
    <message>
        <source>Outer</source>
        <translation>Fuera</translation>
    </message>
    <message>
        <source>PASS</source>
        <translation>PASA</translation>
    </message>
    <message>
        <source>FAIL</source>
        <translation>FALLA</translation>
    </message>
    <message>
        <source>no data</source>
        <translation>sin datos</translation>
    </message>
    <message>
        <source>&lt;Value</source>
        <translation>&lt;Valor</translation>
    </message>
    <message>
        <source>&gt;Value</source>
        <translation>&gt;Valor</translation>
    </message>
</context>
<context>
    <name>TfrmLimits</name>
    <message>
        <source>Limits</source>
        <translation>Límites</translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation>Magnitud</translation>
    </message>
    <message>
        <source>High limit</source>
        <translation>Límite superior</translation>
    </message>
    <message>
        <source>Low limit</source>
        <translation>Límite inferior</translation>
    </message>
    <message>
        <source>none</source>
        <translation>ninguno</translation>
    </message>
    <message>
        <source>In the base unit: a high limit of 0.5 for V is also 500 mV. OL counts as above the high limit, -OL as below the low one.</source>
        <translation>En la unidad base: un límite superior de 0.5 para V es también 500 mV. OL cuenta como por encima del límite superior, -OL como por debajo del inferior.</translation>
    </message>
    <message>
        <source>Beep when a reading goes beyond a limit</source>
        <translation>Pitar cuando una lectura supere un límite</translation>
    </message>
    <message>
        <source>Show a desktop notification</source>
        <translation>Mostrar una notificación del escritorio</translation>
    </message>
    <message>
        <source>The limit for %1 is not a number.</source>
        <translation>El límite para %1 no es un número.</translation>
    </message>
    <message>
        <source>The low limit for %1 is above its high limit.</source>
        <translation>El límite inferior para %1 está por encima del superior.</translation>
    </message>
</context>
<context>
    <name>TfrmOptions</name>
    <message>
        <source>Options</source>
        <translation>Opciones</translation>
    </message>
    <message>
        <source> Record </source>
        <translation> Registro </translation>
    </message>
    <message>
        <source>Sample Points</source>
        <translation>N.º de puntos</translation>
    </message>
    <message>
        <source>Infinite</source>
        <translation>Ilimitado</translation>
    </message>
    <message>
        <source>Sample Rate</source>
        <translation>Intervalo</translation>
    </message>
    <message>
        <source>S</source>
        <translation>s</translation>
    </message>
    <message>
        <source>Skip Repeat Reading</source>
        <translation>Omitir lecturas repetidas</translation>
    </message>
    <message>
        <source>Reconnect automatically</source>
        <translation>Reconectar automáticamente</translation>
    </message>
    <message>
        <source>When the meter&apos;s cable is pulled out and plugged in again, connect to it again and resume the readings</source>
        <translation>Cuando el cable del multímetro se desconecta y se vuelve a conectar, reconectar y reanudar las lecturas</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>Applies from the next start</source>
        <translation>Se aplica al reiniciar</translation>
    </message>
    <message>
        <source>when the reading is above</source>
        <translation>cuando la lectura supera</translation>
    </message>
    <message>
        <source>when the reading is below</source>
        <translation>cuando la lectura baja de</translation>
    </message>
    <message>
        <source>In the reading&apos;s base unit: V, A, Ω, Hz, F, °C …</source>
        <translation>En la unidad base de la lectura: V, A, Ω, Hz, F, °C …</translation>
    </message>
    <message>
        <source>Start logging</source>
        <translation>Iniciar registro</translation>
    </message>
    <message>
        <source>at once</source>
        <translation>de inmediato</translation>
    </message>
    <message>
        <source>Stop logging</source>
        <translation>Detener registro</translation>
    </message>
    <message>
        <source>never</source>
        <translation>nunca</translation>
    </message>
</context>
<context>
    <name>TfrmRecord</name>
    <message>
        <source>Record</source>
        <translation>Registro</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation>Exportar CSV</translation>
    </message>
    <message>
        <source>Export the records as comma-separated values</source>
        <translation>Exportar las filas como valores separados por comas</translation>
    </message>
    <message>
        <source>Log to file</source>
        <translation>Registrar en archivo</translation>
    </message>
    <message>
        <source>Write every new record to a CSV file as it comes</source>
        <translation>Escribir cada fila nueva en un archivo CSV en cuanto llega</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Vaciar</translation>
    </message>
    <message>
        <source>Logging to the file %1 stopped: %2</source>
        <translation>Se detuvo la escritura en el archivo %1: %2</translation>
    </message>
    <message>
        <source>The file was saved.</source>
        <translation>Se guardó el archivo.</translation>
    </message>
    <message>
        <source>Failed to save file.</source>
        <translation>No se pudo guardar el archivo.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Failed to load the file.</source>
        <translation>No se pudo abrir el archivo.</translation>
    </message>
    <message>
        <source>CSV File(*.csv)</source>
        <translation>Archivo CSV(*.csv)</translation>
    </message>
    <message>
        <source>Cannot log to the file %1: %2</source>
        <translation>No se puede registrar en el archivo %1: %2</translation>
    </message>
    <message>
        <source>Test Data</source>
        <translation>Datos de medida</translation>
    </message>
    <message>
        <source>Remove all rows from the log?</source>
        <translation>¿Quitar todas las filas del registro?</translation>
    </message>
    <message>
        <source>Excel File (*.xls);;Text File (*.txt)</source>
        <translation>Archivo de Excel (*.xls);;Archivo de texto (*.txt)</translation>
    </message>
    <message>
        <source>below %1</source>
        <translation>por debajo de %1</translation>
    </message>
    <message>
        <source>above %1</source>
        <translation>por encima de %1</translation>
    </message>
    <message>
        <source>Logging started: the reading went %1.</source>
        <translation>Registro iniciado: la lectura pasó %1.</translation>
    </message>
    <message>
        <source>Logging stopped: the reading went %1. Clear the log to start again.</source>
        <translation>Registro detenido: la lectura pasó %1. Vacíe el registro para empezar de nuevo.</translation>
    </message>
    <message>
        <source>The log waits for the reading to go %1.</source>
        <translation>El registro espera a que la lectura pase %1.</translation>
    </message>
    <message numerus="yes">
        <source>The record log is full: it holds its limit of %n rows. Clear it, or raise the limit in the options, to log more.</source>
        <translation>
            <numerusform>El registro está lleno: alcanzó su máximo de %n fila. Vacíelo o aumente el máximo en las opciones para seguir registrando.</numerusform>
            <numerusform>El registro está lleno: alcanzó su máximo de %n filas. Vacíelo o aumente el máximo en las opciones para seguir registrando.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The function changed: the %n rows of the record log were saved to %1</source>
        <translation>
            <numerusform>La función cambió: %n fila del registro se guardó en %1</numerusform>
            <numerusform>La función cambió: las %n filas del registro se guardaron en %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The function changed: the %n rows of the record log could not be saved to %1</source>
        <translation>
            <numerusform>La función cambió: %n fila del registro no se pudo guardar en %1</numerusform>
            <numerusform>La función cambió: las %n filas del registro no se pudieron guardar en %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Save the logged readings to a file (Ctrl+S)</source>
        <translation>Guardar las lecturas registradas en un archivo (Ctrl+S)</translation>
    </message>
    <message>
        <source>Show the readings of a saved record file in the log (Ctrl+O)</source>
        <translation>Mostrar en el registro las lecturas de un archivo de registro guardado (Ctrl+O)</translation>
    </message>
    <message>
        <source>Print the logged readings, with a preview first</source>
        <translation>Imprimir las lecturas registradas, con una vista previa antes</translation>
    </message>
    <message>
        <source>Remove every row from the log</source>
        <translation>Quitar todas las filas del registro</translation>
    </message>
    <message>
        <source>the folder %1 cannot be made</source>
        <translation>no se puede crear la carpeta %1</translation>
    </message>
    <message>
        <source>the file cannot be written</source>
        <translation>no se puede escribir el archivo</translation>
    </message>
    <message numerus="yes">
        <source>The function changed, but the %n rows of the record log could not be saved to %1 (%2). They stay in the log, and the new function&apos;s rows follow them.</source>
        <translation>
            <numerusform>La función cambió, pero %n fila del registro no se pudo guardar en %1 (%2). Sigue en el registro, y las filas de la nueva función van a continuación.</numerusform>
            <numerusform>La función cambió, pero las %n filas del registro no se pudieron guardar en %1 (%2). Siguen en el registro, y las filas de la nueva función van a continuación.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TfrmRecordSet</name>
    <message>
        <source>Record Setting</source>
        <translation>Ajuste de la grabación</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nombre:</translation>
    </message>
    <message>
        <source>Interval:</source>
        <translation>Intervalo:</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>min</translation>
    </message>
    <message>
        <source>Sec</source>
        <translation>s</translation>
    </message>
    <message>
        <source>Duration:</source>
        <translation>Duración:</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>días</translation>
    </message>
    <message>
        <source>Hrs</source>
        <translation>h</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Iniciar</translation>
    </message>
</context>
<context>
    <name>TfrmSave</name>
    <message>
        <source>View Save</source>
        <translation>Lecturas guardadas</translation>
    </message>
    <message>
        <source>Save Data</source>
        <translation>Lecturas guardadas</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Actualizar</translation>
    </message>
    <message>
        <source>Ask the meter how many readings it holds</source>
        <translation>Preguntar al multímetro cuántas lecturas guarda</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>Delete the selected reading on the meter</source>
        <translation>Borrar en el multímetro la lectura elegida</translation>
    </message>
    <message>
        <source>Prior</source>
        <translation>Anterior</translation>
    </message>
    <message>
        <source>Previous page</source>
        <translation>Página anterior</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>Next page</source>
        <translation>Página siguiente</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Records per page</source>
        <translation>Lecturas por página</translation>
    </message>
    <message>
        <source>Are you sure that you want to delete this record?</source>
        <translation>¿Seguro que desea borrar esta lectura?</translation>
    </message>
    <message>
        <source>Save all</source>
        <translation>Guardar todo</translation>
    </message>
    <message>
        <source>Download every stored reading into one file</source>
        <translation>Descargar todas las lecturas guardadas en un archivo</translation>
    </message>
    <message>
        <source>page %1 of %2</source>
        <translation>página %1 de %2</translation>
    </message>
    <message>
        <source>The page has changed meanwhile; select the reading again.</source>
        <translation>La página ha cambiado mientras tanto; vuelva a elegir la lectura.</translation>
    </message>
    <message numerus="yes">
        <source>The meter stopped sending its stored readings after %1 of %n; no file was written.</source>
        <translation>
            <numerusform>El multímetro dejó de enviar sus lecturas guardadas tras %1 de %n; no se escribió ningún archivo.</numerusform>
            <numerusform>El multímetro dejó de enviar sus lecturas guardadas tras %1 de %n; no se escribió ningún archivo.</numerusform>
        </translation>
    </message>
    <message>
        <source>Save the readings of this page to a file (Ctrl+S)</source>
        <translation>Guardar las lecturas de esta página en un archivo (Ctrl+S)</translation>
    </message>
    <message>
        <source>Print the readings of this page, with a preview first</source>
        <translation>Imprimir las lecturas de esta página, con una vista previa antes</translation>
    </message>
</context>
<context>
    <name>TfrmSetting</name>
    <message>
        <source>Setting</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>Max Min</source>
        <translation>Máx Mín</translation>
    </message>
    <message>
        <source>Primary Mode</source>
        <translation>Función primaria</translation>
    </message>
    <message>
        <source>Secondary Mode</source>
        <translation>Función secundaria</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>Rango</translation>
    </message>
    <message>
        <source>Rel</source>
        <translation>Rel</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aplicar</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Reiniciar</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Ver</translation>
    </message>
    <message>
        <source>Delete All</source>
        <translation>Borrar todo</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Iniciar</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Grabación</translation>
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
        <translation>¿Seguro que desea borrar todas las lecturas guardadas?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all recordings?</source>
        <translation>¿Seguro que desea borrar todas las grabaciones?</translation>
    </message>
    <message>
        <source>The save is empty.</source>
        <translation>No hay lecturas guardadas.</translation>
    </message>
    <message>
        <source>The record is empty.</source>
        <translation>No hay grabaciones.</translation>
    </message>
    <message>
        <source>REL takes values above %1 and below %2 in this range: %3 was sent.</source>
        <translation>REL admite en este rango valores mayores que %1 y menores que %2: se envió %3.</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Short</source>
        <translation>Corto</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abierto</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Alarma</translation>
    </message>
</context>
<context>
    <name>TfrmTrend</name>
    <message>
        <source>Failed to load file,format error!</source>
        <translation>No se pudo abrir el archivo: ¡error de formato!</translation>
    </message>
    <message>
        <source>View Record</source>
        <translation>Grabaciones</translation>
    </message>
    <message>
        <source>      Save      </source>
        <translation>     Guardar     </translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>   Refresh    </source>
        <translation>   Actualizar    </translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Exit Load mode</source>
        <translation>Cerrar el archivo abierto</translation>
    </message>
    <message>
        <source>Prior</source>
        <translation>Anterior</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>Número</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>Índice</translation>
    </message>
    <message>
        <source>Name: </source>
        <translation>Nombre: </translation>
    </message>
    <message>
        <source>Start: </source>
        <translation>Inicio: </translation>
    </message>
    <message>
        <source>Interval: </source>
        <translation>Intervalo: </translation>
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
        <translation>Duración: </translation>
    </message>
    <message>
        <source>day</source>
        <translation>d</translation>
    </message>
    <message>
        <source>hrs</source>
        <translation>h</translation>
    </message>
    <message>
        <source>Samples: </source>
        <translation>Muestras: </translation>
    </message>
    <message>
        <source>Maximum: </source>
        <translation>Máximo: </translation>
    </message>
    <message>
        <source>Average: </source>
        <translation>Media: </translation>
    </message>
    <message>
        <source>Minimum: </source>
        <translation>Mínimo: </translation>
    </message>
    <message>
        <source>       Stop      </source>
        <translation>     Detener     </translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Index:</source>
        <translation>Índice:</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>Hora:</translation>
    </message>
    <message>
        <source>Value:</source>
        <translation>Valor:</translation>
    </message>
    <message>
        <source>Are you sure that you want to delete this record?</source>
        <translation>¿Seguro que desea borrar esta grabación?</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>There is no record to save.</source>
        <translation>No hay ninguna grabación que guardar.</translation>
    </message>
    <message>
        <source>Failed to save file.</source>
        <translation>No se pudo guardar el archivo.</translation>
    </message>
    <message>
        <source>File saved successfully.</source>
        <translation>Archivo guardado.</translation>
    </message>
    <message>
        <source>Failed to load file.</source>
        <translation>No se pudo abrir el archivo.</translation>
    </message>
    <message>
        <source>Excel File(*.xls)</source>
        <translation>Archivo de Excel(*.xls)</translation>
    </message>
    <message>
        <source>Record Data(*.rd)</source>
        <translation>Datos de grabación(*.rd)</translation>
    </message>
    <message>
        <source>CSV(*.csv)</source>
        <translation>CSV(*.csv)</translation>
    </message>
    <message>
        <source>Count:</source>
        <translation>Cantidad:</translation>
    </message>
    <message>
        <source>The file was loaded.</source>
        <translation>El archivo se ha cargado.</translation>
    </message>
    <message numerus="yes">
        <source>The meter stopped sending record %1 after %2 of %n samples.</source>
        <translation>
            <numerusform>El multímetro dejó de enviar la grabación %1 tras %2 de %n muestra.</numerusform>
            <numerusform>El multímetro dejó de enviar la grabación %1 tras %2 de %n muestras.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The download of record %1 stopped when the link to the meter closed: %2 of %n samples came.</source>
        <translation>
            <numerusform>La descarga de la grabación %1 se detuvo al cerrarse la conexión con el multímetro: llegaron %2 de %n muestras.</numerusform>
            <numerusform>La descarga de la grabación %1 se detuvo al cerrarse la conexión con el multímetro: llegaron %2 de %n muestras.</numerusform>
        </translation>
    </message>
</context>
</TS>
