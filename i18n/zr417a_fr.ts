<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>QObject</name>
    <message>
        <source>De&amp;bug</source>
        <translation>Dé&amp;bogage</translation>
    </message>
    <message>
        <source>&amp;Pull the Cable Out</source>
        <translation>&amp;Débrancher le câble</translation>
    </message>
    <message>
        <source>P&amp;lug the Cable Back In</source>
        <translation>&amp;Rebrancher le câble</translation>
    </message>
    <message>
        <source>The options apply until the program ends but could not be kept in %1: %2</source>
        <translation>Les options s&apos;appliquent jusqu&apos;à la fin du programme, mais n&apos;ont pas pu être enregistrées dans %1 : %2</translation>
    </message>
    <message>
        <source>The limits apply until the program ends but could not be kept in %1: %2</source>
        <translation>Les limites s’appliquent jusqu’à la fin du programme mais n’ont pas pu être conservées dans %1 : %2</translation>
    </message>
</context>
<context>
    <name>TDialogs</name>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 existe déjà.
Voulez-vous le remplacer ?</translation>
    </message>
</context>
<context>
    <name>TDockTitleStrip</name>
    <message>
        <source>Drag to dock elsewhere (hold Ctrl to float); double-click to float</source>
        <translation>Glisser pour ancrer ailleurs (Ctrl enfoncée pour détacher) ; double-clic pour détacher</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>TDockableForm</name>
    <message>
        <source>The command could not be sent to the meter.</source>
        <translation>La commande n&apos;a pas pu être envoyée au multimètre.</translation>
    </message>
</context>
<context>
    <name>TEmulatedHidBus</name>
    <message>
        <source>Simulated meter</source>
        <translation>Multimètre simulé</translation>
    </message>
</context>
<context>
    <name>TFormDeviceSelect</name>
    <message>
        <source>Device List</source>
        <translation>Liste des appareils</translation>
    </message>
    <message>
        <source>IC:</source>
        <translation>Puce :</translation>
    </message>
    <message>
        <source>Devices:</source>
        <translation>Appareils :</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>USB cable</source>
        <translation>Câble USB</translation>
    </message>
    <message>
        <source>USB cable (%1)</source>
        <translation>Câble USB (%1)</translation>
    </message>
    <message>
        <source>Unconfirmed device %1</source>
        <translation>Appareil non confirmé %1</translation>
    </message>
    <message>
        <source>Its USB ids are not those of a known meter cable, though it reports like one. Pick it only if it is your meter&apos;s cable.</source>
        <translation>Ses identifiants USB ne sont pas ceux d&apos;un câble de multimètre connu, bien qu&apos;il se présente comme tel. Ne le choisissez que s&apos;il s&apos;agit du câble de votre multimètre.</translation>
    </message>
</context>
<context>
    <name>TLanguage</name>
    <message>
        <source>System language</source>
        <translation>Langue du système</translation>
    </message>
</context>
<context>
    <name>TLimitAlarm</name>
    <message>
        <source>Reading above its high limit</source>
        <translation>Mesure au-dessus de la limite haute</translation>
    </message>
    <message>
        <source>Reading below its low limit</source>
        <translation>Mesure au-dessous de la limite basse</translation>
    </message>
    <message>
        <source>The meter reads %1.</source>
        <translation>Le multimètre indique %1.</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>No device found.  Please ensure that you have proper USB connection.</source>
        <translation>Aucun appareil trouvé. Vérifiez la connexion USB.</translation>
    </message>
    <message>
        <source>The meter&apos;s USB cable is plugged in, but this user may not open it (permission denied).

Install the udev rule dist/70-zr417a.rules as the README&apos;s section &quot;Access to the USB cable&quot; describes, then unplug the cable and plug it in again.</source>
        <translation>Le câble USB du multimètre est branché, mais cet utilisateur n&apos;a pas le droit de l&apos;ouvrir (permission refusée).

