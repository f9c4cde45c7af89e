<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Command</name>
    <message>
        <source>add of game %1</source>
        <translation>Hinzufügen des Spiels %1</translation>
    </message>
    <message>
        <source>rename of game %1 to %2</source>
        <translation>Umbenennen des Spiels %1 in %2</translation>
    </message>
    <message>
        <source>delete of game %1</source>
        <translation>Löschen des Spiels %1</translation>
    </message>
    <message>
        <source>move of game %1</source>
        <translation>Verschieben des Spiels %1</translation>
    </message>
    <message>
        <source>add of %1 to %2</source>
        <translation>Hinzufügen von %1 zu %2</translation>
    </message>
    <message>
        <source>delete of %1 from %2</source>
        <translation>Löschen von %1 aus %2</translation>
    </message>
    <message>
        <source>edit of %1 in %2</source>
        <translation>Ändern von %1 in %2</translation>
    </message>
    <message>
        <source>%1 %2 for %3 in %4</source>
        <translation>%1 %2 für %3 in %4</translation>
    </message>
    <message>
        <source>on</source>
        <translation>an</translation>
    </message>
    <message>
        <source>off</source>
        <translation>aus</translation>
    </message>
    <message>
        <source>delete of all players from %1</source>
        <translation>Löschen aller Spieler aus %1</translation>
    </message>
    <message>
        <source>move of %1 in %2</source>
        <translation>Verschieben von %1 in %2</translation>
    </message>
    <message>
        <source>move of %1 to the top of %2</source>
        <translation>Verschieben von %1 an die Spitze von %2</translation>
    </message>
    <message>
        <source>blink</source>
        <translation>Blinken</translation>
    </message>
    <message>
        <source>star</source>
        <translation>Stern</translation>
    </message>
    <message>
        <source>phone</source>
        <translation>Telefon</translation>
    </message>
    <message>
        <source>Another desk has just changed this list, so nothing was done. The lists now show the room as it is.</source>
        <translation>Ein anderer Arbeitsplatz hat diese Liste gerade geändert, daher ist nichts geschehen. Die Listen zeigen jetzt den Raum, wie er ist.</translation>
    </message>
    <message>
        <source>call of %1 in %2</source>
        <translation>Aufruf von %1 in %2</translation>
    </message>
    <message>
        <source>cancelled call of %1 in %2</source>
        <translation>widerrufener Aufruf von %1 in %2</translation>
    </message>
    <message>
        <source>%1 away from %2</source>
        <translation>%1 abwesend von %2</translation>
    </message>
    <message>
        <source>%1 back in %2</source>
        <translation>%1 zurück in %2</translation>
    </message>
    <message>
        <source>seat of %1 from %2</source>
        <translation>Platzieren von %1 aus %2</translation>
    </message>
    <message>
        <source>no-show of %1 in %2</source>
        <translation>Nichterscheinen von %1 in %2</translation>
    </message>
    <message>
        <source>interest list of %1</source>
        <translation>Interessenliste %1</translation>
    </message>
    <message>
        <source>start of game %1</source>
        <translation>Start des Spiels %1</translation>
    </message>
    <message>
        <source>add of %1 to %2 lists</source>
        <translation>Hinzufügen von %1 zu %2 Listen</translation>
    </message>
</context>
<context>
    <name>ConnectionCheck</name>
    <message>
        <source>The PostgreSQL driver is not installed on this computer (Debian package libqt6sql6-psql).</source>
        <translation>Der PostgreSQL-Treiber ist auf diesem Rechner nicht installiert (Debian-Paket libqt6sql6-psql).</translation>
    </message>
    <message>
        <source>The server refused the user name or the password.</source>
        <translation>Der Server hat den Benutzernamen oder das Passwort abgelehnt.</translation>
    </message>
    <message>
        <source>The server knows no user named &quot;%1&quot;.</source>
        <translation>Der Server kennt keinen Benutzer namens „%1“.</translation>
    </message>
    <message>
        <source>The server has no database named &quot;%1&quot;.</source>
        <translation>Der Server hat keine Datenbank namens „%1“.</translation>
    </message>
    <message>
        <source>No computer named &quot;%1&quot; was found on the network.</source>
        <translation>Im Netzwerk wurde kein Rechner namens „%1“ gefunden.</translation>
    </message>
    <message>
        <source>Nothing answers at %1: the database server is not running there, or a firewall blocks it.</source>
        <translation>Unter %1 antwortet nichts: Dort läuft kein Datenbankserver, oder eine Firewall blockiert ihn.</translation>
    </message>
    <message>
        <source>The computer %1 cannot be reached: check the address and the network.</source>
        <translation>Der Rechner %1 ist nicht erreichbar: Adresse und Netzwerk prüfen.</translation>
    </message>
    <message>
        <source>The database server cannot be used.</source>
        <translation>Der Datenbankserver ist nicht nutzbar.</translation>
    </message>
    <message>
        <source>Choose the database file.</source>
        <translation>Die Datenbankdatei wählen.</translation>
    </message>
    <message>
        <source>There is no database file %1.</source>
        <translation>Es gibt keine Datenbankdatei %1.</translation>
    </message>
    <message>
        <source>The server address names no database: it ends in /name-of-the-database.</source>
        <translation>Die Serveradresse nennt keine Datenbank: Sie endet auf /name-der-datenbank.</translation>
    </message>
    <message>
        <source>The port of the server address is to be a number from 1 to 65535.</source>
        <translation>Der Port der Serveradresse muss eine Zahl von 1 bis 65535 sein.</translation>
    </message>
</context>
<context>
    <name>CsvExport</name>
    <message>
        <source>cannot read %1</source>
        <translation>%1 ist nicht lesbar</translation>
    </message>
    <message>
        <source>: invalid setting </source>
        <translation>: ungültige Einstellung </translation>
    </message>
    <message>
        <source>TAVLO: --%1 needs a date as YYYY-MM-DD, not &quot;%2&quot;
</source>
        <translation>TAVLO: --%1 braucht ein Datum als JJJJ-MM-TT, nicht „%2“
</translation>
    </message>
    <message>
        <source>Write the journal of changes as CSV to &lt;file&gt; (&quot;-&quot;: the standard output) and end, without a window.</source>
        <translation>Das Journal der Änderungen als CSV nach &lt;file&gt; schreiben („-“: die Standardausgabe) und ohne Fenster enden.</translation>
    </message>
    <message>
        <source>With --export-csv: from this day on (local time).</source>
        <translation>Mit --export-csv: ab diesem Tag (Ortszeit).</translation>
    </message>
    <message>
        <source>With --export-csv: up to this day, included.</source>
        <translation>Mit --export-csv: bis einschließlich diesem Tag.</translation>
    </message>
    <message>
        <source>TAVLO: --from and --to go with --export-csv FILE
</source>
        <translation>TAVLO: --from und --to gehören zu --export-csv DATEI
