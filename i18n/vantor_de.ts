<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>AboutDialogTemplate</name>
    <message>
        <source>Vantor Tool  Version %1</source>
        <translation>Vantor-Tool  Version %1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>About Vantor</source>
        <translation>Über Vantor</translation>
    </message>
</context>
<context>
    <name>Application</name>
    <message>
        <source>The manual is not installed with this copy of the tool.</source>
        <translation>Das Handbuch ist mit dieser Kopie des Programms nicht installiert.</translation>
    </message>
    <message>
        <source>The manual could not be opened: this PC has no program set up to open it.

Open this address in a web browser by hand:
%1</source>
        <translation>Das Handbuch konnte nicht geöffnet werden: Auf diesem PC ist kein Programm eingerichtet, das es öffnet.

Öffnen Sie diese Adresse von Hand in einem Webbrowser:
%1</translation>
    </message>
</context>
<context>
    <name>DeviceActions</name>
    <message>
        <source>Subnet mismatch.<byte value="xd"/>Your PC&apos;s IP address is not in the <byte value="xd"/>same subnet as the QX9400&apos;s IP address.<byte value="xd"/><byte value="xd"/>Do you want to change the QX9400&apos;s IP address?</source>
        <translation>Subnetz passt nicht.<byte value="xd"/>Die IP-Adresse Ihres PCs liegt nicht im <byte value="xd"/>selben Subnetz wie die IP-Adresse des QX9400.<byte value="xd"/><byte value="xd"/>Möchten Sie die IP-Adresse des QX9400 ändern?</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>The device&apos;s web page could not be opened: this PC has no program set up to open it.

Open this address in a web browser by hand:
%1</source>
        <translation>Die Webseite des Geräts konnte nicht geöffnet werden: Auf diesem PC ist kein Programm eingerichtet, das sie öffnet.

Öffnen Sie diese Adresse von Hand in einem Webbrowser:
%1</translation>
    </message>
</context>
<context>
    <name>DialogWords</name>
    <message>
        <source>Please enter a positive integer.</source>
        <translation>Bitte eine positive ganze Zahl eingeben.</translation>
    </message>
    <message>
        <source>IP address must be dotted quad format: 123.123.123.123</source>
        <translation>Die IP-Adresse muss in Punktschreibweise stehen: 123.123.123.123</translation>
    </message>
    <message>
        <source>Subnet mask must be dotted quad format: 255.255.255.0</source>
        <translation>Die Subnetzmaske muss in Punktschreibweise stehen: 255.255.255.0</translation>
    </message>
    <message>
        <source>Incorrect IP Address</source>
        <translation>Ungültige IP-Adresse</translation>
    </message>
    <message>
        <source>The ping size must be between 1 to 200</source>
        <translation>Die Ping-Größe muss zwischen 1 und 200 liegen</translation>
    </message>
    <message>
        <source>The ping number must be between 1 to 100</source>
        <translation>Die Anzahl der Pings muss zwischen 1 und 100 liegen</translation>
    </message>
    <message>
        <source>wireless connection is ready</source>
        <translation>Funkverbindung ist bereit</translation>
    </message>
    <message>
        <source>wireless connection fails</source>
        <translation>Funkverbindung gestört</translation>
    </message>
    <message>
        <source>please wait</source>
        <translation>Bitte warten</translation>
    </message>
    <message>
        <source>The last test has not completed.</source>
        <translation>Der letzte Test ist noch nicht abgeschlossen.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>error</source>
        <translation>Fehler</translation>
    </message>
    <message numerus="yes">
        <source>%1 packets received</source>
        <translation>
            <numerusform>%1 Paket erhalten</numerusform>
            <numerusform>%1 Pakete erhalten</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LinkTestDialogTemplate</name>
    <message>
        <source>Start test</source>
        <translation>Starten</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Detail Information</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Comm connection test</source>
        <translation>Kommunikationstest</translation>
    </message>
</context>
<context>
    <name>ListExport</name>
    <message>
        <source>Serial number</source>
        <translation>Seriennummer</translation>
    </message>
    <message>
        <source>Firmware version</source>
        <translation>Firmwareversion</translation>
    </message>