Installez la règle udev dist/70-zr417a.rules comme l&apos;explique la section &quot;Access to the USB cable&quot; du README, puis débranchez et rebranchez le câble.</translation>
    </message>
    <message>
        <source>ZR417A V1.05</source>
        <translation>ZR417A V1.05</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>   &amp;Connect   </source>
        <translation>   &amp;Connecter   </translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>&amp;LCD</source>
        <translation>&amp;LCD</translation>
    </message>
    <message>
        <source>&amp;Record</source>
        <translation>&amp;Journal</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Réglages</translation>
    </message>
    <message>
        <source>Chart</source>
        <translation>Graphique</translation>
    </message>
    <message>
        <source>User &amp;Manual</source>
        <translation>&amp;Manuel</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;Device</source>
        <translation>&amp;Appareil</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>Afficha&amp;ge</translation>
    </message>
    <message>
        <source>Reset La&amp;yout</source>
        <translation>&amp;Réinitialiser la disposition</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Aid&amp;e</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Outils</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Déconnecter</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Connecter</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>User Manual</source>
        <translation>Manuel</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Journal</translation>
    </message>
    <message>
        <source>LCD</source>
        <translation>LCD</translation>
    </message>
    <message>
        <source>View Save</source>
        <translation>Mesures mémorisées</translation>
    </message>
    <message>
        <source>View Record</source>
        <translation>Enregistrements</translation>
    </message>
    <message>
        <source>The traffic capture stopped: %1</source>
        <translation>La capture du trafic est arrêtée : %1</translation>
    </message>
    <message>
        <source>The meter could not be asked for its readings.</source>
        <translation>Impossible de demander ses mesures au multimètre.</translation>
    </message>
    <message>
        <source>Dis&amp;connect</source>
        <translation>&amp;Déconnecter</translation>
    </message>
    <message>
        <source>&amp;Connect</source>
        <translation>&amp;Connecter</translation>
    </message>
    <message>
        <source>No data arrives from the meter.

Please check that the meter is switched on, that it is in PC mode and that the cable is plugged into it. A cable whose USB chip runs at another rate than the meter&apos;s 9600 baud delivers nothing readable either.</source>
        <translation>Aucune donnée n’arrive du multimètre.

Vérifiez que le multimètre est allumé, qu’il est en mode PC et que le câble y est branché. Un câble dont la puce USB fonctionne à un autre débit que les 9600 bauds du multimètre ne livre rien de lisible non plus.</translation>
    </message>
    <message>
        <source>The cable&apos;s USB chip has just been set to 9600 baud; it takes the new setting only when it is plugged in again. Please unplug the cable once, plug it back in and connect again.</source>
        <translation>La puce USB du câble vient d’être réglée à 9600 bauds ; elle ne prend ce réglage qu’une fois rebranchée. Débranchez le câble une fois, rebranchez-le et connectez-vous à nouveau.</translation>
    </message>
    <message>
        <source>The USB chip of this cable (CH9329, %1) is set to %2 baud; the meter talks at 9600 baud, so no reading would arrive.

The chip&apos;s stored setting as read:
%3

What would be written (only the rate changed):
%4

The cable keeps this setting, also for other programs, and takes it only when it is plugged in again. The layout of this block is not confirmed by the chip&apos;s public documents.

Write 9600 baud into the cable&apos;s stored setting?</source>
        <translation>La puce USB de ce câble (CH9329, %1) est réglée à %2 bauds ; le multimètre parle à 9600 bauds, aucune mesure n’arriverait donc.

Le réglage mémorisé de la puce, tel que lu :
%3

Ce qui serait écrit (seul le débit change) :
%4

Le câble garde ce réglage, aussi pour d’autres programmes, et ne le prend qu’une fois rebranché. La disposition de ce bloc n’est pas confirmée par les documents publics de la puce.

