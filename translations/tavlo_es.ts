<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>Command</name>
    <message>
        <source>add of game %1</source>
        <translation>alta de la partida %1</translation>
    </message>
    <message>
        <source>rename of game %1 to %2</source>
        <translation>cambio de nombre de la partida %1 a %2</translation>
    </message>
    <message>
        <source>delete of game %1</source>
        <translation>borrado de la partida %1</translation>
    </message>
    <message>
        <source>move of game %1</source>
        <translation>movimiento de la partida %1</translation>
    </message>
    <message>
        <source>add of %1 to %2</source>
        <translation>alta de %1 en %2</translation>
    </message>
    <message>
        <source>delete of %1 from %2</source>
        <translation>borrado de %1 de %2</translation>
    </message>
    <message>
        <source>edit of %1 in %2</source>
        <translation>cambio de %1 en %2</translation>
    </message>
    <message>
        <source>%1 %2 for %3 in %4</source>
        <translation>%2 %1 para %3 en %4</translation>
    </message>
    <message>
        <source>on</source>
        <translation>poner</translation>
    </message>
    <message>
        <source>off</source>
        <translation>quitar</translation>
    </message>
    <message>
        <source>delete of all players from %1</source>
        <translation>borrado de todos los jugadores de %1</translation>
    </message>
    <message>
        <source>move of %1 in %2</source>
        <translation>movimiento de %1 en %2</translation>
    </message>
    <message>
        <source>move of %1 to the top of %2</source>
        <translation>subida de %1 al principio de %2</translation>
    </message>
    <message>
        <source>blink</source>
        <translation>parpadeo</translation>
    </message>
    <message>
        <source>star</source>
        <translation>estrella</translation>
    </message>
    <message>
        <source>phone</source>
        <translation>teléfono</translation>
    </message>
    <message>
        <source>Another desk has just changed this list, so nothing was done. The lists now show the room as it is.</source>
        <translation>Otro puesto acaba de cambiar esta lista, así que no se hizo nada. Las listas muestran ahora la sala tal como está.</translation>
    </message>
    <message>
        <source>call of %1 in %2</source>
        <translation>llamada de %1 en %2</translation>
    </message>
    <message>
        <source>cancelled call of %1 in %2</source>
        <translation>llamada anulada de %1 en %2</translation>
    </message>
    <message>
        <source>%1 away from %2</source>
        <translation>%1 ausente de %2</translation>
    </message>
    <message>
        <source>%1 back in %2</source>
        <translation>%1 de vuelta en %2</translation>
    </message>
    <message>
        <source>seat of %1 from %2</source>
        <translation>asiento de %1 desde %2</translation>
    </message>
    <message>
        <source>no-show of %1 in %2</source>
        <translation>no presentado %1 en %2</translation>
    </message>
    <message>
        <source>interest list of %1</source>
        <translation>lista de interés %1</translation>
    </message>
    <message>
        <source>start of game %1</source>
        <translation>inicio de la partida %1</translation>
    </message>
    <message>
        <source>add of %1 to %2 lists</source>
        <translation>alta de %1 en %2 listas</translation>
    </message>
</context>
<context>
    <name>ConnectionCheck</name>
    <message>
        <source>The PostgreSQL driver is not installed on this computer (Debian package libqt6sql6-psql).</source>
        <translation>El controlador de PostgreSQL no está instalado en este equipo (paquete de Debian libqt6sql6-psql).</translation>
    </message>
    <message>
        <source>The server refused the user name or the password.</source>
        <translation>El servidor rechazó el nombre de usuario o la contraseña.</translation>
    </message>
    <message>
        <source>The server knows no user named &quot;%1&quot;.</source>
        <translation>El servidor no conoce ningún usuario llamado «%1».</translation>
    </message>
    <message>
        <source>The server has no database named &quot;%1&quot;.</source>
        <translation>El servidor no tiene ninguna base de datos llamada «%1».</translation>
    </message>
    <message>
        <source>No computer named &quot;%1&quot; was found on the network.</source>
        <translation>No se encontró en la red ningún equipo llamado «%1».</translation>
    </message>
    <message>
        <source>Nothing answers at %1: the database server is not running there, or a firewall blocks it.</source>
        <translation>Nada responde en %1: el servidor de base de datos no está en marcha allí o un cortafuegos lo bloquea.</translation>
    </message>
    <message>
        <source>The computer %1 cannot be reached: check the address and the network.</source>
        <translation>No se puede llegar al equipo %1: compruebe la dirección y la red.</translation>
    </message>
    <message>
        <source>The database server cannot be used.</source>
        <translation>No se puede usar el servidor de base de datos.</translation>
    </message>
    <message>
        <source>Choose the database file.</source>
        <translation>Elija el archivo de base de datos.</translation>
    </message>
    <message>
        <source>There is no database file %1.</source>
        <translation>No existe el archivo de base de datos %1.</translation>
    </message>
    <message>
        <source>The server address names no database: it ends in /name-of-the-database.</source>
        <translation>La dirección del servidor no indica base de datos: termina en /nombre-de-la-base-de-datos.</translation>
    </message>
    <message>
        <source>The port of the server address is to be a number from 1 to 65535.</source>
        <translation>El puerto de la dirección del servidor debe ser un número de 1 a 65535.</translation>
    </message>
</context>
<context>
    <name>CsvExport</name>
    <message>
        <source>cannot read %1</source>
        <translation>no se puede leer %1</translation>
    </message>
    <message>
        <source>: invalid setting </source>
        <translation>: ajuste no válido </translation>
    </message>
    <message>
        <source>TAVLO: --%1 needs a date as YYYY-MM-DD, not &quot;%2&quot;
</source>
        <translation>TAVLO: --%1 necesita una fecha como AAAA-MM-DD, no «%2»
</translation>
    </message>
    <message>
        <source>Write the journal of changes as CSV to &lt;file&gt; (&quot;-&quot;: the standard output) and end, without a window.</source>
        <translation>Escribir el diario de cambios como CSV en &lt;file&gt; («-»: la salida estándar) y terminar, sin ventana.</translation>
    </message>
    <message>
        <source>With --export-csv: from this day on (local time).</source>
        <translation>Con --export-csv: desde este día (hora local).</translation>
    </message>
    <message>
        <source>With --export-csv: up to this day, included.</source>
        <translation>Con --export-csv: hasta este día, incluido.</translation>
    </message>
    <message>
        <source>TAVLO: --from and --to go with --export-csv FILE
</source>
        <translation>TAVLO: --from y --to van con --export-csv ARCHIVO
</translation>
    </message>
    <message>
        <source>TAVLO: --export-csv needs a file name (&quot;-&quot;: the standard output)