</translation>
    </message>
    <message>
        <source>TAVLO: --export-csv needs a file name (&quot;-&quot;: the standard output)
</source>
        <translation>TAVLO: --export-csv braucht einen Dateinamen („-“: die Standardausgabe)
</translation>
    </message>
    <message>
        <source>TAVLO: &quot;%1&quot; is no option; the export takes --export-csv FILE, --from and --to
</source>
        <translation>TAVLO: „%1“ ist keine Option; der Export nimmt --export-csv DATEI, --from und --to
</translation>
    </message>
    <message>
        <source>TAVLO: --from %1 comes after --to %2
</source>
        <translation>TAVLO: --from %1 liegt nach --to %2
</translation>
    </message>
    <message>
        <source>TAVLO: cannot read the database %1: %2
</source>
        <translation>TAVLO: die Datenbank %1 ist nicht lesbar: %2
</translation>
    </message>
    <message>
        <source>TAVLO: cannot write to the standard output
</source>
        <translation>TAVLO: die Standardausgabe ist nicht beschreibbar
</translation>
    </message>
    <message>
        <source>TAVLO: cannot write %1: %2
</source>
        <translation>TAVLO: %1 kann nicht geschrieben werden: %2
</translation>
    </message>
    <message>
        <source>TAVLO: %1 %2 written to %3
</source>
        <translation>TAVLO: %1 %2 in %3 geschrieben
</translation>
    </message>
    <message>
        <source>change</source>
        <translation>Änderung</translation>
    </message>
    <message>
        <source>changes</source>
        <translation>Änderungen</translation>
    </message>
</context>
<context>
    <name>PhonePage</name>
    <message>
        <source>TAVLO – waiting lists</source>
        <translation>TAVLO – Wartelisten</translation>
    </message>
    <message>
        <source>Loading the board…</source>
        <translation>Die Tafel wird geladen…</translation>
    </message>
    <message>
        <source>Find your name</source>
        <translation>Ihren Namen suchen</translation>
    </message>
    <message>
        <source>First letters of your name</source>
        <translation>Anfangsbuchstaben Ihres Namens</translation>
    </message>
    <message>
        <source>This page needs JavaScript turned on to show the waiting lists.</source>
        <translation>Diese Seite braucht JavaScript, um die Wartelisten zu zeigen.</translation>
    </message>
    <message>
        <source>No waiting lists</source>
        <translation>Keine Wartelisten</translation>
    </message>
    <message>
        <source> waiting</source>
        <translation> wartend</translation>
    </message>
    <message>
        <source>No name starts with that.</source>
        <translation>Kein Name beginnt so.</translation>
    </message>
    <message>
        <source> in </source>
        <translation> in </translation>
    </message>
    <message>
        <source>st</source>
        <translation>.</translation>
    </message>
    <message>
        <source>nd</source>
        <translation>.</translation>
    </message>
    <message>
        <source>rd</source>
        <translation>.</translation>
    </message>
    <message>
        <source>th</source>
        <translation>.</translation>
    </message>
    <message>
        <source>Updated </source>
        <translation>Aktualisiert </translation>
    </message>
    <message>
        <source>The board could not be read; trying again.</source>
        <translation>Die Tafel war nicht lesbar; neuer Versuch folgt.</translation>
    </message>
    <message>
        <source>The board is not there; trying again.</source>
        <translation>Die Tafel fehlt; neuer Versuch folgt.</translation>
    </message>
    <message>
        <source>Cannot reach the board; trying again.</source>
        <translation>Die Tafel ist nicht erreichbar; neuer Versuch folgt.</translation>
    </message>
    <message>
        <source>en</source>
        <extracomment>The page&apos;s language code.</extracomment>
        <translation>de</translation>
    </message>
    <message>
        <source>called </source>
        <translation>aufgerufen </translation>
    </message>
    <message>
        <source>away </source>
        <translation>abwesend </translation>
    </message>
    <message>
        <source>Interest: </source>
        <translation>Interesse: </translation>
    </message>
    <message>
        <source> players</source>
        <translation> Spieler</translation>
    </message>
</context>
<context>
    <name>ProgramFolder</name>
    <message>
        <source>cannot create the folder %1</source>
        <translation>der Ordner %1 kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>cannot copy %1 to %2</source>
        <translation>%1 kann nicht nach %2 kopiert werden</translation>
    </message>
    <message>
        <source>Program folder: %1 (installed: your own data folder; the first start fills it from %2)</source>
        <translation>Programmordner: %1 (installiert: Ihr eigener Datenordner; der erste Start füllt ihn aus %2)</translation>
    </message>
    <message>
        <source>Program folder: %1 (portable: the folder of the program itself)</source>
        <translation>Programmordner: %1 (portabel: der Ordner des Programms selbst)</translation>
    </message>
</context>
<context>
    <name>ReportCharts</name>
    <message>
        <source>Players waiting</source>
        <translation>Wartende Spieler</translation>
    </message>
    <message>
        <source>players</source>
        <translation>Spieler</translation>
    </message>
    <message>
        <source>Waiting times of players who reached the top (minutes)</source>
        <translation>Wartezeiten der Spieler, die an die Reihe kamen (Minuten)</translation>
    </message>
    <message>
        <source>Median</source>
        <translation>Median</translation>
    </message>
    <message>
        <source>90th percentile</source>
        <translation>90. Perzentil</translation>
    </message>
    <message>
        <source>minutes</source>
        <translation>Minuten</translation>
    </message>
    <message>
        <source>Players added and removed per hour</source>
        <translation>Hinzugefügte und entfernte Spieler je Stunde</translation>
    </message>
    <message>
        <source>Added</source>
        <translation>Hinzugefügt</translation>
    </message>
    <message>
        <source>Removed</source>
        <translation>Entfernt</translation>
    </message>
    <message>
        <source>hour of the day</source>
        <translation>Stunde des Tages</translation>
    </message>
</context>
<context>
    <name>TAVLO</name>
    <message>
        <source>TAVLO keeps the waiting lists of a card room&apos;s games for the large screen.</source>
        <translation>TAVLO führt die Wartelisten der Spiele eines Kartenraums für den großen Bildschirm.</translation>
    </message>
</context>
<context>
    <name>TAVLO-Display</name>
    <message>
        <source>TAVLO-Display shows the waiting lists of TAVLO full screen on a large screen.
Its own settings are the lines of TAVLO-Display.ini in the program folder (see --settings).</source>
        <translation>TAVLO-Display zeigt die Wartelisten von TAVLO im Vollbild auf einem großen Bildschirm.
Seine eigenen Einstellungen sind die Zeilen von TAVLO-Display.ini im Programmordner (siehe --settings).</translation>
    </message>
    <message>
        <source>cannot read %1: %2</source>
        <translation>%1 ist nicht lesbar: %2</translation>
    </message>