Écrire 9600 bauds dans le réglage mémorisé du câble ?</translation>
    </message>
    <message>
        <source>the change of mode</source>
        <translation>le changement de mode</translation>
    </message>
    <message>
        <source>the change of range</source>
        <translation>le changement de calibre</translation>
    </message>
    <message>
        <source>the REL value</source>
        <translation>la valeur REL</translation>
    </message>
    <message>
        <source>Max/Min</source>
        <translation>Max/Min</translation>
    </message>
    <message>
        <source>the request for readings</source>
        <translation>la demande de mesures</translation>
    </message>
    <message>
        <source>saving the reading</source>
        <translation>la mémorisation de la mesure</translation>
    </message>
    <message>
        <source>the request for a saved reading</source>
        <translation>la demande d’une mesure mémorisée</translation>
    </message>
    <message>
        <source>deleting saved readings</source>
        <translation>la suppression des mesures mémorisées</translation>
    </message>
    <message>
        <source>starting a recording</source>
        <translation>le démarrage d’un enregistrement</translation>
    </message>
    <message>
        <source>stopping the recording</source>
        <translation>l’arrêt de l’enregistrement</translation>
    </message>
    <message>
        <source>the request for a recording</source>
        <translation>la demande d’un enregistrement</translation>
    </message>
    <message>
        <source>the request for recorded samples</source>
        <translation>la demande des échantillons enregistrés</translation>
    </message>
    <message>
        <source>deleting recordings</source>
        <translation>la suppression des enregistrements</translation>
    </message>
    <message>
        <source>Hold</source>
        <translation>Hold</translation>
    </message>
    <message>
        <source>The meter refused %1.</source>
        <translation>Le multimètre a refusé %1.</translation>
    </message>
    <message>
        <source>The meter refused command %1.</source>
        <translation>Le multimètre a refusé la commande %1.</translation>
    </message>
    <message>
        <source>&amp;Limits...</source>
        <translation>&amp;Limites...</translation>
    </message>
    <message>
        <source>The chart setting was not kept: %1</source>
        <translation>Le réglage du graphique n’a pas été conservé : %1</translation>
    </message>
    <message>
        <source>The user manual &quot;%1&quot; was not found. It belongs beside the program, or in share/zr417a of its installation (/usr/share/zr417a for the package).</source>
        <translation>Le manuel d’utilisation « %1 » est introuvable. Il doit se trouver à côté du programme, ou dans share/zr417a de son installation (/usr/share/zr417a pour le paquet).</translation>
    </message>
    <message>
        <source>No PDF viewer opened the user manual. It is %1</source>
        <translation>Aucune visionneuse PDF n’a ouvert le manuel d’utilisation. Il se trouve ici : %1</translation>
    </message>
    <message>
        <source>The record log holds rows that were never saved. Save them before the program ends?</source>
        <translation>Le journal contient des lignes qui n’ont jamais été enregistrées. Les enregistrer avant de quitter le programme ?</translation>
    </message>
    <message>
        <source>Close the program (Ctrl+Q)</source>
        <translation>Quitter le programme (Ctrl+Q)</translation>
    </message>
    <message>
        <source>How the record log takes readings, when it starts and stops, and the language</source>
        <translation>Comment le journal prend les mesures, quand il démarre et s&apos;arrête, et la langue</translation>
    </message>
    <message>
        <source>Show or hide the meter&apos;s display</source>
        <translation>Afficher ou masquer l&apos;écran du multimètre</translation>
    </message>
    <message>
        <source>Show or hide the record log of readings</source>
        <translation>Afficher ou masquer le journal des mesures</translation>
    </message>
    <message>
        <source>Show or hide the panel that sets the meter&apos;s mode, range, REL and Max/Min</source>
        <translation>Afficher ou masquer le panneau qui règle la fonction, le calibre, REL et Max/Min du multimètre</translation>
    </message>
    <message>
        <source>Show or hide the live chart</source>
        <translation>Afficher ou masquer le graphique en direct</translation>
    </message>
    <message>
        <source>Open the user manual (F1)</source>
        <translation>Ouvrir le manuel d&apos;utilisation (F1)</translation>
    </message>
    <message>
        <source>Stop the readings and let go of the meter&apos;s cable</source>
        <translation>Arrêter les mesures et libérer le câble du multimètre</translation>
    </message>
    <message>
        <source>Connect to the meter&apos;s USB cable and show its readings</source>
        <translation>Se connecter au câble USB du multimètre et afficher ses mesures</translation>
    </message>
</context>
<context>
    <name>TReconnectBar</name>
    <message>
        <source>&amp;Reconnect</source>
        <translation>&amp;Reconnecter</translation>
    </message>
    <message>
        <source>Connected to the meter again; the readings go on.</source>
        <translation>De nouveau connecté au multimètre ; les mesures continuent.</translation>
    </message>
    <message>
        <source>The meter&apos;s cable is back but could not be opened; waiting for it.</source>
        <translation>Le câble du multimètre est de retour mais n&apos;a pas pu être ouvert ; en attente.</translation>
    </message>
    <message>
        <source>The meter&apos;s cable was pulled out. It is connected again when it comes back.</source>
        <translation>Le câble du multimètre a été débranché. Il sera reconnecté dès son retour.</translation>
    </message>
    <message>
        <source>The meter&apos;s cable was pulled out.</source>
        <translation>Le câble du multimètre a été débranché.</translation>
    </message>
    <message>
        <source>The meter&apos;s cable is back; connecting...</source>
        <translation>Le câble du multimètre est de retour ; connexion…</translation>
    </message>
    <message>
        <source>The meter&apos;s cable is back.</source>
        <translation>Le câble du multimètre est de retour.</translation>
    </message>
    <message>
        <source>Connected to the meter again; waiting for its readings.</source>
        <translation>De nouveau connecté au multimètre ; en attente de ses mesures.</translation>
    </message>