</context>
<context>
    <name>MainWindowTemplate</name>
    <message>
        <source>IP Address</source>
        <translation>IP-Adresse</translation>
    </message>
    <message>
        <source>Device name</source>
        <translation>Gerätename</translation>
    </message>
    <message>
        <source>Mac Address</source>
        <translation>MAC-Adresse</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Neu laden</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Scan progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>Version:%1</source>
        <translation>Version:%1</translation>
    </message>
    <message>
        <source>QX9400 Vantor Tool</source>
        <translation>QX9400 Vantor-Tool</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
</context>
<context>
    <name>NetworkMessages</name>
    <message>
        <source>error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Get local MAC failed!<byte value="xd"/>
No network adapters are connected</source>
        <translation>Lokale MAC-Adresse nicht ermittelbar!<byte value="xd"/>
Es ist kein Netzwerkadapter verbunden</translation>
    </message>
    <message>
        <source>get local net information fail!<byte value="xd"/>you must up your interface!</source>
        <translation>Lokale Netzwerkdaten nicht lesbar!<byte value="xd"/>Bitte die Netzwerkschnittstelle aktivieren!</translation>
    </message>
    <message>
        <source>You not have a ETHERNET network adapter</source>
        <translation>Kein Ethernet-Netzwerkadapter vorhanden</translation>
    </message>
    <message>
        <source>Broadcast socket:socket failure.</source>
        <translation>Broadcast-Socket: socket fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Broadcast socket:setsockopt failure.</source>
        <translation>Broadcast-Socket: setsockopt fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Create a new thread to listen for QX9400&apos;s reply has failed.</source>
        <translation>Der Thread für die Antworten der QX9400 konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>Listen reply socket:socket failure.</source>
        <translation>Antwort-Socket: socket fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Listen reply socket:setsockopt failure.</source>
        <translation>Antwort-Socket: setsockopt fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Listen reply socket: bind failure.</source>
        <translation>Antwort-Socket: bind fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Interface list is empty<byte value="xd"/>you must up your interface</source>
        <translation>Die Liste der Netzwerkschnittstellen ist leer<byte value="xd"/>Bitte eine Netzwerkschnittstelle aktivieren</translation>
    </message>
    <message>
        <source>the adapter is down</source>
        <translation>der Adapter ist deaktiviert</translation>
    </message>
    <message>
        <source>the adapter cannot broadcast</source>
        <translation>der Adapter kann keine Broadcasts senden</translation>
    </message>
    <message>
        <source>no IPv4 address</source>
        <translation>keine IPv4-Adresse</translation>
    </message>
    <message>
        <source>its address is in conflict with another device</source>
        <translation>seine Adresse steht im Konflikt mit einem anderen Gerät</translation>
    </message>
    <message>
        <source>the system gave no reason</source>
        <translation>das System nannte keinen Grund</translation>
    </message>
    <message>
        <source>Adapter %1 could not send: %2</source>
        <translation>Adapter %1 konnte nicht senden: %2</translation>
    </message>
</context>
<context>
    <name>PasswordDialogTemplate</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbruch</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Please enter password to continue.</source>
        <translation>Bitte zum Fortfahren das Passwort eingeben.</translation>
    </message>
    <message>
        <source>Enter password</source>
        <translation>Passwort eingeben</translation>
    </message>
</context>
<context>
    <name>PingTestDialogTemplate</name>
    <message>
        <source>Start test</source>
        <translation>Starten</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>IP-Adresse</translation>
    </message>
    <message>
        <source>Ping size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Number of pings</source>
        <translation>Anzahl Pings</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>ICMP Test</source>
        <translation>ICMP-Test</translation>
    </message>
</context>
<context>
    <name>SaveListDialog</name>
    <message>
        <source>CSV file (*.csv)</source>
        <translation>CSV-Datei (*.csv)</translation>
    </message>
    <message>
        <source>JSON file (*.json)</source>
        <translation>JSON-Datei (*.json)</translation>
    </message>
    <message>
        <source>Save list as</source>
        <translation>Liste speichern unter</translation>
    </message>