</context>
<context>
    <name>UndoHistory</name>
    <message>
        <source>Undo %1</source>
        <translation>Rückgängig: %1</translation>
    </message>
    <message>
        <source>Redo %1</source>
        <translation>Wiederholen: %1</translation>
    </message>
    <message>
        <source>redone</source>
        <translation>wiederholt</translation>
    </message>
    <message>
        <source>undone</source>
        <translation>rückgängig gemacht</translation>
    </message>
    <message>
        <source>The journal&apos;s record of this change cannot be read, so it cannot be %1. The lists are unchanged.</source>
        <translation>Der Eintrag dieser Änderung im Journal ist nicht lesbar, daher kann sie nicht %1 werden. Die Listen bleiben unverändert.</translation>
    </message>
    <message>
        <source>The journal&apos;s record of this change does not match the lists, so it cannot be %1. The lists are unchanged.</source>
        <translation>Der Eintrag dieser Änderung im Journal passt nicht zu den Listen, daher kann sie nicht %1 werden. Die Listen bleiben unverändert.</translation>
    </message>
    <message>
        <source>Another desk has changed what this was about, so it cannot be %1.</source>
        <translation>Ein anderer Arbeitsplatz hat geändert, worum es hier ging, daher kann es nicht %1 werden.</translation>
    </message>
    <message>
        <source>This change cannot be %1: %2</source>
        <translation>Diese Änderung kann nicht %1 werden: %2</translation>
    </message>
</context>
<context>
    <name>ViewerOptions</name>
    <message>
        <source>%1… (%2 characters)</source>
        <translation>%1… (%2 Zeichen)</translation>
    </message>
    <message>
        <source>Show the board from &lt;folder&gt; instead of the folder named by the FilePath line of TAVLO.ini in the program folder.</source>
        <translation>Die Tafel aus &lt;folder&gt; zeigen statt aus dem Ordner der FilePath-Zeile von TAVLO.ini im Programmordner.</translation>
    </message>
    <message>
        <source>Start full screen (the default).</source>
        <translation>Im Vollbild starten (Standard).</translation>
    </message>
    <message>
        <source>Start in a window.</source>
        <translation>In einem Fenster starten.</translation>
    </message>
    <message>
        <source>Fill this screen: its number, counting from 1, or its name (for example HDMI-1). The primary screen by default.</source>
        <translation>Diesen Bildschirm füllen: seine Nummer, ab 1 gezählt, oder sein Name (zum Beispiel HDMI-1). Sonst der Hauptbildschirm.</translation>
    </message>
    <message>
        <source>Show only these games: names separated by commas, * for any text (for example &quot;Omaha*, Stud&quot;).</source>
        <translation>Nur diese Spiele zeigen: Namen durch Kommas getrennt, * für beliebigen Text (zum Beispiel „Omaha*, Stud“).</translation>
    </message>
    <message>
        <source>Seconds each page of a long list stays on the screen (%1 to %2, 8 by default).</source>
        <translation>Sekunden, die jede Seite einer langen Liste stehen bleibt (%1 bis %2, sonst 8).</translation>
    </message>
    <message>
        <source>standard (the default) or high-contrast.</source>
        <translation>standard (Standard) oder high-contrast.</translation>
    </message>
    <message>
        <source>Show first names with initials (&quot;Alice B.&quot;).</source>
        <translation>Vornamen mit Initialen zeigen („Alice B.“).</translation>
    </message>
    <message>
        <source>Show names as typed (the default).</source>
        <translation>Namen wie eingegeben zeigen (Standard).</translation>
    </message>
    <message>
        <source>Show each game&apos;s wait estimate (&quot;about 25 min&quot;) under its title.</source>
        <translation>Die geschätzte Wartezeit jedes Spiels („about 25 min“) unter seinem Titel zeigen.</translation>
    </message>
    <message>
        <source>Serve the board to phones on the room&apos;s network at this port (off by default).</source>
        <translation>Die Tafel im Netz des Raums an Handys ausliefern, an diesem Port (sonst aus).</translation>
    </message>
    <message>
        <source>Serve the phones&apos; page on this address only (all of this machine&apos;s by default).</source>
        <translation>Die Handyseite nur an dieser Adresse ausliefern (sonst an allen dieses Rechners).</translation>
    </message>
    <message>
        <source>Show full names on the phones&apos; page (first names and initials by default).</source>
        <translation>Volle Namen auf der Handyseite zeigen (sonst Vornamen mit Initialen).</translation>
    </message>
    <message>
        <source>Read the viewer&apos;s settings from &lt;file&gt; instead of TAVLO-Display.ini in the program folder.</source>
        <translation>Die Einstellungen der Anzeige aus &lt;file&gt; lesen statt aus TAVLO-Display.ini im Programmordner.</translation>
    </message>
    <message>
        <source>line %1 not used: %2</source>
        <translation>Zeile %1 nicht verwendet: %2</translation>
    </message>
    <message>
        <source>--%1 takes at most %2 characters, not &quot;%3&quot;</source>
        <translation>--%1 nimmt höchstens %2 Zeichen, nicht „%3“</translation>
    </message>
    <message>
        <source>--games takes names or patterns separated by commas, not &quot;%1&quot;</source>
        <translation>--games nimmt durch Kommas getrennte Namen oder Muster, nicht „%1“</translation>
    </message>
    <message>
        <source>--page-seconds takes a number of seconds from %1 to %2, not &quot;%3&quot;</source>
        <translation>--page-seconds nimmt eine Zahl von Sekunden von %1 bis %2, nicht „%3“</translation>
    </message>
    <message>
        <source>--web-port takes a port number from 0 to 65535, not &quot;%1&quot;</source>
        <translation>--web-port nimmt eine Portnummer von 0 bis 65535, nicht „%1“</translation>
    </message>
    <message>
        <source>--web-address takes an IP address of this machine, not &quot;%1&quot;</source>
        <translation>--web-address nimmt eine IP-Adresse dieses Rechners, nicht „%1“</translation>
    </message>
    <message>
        <source>--theme takes standard or high-contrast, not &quot;%1&quot;</source>
        <translation>--theme nimmt standard oder high-contrast, nicht „%1“</translation>
    </message>
</context>
<context>
    <name>WaitEstimate</name>
    <message>
        <source>%1 min</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>%1 h</source>
        <translation>%1 h</translation>
    </message>
    <message>
        <source>%1 h %2 min</source>
        <translation>%1 h %2 min</translation>
    </message>
    <message>
        <source>not enough data</source>
        <translation>zu wenige Daten</translation>
    </message>
    <message>
        <source>over %1</source>
        <translation>über %1</translation>
    </message>
    <message>
        <source>about %1</source>
        <translation>etwa %1</translation>
    </message>