</context>
<context>
    <name>TRecordModel</name>
    <message>
        <source>NO.</source>
        <translation>N°</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Heure</translation>
    </message>
    <message>
        <source>Mode|Pri</source>
        <translation>Fonction|Princ.</translation>
    </message>
    <message>
        <source>Mode|Sec</source>
        <translation>Fonction|Second.</translation>
    </message>
    <message>
        <source>Mode|Other</source>
        <translation>Fonction|Autre</translation>
    </message>
    <message>
        <source>Range|Min</source>
        <translation>Calibre|Min</translation>
    </message>
    <message>
        <source>Range|Max</source>
        <translation>Calibre|Max</translation>
    </message>
    <message>
        <source>MeasureValue|Main</source>
        <translation>Mesure|Princ.</translation>
    </message>
    <message>
        <source>MeasureValue|Unit</source>
        <translation>Mesure|Unité</translation>
    </message>
    <message>
        <source>MeasureValue|Aux1</source>
        <translation>Mesure|Aux1</translation>
    </message>
    <message>
        <source>MeasureValue|Aux2</source>
        <translation>Mesure|Aux2</translation>
    </message>
    <message>
        <source>MeasureValue|Aux3</source>
        <translation>Mesure|Aux3</translation>
    </message>
    <message>
        <source>Limit</source>
        <translation>Limite</translation>
    </message>
    <message>
        <source>HIGH</source>
        <translation>HAUT</translation>
    </message>
    <message>
        <source>LOW</source>
        <translation>BAS</translation>
    </message>
</context>
<context>
    <name>TRecordReport</name>
    <message>
        <source>Mode</source>
        <translation>Fonction</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>Calibre</translation>
    </message>
    <message>
        <source>MeasureValue</source>
        <translation>Mesure</translation>
    </message>
    <message>
        <source>Pri</source>
        <translation>Princ.</translation>
    </message>
    <message>
        <source>Sec</source>
        <translation>Second.</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Autre</translation>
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
        <translation>Princ.</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Unité</translation>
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
        <translation>Lignes OL et -OL, exclues des calculs</translation>
    </message>
    <message>
        <source>Rows without a number, left out of the figures</source>
        <translation>Lignes sans nombre, exclues des calculs</translation>
    </message>
    <message>
        <source>Sample standard deviation</source>
        <translation>Écart type de l&apos;échantillon</translation>
    </message>
    <message>
        <source>Count:</source>
        <translation>Nombre :</translation>
    </message>
    <message>
        <source>Span:</source>
        <translation>Étendue :</translation>
    </message>
    <message>
        <source>Min:</source>
        <translation>Min :</translation>
    </message>
    <message>
        <source>at</source>
        <translation>à</translation>
    </message>
    <message>
        <source>Max:</source>
        <translation>Max :</translation>
    </message>
    <message>
        <source>Mean:</source>
        <translation>Moyenne :</translation>
    </message>
    <message>
        <source>Std dev:</source>
        <translation>Écart type :</translation>
    </message>
    <message>
        <source>OL:</source>
        <translation>OL :</translation>
    </message>
    <message>
        <source>Other:</source>
        <translation>Autres :</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Remise à zéro</translation>
    </message>
    <message>
        <source>Start new statistics from the next row; the table stays</source>
        <translation>Nouvelles statistiques à partir de la ligne suivante ; le tableau reste</translation>
    </message>
    <message>
        <source>The run covers one function, unit and REL state; a change starts a new run</source>
        <translation>La série porte sur une fonction, une unité et un état REL ; un changement commence une nouvelle série</translation>
    </message>
    <message>
        <source>Of:</source>
        <translation>De :</translation>
    </message>
    <message>
        <source>REL</source>
        <translation>REL</translation>
    </message>
    <message>
        <source>from row %1</source>
        <translation>à partir de la ligne %1</translation>
    </message>
</context>
<context>
    <name>TReplayCable</name>
    <message>
        <source>Replayed capture %1</source>
        <translation>Capture rejouée %1</translation>
    </message>
</context>
<context>
    <name>TSafeFile</name>
    <message>
        <source>Unknown error</source>
        <translation>Erreur inconnue</translation>
    </message>
    <message>
        <source>It is not a regular file</source>
        <translation>Ce n&apos;est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>The file is not open</source>
        <translation>Le fichier n&apos;est pas ouvert</translation>
    </message>
    <message>
        <source>No program read from it</source>
        <translation>Aucun programme ne la lisait</translation>
    </message>
</context>
<context>
    <name>TSettings</name>
    <message>
        <source>This is not a settings file, or it cannot be read</source>
        <translation>Ce n&apos;est pas un fichier de réglages, ou il est illisible</translation>
    </message>
    <message>
        <source>Cannot make the folder %1</source>
        <translation>Impossible de créer le dossier %1</translation>
    </message>
</context>
<context>
    <name>TWaveform</name>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Enregistrer</translation>
    </message>
    <message>
        <source>Second &amp;Cursor</source>
        <translation>&amp;Second curseur</translation>
    </message>
    <message>
        <source>Cursor(%1 %2)  %3</source>
        <translation>Curseur(%1 %2)  %3</translation>
    </message>
    <message>
        <source>Bitmaps (*.bmp);;PNG Image File (*.png);;JPEG Image File (*.jpg);;JPEG Image File (*.jpeg)</source>
        <translation>Bitmaps (*.bmp);;Image PNG (*.png);;Image JPEG (*.jpg);;Image JPEG (*.jpeg)</translation>
    </message>
    <message>
        <source>A picture cannot be saved as &quot;%1&quot;: choose a name ending in .bmp, .png, .jpg or .jpeg.</source>
        <translation>Impossible d&apos;enregistrer une image sous &quot;%1&quot; : choisissez un nom se terminant par .bmp, .png, .jpg ou .jpeg.</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;.</source>
        <translation>Impossible de créer le fichier &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Fit Y to data</source>
        <translation>Ajuster Y aux données</translation>
    </message>
    <message>
        <source>Scale the value axis to the values shown instead of from 0</source>
        <translation>Mettre l’axe des valeurs à l’échelle des valeurs affichées au lieu de partir de 0</translation>
    </message>