</source>
        <translation>TAVLO: --export-csv necesita un nombre de archivo («-»: la salida estándar)
</translation>
    </message>
    <message>
        <source>TAVLO: &quot;%1&quot; is no option; the export takes --export-csv FILE, --from and --to
</source>
        <translation>TAVLO: «%1» no es una opción; la exportación admite --export-csv ARCHIVO, --from y --to
</translation>
    </message>
    <message>
        <source>TAVLO: --from %1 comes after --to %2
</source>
        <translation>TAVLO: --from %1 va después de --to %2
</translation>
    </message>
    <message>
        <source>TAVLO: cannot read the database %1: %2
</source>
        <translation>TAVLO: no se puede leer la base de datos %1: %2
</translation>
    </message>
    <message>
        <source>TAVLO: cannot write to the standard output
</source>
        <translation>TAVLO: no se puede escribir en la salida estándar
</translation>
    </message>
    <message>
        <source>TAVLO: cannot write %1: %2
</source>
        <translation>TAVLO: no se puede escribir %1: %2
</translation>
    </message>
    <message>
        <source>TAVLO: %1 %2 written to %3
</source>
        <translation>TAVLO: %1 %2 escritos en %3
</translation>
    </message>
    <message>
        <source>change</source>
        <translation>cambio</translation>
    </message>
    <message>
        <source>changes</source>
        <translation>cambios</translation>
    </message>
</context>
<context>
    <name>PhonePage</name>
    <message>
        <source>TAVLO – waiting lists</source>
        <translation>TAVLO – listas de espera</translation>
    </message>
    <message>
        <source>Loading the board…</source>
        <translation>Cargando el tablero…</translation>
    </message>
    <message>
        <source>Find your name</source>
        <translation>Busque su nombre</translation>
    </message>
    <message>
        <source>First letters of your name</source>
        <translation>Primeras letras de su nombre</translation>
    </message>
    <message>
        <source>This page needs JavaScript turned on to show the waiting lists.</source>
        <translation>Esta página necesita JavaScript activado para mostrar las listas de espera.</translation>
    </message>
    <message>
        <source>No waiting lists</source>
        <translation>No hay listas de espera</translation>
    </message>
    <message>
        <source> waiting</source>
        <translation> en espera</translation>
    </message>
    <message>
        <source>No name starts with that.</source>
        <translation>Ningún nombre empieza así.</translation>
    </message>
    <message>
        <source> in </source>
        <translation> en </translation>
    </message>
    <message>
        <source>st</source>
        <translation>.º</translation>
    </message>
    <message>
        <source>nd</source>
        <translation>.º</translation>
    </message>
    <message>
        <source>rd</source>
        <translation>.º</translation>
    </message>
    <message>
        <source>th</source>
        <translation>.º</translation>
    </message>
    <message>
        <source>Updated </source>
        <translation>Actualizado </translation>
    </message>
    <message>
        <source>The board could not be read; trying again.</source>
        <translation>No se pudo leer el tablero; se vuelve a intentar.</translation>
    </message>
    <message>
        <source>The board is not there; trying again.</source>
        <translation>El tablero no está; se vuelve a intentar.</translation>
    </message>
    <message>
        <source>Cannot reach the board; trying again.</source>
        <translation>No se llega al tablero; se vuelve a intentar.</translation>
    </message>
    <message>
        <source>en</source>
        <extracomment>The page&apos;s language code.</extracomment>
        <translation>es</translation>
    </message>
    <message>
        <source>called </source>
        <translation>llamado </translation>
    </message>
    <message>
        <source>away </source>
        <translation>ausente </translation>
    </message>
    <message>
        <source>Interest: </source>
        <translation>Interés: </translation>
    </message>
    <message>
        <source> players</source>
        <translation> jugadores</translation>
    </message>
</context>
<context>
    <name>ProgramFolder</name>
    <message>
        <source>cannot create the folder %1</source>
        <translation>no se puede crear la carpeta %1</translation>
    </message>
    <message>
        <source>cannot copy %1 to %2</source>
        <translation>no se puede copiar %1 a %2</translation>
    </message>
    <message>
        <source>Program folder: %1 (installed: your own data folder; the first start fills it from %2)</source>
        <translation>Carpeta del programa: %1 (instalado: su propia carpeta de datos; el primer arranque la llena desde %2)</translation>
    </message>
    <message>
        <source>Program folder: %1 (portable: the folder of the program itself)</source>
        <translation>Carpeta del programa: %1 (portátil: la carpeta del propio programa)</translation>
    </message>
</context>
<context>
    <name>ReportCharts</name>
    <message>
        <source>Players waiting</source>
        <translation>Jugadores en espera</translation>
    </message>
    <message>
        <source>players</source>
        <translation>jugadores</translation>
    </message>
    <message>
        <source>Waiting times of players who reached the top (minutes)</source>
        <translation>Esperas de los jugadores que llegaron al principio (minutos)</translation>
    </message>
    <message>
        <source>Median</source>
        <translation>Mediana</translation>
    </message>
    <message>
        <source>90th percentile</source>
        <translation>Percentil 90</translation>
    </message>
    <message>
        <source>minutes</source>
        <translation>minutos</translation>
    </message>
    <message>
        <source>Players added and removed per hour</source>
        <translation>Jugadores añadidos y quitados por hora</translation>
    </message>
    <message>
        <source>Added</source>
        <translation>Añadidos</translation>
    </message>
    <message>
        <source>Removed</source>
        <translation>Quitados</translation>
    </message>
    <message>
        <source>hour of the day</source>
        <translation>hora del día</translation>
    </message>
</context>
<context>
    <name>TAVLO</name>
    <message>
        <source>TAVLO keeps the waiting lists of a card room&apos;s games for the large screen.</source>
        <translation>TAVLO lleva las listas de espera de las partidas de una sala de cartas para la pantalla grande.</translation>
    </message>
</context>
<context>
    <name>TAVLO-Display</name>
    <message>
        <source>TAVLO-Display shows the waiting lists of TAVLO full screen on a large screen.
Its own settings are the lines of TAVLO-Display.ini in the program folder (see --settings).</source>
        <translation>TAVLO-Display muestra las listas de espera de TAVLO a pantalla completa en una pantalla grande.
Sus propios ajustes son las líneas de TAVLO-Display.ini en la carpeta del programa (véase --settings).</translation>
    </message>
    <message>
        <source>cannot read %1: %2</source>
        <translation>no se puede leer %1: %2</translation>
    </message>