</context>
<context>
    <name>WaitingListStore</name>
    <message>
        <source>Unknown database error</source>
        <translation>Unbekannter Datenbankfehler</translation>
    </message>
    <message>
        <source>The connection to the database server was lost, so nothing of this change was saved.</source>
        <translation>Die Verbindung zum Datenbankserver ist abgerissen, daher wurde von dieser Änderung nichts gespeichert.</translation>
    </message>
    <message>
        <source>Could not find file &apos;%1&apos;.</source>
        <translation>Die Datei „%1“ wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>Cannot open %1: %2</source>
        <translation>%1 lässt sich nicht öffnen: %2</translation>
    </message>
    <message>
        <source>Cannot follow the changes of other desks on %1: %2</source>
        <translation>Den Änderungen anderer Arbeitsplätze auf %1 kann nicht gefolgt werden: %2</translation>
    </message>
    <message>
        <source>The database %1 is not open.</source>
        <translation>Die Datenbank %1 ist nicht geöffnet.</translation>
    </message>
</context>
<context>
    <name>tavlo::BoardPublisher</name>
    <message>
        <source>Cannot copy %1 to %2: %3</source>
        <translation>%1 kann nicht nach %2 kopiert werden: %3</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
</context>
<context>
    <name>tavlo::Console</name>
    <message>
        <source>Permission denied: %1</source>
        <translation>Zugriff verweigert: %1</translation>
    </message>
    <message>
        <source>Invalid setting: </source>
        <translation>Ungültige Einstellung: </translation>
    </message>
    <message>
        <source>Unexpected Error!</source>
        <translation>Unerwarteter Fehler!</translation>
    </message>
    <message>
        <source>Cannot %1 file %2</source>
        <translation>Datei %2 kann nicht %1 werden</translation>
    </message>
    <message>
        <source> is missing or cannot</source>
        <translation> fehlt oder es besteht keine</translation>
    </message>
    <message>
        <source>connect to mapped drive/network location</source>
        <translation>Verbindung zum Netzlaufwerk</translation>
    </message>
    <message>
        <source>TAVLO-Display.hta file is missing!</source>
        <translation>Die Datei TAVLO-Display.hta fehlt!</translation>
    </message>
    <message>
        <source>Video display will not be possible.</source>
        <translation>Die Anzeige auf dem Bildschirm ist nicht möglich.</translation>
    </message>
    <message>
        <source>TAVLO-Display.jpg file is missing!</source>
        <translation>Die Datei TAVLO-Display.jpg fehlt!</translation>
    </message>
    <message>
        <source>There will be no background image</source>
        <translation>Die Anzeige auf dem Bildschirm</translation>
    </message>
    <message>
        <source>on the video display.</source>
        <translation>hat kein Hintergrundbild.</translation>
    </message>
    <message>
        <source>connect to the database server</source>
        <translation>Verbindung zum Datenbankserver</translation>
    </message>
    <message>
        <source>READ</source>
        <translation>GELESEN</translation>
    </message>
    <message>
        <source>WRITE</source>
        <translation>GESCHRIEBEN</translation>
    </message>
    <message>
        <source>The database stays %1:</source>
        <translation>Die Datenbank bleibt %1:</translation>
    </message>
    <message>
        <source>Open the waiting lists of %1 now?</source>
        <translation>Die Wartelisten von %1 jetzt öffnen?</translation>
    </message>
    <message>
        <source>TAVLO closes its window and opens again with them.</source>
        <translation>TAVLO schließt sein Fenster und öffnet sich mit ihnen neu.</translation>
    </message>
    <message>
        <source>Cannot WRITE file %1</source>
        <translation>Die Datei %1 kann nicht GESCHRIEBEN werden</translation>
    </message>
</context>
<context>
    <name>tavlo::GameEntryDelegate</name>
    <message>
        <source>Interest: %1</source>
        <translation>Interesse: %1</translation>
    </message>
