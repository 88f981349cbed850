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
    <message>
        <source><byte value="xd"/><byte value="xd"/>The test goes to every one of them; the answer shown is the first to come.</source>
        <translation><byte value="xd"/><byte value="xd"/>Der Test geht an jedes von ihnen; angezeigt wird die erste Antwort, die eintrifft.</translation>
    </message>
</context>
<context>
    <name>DiagnosisWords</name>
    <message>
        <source>1 device answered</source>
        <translation>1 Gerät hat geantwortet</translation>
    </message>
    <message>
        <source>%1 devices answered</source>
        <translation>%1 Geräte haben geantwortet</translation>
    </message>
    <message>
        <source>UDP port %1 opened</source>
        <translation>UDP-Port %1 geöffnet</translation>
    </message>
    <message>
        <source>adapters up, with link</source>
        <translation>Adapter aktiv, mit Verbindung</translation>
    </message>
    <message>
        <source>the reverse path filter, the default route and the filter&apos;s drop count</source>
        <translation>der Reverse-Path-Filter, die Standardroute und die Zahl der verworfenen Antworten</translation>
    </message>
    <message>
        <source>the firewall&apos;s rules for UDP port %1</source>
        <translation>die Regeln der Firewall für UDP-Port %1</translation>
    </message>
    <message>
        <source>answers through adapters left out</source>
        <translation>Antworten über nicht gewählte Adapter</translation>
    </message>
    <message>
        <source>Scanned for %1: %2.
</source>
        <translation>%1 lang gesucht: %2.
</translation>
    </message>
    <message>
        <source>No scan: UDP port %1 could not be opened.
</source>
        <translation>Keine Suche: UDP-Port %1 konnte nicht geöffnet werden.
</translation>
    </message>
    <message>
        <source>
Nothing was found in the way. Checked: %1.
</source>
        <translation>