</context>
<context>
    <name>SetAddressDialogTemplate</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbruch</translation>
    </message>
    <message>
        <source>Obtain IP address automatic</source>
        <translation>IP automatisch beziehen</translation>
    </message>
    <message>
        <source>Use following IP Address</source>
        <translation>Folgende IP-Adresse</translation>
    </message>
    <message>
        <source>IP address</source>
        <translation>IP-Adresse</translation>
    </message>
    <message>
        <source>Subnet mask</source>
        <translation>Netzmaske</translation>
    </message>
    <message>
        <source>Suggest settings</source>
        <translation>Vorschlagen</translation>
    </message>
    <message>
        <source>Bridge IP Address</source>
        <translation>IP-Adresse der Bridge</translation>
    </message>
    <message>
        <source>PC IP Address</source>
        <translation>IP-Adresse des PCs</translation>
    </message>
    <message>
        <source>IP address:</source>
        <translation>IP-Adresse:</translation>
    </message>
    <message>
        <source>Subnet mask:</source>
        <translation>Netzmaske:</translation>
    </message>
    <message>
        <source>Network adapter</source>
        <translation>Netzadapter</translation>
    </message>
    <message>
        <source>IP Source:</source>
        <translation>IP-Quelle:</translation>
    </message>
    <message>
        <source>Set IP address of Qx9400</source>
        <translation>IP-Adresse des Qx9400 festlegen</translation>
    </message>
</context>
<context>
    <name>VersionDialogTemplate</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Firmware version</source>
        <translation>Firmwareversion</translation>
    </message>
    <message>
        <source>Internal serial numbers</source>
        <translation>Interne Seriennr.</translation>
    </message>
    <message>
        <source>MAC address</source>
        <translation>MAC-Adresse</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versionsangaben</translation>
    </message>
</context>
<context>
    <name>vantor::MainWindow</name>
    <message>
        <source>The previous scan has not completed.</source>
        <translation>Die vorige Suche ist noch nicht abgeschlossen.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Inset QX9400 failed,may be not enough memory</source>
        <translation>QX9400 konnte nicht eingetragen werden, vielleicht zu wenig Speicher</translation>
    </message>
    <message>
        <source>error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Mi&amp;nimize</source>
        <translation>Mi&amp;nimieren</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>Schl&amp;ießen</translation>
    </message>
    <message>
        <source>&amp;About Vantor...</source>
        <translation>Ü&amp;ber Vantor...</translation>
    </message>
    <message>
        <source>Show version</source>
        <translation>Version anzeigen</translation>
    </message>
    <message>
        <source>ICMP ping test</source>
        <translation>ICMP-Ping-Test</translation>
    </message>
    <message>
        <source>Comm connection test</source>
        <translation>Kommunikationstest</translation>
    </message>
    <message>
        <source>Devices found</source>
        <translation>Gefundene Geräte</translation>
    </message>
    <message>
        <source>Scan &amp;on</source>
        <translation>&amp;Suchen über</translation>
    </message>
    <message>
        <source>&amp;Save list as...</source>
        <translation>Liste spei&amp;chern unter...</translation>
    </message>
    <message>
        <source>&amp;All adapters</source>
        <translation>&amp;Alle Adapter</translation>
    </message>
    <message>
        <source>The list could not be saved as %1:<byte value="xd"/>%2<byte value="xd"/>Choose a folder you may write to, or make room on the disk, and save the list again.</source>
        <translation>Die Liste konnte nicht als %1 gespeichert werden:<byte value="xd"/>%2<byte value="xd"/>Wählen Sie einen Ordner, in den Sie schreiben dürfen, oder schaffen Sie Platz auf dem Datenträger, und speichern Sie die Liste erneut.</translation>
    </message>
    <message>
        <source>Scan complete. Devices found: %1</source>
        <translation>Suche beendet. Gefundene Geräte: %1</translation>
    </message>
    <message>
        <source>Open web page or set IP address...</source>
        <translation>Webseite öffnen oder IP-Adresse setzen...</translation>
    </message>
    <message>
        <source>List saved as %1.</source>
        <translation>Liste gespeichert unter %1.</translation>
    </message>
</context>
<context>
    <name>vantor::dialogs::SetAddressDialog</name>
    <message>
        <source>get local net information fail!<byte value="xd"/>you must up your interface!</source>
        <translation>Lokale Netzwerkdaten nicht lesbar!<byte value="xd"/>Bitte die Netzwerkschnittstelle aktivieren!</translation>
    </message>
    <message>
        <source>The Password is incorrect.</source>
        <translation>Das Passwort ist falsch.</translation>
    </message>
    <message>
        <source>FIXED</source>
        <translation>FEST</translation>
    </message>
    <message>
        <source>Suggested: IP address %1, subnet mask %2</source>
        <translation>Vorschlag: IP-Adresse %1, Netzmaske %2</translation>
    </message>
</context>
</TS>