</context>
<context>
    <name>UndoHistory</name>
    <message>
        <source>Undo %1</source>
        <translation>Deshacer %1</translation>
    </message>
    <message>
        <source>Redo %1</source>
        <translation>Rehacer %1</translation>
    </message>
    <message>
        <source>redone</source>
        <translation>rehacer</translation>
    </message>
    <message>
        <source>undone</source>
        <translation>deshacer</translation>
    </message>
    <message>
        <source>The journal&apos;s record of this change cannot be read, so it cannot be %1. The lists are unchanged.</source>
        <translation>El registro de este cambio en el diario no se puede leer, así que no se puede %1. Las listas no cambian.</translation>
    </message>
    <message>
        <source>The journal&apos;s record of this change does not match the lists, so it cannot be %1. The lists are unchanged.</source>
        <translation>El registro de este cambio en el diario no coincide con las listas, así que no se puede %1. Las listas no cambian.</translation>
    </message>
    <message>
        <source>Another desk has changed what this was about, so it cannot be %1.</source>
        <translation>Otro puesto ha cambiado aquello de lo que se trataba, así que no se puede %1.</translation>
    </message>
    <message>
        <source>This change cannot be %1: %2</source>
        <translation>Este cambio no se puede %1: %2</translation>
    </message>
</context>
<context>
    <name>ViewerOptions</name>
    <message>
        <source>%1… (%2 characters)</source>
        <translation>%1… (%2 caracteres)</translation>
    </message>
    <message>
        <source>Show the board from &lt;folder&gt; instead of the folder named by the FilePath line of TAVLO.ini in the program folder.</source>
        <translation>Mostrar el tablero de &lt;folder&gt; en vez de la carpeta que indica la línea FilePath de TAVLO.ini en la carpeta del programa.</translation>
    </message>
    <message>
        <source>Start full screen (the default).</source>
        <translation>Arrancar a pantalla completa (por defecto).</translation>
    </message>
    <message>
        <source>Start in a window.</source>
        <translation>Arrancar en una ventana.</translation>
    </message>
    <message>
        <source>Fill this screen: its number, counting from 1, or its name (for example HDMI-1). The primary screen by default.</source>
        <translation>Ocupar esta pantalla: su número, contando desde 1, o su nombre (por ejemplo HDMI-1). Si no, la pantalla principal.</translation>
    </message>
    <message>
        <source>Show only these games: names separated by commas, * for any text (for example &quot;Omaha*, Stud&quot;).</source>
        <translation>Mostrar solo estas partidas: nombres separados por comas, * para cualquier texto (por ejemplo «Omaha*, Stud»).</translation>
    </message>
    <message>
        <source>Seconds each page of a long list stays on the screen (%1 to %2, 8 by default).</source>
        <translation>Segundos que cada página de una lista larga queda en pantalla (de %1 a %2, 8 si no).</translation>
    </message>
    <message>
        <source>standard (the default) or high-contrast.</source>
        <translation>standard (por defecto) o high-contrast.</translation>
    </message>
    <message>
        <source>Show first names with initials (&quot;Alice B.&quot;).</source>
        <translation>Mostrar nombres con iniciales («Alice B.»).</translation>
    </message>
    <message>
        <source>Show names as typed (the default).</source>
        <translation>Mostrar los nombres como se escribieron (por defecto).</translation>
    </message>
    <message>
        <source>Show each game&apos;s wait estimate (&quot;about 25 min&quot;) under its title.</source>
        <translation>Mostrar la espera estimada de cada partida («about 25 min») bajo su título.</translation>
    </message>
    <message>
        <source>Serve the board to phones on the room&apos;s network at this port (off by default).</source>
        <translation>Servir el tablero a los móviles de la red de la sala en este puerto (apagado si no).</translation>
    </message>
    <message>
        <source>Serve the phones&apos; page on this address only (all of this machine&apos;s by default).</source>
        <translation>Servir la página de los móviles solo en esta dirección (si no, en todas las de este equipo).</translation>
    </message>
    <message>
        <source>Show full names on the phones&apos; page (first names and initials by default).</source>
        <translation>Mostrar nombres completos en la página de los móviles (si no, nombres con iniciales).</translation>
    </message>
    <message>
        <source>Read the viewer&apos;s settings from &lt;file&gt; instead of TAVLO-Display.ini in the program folder.</source>
        <translation>Leer los ajustes del visor de &lt;file&gt; en vez de TAVLO-Display.ini en la carpeta del programa.</translation>
    </message>
    <message>
        <source>line %1 not used: %2</source>
        <translation>línea %1 no usada: %2</translation>
    </message>
    <message>
        <source>--%1 takes at most %2 characters, not &quot;%3&quot;</source>
        <translation>--%1 admite como mucho %2 caracteres, no «%3»</translation>
    </message>
    <message>
        <source>--games takes names or patterns separated by commas, not &quot;%1&quot;</source>
        <translation>--games admite nombres o patrones separados por comas, no «%1»</translation>
    </message>
    <message>
        <source>--page-seconds takes a number of seconds from %1 to %2, not &quot;%3&quot;</source>
        <translation>--page-seconds admite un número de segundos de %1 a %2, no «%3»</translation>
    </message>
    <message>
        <source>--web-port takes a port number from 0 to 65535, not &quot;%1&quot;</source>
        <translation>--web-port admite un número de puerto de 0 a 65535, no «%1»</translation>
    </message>
    <message>
        <source>--web-address takes an IP address of this machine, not &quot;%1&quot;</source>
        <translation>--web-address admite una dirección IP de este equipo, no «%1»</translation>
    </message>
    <message>
        <source>--theme takes standard or high-contrast, not &quot;%1&quot;</source>
        <translation>--theme admite standard o high-contrast, no «%1»</translation>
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
        <translation>faltan datos</translation>
    </message>
    <message>
        <source>over %1</source>
        <translation>más de %1</translation>
    </message>
    <message>
        <source>about %1</source>
        <translation>unos %1</translation>
    </message>
</context>
<context>
    <name>WaitingListStore</name>
    <message>
        <source>Unknown database error</source>
        <translation>Error desconocido de la base de datos</translation>
    </message>
    <message>
        <source>The connection to the database server was lost, so nothing of this change was saved.</source>
        <translation>Se perdió la conexión con el servidor de la base de datos, así que no se guardó nada de este cambio.</translation>
    </message>
    <message>
        <source>Could not find file &apos;%1&apos;.</source>
        <translation>No se encontró el archivo «%1».</translation>
    </message>
    <message>
        <source>Cannot open %1: %2</source>
        <translation>No se puede abrir %1: %2</translation>
    </message>
    <message>
        <source>Cannot follow the changes of other desks on %1: %2</source>
        <translation>No se pueden seguir los cambios de otros puestos en %1: %2</translation>
    </message>
    <message>
        <source>The database %1 is not open.</source>
        <translation>La base de datos %1 no está abierta.</translation>
    </message>