</context>
<context>
    <name>tavlo::ListPanel</name>
    <message>
        <source>The game whose waiting list is shown</source>
        <translation>Das Spiel, dessen Warteliste gezeigt wird</translation>
    </message>
    <message>
        <source>Games</source>
        <translation>Spiele</translation>
    </message>
    <message>
        <source>Waiting list</source>
        <translation>Warteliste</translation>
    </message>
    <message>
        <source>The games; the selected game&apos;s players are shown beside it.</source>
        <translation>Die Spiele; die Spieler des gewählten Spiels stehen daneben.</translation>
    </message>
    <message>
        <source>The players waiting for the selected game, first to be called at the top.</source>
        <translation>Die Spieler, die auf das gewählte Spiel warten; wer zuerst aufgerufen wird, steht oben.</translation>
    </message>
    <message>
        <source>Game name</source>
        <translation>Spielname</translation>
    </message>
    <message>
        <source>Player name</source>
        <translation>Spielername</translation>
    </message>
    <message>
        <source>On for this player.</source>
        <translation>An für diesen Spieler.</translation>
    </message>
    <message>
        <source>Off for this player.</source>
        <translation>Aus für diesen Spieler.</translation>
    </message>
    <message>
        <source>Move game up</source>
        <translation>Spiel nach oben</translation>
    </message>
    <message>
        <source>Moves the selected game one place up.</source>
        <translation>Schiebt das gewählte Spiel einen Platz nach oben.</translation>
    </message>
    <message>
        <source>Move game down</source>
        <translation>Spiel nach unten</translation>
    </message>
    <message>
        <source>Moves the selected game one place down.</source>
        <translation>Schiebt das gewählte Spiel einen Platz nach unten.</translation>
    </message>
    <message>
        <source>Delete game</source>
        <translation>Spiel löschen</translation>
    </message>
    <message>
        <source>Deletes the selected game and its waiting list, after asking.</source>
        <translation>Löscht das gewählte Spiel und seine Warteliste, nach Rückfrage.</translation>
    </message>
    <message>
        <source>Add new game</source>
        <translation>Neues Spiel</translation>
    </message>
    <message>
        <source>Opens the name box for a new game.</source>
        <translation>Öffnet das Namensfeld für ein neues Spiel.</translation>
    </message>
    <message>
        <source>Save game</source>
        <translation>Spiel speichern</translation>
    </message>
    <message>
        <source>Saves the name in the name box.</source>
        <translation>Speichert den Namen im Namensfeld.</translation>
    </message>
    <message>
        <source>Edit game</source>
        <translation>Spiel ändern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Game name cannot be blank</source>
        <translation>Der Spielname darf nicht leer sein</translation>
    </message>
    <message>
        <source>Sure you want to delete </source>
        <translation>Wirklich löschen: </translation>
    </message>
    <message>
        <source>Move player up</source>
        <translation>Spieler nach oben</translation>
    </message>
    <message>
        <source>Moves the selected player one place up.</source>
        <translation>Schiebt den gewählten Spieler einen Platz nach oben.</translation>
    </message>
    <message>
        <source>Move player down</source>
        <translation>Spieler nach unten</translation>
    </message>
    <message>
        <source>Moves the selected player one place down.</source>
        <translation>Schiebt den gewählten Spieler einen Platz nach unten.</translation>
    </message>
    <message>
        <source>Move player to top</source>
        <translation>Spieler an die Spitze</translation>
    </message>
    <message>
        <source>Moves the selected player to the top of the list.</source>
        <translation>Schiebt den gewählten Spieler an die Spitze der Liste.</translation>
    </message>
    <message>
        <source>Blink ON/OFF</source>
        <translation>Blinken AN/AUS</translation>
    </message>
    <message>
        <source>Blink</source>
        <translation>Blinken</translation>
    </message>
    <message>
        <source>Makes the selected player&apos;s name blink on the large screen, or stop blinking.</source>
        <translation>Lässt den Namen des gewählten Spielers auf dem großen Bildschirm blinken, oder nicht mehr.</translation>
    </message>
    <message>
        <source>Star symbol ON/OFF</source>
        <translation>Stern AN/AUS</translation>
    </message>
    <message>
        <source>Star</source>
        <translation>Stern</translation>
    </message>
    <message>
        <source>Puts a star by the selected player&apos;s name on the large screen, or takes it away.</source>
        <translation>Setzt einen Stern neben den Namen des gewählten Spielers auf dem großen Bildschirm, oder nimmt ihn weg.</translation>
    </message>
    <message>
        <source>Phone symbol ON/OFF</source>
        <translation>Telefon AN/AUS</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Telefon</translation>
    </message>
    <message>
        <source>Puts a phone symbol by the selected player&apos;s name on the large screen, or takes it away.</source>
        <translation>Setzt ein Telefonsymbol neben den Namen des gewählten Spielers auf dem großen Bildschirm, oder nimmt es weg.</translation>
    </message>
    <message>
        <source>Delete player</source>
        <translation>Spieler löschen</translation>
    </message>
    <message>
        <source>Takes the selected player off the list.</source>
        <translation>Nimmt den gewählten Spieler von der Liste.</translation>
    </message>
    <message>
        <source>Delete ALL players</source>
        <translation>ALLE Spieler löschen</translation>
    </message>
    <message>
        <source>Delete all players</source>
        <translation>Alle Spieler löschen</translation>
    </message>
    <message>
        <source>Empties the waiting list, after asking.</source>
        <translation>Leert die Warteliste, nach Rückfrage.</translation>
    </message>
    <message>
        <source>Add new player</source>
        <translation>Neuer Spieler</translation>
    </message>
    <message>
        <source>Opens the name box for a new player.</source>
        <translation>Öffnet das Namensfeld für einen neuen Spieler.</translation>
    </message>
    <message>
        <source>Save player</source>
        <translation>Spieler speichern</translation>
    </message>
    <message>
        <source>Edit player</source>
        <translation>Spieler ändern</translation>
    </message>
    <message>
        <source>Player name cannot be blank</source>
        <translation>Der Spielername darf nicht leer sein</translation>
    </message>
    <message>
        <source>Select a player first</source>
        <translation>Bitte zuerst einen Spieler wählen</translation>
    </message>
    <message>
        <source>Delete ALL players from list</source>
        <translation>ALLE Spieler von der Liste löschen</translation>
    </message>
    <message>
        <source>The same for %1 on %2?</source>
        <translation>Dasselbe für %1 auf %2?</translation>
    </message>
    <message>
        <source>Interest list ON/OFF</source>
        <translation>Interessenliste EIN/AUS</translation>
    </message>
    <message>
        <source>Add to games</source>
        <translation>Zu Spielen hinzufügen</translation>
    </message>
    <message>
        <source>The player waits for these games:</source>
        <translation>Der Spieler wartet auf diese Spiele:</translation>
    </message>
    <message>
        <source>Call player</source>
        <translation>Spieler aufrufen</translation>
    </message>
    <message>
        <source>Calls the selected player to a seat, with a countdown.</source>
        <translation>Ruft den gewählten Spieler mit Countdown an einen Platz.</translation>
    </message>
    <message>
        <source>Seat player</source>
        <translation>Spieler platzieren</translation>
    </message>
    <message>
        <source>Seats the selected player: the player leaves this list and the player&apos;s other lists.</source>
        <translation>Platziert den gewählten Spieler: er verlässt diese Liste und seine anderen Listen.</translation>
    </message>
    <message>
        <source>Cancel call</source>
        <translation>Aufruf widerrufen</translation>
    </message>
    <message>
        <source>No-show</source>
        <translation>Nicht erschienen</translation>
    </message>
    <message>
        <source>Away / back</source>
        <translation>Abwesend / zurück</translation>
    </message>
    <message>
        <source>Seat player, keep other lists</source>
        <translation>Spieler platzieren, andere Listen behalten</translation>
    </message>
    <message>
        <source>Save player to several games</source>
        <translation>Spieler in mehreren Spielen speichern</translation>
    </message>
</context>
<context>
    <name>tavlo::MainWindow</name>
    <message>
        <source> Games</source>
        <translation> Spiele</translation>
    </message>
    <message>
        <source> Players</source>
        <translation> Spieler</translation>
    </message>
    <message>
        <source>Waiting List System</source>
        <translation>Wartelistensystem</translation>
    </message>
    <message>
        <source>Waiting lists, live</source>
        <translation>Wartelisten, live</translation>
    </message>
    <message>
        <source>Reports…</source>
        <translation>Berichte…</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>TAVLO is a very basic waiting list system that is designed to show waiting lists on a large screen like a Plasma or LCD.</source>
        <translation>TAVLO ist ein ganz einfaches Wartelistensystem, das Wartelisten auf einem großen Bildschirm wie einem Plasma- oder LCD-Bildschirm zeigt.</translation>
    </message>
    <message>
        <source>To create a waiting list; add a game and then add players. Players can be moved up and down the list, graphic elements can be added like a star, phone symbol or the name can be made to blink.</source>
        <translation>So entsteht eine Warteliste: ein Spiel hinzufügen, dann Spieler. Spieler lassen sich in der Liste nach oben und unten verschieben, mit einem Stern oder Telefonsymbol versehen oder blinken lassen.</translation>
    </message>
    <message>
        <source>IMPORTANT: To display the TAVLO wating list on a large screen run TAVLO-Display.hta. Any changes made will be automatically refreshed to the display.</source>
        <translation>WICHTIG: Um die Wartelisten von TAVLO auf einem großen Bildschirm zu zeigen, TAVLO-Display.hta starten. Jede Änderung erscheint dort von selbst.</translation>
    </message>
    <message>
        <source>Welcome</source>
        <translation>Willkommen</translation>
    </message>
    <message>
        <source>Opens the vendor&apos;s web page in the browser</source>
        <translation>Öffnet die Webseite des Herstellers im Browser</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>Einstellungen…</translation>
    </message>
</context>
<context>
    <name>tavlo::PlayerEntryDelegate</name>
    <message>
        <source>called %1</source>
        <translation>aufgerufen %1</translation>
    </message>
    <message>
        <source>away %1</source>
        <translation>abwesend %1</translation>
    </message>
    <message>
        <source>also %1</source>
        <translation>auch %1</translation>
    </message>