</context>
<context>
    <name>TfrmChart</name>
    <message>
        <source>Chart</source>
        <translation>Graphique</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valeur</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Heure</translation>
    </message>
    <message>
        <source>Index:</source>
        <translation>Index :</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>Heure :</translation>
    </message>
    <message>
        <source>Value:</source>
        <translation>Valeur :</translation>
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
        <translation>Mode :</translation>
    </message>
    <message>
        <source>High:</source>
        <translation>Haut :</translation>
    </message>
    <message>
        <source>Low:</source>
        <translation>Bas :</translation>
    </message>
    <message>
        <source>Elapsed time:</source>
        <translation>Écoulé :</translation>
    </message>
    <message>
        <source>Remaining time:</source>
        <translation>Restant :</translation>
    </message>
    <message>
        <source>Samples:</source>
        <translation>Mesures :</translation>
    </message>
    <message>
        <source>Start Time:</source>
        <translation>Début :</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valeur</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Haut</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>Average</source>
        <translation>Moyenne</translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>Reference</source>
        <translation>Référence</translation>
    </message>
    <message>
        <source>Measurement</source>
        <translation>Mesure</translation>
    </message>
    <message>
        <source>Inner</source>
        <translation>Intérieur</translation>
    </message>
    <message>
        <source>Outer</source>
        <translation>Extérieur</translation>
    </message>
    <message>
        <source>PASS</source>
        <translation>BON</translation>
    </message>
    <message>
        <source>FAIL</source>
        <translation>ÉCHEC</translation>
    </message>
    <message>
        <source>no data</source>
        <translation>pas de données</translation>
    </message>
    <message>
        <source>&lt;Value</source>
        <translation>&lt;Valeur</translation>
    </message>
    <message>
        <source>&gt;Value</source>
        <translation>&gt;Valeur</translation>
    </message>
</context>
<context>
    <name>TfrmLimits</name>
    <message>
        <source>Limits</source>
        <translation>Limites</translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation>Grandeur</translation>
    </message>
    <message>
        <source>High limit</source>
        <translation>Limite haute</translation>
    </message>
    <message>
        <source>Low limit</source>
        <translation>Limite basse</translation>
    </message>
    <message>
        <source>none</source>
        <translation>aucune</translation>
    </message>
    <message>
        <source>In the base unit: a high limit of 0.5 for V is also 500 mV. OL counts as above the high limit, -OL as below the low one.</source>
        <translation>Dans l’unité de base : une limite haute de 0.5 pour V vaut aussi 500 mV. OL compte comme au-dessus de la limite haute, -OL comme au-dessous de la limite basse.</translation>
    </message>
    <message>
        <source>Beep when a reading goes beyond a limit</source>
        <translation>Bip quand une mesure dépasse une limite</translation>
    </message>
    <message>
        <source>Show a desktop notification</source>
        <translation>Afficher une notification du bureau</translation>
    </message>
    <message>
        <source>The limit for %1 is not a number.</source>
        <translation>La limite pour %1 n’est pas un nombre.</translation>
    </message>
    <message>
        <source>The low limit for %1 is above its high limit.</source>
        <translation>La limite basse pour %1 est au-dessus de sa limite haute.</translation>
    </message>