</context>
<context>
    <name>tavlo::BoardPublisher</name>
    <message>
        <source>Cannot copy %1 to %2: %3</source>
        <translation>No se puede copiar %1 a %2: %3</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>No se puede escribir %1: %2</translation>
    </message>
</context>
<context>
    <name>tavlo::Console</name>
    <message>
        <source>Permission denied: %1</source>
        <translation>Permiso denegado: %1</translation>
    </message>
    <message>
        <source>Invalid setting: </source>
        <translation>Ajuste no válido: </translation>
    </message>
    <message>
        <source>Unexpected Error!</source>
        <translation>¡Error inesperado!</translation>
    </message>
    <message>
        <source>Cannot %1 file %2</source>
        <translation>No se puede %1 el archivo %2</translation>
    </message>
    <message>
        <source> is missing or cannot</source>
        <translation> falta o no se puede</translation>
    </message>
    <message>
        <source>connect to mapped drive/network location</source>
        <translation>conectar a la unidad o ubicación de red</translation>
    </message>
    <message>
        <source>TAVLO-Display.hta file is missing!</source>
        <translation>¡Falta el archivo TAVLO-Display.hta!</translation>
    </message>
    <message>
        <source>Video display will not be possible.</source>
        <translation>No será posible mostrar la pantalla.</translation>
    </message>
    <message>
        <source>TAVLO-Display.jpg file is missing!</source>
        <translation>¡Falta el archivo TAVLO-Display.jpg!</translation>
    </message>
    <message>
        <source>There will be no background image</source>
        <translation>La pantalla no tendrá</translation>
    </message>
    <message>
        <source>on the video display.</source>
        <translation>imagen de fondo.</translation>
    </message>
    <message>
        <source>connect to the database server</source>
        <translation>conectar al servidor de la base de datos</translation>
    </message>
    <message>
        <source>READ</source>
        <translation>LEER</translation>
    </message>
    <message>
        <source>WRITE</source>
        <translation>ESCRIBIR</translation>
    </message>
    <message>
        <source>The database stays %1:</source>
        <translation>La base de datos sigue siendo %1:</translation>
    </message>
    <message>
        <source>Open the waiting lists of %1 now?</source>
        <translation>¿Abrir ahora las listas de espera de %1?</translation>
    </message>
    <message>
        <source>TAVLO closes its window and opens again with them.</source>
        <translation>TAVLO cierra su ventana y vuelve a abrirse con ellas.</translation>
    </message>
    <message>
        <source>Cannot WRITE file %1</source>
        <translation>No se puede ESCRIBIR el archivo %1</translation>
    </message>
</context>
<context>
    <name>tavlo::GameEntryDelegate</name>
    <message>
        <source>Interest: %1</source>
        <translation>Interés: %1</translation>
    </message>