Nichts steht im Weg. Geprüft: %1.
</translation>
    </message>
    <message>
        <source>Why:</source>
        <translation>Warum:</translation>
    </message>
    <message>
        <source>Fix:</source>
        <translation>Abhilfe:</translation>
    </message>
    <message>
        <source>Not read:</source>
        <translation>Nicht gelesen:</translation>
    </message>
    <message>
        <source>1 answer</source>
        <translation>1 Antwort</translation>
    </message>
    <message>
        <source>%1 answers</source>
        <translation>%1 Antworten</translation>
    </message>
    <message>
        <source>strict</source>
        <translation>streng</translation>
    </message>
    <message>
        <source>loose</source>
        <translation>locker</translation>
    </message>
    <message>
        <source>(until firewalld reloads; to keep it: sudo firewall-cmd --permanent --add-port=%1/udp)</source>
        <translation>(bis firewalld neu lädt; dauerhaft: sudo firewall-cmd --permanent --add-port=%1/udp)</translation>
    </message>
    <message>
        <source>let UDP port %1 in through the firewall</source>
        <translation>UDP-Port %1 in der Firewall freigeben</translation>
    </message>
    <message>
        <source>(until the rules are loaded again; to keep it, add the rule to the file they are loaded from, /etc/nftables.conf on Debian)</source>
        <translation>(bis die Regeln neu geladen werden; dauerhaft: die Regel in die Datei eintragen, aus der sie geladen werden, unter Debian /etc/nftables.conf)</translation>
    </message>
    <message>
        <source> (nft table %1 %2, chain %3)</source>
        <translation> (nft-Tabelle %1 %2, Kette %3)</translation>
    </message>
    <message>
        <source>the kernel&apos;s reverse path filter (%1) on %2 drops answers: it dropped %3 on %4 adapters together</source>
        <translation>der Reverse-Path-Filter des Kernels (%1) auf %2 verwirft Antworten: er verwarf %3 auf %4 Adaptern zusammen</translation>
    </message>
    <message>
        <source>the kernel&apos;s reverse path filter (%1) on %2 dropped %3</source>
        <translation>der Reverse-Path-Filter des Kernels (%1) auf %2 verwarf %3</translation>
    </message>
    <message>
        <source>the kernel&apos;s reverse path filter (%1) on %2 drops answers from devices in other subnets</source>
        <translation>der Reverse-Path-Filter des Kernels (%1) auf %2 verwirft Antworten von Geräten in anderen Subnetzen</translation>
    </message>
    <message>
        <source>strict mode lets an answer in only when the route back to its sender leaves through %1, and this PC&apos;s default route leaves through %2</source>
        <translation>der strenge Modus lässt eine Antwort nur herein, wenn der Weg zurück zu ihrem Absender über %1 führt, und die Standardroute dieses PCs führt über %2</translation>
    </message>
    <message>
        <source>strict mode lets an answer in only when a route back to its sender leaves through %1, and a device in another subnet has none</source>
        <translation>der strenge Modus lässt eine Antwort nur herein, wenn ein Weg zurück zu ihrem Absender über %1 führt, und für ein Gerät in einem anderen Subnetz gibt es keinen</translation>
    </message>
    <message>
        <source>loose mode lets an answer in only when some route leads back to its sender, and this PC has no default route for devices in other subnets</source>
        <translation>der lockere Modus lässt eine Antwort nur herein, wenn irgendein Weg zurück zu ihrem Absender führt, und dieser PC hat keine Standardroute für Geräte in anderen Subnetzen</translation>
    </message>
    <message>
        <source>(loose mode is enough here: the default route leads back to every sender; the kernel takes the larger of `all` and the adapter&apos;s value)</source>
        <translation>(hier genügt der lockere Modus: die Standardroute führt zu jedem Absender zurück; der Kernel nimmt den größeren Wert von `all` und dem des Adapters)</translation>
    </message>
    <message>
        <source>(lasts until the next boot; to keep it, put %1 in /etc/sysctl.d/90-vantor.conf)</source>
        <translation>(gilt bis zum nächsten Neustart; dauerhaft: %1 in /etc/sysctl.d/90-vantor.conf eintragen)</translation>
    </message>
    <message>
        <source>UDP port %1 is held by %2</source>
        <translation>UDP-Port %1 ist von %2 belegt</translation>
    </message>
    <message>
        <source>the devices answer to that port, and only one program can take the answers</source>
        <translation>die Geräte antworten an diesen Port, und nur ein Programm kann die Antworten empfangen</translation>
    </message>
    <message>
        <source>end it and try again (kill %1)</source>
        <translation>dieses Programm beenden und es erneut versuchen (kill %1)</translation>
    </message>
    <message>
        <source>end it and try again (taskkill /PID %1)</source>
        <translation>dieses Programm beenden und es erneut versuchen (taskkill /PID %1)</translation>
    </message>
    <message>
        <source>UDP port %1 is in use by another program</source>
        <translation>UDP-Port %1 wird von einem anderen Programm verwendet</translation>
    </message>
    <message>
        <source>close that program (another Vantor, perhaps) and try again; sudo ss -ulpn &apos;sport = :%1&apos; names it on Linux, netstat -abno -p udp on Windows</source>
        <translation>dieses Programm (vielleicht ein anderes Vantor) schließen und es erneut versuchen; unter Linux nennt es sudo ss -ulpn &apos;sport = :%1&apos;, unter Windows netstat -abno -p udp</translation>
    </message>
    <message>
        <source>UDP port %1 lies in a range Windows reserved (error %2)</source>
        <translation>UDP-Port %1 liegt in einem von Windows reservierten Bereich (Fehler %2)</translation>
    </message>
    <message>
        <source>Hyper-V, WSL or Docker reserve ranges of ports that no program may open</source>
        <translation>Hyper-V, WSL oder Docker reservieren Portbereiche, die kein Programm öffnen darf</translation>
    </message>
    <message>
        <source>(lists the reserved ranges; an administrator frees one reserved in passing with net stop winnat, then net start winnat)</source>
        <translation>(zeigt die reservierten Bereiche; ein nebenbei reservierter Bereich wird von einem Administrator mit net stop winnat, dann net start winnat freigegeben)</translation>
    </message>
    <message>
        <source>UDP port %1 could not be opened (error %2)</source>
        <translation>UDP-Port %1 konnte nicht geöffnet werden (Fehler %2)</translation>
    </message>
    <message>
        <source>the system refused it for a reason of its own</source>
        <translation>das System hat es aus eigenem Grund abgelehnt</translation>
    </message>
    <message>
        <source>no adapter is up</source>
        <translation>kein Adapter ist aktiv</translation>
    </message>
    <message>
        <source>requests leave only through adapters that are up</source>
        <translation>Anfragen gehen nur über aktive Adapter hinaus</translation>
    </message>
    <message>
        <source>bring up the adapter cabled to the devices&apos; switch (Linux: sudo ip link set NAME up)</source>
        <translation>den Adapter aktivieren, der mit dem Switch der Geräte verkabelt ist (Linux: sudo ip link set NAME up)</translation>
    </message>
    <message>
        <source>%1 has no link</source>
        <translation>%1 hat keine Verbindung</translation>
    </message>
    <message>
        <source>its cable is unplugged, or what is at its other end is off</source>
        <translation>sein Kabel ist nicht eingesteckt, oder das Gerät am anderen Ende ist aus</translation>
    </message>
    <message>
        <source>plug %1&apos;s cable into the devices&apos; switch and check that the switch is on</source>
        <translation>das Kabel von %1 in den Switch der Geräte stecken und prüfen, ob der Switch eingeschaltet ist</translation>
    </message>
    <message>
        <source>the firewall dropped %1 to UDP port %2%3</source>
        <translation>die Firewall verwarf %1 an UDP-Port %2%3</translation>
    </message>
    <message>
        <source>the firewall drops answers to UDP port %1%2</source>
        <translation>die Firewall verwirft Antworten an UDP-Port %1%2</translation>
    </message>
    <message>
        <source>the devices answer by broadcast to that port, and a rule drops it</source>
        <translation>die Geräte antworten per Broadcast an diesen Port, und eine Regel verwirft ihn</translation>
    </message>
    <message>
        <source>the firewall probably drops answers to UDP port %1%2: it drops what no rule lets in</source>
        <translation>die Firewall verwirft wahrscheinlich Antworten an UDP-Port %1%2: sie verwirft alles, was keine Regel hereinlässt</translation>
    </message>
    <message>
        <source>the answers are broadcasts to another port than the request left from, so the firewall does not take them for replies (established or related)</source>
        <translation>die Antworten sind Broadcasts an einen anderen Port als den, von dem die Anfrage ausging; die Firewall hält sie daher nicht für Antworten (established oder related)</translation>
    </message>
    <message>
        <source>%1 came in through %2, which &quot;Scan on&quot; leaves out</source>
        <translation>%1 kamen über %2 herein, das &quot;Suchen über&quot; auslässt</translation>
    </message>
    <message>
        <source>only answers that arrive through the adapters chosen count</source>
        <translation>nur Antworten, die über die gewählten Adapter ankommen, zählen</translation>
    </message>
    <message>
        <source>tick %1 under &quot;Scan on&quot; in the window menu, or choose &quot;All adapters&quot;</source>
        <translation>im Fenstermenü unter &quot;Suchen über&quot; %1 ankreuzen oder &quot;Alle Adapter&quot; wählen</translation>
    </message>
    <message>
        <source>%1 came in through %2, which --interface leaves out</source>
        <translation>%1 kamen über %2 herein, das --interface auslässt</translation>
    </message>
    <message>
        <source>only answers that arrive through the adapters named count</source>
        <translation>nur Antworten, die über die genannten Adapter ankommen, zählen</translation>
    </message>
    <message>
        <source>add --interface %1, or leave --interface out</source>
        <translation>--interface %1 hinzufügen oder --interface weglassen</translation>
    </message>
    <message>
        <source>the adapter list</source>
        <translation>die Adapterliste</translation>
    </message>
    <message>
        <source>the routing table</source>
        <translation>die Routingtabelle</translation>
    </message>
    <message>
        <source>the reverse path filter&apos;s settings</source>
        <translation>die Einstellungen des Reverse-Path-Filters</translation>
    </message>
    <message>
        <source>the kernel&apos;s count of answers the reverse path filter dropped</source>
        <translation>die Zahl der Antworten, die der Reverse-Path-Filter des Kernels verworfen hat</translation>
    </message>
    <message>
        <source>the firewall&apos;s rules (nft -j list ruleset needs root: sudo vantor-cli doctor reads them)</source>
        <translation>die Regeln der Firewall (nft -j list ruleset braucht root: sudo vantor-cli doctor liest sie)</translation>
    </message>
    <message>
        <source>the firewall&apos;s rules (nothing here reads them: nft is not installed, or this system&apos;s firewall is not read yet)</source>
        <translation>die Regeln der Firewall (hier liest sie nichts: nft ist nicht installiert, oder die Firewall dieses Systems wird noch nicht gelesen)</translation>
    </message>
    <message>
        <source>what the firewall does to UDP port %1 (its rules hold sets, maps, marks, jumps or iptables rules this check does not judge)</source>
        <translation>was die Firewall mit UDP-Port %1 macht (ihre Regeln enthalten Sets, Maps, Marks, Sprünge oder iptables-Regeln, die diese Prüfung nicht bewertet)</translation>
    </message>
    <message>
        <source>other users&apos; programs (who holds a port; root sees them)</source>
        <translation>Programme anderer Benutzer (wer einen Port belegt; root sieht sie)</translation>
    </message>
    <message>
        <source>Group Policy decides this PC&apos;s firewall rules, so a rule made on the PC changes nothing: ask IT to deploy this one</source>
        <translation>Die Firewall-Regeln dieses PCs legt eine Gruppenrichtlinie fest, eine am PC angelegte Regel ändert nichts: bitten Sie die IT, diese zu verteilen</translation>
    </message>
    <message>
        <source>run the Vantor installer again: it adds the rules that let the answers in</source>
        <translation>führen Sie das Vantor-Installationsprogramm erneut aus: es legt die Regeln an, die die Antworten hereinlassen</translation>
    </message>
    <message>
        <source>or, for a copy from the zip or for IT, from an administrator&apos;s command prompt:</source>
        <translation>oder, für eine Kopie aus dem ZIP-Archiv oder für die IT, in einer Eingabeaufforderung als Administrator:</translation>
    </message>
    <message>
        <source>(if Windows made block rules when its &quot;allow access&quot; question was cancelled, they win over every allow rule: remove them first with %1)</source>
        <translation>(hat Windows Blockierregeln angelegt, als seine Frage „Zugriff zulassen“ abgebrochen wurde, gehen sie jeder Zulassungsregel vor: entfernen Sie sie zuerst mit %1)</translation>
    </message>
    <message>
        <source>Windows Defender Firewall blocks all incoming connections, the answers to UDP port %1 among them</source>
        <translation>die Windows Defender Firewall blockiert alle eingehenden Verbindungen, darunter die Antworten an UDP-Port %1</translation>
    </message>
    <message>
        <source>&quot;Block all incoming connections&quot; is set for a network this PC is on, and it outweighs every rule that lets a program in</source>
        <translation>„Alle eingehenden Verbindungen blockieren“ ist für ein Netzwerk dieses PCs eingestellt und geht jeder Regel vor, die ein Programm hereinlässt</translation>
    </message>
    <message>
        <source>Group Policy sets it on this PC: ask IT to turn it off for the network the devices are on</source>
        <translation>eine Gruppenrichtlinie stellt es auf diesem PC ein: bitten Sie die IT, es für das Netzwerk der Geräte abzuschalten</translation>
    </message>
    <message>
        <source>in Windows Security, Firewall &amp; network protection, open the network marked (active) and untick &quot;Blocks all incoming connections&quot; under Microsoft Defender Firewall</source>
        <translation>öffnen Sie in Windows-Sicherheit unter Firewall- &amp; Netzwerkschutz das mit (aktiv) markierte Netzwerk und entfernen Sie unter Microsoft Defender Firewall das Häkchen bei „Blockiert alle eingehenden Verbindungen“</translation>
    </message>
    <message>
        <source>Windows Defender Firewall probably drops answers to UDP port %1: no rule lets them in for this program</source>
        <translation>die Windows Defender Firewall verwirft wahrscheinlich Antworten an UDP-Port %1: keine Regel lässt sie für dieses Programm herein</translation>
    </message>
    <message>
        <source>the devices answer by broadcast to that port, which Windows takes for unasked traffic and lets in only through a rule for the program</source>
        <translation>die Geräte antworten per Broadcast an diesen Port; Windows hält das für unangeforderten Verkehr und lässt ihn nur über eine Regel für das Programm herein</translation>
    </message>
    <message>
        <source>what Windows Defender Firewall does to UDP port %1 (it did not answer, or lets it in from some senders only)</source>
        <translation>was die Windows Defender Firewall mit UDP-Port %1 macht (sie hat nicht geantwortet, oder sie lässt ihn nur von manchen Absendern herein)</translation>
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
    <message>
        <source>%1 at %2 (serial number %3)</source>
        <translation>%1 unter %2 (Seriennummer %3)</translation>
    </message>
    <message>
        <source>%1 devices answer as %2:</source>
        <translation>%1 Geräte antworten als %2:</translation>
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
    <name>vantor::DiagnosisDialog</name>
    <message>
        <source>To clear the way:</source>
        <translation>So wird der Weg frei:</translation>
    </message>
    <message>
        <source>&quot;Diagnose...&quot; in the window menu shows the whole report.</source>
        <translation>&quot;Diagnose...&quot; im Fenstermenü zeigt den ganzen Bericht.</translation>
    </message>
    <message>
        <source>Diagnosis</source>
        <translation>Diagnose</translation>
    </message>
    <message>
        <source>Diagnosis report</source>
        <translation>Diagnosebericht</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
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
    <message>
        <source>%1 s</source>
        <translation>%1 Sekunden</translation>
    </message>
    <message>
        <source>&amp;Diagnose...</source>
        <translation>&amp;Diagnostizieren...</translation>
    </message>
    <message>
        <source>The adapter chosen under &quot;Scan on&quot; is not there: %1.<byte value="xd"/>Vantor scans on all adapters until it is back.</source>
        <translation>Der unter „Suchen über“ gewählte Adapter ist nicht vorhanden: %1.<byte value="xd"/>Vantor sucht über alle Adapter, bis er wieder da ist.</translation>
    </message>
    <message>
        <source>%1 (not there)</source>
        <translation>%1 (nicht vorhanden)</translation>
    </message>
    <message>
        <source>The adapter chosen under &quot;Scan on&quot; cannot be used now: %1.<byte value="xd"/>Vantor scans on all adapters until it can.</source>
        <translation>Der unter „Suchen über“ gewählte Adapter ist jetzt nicht nutzbar: %1.<byte value="xd"/>Vantor sucht über alle Adapter, bis er es wieder ist.</translation>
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
    <message>
        <source>%1 is this PC&apos;s address on %2</source>
        <translation>%1 ist die Adresse dieses PCs an %2</translation>
    </message>
    <message>
        <source>%1 %2 answers at %3</source>
        <translation>%1 %2 antwortet unter %3</translation>
    </message>
    <message>
        <source>%1.<byte value="xd"/><byte value="xd"/>Do you want to give the QX9400 this address all the same?</source>
        <translation>%1.<byte value="xd"/><byte value="xd"/>Möchten Sie dem QX9400 diese Adresse trotzdem geben?</translation>
    </message>
    <message>
        <source>Address in use</source>
        <translation>Adresse belegt</translation>
    </message>
    <message>
        <source><byte value="xd"/><byte value="xd"/>A new address would reach every one of them, so none is sent. Give each device its own MAC address first.</source>
        <translation><byte value="xd"/><byte value="xd"/>Eine neue Adresse würde jedes von ihnen erreichen, daher wird keine gesendet. Geben Sie zuerst jedem Gerät eine eigene MAC-Adresse.</translation>
    </message>
</context>
</TS>