</context>
<context>
    <name>TfrmOptions</name>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source> Record </source>
        <translation> Journal </translation>
    </message>
    <message>
        <source>Sample Points</source>
        <translation>Points de mesure</translation>
    </message>
    <message>
        <source>Infinite</source>
        <translation>Illimité</translation>
    </message>
    <message>
        <source>Sample Rate</source>
        <translation>Intervalle</translation>
    </message>
    <message>
        <source>S</source>
        <translation>s</translation>
    </message>
    <message>
        <source>Skip Repeat Reading</source>
        <translation>Ignorer les valeurs répétées</translation>
    </message>
    <message>
        <source>Reconnect automatically</source>
        <translation>Reconnecter automatiquement</translation>
    </message>
    <message>
        <source>When the meter&apos;s cable is pulled out and plugged in again, connect to it again and resume the readings</source>
        <translation>Quand le câble du multimètre est débranché puis rebranché, se reconnecter et reprendre les mesures</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>Applies from the next start</source>
        <translation>Effet au prochain démarrage</translation>
    </message>
    <message>
        <source>when the reading is above</source>
        <translation>quand la mesure dépasse</translation>
    </message>
    <message>
        <source>when the reading is below</source>
        <translation>quand la mesure passe sous</translation>
    </message>
    <message>
        <source>In the reading&apos;s base unit: V, A, Ω, Hz, F, °C …</source>
        <translation>Dans l’unité de base de la mesure : V, A, Ω, Hz, F, °C …</translation>
    </message>
    <message>
        <source>Start logging</source>
        <translation>Démarrer le journal</translation>
    </message>
    <message>
        <source>at once</source>
        <translation>immédiatement</translation>
    </message>
    <message>
        <source>Stop logging</source>
        <translation>Arrêter le journal</translation>
    </message>
    <message>
        <source>never</source>
        <translation>jamais</translation>
    </message>
</context>
<context>
    <name>TfrmRecord</name>
    <message>
        <source>Record</source>
        <translation>Journal</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation>Exporter CSV</translation>
    </message>
    <message>
        <source>Export the records as comma-separated values</source>
        <translation>Exporter les lignes en valeurs séparées par des virgules</translation>
    </message>
    <message>
        <source>Log to file</source>
        <translation>Journal fichier</translation>
    </message>
    <message>
        <source>Write every new record to a CSV file as it comes</source>
        <translation>Écrire chaque nouvelle ligne dans un fichier CSV dès son arrivée</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Effacer</translation>
    </message>
    <message>
        <source>Logging to the file %1 stopped: %2</source>
        <translation>L&apos;écriture dans le fichier %1 s&apos;est arrêtée : %2</translation>
    </message>
    <message>
        <source>The file was saved.</source>
        <translation>Le fichier a été enregistré.</translation>
    </message>
    <message>
        <source>Failed to save file.</source>
        <translation>Le fichier n’a pas pu être enregistré.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1 : %2</translation>
    </message>
    <message>
        <source>Failed to load the file.</source>
        <translation>Échec de l&apos;ouverture du fichier.</translation>
    </message>
    <message>
        <source>CSV File(*.csv)</source>
        <translation>Fichier CSV(*.csv)</translation>
    </message>
    <message>
        <source>Cannot log to the file %1: %2</source>
        <translation>Impossible d&apos;écrire dans le fichier %1 : %2</translation>
    </message>
    <message>
        <source>Test Data</source>
        <translation>Données de mesure</translation>
    </message>
    <message>
        <source>Remove all rows from the log?</source>
        <translation>Supprimer toutes les lignes du journal ?</translation>
    </message>
    <message>
        <source>Excel File (*.xls);;Text File (*.txt)</source>
        <translation>Fichier Excel (*.xls);;Fichier texte (*.txt)</translation>
    </message>
    <message>
        <source>below %1</source>
        <translation>sous %1</translation>
    </message>
    <message>
        <source>above %1</source>
        <translation>au-dessus de %1</translation>
    </message>
    <message>
        <source>Logging started: the reading went %1.</source>
        <translation>Journal démarré : la mesure est passée %1.</translation>
    </message>
    <message>
        <source>Logging stopped: the reading went %1. Clear the log to start again.</source>
        <translation>Journal arrêté : la mesure est passée %1. Videz le journal pour recommencer.</translation>
    </message>
    <message>
        <source>The log waits for the reading to go %1.</source>
        <translation>Le journal attend que la mesure passe %1.</translation>
    </message>
    <message numerus="yes">
        <source>The record log is full: it holds its limit of %n rows. Clear it, or raise the limit in the options, to log more.</source>
        <translation>
            <numerusform>Le journal est plein : il a atteint son maximum de %n ligne. Effacez-le ou relevez le maximum dans les options pour continuer.</numerusform>
            <numerusform>Le journal est plein : il a atteint son maximum de %n lignes. Effacez-le ou relevez le maximum dans les options pour continuer.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The function changed: the %n rows of the record log were saved to %1</source>
        <translation>
            <numerusform>La fonction a changé : %n ligne du journal a été enregistrée dans %1</numerusform>
            <numerusform>La fonction a changé : les %n lignes du journal ont été enregistrées dans %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The function changed: the %n rows of the record log could not be saved to %1</source>
        <translation>
            <numerusform>La fonction a changé : %n ligne du journal n’a pas pu être enregistrée dans %1</numerusform>
            <numerusform>La fonction a changé : les %n lignes du journal n’ont pas pu être enregistrées dans %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Save the logged readings to a file (Ctrl+S)</source>
        <translation>Enregistrer les mesures du journal dans un fichier (Ctrl+S)</translation>
    </message>
    <message>
        <source>Show the readings of a saved record file in the log (Ctrl+O)</source>
        <translation>Afficher dans le journal les mesures d&apos;un fichier de journal enregistré (Ctrl+O)</translation>
    </message>
    <message>
        <source>Print the logged readings, with a preview first</source>
        <translation>Imprimer les mesures du journal, avec un aperçu d&apos;abord</translation>
    </message>
    <message>
        <source>Remove every row from the log</source>
        <translation>Supprimer toutes les lignes du journal</translation>
    </message>
    <message>
        <source>the folder %1 cannot be made</source>
        <translation>le dossier %1 ne peut pas être créé</translation>
    </message>
    <message>
        <source>the file cannot be written</source>
        <translation>le fichier ne peut pas être écrit</translation>
    </message>
    <message numerus="yes">
        <source>The function changed, but the %n rows of the record log could not be saved to %1 (%2). They stay in the log, and the new function&apos;s rows follow them.</source>
        <translation>
            <numerusform>La fonction a changé, mais %n ligne du journal n’a pas pu être enregistrée dans %1 (%2). Elle reste dans le journal, et les lignes de la nouvelle fonction la suivent.</numerusform>
            <numerusform>La fonction a changé, mais les %n lignes du journal n’ont pas pu être enregistrées dans %1 (%2). Elles restent dans le journal, et les lignes de la nouvelle fonction les suivent.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TfrmRecordSet</name>
    <message>
        <source>Record Setting</source>
        <translation>Réglage de l&apos;enregistrement</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nom :</translation>
    </message>
    <message>
        <source>Interval:</source>
        <translation>Intervalle :</translation>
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
        <translation>Durée :</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>jours</translation>
    </message>
    <message>
        <source>Hrs</source>
        <translation>h</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Démarrer</translation>
    </message>