</context>
<context>
    <name>tavlo::ListPanel</name>
    <message>
        <source>The game whose waiting list is shown</source>
        <translation>La partida cuya lista de espera se muestra</translation>
    </message>
    <message>
        <source>Games</source>
        <translation>Partidas</translation>
    </message>
    <message>
        <source>Waiting list</source>
        <translation>Lista de espera</translation>
    </message>
    <message>
        <source>The games; the selected game&apos;s players are shown beside it.</source>
        <translation>Las partidas; los jugadores de la partida elegida se muestran al lado.</translation>
    </message>
    <message>
        <source>The players waiting for the selected game, first to be called at the top.</source>
        <translation>Los jugadores que esperan la partida elegida; el primero en ser llamado, arriba.</translation>
    </message>
    <message>
        <source>Game name</source>
        <translation>Nombre de la partida</translation>
    </message>
    <message>
        <source>Player name</source>
        <translation>Nombre del jugador</translation>
    </message>
    <message>
        <source>On for this player.</source>
        <translation>Activado para este jugador.</translation>
    </message>
    <message>
        <source>Off for this player.</source>
        <translation>Desactivado para este jugador.</translation>
    </message>
    <message>
        <source>Move game up</source>
        <translation>Subir partida</translation>
    </message>
    <message>
        <source>Moves the selected game one place up.</source>
        <translation>Sube la partida elegida un puesto.</translation>
    </message>
    <message>
        <source>Move game down</source>
        <translation>Bajar partida</translation>
    </message>
    <message>
        <source>Moves the selected game one place down.</source>
        <translation>Baja la partida elegida un puesto.</translation>
    </message>
    <message>
        <source>Delete game</source>
        <translation>Borrar partida</translation>
    </message>
    <message>
        <source>Deletes the selected game and its waiting list, after asking.</source>
        <translation>Borra la partida elegida y su lista de espera, tras preguntar.</translation>
    </message>
    <message>
        <source>Add new game</source>
        <translation>Nueva partida</translation>
    </message>
    <message>
        <source>Opens the name box for a new game.</source>
        <translation>Abre la casilla del nombre para una partida nueva.</translation>
    </message>
    <message>
        <source>Save game</source>
        <translation>Guardar partida</translation>
    </message>
    <message>
        <source>Saves the name in the name box.</source>
        <translation>Guarda el nombre de la casilla.</translation>
    </message>
    <message>
        <source>Edit game</source>
        <translation>Editar partida</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Game name cannot be blank</source>
        <translation>El nombre de la partida no puede estar vacío</translation>
    </message>
    <message>
        <source>Sure you want to delete </source>
        <translation>Seguro que desea borrar: </translation>
    </message>
    <message>
        <source>Move player up</source>
        <translation>Subir jugador</translation>
    </message>
    <message>
        <source>Moves the selected player one place up.</source>
        <translation>Sube al jugador elegido un puesto.</translation>
    </message>
    <message>
        <source>Move player down</source>
        <translation>Bajar jugador</translation>
    </message>
    <message>
        <source>Moves the selected player one place down.</source>
        <translation>Baja al jugador elegido un puesto.</translation>
    </message>
    <message>
        <source>Move player to top</source>
        <translation>Subir jugador al principio</translation>
    </message>
    <message>
        <source>Moves the selected player to the top of the list.</source>
        <translation>Sube al jugador elegido al principio de la lista.</translation>
    </message>
    <message>
        <source>Blink ON/OFF</source>
        <translation>Parpadeo SÍ/NO</translation>
    </message>
    <message>
        <source>Blink</source>
        <translation>Parpadeo</translation>
    </message>
    <message>
        <source>Makes the selected player&apos;s name blink on the large screen, or stop blinking.</source>
        <translation>Hace parpadear el nombre del jugador elegido en la pantalla grande, o deja de hacerlo.</translation>
    </message>
    <message>
        <source>Star symbol ON/OFF</source>
        <translation>Estrella SÍ/NO</translation>
    </message>
    <message>
        <source>Star</source>
        <translation>Estrella</translation>
    </message>
    <message>
        <source>Puts a star by the selected player&apos;s name on the large screen, or takes it away.</source>
        <translation>Pone una estrella junto al nombre del jugador elegido en la pantalla grande, o la quita.</translation>
    </message>
    <message>
        <source>Phone symbol ON/OFF</source>
        <translation>Teléfono SÍ/NO</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Teléfono</translation>
    </message>
    <message>
        <source>Puts a phone symbol by the selected player&apos;s name on the large screen, or takes it away.</source>
        <translation>Pone un teléfono junto al nombre del jugador elegido en la pantalla grande, o lo quita.</translation>
    </message>
    <message>
        <source>Delete player</source>
        <translation>Borrar jugador</translation>
    </message>
    <message>
        <source>Takes the selected player off the list.</source>
        <translation>Quita de la lista al jugador elegido.</translation>
    </message>
    <message>
        <source>Delete ALL players</source>
        <translation>Borrar TODOS los jugadores</translation>
    </message>
    <message>
        <source>Delete all players</source>
        <translation>Borrar todos los jugadores</translation>
    </message>
    <message>
        <source>Empties the waiting list, after asking.</source>
        <translation>Vacía la lista de espera, tras preguntar.</translation>
    </message>
    <message>
        <source>Add new player</source>
        <translation>Nuevo jugador</translation>
    </message>
    <message>
        <source>Opens the name box for a new player.</source>
        <translation>Abre la casilla del nombre para un jugador nuevo.</translation>
    </message>
    <message>
        <source>Save player</source>
        <translation>Guardar jugador</translation>
    </message>
    <message>
        <source>Edit player</source>
        <translation>Editar jugador</translation>
    </message>
    <message>
        <source>Player name cannot be blank</source>
        <translation>El nombre del jugador no puede estar vacío</translation>
    </message>
    <message>
        <source>Select a player first</source>
        <translation>Elija antes un jugador</translation>
    </message>
    <message>
        <source>Delete ALL players from list</source>
        <translation>Borrar TODOS los jugadores de la lista</translation>
    </message>
    <message>
        <source>The same for %1 on %2?</source>
        <translation>¿Lo mismo para %1 en %2?</translation>
    </message>
    <message>
        <source>Interest list ON/OFF</source>
        <translation>Lista de interés SÍ/NO</translation>
    </message>
    <message>
        <source>Add to games</source>
        <translation>Añadir a partidas</translation>
    </message>
    <message>
        <source>The player waits for these games:</source>
        <translation>El jugador espera estas partidas:</translation>
    </message>
    <message>
        <source>Call player</source>
        <translation>Llamar al jugador</translation>
    </message>
    <message>
        <source>Calls the selected player to a seat, with a countdown.</source>
        <translation>Llama al jugador elegido a un asiento, con cuenta atrás.</translation>
    </message>
    <message>
        <source>Seat player</source>
        <translation>Sentar al jugador</translation>
    </message>
    <message>
        <source>Seats the selected player: the player leaves this list and the player&apos;s other lists.</source>
        <translation>Sienta al jugador elegido: deja esta lista y sus otras listas.</translation>
    </message>
    <message>
        <source>Cancel call</source>
        <translation>Anular la llamada</translation>
    </message>
    <message>
        <source>No-show</source>
        <translation>No presentado</translation>
    </message>
    <message>
        <source>Away / back</source>
        <translation>Ausente / de vuelta</translation>
    </message>
    <message>
        <source>Seat player, keep other lists</source>
        <translation>Sentar al jugador, mantener otras listas</translation>
    </message>
    <message>
        <source>Save player to several games</source>
        <translation>Guardar al jugador en varias partidas</translation>
    </message>
</context>
<context>
    <name>tavlo::MainWindow</name>
    <message>
        <source> Games</source>
        <translation> Partidas</translation>
    </message>
    <message>
        <source> Players</source>
        <translation> Jugadores</translation>
    </message>
    <message>
        <source>Waiting List System</source>
        <translation>Sistema de listas de espera</translation>
    </message>
    <message>
        <source>Waiting lists, live</source>
        <translation>Listas en directo</translation>
    </message>
    <message>
        <source>Reports…</source>
        <translation>Informes…</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Deshacer</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Rehacer</translation>
    </message>
    <message>
        <source>TAVLO is a very basic waiting list system that is designed to show waiting lists on a large screen like a Plasma or LCD.</source>
        <translation>TAVLO es un sistema muy sencillo de listas de espera, pensado para mostrarlas en una pantalla grande, como una de plasma o LCD.</translation>
    </message>
    <message>
        <source>To create a waiting list; add a game and then add players. Players can be moved up and down the list, graphic elements can be added like a star, phone symbol or the name can be made to blink.</source>
        <translation>Para crear una lista de espera, añada una partida y luego jugadores. Los jugadores se pueden subir y bajar en la lista, llevar una estrella o un teléfono, o hacer que su nombre parpadee.</translation>
    </message>
    <message>
        <source>IMPORTANT: To display the TAVLO wating list on a large screen run TAVLO-Display.hta. Any changes made will be automatically refreshed to the display.</source>
        <translation>IMPORTANTE: para mostrar las listas de TAVLO en una pantalla grande, abra TAVLO-Display.hta. Cada cambio aparecerá en ella automáticamente.</translation>
    </message>
    <message>
        <source>Welcome</source>
        <translation>Bienvenida</translation>
    </message>
    <message>
        <source>Opens the vendor&apos;s web page in the browser</source>
        <translation>Abre la página web del fabricante en el navegador</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>Ajustes…</translation>
    </message>
</context>
<context>
    <name>tavlo::PlayerEntryDelegate</name>
    <message>
        <source>called %1</source>
        <translation>llamado %1</translation>
    </message>
    <message>
        <source>away %1</source>
        <translation>ausente %1</translation>
    </message>
    <message>
        <source>also %1</source>
        <translation>también %1</translation>
    </message>
