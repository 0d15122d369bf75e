<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>TfrmRecord</name>
    <message numerus="yes">
        <source>The record log is full: it holds its limit of %n rows. Clear it, or raise the limit in the options, to log more.</source>
        <translation>
            <numerusform>The record log is full: it holds its limit of %n row. Clear it, or raise the limit in the options, to log more.</numerusform>
            <numerusform>The record log is full: it holds its limit of %n rows. Clear it, or raise the limit in the options, to log more.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The function changed: the %n rows of the record log were saved to %1</source>
        <translation>
            <numerusform>The function changed: the %n row of the record log was saved to %1</numerusform>
            <numerusform>The function changed: the %n rows of the record log were saved to %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The function changed: the %n rows of the record log could not be saved to %1</source>
        <translation>
            <numerusform>The function changed: the %n row of the record log could not be saved to %1</numerusform>
            <numerusform>The function changed: the %n rows of the record log could not be saved to %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The function changed, but the %n rows of the record log could not be saved to %1 (%2). They stay in the log, and the new function&apos;s rows follow them.</source>
        <translation>
            <numerusform>The function changed, but the %n row of the record log could not be saved to %1 (%2). It stays in the log, and the new function&apos;s rows follow it.</numerusform>
            <numerusform>The function changed, but the %n rows of the record log could not be saved to %1 (%2). They stay in the log, and the new function&apos;s rows follow them.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TfrmSave</name>
    <message numerus="yes">
        <source>The meter stopped sending its stored readings after %1 of %n; no file was written.</source>
        <translation>
            <numerusform>The meter stopped sending its stored readings after %1 of %n; no file was written.</numerusform>
            <numerusform>The meter stopped sending its stored readings after %1 of %n; no file was written.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TfrmTrend</name>
    <message numerus="yes">
        <source>The meter stopped sending record %1 after %2 of %n samples.</source>
        <translation>
            <numerusform>The meter stopped sending record %1 after %2 of %n sample.</numerusform>
            <numerusform>The meter stopped sending record %1 after %2 of %n samples.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The download of record %1 stopped when the link to the meter closed: %2 of %n samples came.</source>
        <translation>
            <numerusform>The download of record %1 stopped when the link to the meter closed: %2 of %n sample came.</numerusform>
            <numerusform>The download of record %1 stopped when the link to the meter closed: %2 of %n samples came.</numerusform>
        </translation>
    </message>
</context>
</TS>