</context>
<context>
    <name>TfrmSave</name>
    <message>
        <source>View Save</source>
        <translation>Mesures mémorisées</translation>
    </message>
    <message>
        <source>Save Data</source>
        <translation>Mesures mémorisées</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Actualiser</translation>
    </message>
    <message>
        <source>Ask the meter how many readings it holds</source>
        <translation>Demander au multimètre combien de mesures il contient</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Delete the selected reading on the meter</source>
        <translation>Supprimer la mesure choisie dans le multimètre</translation>
    </message>
    <message>
        <source>Prior</source>
        <translation>Précédent</translation>
    </message>
    <message>
        <source>Previous page</source>
        <translation>Page précédente</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <source>Next page</source>
        <translation>Page suivante</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Records per page</source>
        <translation>Mesures par page</translation>
    </message>
    <message>
        <source>Are you sure that you want to delete this record?</source>
        <translation>Voulez-vous vraiment supprimer cette mesure ?</translation>
    </message>
    <message>
        <source>Save all</source>
        <translation>Tout enregistrer</translation>
    </message>
    <message>
        <source>Download every stored reading into one file</source>
        <translation>Télécharger toutes les mesures mémorisées dans un seul fichier</translation>
    </message>
    <message>
        <source>page %1 of %2</source>
        <translation>page %1 sur %2</translation>
    </message>
    <message>
        <source>The page has changed meanwhile; select the reading again.</source>
        <translation>La page a changé entre-temps ; choisissez de nouveau la mesure.</translation>
    </message>
    <message numerus="yes">
        <source>The meter stopped sending its stored readings after %1 of %n; no file was written.</source>
        <translation>
            <numerusform>Le multimètre a cessé d’envoyer ses mesures mémorisées après %1 sur %n ; aucun fichier n’a été écrit.</numerusform>
            <numerusform>Le multimètre a cessé d’envoyer ses mesures mémorisées après %1 sur %n ; aucun fichier n’a été écrit.</numerusform>
        </translation>
    </message>
    <message>
        <source>Save the readings of this page to a file (Ctrl+S)</source>
        <translation>Enregistrer les mesures de cette page dans un fichier (Ctrl+S)</translation>
    </message>
    <message>
        <source>Print the readings of this page, with a preview first</source>
        <translation>Imprimer les mesures de cette page, avec un aperçu d&apos;abord</translation>
    </message>