</context>
<context>
    <name>tavlo::ReportsWindow</name>
    <message>
        <source>TAVLO Reports</source>
        <translation>TAVLO-Berichte</translation>
    </message>
    <message>
        <source>&amp;Today</source>
        <translation>&amp;Heute</translation>
    </message>
    <message>
        <source>&amp;Show</source>
        <translation>&amp;Zeigen</translation>
    </message>
    <message>
        <source>Read the journal again for these days (F5)</source>
        <translation>Das Journal für diese Tage neu lesen (F5)</translation>
    </message>
    <message>
        <source>Export &amp;CSV…</source>
        <translation>&amp;CSV exportieren…</translation>
    </message>
    <message>
        <source>Every change of these days, one row each, for a spreadsheet</source>
        <translation>Jede Änderung dieser Tage, je eine Zeile, für eine Tabellenkalkulation</translation>
    </message>
    <message>
        <source>Export &amp;PDF…</source>
        <translation>&amp;PDF exportieren…</translation>
    </message>
    <message>
        <source>This report with its charts, to print or send</source>
        <translation>Dieser Bericht mit seinen Diagrammen, zum Drucken oder Versenden</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Von</translation>
    </message>
    <message>
        <source>to</source>
        <translation>bis</translation>
    </message>
    <message>
        <source>The journal cannot be read:<byte value="xd"/>
</source>
        <translation>Das Journal ist nicht lesbar:<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 bis %2</translation>
    </message>
    <message>
        <source>%1: %2 changes</source>
        <translation>%1: %2 Änderungen</translation>
    </message>
    <message>
        <source> (%1 undone)</source>
        <translation> (%1 rückgängig gemacht)</translation>
    </message>
    <message>
        <source>, %1 players added, %2 removed.</source>
        <translation>, %1 Spieler hinzugefügt, %2 entfernt.</translation>
    </message>
    <message>
        <source> Longest list: %1, %2 waiting at %3.</source>
        <translation> Längste Liste: %1, %2 wartend um %3.</translation>
    </message>
    <message>
        <source> 1 player reached the top of a list.</source>
        <translation> 1 Spieler kam an die Reihe.</translation>
    </message>
    <message>
        <source> %1 players reached the top of a list.</source>
        <translation> %1 Spieler kamen an die Reihe.</translation>
    </message>
    <message>
        <source>TAVLO report, </source>
        <translation>TAVLO-Bericht, </translation>
    </message>
    <message>
        <source>Cannot write %1</source>
        <translation>%1 kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>Export the journal as CSV</source>
        <translation>Das Journal als CSV exportieren</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
    <message>
        <source>Export the report as PDF</source>
        <translation>Den Bericht als PDF exportieren</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF-Dateien (*.pdf)</translation>
    </message>
    <message>
        <source>First day</source>
        <translation>Erster Tag</translation>
    </message>
    <message>
        <source>Last day</source>
        <translation>Letzter Tag</translation>
    </message>
    <message>
        <source> %1 seated (%2 an hour), no-shows %3% of calls</source>
        <translation> %1 platziert (%2 pro Stunde), nicht erschienen %3% der Aufrufe</translation>
    </message>
    <message>
        <source>, %1 min from call to seat</source>
        <translation>, %1 Min. vom Aufruf bis zum Platz</translation>
    </message>