</context>
<context>
    <name>tavlo::ReportsWindow</name>
    <message>
        <source>TAVLO Reports</source>
        <translation>Informes de TAVLO</translation>
    </message>
    <message>
        <source>&amp;Today</source>
        <translation>&amp;Hoy</translation>
    </message>
    <message>
        <source>&amp;Show</source>
        <translation>&amp;Mostrar</translation>
    </message>
    <message>
        <source>Read the journal again for these days (F5)</source>
        <translation>Volver a leer el diario de estos días (F5)</translation>
    </message>
    <message>
        <source>Export &amp;CSV…</source>
        <translation>Exportar &amp;CSV…</translation>
    </message>
    <message>
        <source>Every change of these days, one row each, for a spreadsheet</source>
        <translation>Cada cambio de estos días, una fila cada uno, para una hoja de cálculo</translation>
    </message>
    <message>
        <source>Export &amp;PDF…</source>
        <translation>Exportar &amp;PDF…</translation>
    </message>
    <message>
        <source>This report with its charts, to print or send</source>
        <translation>Este informe con sus gráficos, para imprimir o enviar</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Del</translation>
    </message>
    <message>
        <source>to</source>
        <translation>al</translation>
    </message>
    <message>
        <source>The journal cannot be read:<byte value="xd"/>
</source>
        <translation>No se puede leer el diario:<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 al %2</translation>
    </message>
    <message>
        <source>%1: %2 changes</source>
        <translation>%1: %2 cambios</translation>
    </message>
    <message>
        <source> (%1 undone)</source>
        <translation> (%1 deshechos)</translation>
    </message>
    <message>
        <source>, %1 players added, %2 removed.</source>
        <translation>, %1 jugadores añadidos, %2 quitados.</translation>
    </message>
    <message>
        <source> Longest list: %1, %2 waiting at %3.</source>
        <translation> Lista más larga: %1, %2 en espera a las %3.</translation>
    </message>
    <message>
        <source> 1 player reached the top of a list.</source>
        <translation> 1 jugador llegó al principio de una lista.</translation>
    </message>
    <message>
        <source> %1 players reached the top of a list.</source>
        <translation> %1 jugadores llegaron al principio de una lista.</translation>
    </message>
    <message>
        <source>TAVLO report, </source>
        <translation>Informe de TAVLO, </translation>
    </message>
    <message>
        <source>Cannot write %1</source>
        <translation>No se puede escribir %1</translation>
    </message>
    <message>
        <source>Export the journal as CSV</source>
        <translation>Exportar el diario como CSV</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>Archivos CSV (*.csv)</translation>
    </message>
    <message>
        <source>Export the report as PDF</source>
        <translation>Exportar el informe como PDF</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>Archivos PDF (*.pdf)</translation>
    </message>
    <message>
        <source>First day</source>
        <translation>Primer día</translation>
    </message>
    <message>
        <source>Last day</source>
        <translation>Último día</translation>
    </message>
    <message>
        <source> %1 seated (%2 an hour), no-shows %3% of calls</source>
        <translation> %1 sentados (%2 por hora), no presentados %3% de las llamadas</translation>
    </message>
    <message>
        <source>, %1 min from call to seat</source>
        <translation>, %1 min de la llamada al asiento</translation>
    </message>
</context>
<context>
    <name>tavlo::SettingsWindow</name>
    <message>
        <source>TAVLO Settings</source>
        <translation>Ajustes de TAVLO</translation>
    </message>
    <message>
        <source>Database &amp;file</source>
        <translation>Archivo de &amp;base de datos</translation>
    </message>
    <message>
        <source>Database file</source>
        <translation>Archivo de base de datos</translation>
    </message>
    <message>
        <source>The waiting lists are kept in a file on this computer or a shared folder.</source>
        <translation>Las listas de espera se guardan en un archivo de este equipo o de una carpeta compartida.</translation>
    </message>
    <message>
        <source>Database file path</source>
        <translation>Ruta del archivo de base de datos</translation>
    </message>
    <message>
        <source>Browse…</source>
        <translation>Examinar…</translation>
    </message>
    <message>
        <source>Choose the database file</source>
        <translation>Elegir el archivo de base de datos</translation>
    </message>
    <message>
        <source>PostgreSQL &amp;server</source>
        <translation>&amp;Servidor PostgreSQL</translation>
    </message>
    <message>
        <source>PostgreSQL server</source>
        <translation>Servidor PostgreSQL</translation>
    </message>
    <message>
        <source>The waiting lists are kept on a server that several desks share.</source>
        <translation>Las listas de espera se guardan en un servidor que comparten varios puestos.</translation>
    </message>
    <message>
        <source>Server address</source>
        <translation>Dirección del servidor</translation>
    </message>
    <message>
        <source>postgresql://user:password@host:port/database</source>
        <translation>postgresql://usuario:contraseña@equipo:puerto/base-de-datos</translation>
    </message>
    <message>
        <source>&amp;Test connection</source>
        <translation>&amp;Probar la conexión</translation>
    </message>
    <message>
        <source>Test connection</source>
        <translation>Probar la conexión</translation>
    </message>
    <message>
        <source>Tries to reach the server with this address and says what is wrong.</source>
        <translation>Intenta llegar al servidor con esta dirección y dice qué falla.</translation>
    </message>
    <message>
        <source>Connection test result</source>
        <translation>Resultado de la prueba de conexión</translation>
    </message>
    <message>
        <source>Display folder</source>
        <translation>Carpeta de la pantalla</translation>
    </message>
    <message>
        <source>The folder where the board for the large screen is written; empty: the program folder.</source>
        <translation>La carpeta donde se escribe el tablero para la pantalla grande; vacía: la carpeta del programa.</translation>
    </message>
    <message>
        <source>Choose the display folder</source>
        <translation>Elegir la carpeta de la pantalla</translation>
    </message>
    <message>
        <source>Rows per list, first row of games</source>
        <translation>Filas por lista, primera fila de partidas</translation>
    </message>
    <message>
        <source>Rows per list, second row of games</source>
        <translation>Filas por lista, segunda fila de partidas</translation>
    </message>
    <message>
        <source>List width in pixels</source>
        <translation>Ancho de lista en píxeles</translation>
    </message>
    <message>
        <source>The width of each game&apos;s list on the board; the lowest value leaves 90% of the column.</source>
        <translation>El ancho de la lista de cada partida en el tablero; el valor más bajo deja el 90 % de la columna.</translation>
    </message>
    <message>
        <source>90% of the column</source>
        <translation>90 % de la columna</translation>
    </message>
    <message>
        <source> px</source>
        <translation> px</translation>
    </message>
    <message>
        <source>Start &amp;maximized</source>
        <translation>Iniciar &amp;maximizada</translation>
    </message>
    <message>
        <source>Start maximized</source>
        <translation>Iniciar maximizada</translation>
    </message>
    <message>
        <source>Why the settings cannot be saved</source>
        <translation>Por qué no se pueden guardar los ajustes</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Writes TAVLO.ini and applies the settings.</source>
        <translation>Escribe TAVLO.ini y aplica los ajustes.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>&amp;Display folder:</source>
        <translation>&amp;Carpeta de la pantalla:</translation>
    </message>
    <message>
        <source>Rows per list, &amp;first row:</source>
        <translation>Filas por lista, p&amp;rimera fila:</translation>
    </message>
    <message>
        <source>Rows per list, s&amp;econd row:</source>
        <translation>Filas por lista, s&amp;egunda fila:</translation>
    </message>
    <message>
        <source>List &amp;width:</source>
        <translation>&amp;Ancho de lista:</translation>
    </message>
    <message>
        <source>TAVLO databases (*.mdb *.db *.sqlite);;All files (*)</source>
        <translation>Bases de datos de TAVLO (*.mdb *.db *.sqlite);;Todos los archivos (*)</translation>
    </message>
    <message>
        <source>A server address starts with postgresql://</source>
        <translation>Una dirección de servidor empieza por postgresql://</translation>
    </message>
    <message>
        <source>There is no folder %1.</source>
        <translation>No existe la carpeta %1.</translation>
    </message>
    <message>
        <source>The folder %1 cannot be written to, so the large screen would get no board.</source>
        <translation>No se puede escribir en la carpeta %1, así que la pantalla grande no recibiría el tablero.</translation>
    </message>
    <message>
        <source>A list shows from %1 to %2 rows.</source>
        <translation>Una lista muestra de %1 a %2 filas.</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <translation>Conectando…</translation>
    </message>
    <message>
        <source>The server answers: the connection works.</source>
        <translation>El servidor responde: la conexión funciona.</translation>
    </message>
    <message>
        <source>Call countdown in minutes</source>
        <translation>Cuenta atrás de la llamada en minutos</translation>
    </message>
    <message>
        <source>How long a called player has to come before the call becomes a no-show.</source>
        <translation>Cuánto tiempo tiene un jugador llamado para venir antes de contar como no presentado.</translation>
    </message>
    <message>
        <source> min</source>
        <translation> min</translation>
    </message>
    <message>
        <source>&amp;No-shows leave the list</source>
        <translation>Los &amp;no presentados dejan la lista</translation>
    </message>
    <message>
        <source>No-shows leave the list</source>
        <translation>Los no presentados dejan la lista</translation>
    </message>
    <message>
        <source>Unchecked: a player who does not come when called goes to the end of the list.</source>
        <translation>Sin marcar: quien no viene al ser llamado pasa al final de la lista.</translation>
    </message>
    <message>
        <source>Call c&amp;ountdown:</source>
        <translation>C&amp;uenta atrás de la llamada:</translation>
    </message>
    <message>
        <source>A call&apos;s countdown runs from %1 to %2 minutes.</source>
        <translation>La cuenta atrás de una llamada dura de %1 a %2 minutos.</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>The language of the console and the large screen, from their next start.</source>
        <translation>El idioma de la consola y de la pantalla grande, desde su próximo inicio.</translation>
    </message>
    <message>
        <source>The system&apos;s language</source>
        <translation>El idioma del sistema</translation>
    </message>
    <message>
        <source>&amp;Language:</source>
        <translation>&amp;Idioma:</translation>
    </message>