</context>
<context>
    <name>TfrmSetting</name>
    <message>
        <source>Setting</source>
        <translation>Réglages</translation>
    </message>
    <message>
        <source>Max Min</source>
        <translation>Max Min</translation>
    </message>
    <message>
        <source>Primary Mode</source>
        <translation>Fonction principale</translation>
    </message>
    <message>
        <source>Secondary Mode</source>
        <translation>Fonction secondaire</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>Calibre</translation>
    </message>
    <message>
        <source>Rel</source>
        <translation>Rel</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Appliquer</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Redémarrer</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Mémoriser</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Afficher</translation>
    </message>
    <message>
        <source>Delete All</source>
        <translation>Tout supprimer</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Démarrer</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Enregistrement</translation>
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
        <translation>Voulez-vous vraiment supprimer toutes les mesures mémorisées ?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all recordings?</source>
        <translation>Voulez-vous vraiment supprimer tous les enregistrements ?</translation>
    </message>
    <message>
        <source>The save is empty.</source>
        <translation>Aucune mesure mémorisée.</translation>
    </message>
    <message>
        <source>The record is empty.</source>
        <translation>Aucun enregistrement.</translation>
    </message>
    <message>
        <source>REL takes values above %1 and below %2 in this range: %3 was sent.</source>
        <translation>REL accepte dans ce calibre des valeurs supérieures à %1 et inférieures à %2 : %3 a été envoyé.</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Short</source>
        <translation>Court-circuit</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Circuit ouvert</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Alarme</translation>
    </message>
</context>
<context>
    <name>TfrmTrend</name>
    <message>
        <source>Failed to load file,format error!</source>
        <translation>Échec de l&apos;ouverture du fichier : erreur de format !</translation>
    </message>
    <message>
        <source>View Record</source>
        <translation>Enregistrements</translation>
    </message>
    <message>
        <source>      Save      </source>
        <translation>   Enregistrer   </translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>   Refresh    </source>
        <translation>   Actualiser    </translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Exit Load mode</source>
        <translation>Fermer le fichier ouvert</translation>
    </message>
    <message>
        <source>Prior</source>
        <translation>Précédent</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>Index</translation>
    </message>
    <message>
        <source>Name: </source>
        <translation>Nom : </translation>
    </message>
    <message>
        <source>Start: </source>
        <translation>Début : </translation>
    </message>
    <message>
        <source>Interval: </source>
        <translation>Intervalle : </translation>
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
        <translation>Durée : </translation>
    </message>
    <message>
        <source>day</source>
        <translation>j</translation>
    </message>
    <message>
        <source>hrs</source>
        <translation>h</translation>
    </message>
    <message>
        <source>Samples: </source>
        <translation>Mesures : </translation>
    </message>
    <message>
        <source>Maximum: </source>
        <translation>Maximum : </translation>
    </message>
    <message>
        <source>Average: </source>
        <translation>Moyenne : </translation>
    </message>
    <message>
        <source>Minimum: </source>
        <translation>Minimum : </translation>
    </message>
    <message>
        <source>       Stop      </source>
        <translation>     Arrêter     </translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>Index:</source>
        <translation>Index :</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>Heure :</translation>
    </message>
    <message>
        <source>Value:</source>
        <translation>Valeur :</translation>
    </message>
    <message>
        <source>Are you sure that you want to delete this record?</source>
        <translation>Voulez-vous vraiment supprimer cet enregistrement ?</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>There is no record to save.</source>
        <translation>Il n&apos;y a aucun enregistrement à sauvegarder.</translation>
    </message>
    <message>
        <source>Failed to save file.</source>
        <translation>Le fichier n’a pas pu être enregistré.</translation>
    </message>
    <message>
        <source>File saved successfully.</source>
        <translation>Fichier enregistré.</translation>
    </message>
    <message>
        <source>Failed to load file.</source>
        <translation>Échec de l&apos;ouverture du fichier.</translation>
    </message>
    <message>
        <source>Excel File(*.xls)</source>
        <translation>Fichier Excel(*.xls)</translation>
    </message>
    <message>
        <source>Record Data(*.rd)</source>
        <translation>Données d&apos;enregistrement(*.rd)</translation>
    </message>
    <message>
        <source>CSV(*.csv)</source>
        <translation>CSV(*.csv)</translation>
    </message>
    <message>
        <source>Count:</source>
        <translation>Nombre :</translation>
    </message>
    <message>
        <source>The file was loaded.</source>
        <translation>Le fichier a été chargé.</translation>
    </message>
    <message numerus="yes">
        <source>The meter stopped sending record %1 after %2 of %n samples.</source>
        <translation>
            <numerusform>Le multimètre a cessé d’envoyer l’enregistrement %1 après %2 sur %n échantillon.</numerusform>
            <numerusform>Le multimètre a cessé d’envoyer l’enregistrement %1 après %2 sur %n échantillons.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The download of record %1 stopped when the link to the meter closed: %2 of %n samples came.</source>
        <translation>
            <numerusform>Le téléchargement de l’enregistrement %1 s’est arrêté quand la liaison avec le multimètre a été coupée : %2 échantillons sur %n sont arrivés.</numerusform>
            <numerusform>Le téléchargement de l’enregistrement %1 s’est arrêté quand la liaison avec le multimètre a été coupée : %2 échantillons sur %n sont arrivés.</numerusform>
        </translation>
    </message>
</context>
</TS>