</context>
<context>
    <name>tavlo::SettingsWindow</name>
    <message>
        <source>TAVLO Settings</source>
        <translation>TAVLO-Einstellungen</translation>
    </message>
    <message>
        <source>Database &amp;file</source>
        <translation>Datenbank&amp;datei</translation>
    </message>
    <message>
        <source>Database file</source>
        <translation>Datenbankdatei</translation>
    </message>
    <message>
        <source>The waiting lists are kept in a file on this computer or a shared folder.</source>
        <translation>Die Wartelisten liegen in einer Datei auf diesem Rechner oder in einem freigegebenen Ordner.</translation>
    </message>
    <message>
        <source>Database file path</source>
        <translation>Pfad der Datenbankdatei</translation>
    </message>
    <message>
        <source>Browse…</source>
        <translation>Durchsuchen…</translation>
    </message>
    <message>
        <source>Choose the database file</source>
        <translation>Die Datenbankdatei wählen</translation>
    </message>
    <message>
        <source>PostgreSQL &amp;server</source>
        <translation>PostgreSQL-&amp;Server</translation>
    </message>
    <message>
        <source>PostgreSQL server</source>
        <translation>PostgreSQL-Server</translation>
    </message>
    <message>
        <source>The waiting lists are kept on a server that several desks share.</source>
        <translation>Die Wartelisten liegen auf einem Server, den sich mehrere Arbeitsplätze teilen.</translation>
    </message>
    <message>
        <source>Server address</source>
        <translation>Serveradresse</translation>
    </message>
    <message>
        <source>postgresql://user:password@host:port/database</source>
        <translation>postgresql://benutzer:passwort@rechner:port/datenbank</translation>
    </message>
    <message>
        <source>&amp;Test connection</source>
        <translation>Verbindung &amp;testen</translation>
    </message>
    <message>
        <source>Test connection</source>
        <translation>Verbindung testen</translation>
    </message>
    <message>
        <source>Tries to reach the server with this address and says what is wrong.</source>
        <translation>Versucht, den Server unter dieser Adresse zu erreichen, und sagt, was nicht stimmt.</translation>
    </message>
    <message>
        <source>Connection test result</source>
        <translation>Ergebnis des Verbindungstests</translation>
    </message>
    <message>
        <source>Display folder</source>
        <translation>Anzeigeordner</translation>
    </message>
    <message>
        <source>The folder where the board for the large screen is written; empty: the program folder.</source>
        <translation>Der Ordner, in den die Tafel für den großen Bildschirm geschrieben wird; leer: der Programmordner.</translation>
    </message>
    <message>
        <source>Choose the display folder</source>
        <translation>Den Anzeigeordner wählen</translation>
    </message>
    <message>
        <source>Rows per list, first row of games</source>
        <translation>Zeilen je Liste, erste Reihe der Spiele</translation>
    </message>
    <message>
        <source>Rows per list, second row of games</source>
        <translation>Zeilen je Liste, zweite Reihe der Spiele</translation>
    </message>
    <message>
        <source>List width in pixels</source>
        <translation>Listenbreite in Pixeln</translation>
    </message>
    <message>
        <source>The width of each game&apos;s list on the board; the lowest value leaves 90% of the column.</source>
        <translation>Die Breite der Liste jedes Spiels auf der Tafel; der kleinste Wert lässt 90 % der Spalte.</translation>
    </message>
    <message>
        <source>90% of the column</source>
        <translation>90 % der Spalte</translation>
    </message>
    <message>
        <source> px</source>
        <translation> px</translation>
    </message>
    <message>
        <source>Start &amp;maximized</source>
        <translation>&amp;Maximiert starten</translation>
    </message>
    <message>
        <source>Start maximized</source>
        <translation>Maximiert starten</translation>
    </message>
    <message>
        <source>Why the settings cannot be saved</source>
        <translation>Warum die Einstellungen nicht gespeichert werden können</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Writes TAVLO.ini and applies the settings.</source>
        <translation>Schreibt TAVLO.ini und wendet die Einstellungen an.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Display folder:</source>
        <translation>Anzeige&amp;ordner:</translation>
    </message>
    <message>
        <source>Rows per list, &amp;first row:</source>
        <translation>Zeilen je Liste, &amp;erste Reihe:</translation>
    </message>
    <message>
        <source>Rows per list, s&amp;econd row:</source>
        <translation>Zeilen je Liste, &amp;zweite Reihe:</translation>
    </message>
    <message>
        <source>List &amp;width:</source>
        <translation>Listen&amp;breite:</translation>
    </message>
    <message>
        <source>TAVLO databases (*.mdb *.db *.sqlite);;All files (*)</source>
        <translation>TAVLO-Datenbanken (*.mdb *.db *.sqlite);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>A server address starts with postgresql://</source>
        <translation>Eine Serveradresse beginnt mit postgresql://</translation>
    </message>
    <message>
        <source>There is no folder %1.</source>
        <translation>Es gibt keinen Ordner %1.</translation>
    </message>
    <message>
        <source>The folder %1 cannot be written to, so the large screen would get no board.</source>
        <translation>In den Ordner %1 kann nicht geschrieben werden, so bekäme der große Bildschirm keine Tafel.</translation>
    </message>
    <message>
        <source>A list shows from %1 to %2 rows.</source>
        <translation>Eine Liste zeigt %1 bis %2 Zeilen.</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <translation>Verbindung wird aufgebaut…</translation>
    </message>
    <message>
        <source>The server answers: the connection works.</source>
        <translation>Der Server antwortet: Die Verbindung funktioniert.</translation>
    </message>
    <message>
        <source>Call countdown in minutes</source>
        <translation>Countdown eines Aufrufs in Minuten</translation>
    </message>
    <message>
        <source>How long a called player has to come before the call becomes a no-show.</source>
        <translation>Wie lange ein aufgerufener Spieler Zeit hat, bevor er als nicht erschienen gilt.</translation>
    </message>
    <message>
        <source> min</source>
        <translation> Min.</translation>
    </message>
    <message>
        <source>&amp;No-shows leave the list</source>
        <translation>&amp;Nicht Erschienene verlassen die Liste</translation>
    </message>
    <message>
        <source>No-shows leave the list</source>
        <translation>Nicht Erschienene verlassen die Liste</translation>
    </message>
    <message>
        <source>Unchecked: a player who does not come when called goes to the end of the list.</source>
        <translation>Nicht angekreuzt: Wer nach dem Aufruf nicht kommt, geht ans Ende der Liste.</translation>
    </message>
    <message>
        <source>Call c&amp;ountdown:</source>
        <translation>Co&amp;untdown des Aufrufs:</translation>
    </message>
    <message>
        <source>A call&apos;s countdown runs from %1 to %2 minutes.</source>
        <translation>Der Countdown eines Aufrufs dauert %1 bis %2 Minuten.</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>The language of the console and the large screen, from their next start.</source>
        <translation>Die Sprache der Konsole und des großen Bildschirms, ab ihrem nächsten Start.</translation>
    </message>
    <message>
        <source>The system&apos;s language</source>
        <translation>Die Sprache des Systems</translation>
    </message>
    <message>
        <source>&amp;Language:</source>
        <translation>Spr&amp;ache:</translation>
    </message>
</context>
<context>
    <name>tavlo::UpdateFlow</name>
    <message>
        <source>A new version of this software is available! <byte value="xd"/>
<byte value="xd"/>
Do you want to download and install it now?</source>
        <translation>Eine neue Version dieser Software ist verfügbar!<byte value="xd"/>
<byte value="xd"/>
Jetzt herunterladen und installieren?</translation>
    </message>
</context>
<context>
    <name>tavlo::UpgradeDialog</name>
    <message>
        <source>Download failed: the file is larger than %1 kb.<byte value="xd"/>
<byte value="xd"/>
Upgrade to new version was not completed.</source>
        <translation>Download fehlgeschlagen: die Datei ist größer als %1 kb.<byte value="xd"/>
<byte value="xd"/>
Die Aktualisierung wurde nicht abgeschlossen.</translation>
    </message>
    <message>
        <source>Download New Version</source>
        <translation>Neue Version herunterladen</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>Click Start to commence the upgrade</source>
        <translation>Starten beginnt die Aktualisierung</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Starten</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>1 of 2</source>
        <translation>1 von 2</translation>
    </message>
    <message>
        <source>2 of 2</source>
        <translation>2 von 2</translation>
    </message>
    <message>
        <source>New version file could not be verified!<byte value="xd"/>
Upgrade was not completed, please try again later.</source>
        <translation>Die neue Version ließ sich nicht prüfen!<byte value="xd"/>
Die Aktualisierung wurde nicht abgeschlossen, bitte später erneut versuchen.</translation>
    </message>
    <message>
        <source>Download cancelled!<byte value="xd"/>
<byte value="xd"/>
Upgrade to new version was not completed.</source>
        <translation>Download abgebrochen!<byte value="xd"/>
<byte value="xd"/>
Die Aktualisierung wurde nicht abgeschlossen.</translation>
    </message>
    <message>
        <source>New version file did not download correctly!<byte value="xd"/>
Upgrade was not completed, please try again later.</source>
        <translation>Die neue Version wurde nicht richtig heruntergeladen!<byte value="xd"/>
Die Aktualisierung wurde nicht abgeschlossen, bitte später erneut versuchen.</translation>
    </message>
    <message>
        <source>Download progress</source>
        <translation>Fortschritt des Downloads</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Downloads the new version, checks its signature and starts its installer.</source>
        <translation>Lädt die neue Version herunter, prüft ihre Signatur und startet ihr Installationsprogramm.</translation>
    </message>
    <message>
        <source>Stops the download, or closes this window.</source>
        <translation>Bricht den Download ab oder schließt dieses Fenster.</translation>
    </message>
</context>
<context>
    <name>tavlo::display::LiveBoardView</name>
    <message>
        <source>⚠ Not updated since %1</source>
        <translation>⚠ Nicht aktualisiert seit %1</translation>
    </message>
    <message>
        <source>games %1–%2 of %3</source>
        <translation>Spiele %1–%2 von %3</translation>
    </message>
    <message>
        <source>Last change %1</source>
        <translation>Letzte Änderung %1</translation>
    </message>
    <message>
        <source>No game here is named %1</source>
        <translation>Kein Spiel heißt hier %1</translation>
    </message>
    <message>
        <source>No waiting lists</source>
        <translation>Keine Wartelisten</translation>
    </message>
    <message>
        <source>%1 waiting</source>
        <translation>%1 wartend</translation>
    </message>
    <message>
        <source>page %1 of %2</source>
        <translation>Seite %1 von %2</translation>
    </message>
    <message>
        <source>called %1</source>
        <translation>aufgerufen %1</translation>
    </message>
    <message>
        <source>away %1</source>
        <translation>abwesend %1</translation>
    </message>
    <message>
        <source>Interest: %1</source>
        <translation>Interesse: %1</translation>
    </message>
    <message>
        <source>%1 players</source>
        <translation>%1 Spieler</translation>
    </message>