</context>
<context>
    <name>tavlo::UpdateFlow</name>
    <message>
        <source>A new version of this software is available! <byte value="xd"/>
<byte value="xd"/>
Do you want to download and install it now?</source>
        <translation>¡Hay una nueva versión de este programa!<byte value="xd"/>
<byte value="xd"/>
¿Quiere descargarla e instalarla ahora?</translation>
    </message>
</context>
<context>
    <name>tavlo::UpgradeDialog</name>
    <message>
        <source>Download failed: the file is larger than %1 kb.<byte value="xd"/>
<byte value="xd"/>
Upgrade to new version was not completed.</source>
        <translation>La descarga falló: el archivo ocupa más de %1 kb.<byte value="xd"/>
<byte value="xd"/>
La actualización no se completó.</translation>
    </message>
    <message>
        <source>Download New Version</source>
        <translation>Descargar la nueva versión</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progreso</translation>
    </message>
    <message>
        <source>Click Start to commence the upgrade</source>
        <translation>Pulse Iniciar para actualizar</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Iniciar</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>1 of 2</source>
        <translation>1 de 2</translation>
    </message>
    <message>
        <source>2 of 2</source>
        <translation>2 de 2</translation>
    </message>
    <message>
        <source>New version file could not be verified!<byte value="xd"/>
Upgrade was not completed, please try again later.</source>
        <translation>¡No se pudo verificar la nueva versión!<byte value="xd"/>
La actualización no se completó; inténtelo más tarde.</translation>
    </message>
    <message>
        <source>Download cancelled!<byte value="xd"/>
<byte value="xd"/>
Upgrade to new version was not completed.</source>
        <translation>¡Descarga cancelada!<byte value="xd"/>
<byte value="xd"/>
La actualización no se completó.</translation>
    </message>
    <message>
        <source>New version file did not download correctly!<byte value="xd"/>
Upgrade was not completed, please try again later.</source>
        <translation>¡La nueva versión no se descargó bien!<byte value="xd"/>
La actualización no se completó; inténtelo más tarde.</translation>
    </message>
    <message>
        <source>Download progress</source>
        <translation>Progreso de la descarga</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Archivos</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>Downloads the new version, checks its signature and starts its installer.</source>
        <translation>Descarga la nueva versión, comprueba su firma y arranca su instalador.</translation>
    </message>
    <message>
        <source>Stops the download, or closes this window.</source>
        <translation>Detiene la descarga o cierra esta ventana.</translation>
    </message>
</context>
<context>
    <name>tavlo::display::LiveBoardView</name>
    <message>
        <source>⚠ Not updated since %1</source>
        <translation>⚠ Sin actualizar desde %1</translation>
    </message>
    <message>
        <source>games %1–%2 of %3</source>
        <translation>partidas %1–%2 de %3</translation>
    </message>
    <message>
        <source>Last change %1</source>
        <translation>Último cambio %1</translation>
    </message>
    <message>
        <source>No game here is named %1</source>
        <translation>Ninguna partida se llama %1</translation>
    </message>
    <message>
        <source>No waiting lists</source>
        <translation>No hay listas de espera</translation>
    </message>
    <message>
        <source>%1 waiting</source>
        <translation>%1 en espera</translation>
    </message>
    <message>
        <source>page %1 of %2</source>
        <translation>página %1 de %2</translation>
    </message>
    <message>
        <source>called %1</source>
        <translation>llamado %1</translation>
    </message>
    <message>
        <source>away %1</source>
        <translation>ausente %1</translation>
    </message>
    <message>
        <source>Interest: %1</source>
        <translation>Interés: %1</translation>
    </message>
    <message>
        <source>%1 players</source>
        <translation>%1 jugadores</translation>
    </message>