</context>
<context>
    <name>tavlo::display::ViewerSettingsWindow</name>
    <message>
        <source>TAVLO-Display Settings</source>
        <translation>TAVLO-Display-Einstellungen</translation>
    </message>
    <message>
        <source>Display folder</source>
        <translation>Anzeigeordner</translation>
    </message>
    <message>
        <source>The folder the console writes the board to; empty: the one TAVLO.ini names.</source>
        <translation>Der Ordner, in den die Konsole die Tafel schreibt; leer: der, den TAVLO.ini nennt.</translation>
    </message>
    <message>
        <source>the folder TAVLO.ini names</source>
        <translation>der Ordner aus TAVLO.ini</translation>
    </message>
    <message>
        <source>Browse…</source>
        <translation>Durchsuchen…</translation>
    </message>
    <message>
        <source>Choose the display folder</source>
        <translation>Den Anzeigeordner wählen</translation>
    </message>
    <message>
        <source>Screen</source>
        <translation>Bildschirm</translation>
    </message>
    <message>
        <source>The screen to fill: its number counting from 1, or its name; empty: the primary screen.</source>
        <translation>Der zu füllende Bildschirm: seine Nummer ab 1 oder sein Name; leer: der Hauptbildschirm.</translation>
    </message>
    <message>
        <source>Games</source>
        <translation>Spiele</translation>
    </message>
    <message>
        <source>The games this screen shows: names separated by commas, * for any text; empty: all.</source>
        <translation>Die Spiele, die dieser Bildschirm zeigt: Namen durch Kommas getrennt, * für beliebigen Text; leer: alle.</translation>
    </message>
    <message>
        <source>all games</source>
        <translation>alle Spiele</translation>
    </message>
    <message>
        <source>Seconds per page</source>
        <translation>Sekunden je Seite</translation>
    </message>
    <message>
        <source>How long each page of a long list stays on the screen.</source>
        <translation>Wie lange jede Seite einer langen Liste stehen bleibt.</translation>
    </message>
    <message>
        <source> s</source>
        <translation> s</translation>
    </message>
    <message>
        <source>Theme</source>
        <translation>Design</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>High contrast</source>
        <translation>Hoher Kontrast</translation>
    </message>
    <message>
        <source>&amp;Privacy: first names and initials</source>
        <translation>&amp;Privatsphäre: Vornamen und Initialen</translation>
    </message>
    <message>
        <source>Privacy</source>
        <translation>Privatsphäre</translation>
    </message>
    <message>
        <source>Shows &quot;Alice B.&quot; instead of the names as typed.</source>
        <translation>Zeigt „Alice B.“ statt der Namen wie eingegeben.</translation>
    </message>
    <message>
        <source>Show wait &amp;estimates</source>
        <translation>Geschätzte &amp;Wartezeiten zeigen</translation>
    </message>
    <message>
        <source>Wait estimates</source>
        <translation>Geschätzte Wartezeiten</translation>
    </message>
    <message>
        <source>Shows each game&apos;s wait estimate under its title.</source>
        <translation>Zeigt die geschätzte Wartezeit jedes Spiels unter seinem Titel.</translation>
    </message>
    <message>
        <source>Serve the board to p&amp;hones</source>
        <translation>Tafel an &amp;Handys ausliefern</translation>
    </message>
    <message>
        <source>Phones&apos; page</source>
        <translation>Handyseite</translation>
    </message>
    <message>
        <source>Serves the board to phones on the room&apos;s network; a change applies at the next start.</source>
        <translation>Liefert die Tafel an Handys im Netz des Raums aus; eine Änderung gilt ab dem nächsten Start.</translation>
    </message>
    <message>
        <source>Phones&apos; port</source>
        <translation>Handy-Port</translation>
    </message>
    <message>
        <source>0 lets the system pick a free port.</source>
        <translation>Bei 0 wählt das System einen freien Port.</translation>
    </message>
    <message>
        <source>Phones&apos; address</source>
        <translation>Handy-Adresse</translation>
    </message>
    <message>
        <source>The IP address of this machine to serve on; empty: all of them.</source>
        <translation>Die IP-Adresse dieses Rechners, an der ausgeliefert wird; leer: alle.</translation>
    </message>
    <message>
        <source>Full names on the phones</source>
        <translation>Volle Namen auf den Handys</translation>
    </message>
    <message>
        <source>The phones&apos; settings apply when TAVLO-Display starts again.</source>
        <translation>Die Handy-Einstellungen gelten, wenn TAVLO-Display neu startet.</translation>
    </message>
    <message>
        <source>Why the settings cannot be saved</source>
        <translation>Warum die Einstellungen nicht gespeichert werden können</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Writes %1 and applies the settings.</source>
        <translation>Schreibt %1 und wendet die Einstellungen an.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Display folder:</source>
        <translation>Anzeige&amp;ordner:</translation>
    </message>
    <message>
        <source>&amp;Screen:</source>
        <translation>&amp;Bildschirm:</translation>
    </message>
    <message>
        <source>&amp;Games:</source>
        <translation>&amp;Spiele:</translation>
    </message>
    <message>
        <source>Seconds per p&amp;age:</source>
        <translation>Sekunden je S&amp;eite:</translation>
    </message>
    <message>
        <source>&amp;Theme:</source>
        <translation>&amp;Design:</translation>
    </message>
    <message>
        <source>Phones&apos; p&amp;ort:</source>
        <translation>Handy-Po&amp;rt:</translation>
    </message>
    <message>
        <source>Phones&apos; add&amp;ress:</source>
        <translation>Handy-&amp;Adresse:</translation>
    </message>
    <message>
        <source>There is no folder %1.</source>
        <translation>Es gibt keinen Ordner %1.</translation>
    </message>
    <message>
        <source>The games are names or patterns separated by commas.</source>
        <translation>Die Spiele sind Namen oder Muster, durch Kommas getrennt.</translation>
    </message>
    <message>
        <source>The phones&apos; address is an IP address of this machine, such as 192.168.1.20.</source>
        <translation>Die Handy-Adresse ist eine IP-Adresse dieses Rechners, etwa 192.168.1.20.</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
</context>
<context>
    <name>tavlo::display::WebAddressBadge</name>
    <message>
        <source>Your place on your phone</source>
        <translation>Ihr Platz auf dem Handy</translation>
    </message>
</context>
</TS>