</context>
<context>
    <name>tavlo::display::ViewerSettingsWindow</name>
    <message>
        <source>TAVLO-Display Settings</source>
        <translation>Ajustes de TAVLO-Display</translation>
    </message>
    <message>
        <source>Display folder</source>
        <translation>Carpeta de la pantalla</translation>
    </message>
    <message>
        <source>The folder the console writes the board to; empty: the one TAVLO.ini names.</source>
        <translation>La carpeta donde la consola escribe el tablero; vacía: la que indica TAVLO.ini.</translation>
    </message>
    <message>
        <source>the folder TAVLO.ini names</source>
        <translation>la carpeta que indica TAVLO.ini</translation>
    </message>
    <message>
        <source>Browse…</source>
        <translation>Examinar…</translation>
    </message>
    <message>
        <source>Choose the display folder</source>
        <translation>Elegir la carpeta de la pantalla</translation>
    </message>
    <message>
        <source>Screen</source>
        <translation>Pantalla</translation>
    </message>
    <message>
        <source>The screen to fill: its number counting from 1, or its name; empty: the primary screen.</source>
        <translation>La pantalla que ocupar: su número contando desde 1, o su nombre; vacía: la pantalla principal.</translation>
    </message>
    <message>
        <source>Games</source>
        <translation>Partidas</translation>
    </message>
    <message>
        <source>The games this screen shows: names separated by commas, * for any text; empty: all.</source>
        <translation>Las partidas que muestra esta pantalla: nombres separados por comas, * para cualquier texto; vacía: todas.</translation>
    </message>
    <message>
        <source>all games</source>
        <translation>todas las partidas</translation>
    </message>
    <message>
        <source>Seconds per page</source>
        <translation>Segundos por página</translation>
    </message>
    <message>
        <source>How long each page of a long list stays on the screen.</source>
        <translation>Cuánto tiempo queda en pantalla cada página de una lista larga.</translation>
    </message>
    <message>
        <source> s</source>
        <translation> s</translation>
    </message>
    <message>
        <source>Theme</source>
        <translation>Aspecto</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Estándar</translation>
    </message>
    <message>
        <source>High contrast</source>
        <translation>Alto contraste</translation>
    </message>
    <message>
        <source>&amp;Privacy: first names and initials</source>
        <translation>&amp;Privacidad: nombres e iniciales</translation>
    </message>
    <message>
        <source>Privacy</source>
        <translation>Privacidad</translation>
    </message>
    <message>
        <source>Shows &quot;Alice B.&quot; instead of the names as typed.</source>
        <translation>Muestra «Alice B.» en vez de los nombres tal como se escribieron.</translation>
    </message>
    <message>
        <source>Show wait &amp;estimates</source>
        <translation>Mostrar &amp;esperas estimadas</translation>
    </message>
    <message>
        <source>Wait estimates</source>
        <translation>Esperas estimadas</translation>
    </message>
    <message>
        <source>Shows each game&apos;s wait estimate under its title.</source>
        <translation>Muestra la espera estimada de cada partida bajo su título.</translation>
    </message>
    <message>
        <source>Serve the board to p&amp;hones</source>
        <translation>Servir el tablero a los &amp;móviles</translation>
    </message>
    <message>
        <source>Phones&apos; page</source>
        <translation>Página de los móviles</translation>
    </message>
    <message>
        <source>Serves the board to phones on the room&apos;s network; a change applies at the next start.</source>
        <translation>Sirve el tablero a los móviles de la red de la sala; un cambio se aplica en el próximo arranque.</translation>
    </message>
    <message>
        <source>Phones&apos; port</source>
        <translation>Puerto de los móviles</translation>
    </message>
    <message>
        <source>0 lets the system pick a free port.</source>
        <translation>Con 0 el sistema elige un puerto libre.</translation>
    </message>
    <message>
        <source>Phones&apos; address</source>
        <translation>Dirección de los móviles</translation>
    </message>
    <message>
        <source>The IP address of this machine to serve on; empty: all of them.</source>
        <translation>La dirección IP de este equipo en la que servir; vacía: todas.</translation>
    </message>
    <message>
        <source>Full names on the phones</source>
        <translation>Nombres completos en los móviles</translation>
    </message>
    <message>
        <source>The phones&apos; settings apply when TAVLO-Display starts again.</source>
        <translation>Los ajustes de los móviles se aplican cuando TAVLO-Display vuelve a arrancar.</translation>
    </message>
    <message>
        <source>Why the settings cannot be saved</source>
        <translation>Por qué no se pueden guardar los ajustes</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Writes %1 and applies the settings.</source>
        <translation>Escribe %1 y aplica los ajustes.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>&amp;Display folder:</source>
        <translation>&amp;Carpeta de la pantalla:</translation>
    </message>
    <message>
        <source>&amp;Screen:</source>
        <translation>Pan&amp;talla:</translation>
    </message>
    <message>
        <source>&amp;Games:</source>
        <translation>Parti&amp;das:</translation>
    </message>
    <message>
        <source>Seconds per p&amp;age:</source>
        <translation>Segundos por pá&amp;gina:</translation>
    </message>
    <message>
        <source>&amp;Theme:</source>
        <translation>Aspect&amp;o:</translation>
    </message>
    <message>
        <source>Phones&apos; p&amp;ort:</source>
        <translation>Puerto de los móv&amp;iles:</translation>
    </message>
    <message>
        <source>Phones&apos; add&amp;ress:</source>
        <translation>Di&amp;rección de los móviles:</translation>
    </message>
    <message>
        <source>There is no folder %1.</source>
        <translation>No existe la carpeta %1.</translation>
    </message>
    <message>
        <source>The games are names or patterns separated by commas.</source>
        <translation>Las partidas son nombres o patrones separados por comas.</translation>
    </message>
    <message>
        <source>The phones&apos; address is an IP address of this machine, such as 192.168.1.20.</source>
        <translation>La dirección de los móviles es una dirección IP de este equipo, como 192.168.1.20.</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>No se puede escribir %1: %2</translation>
    </message>
</context>
<context>
    <name>tavlo::display::WebAddressBadge</name>
    <message>
        <source>Your place on your phone</source>
        <translation>Su puesto en el móvil</translation>
    </message>
</context>
</TS>
