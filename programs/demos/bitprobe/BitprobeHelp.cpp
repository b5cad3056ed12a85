// The help text of the about box.
#include "BitprobeHelp.h"

namespace Bitprobe {

// The list is a function-local static: it is built on the first call, and later calls return the
// same object. The reference therefore stays valid until the program ends, and callers may hold it
// without copying. TAboutBox adds the strings to its memo one by one, so their order here is the
// order on screen, and an empty string becomes a blank line between sections. Keep each paragraph
// in one string, since a split would force a line break in the memo. Umlauts are spelled out (ae,
// oe, ue), which keeps the text plain ASCII and independent of the source encoding.
const std::vector<std::string>& HelpText() {
    // one paragraph per line: the memo wraps them
    static const std::vector<std::string> Text = {
        "  Beschreibung des Demo-Programms",
        "  \"Bitprobe\"",
        "",
        "Das Programm zeigt die Komponente TLogic, einen Logik-Analysator mit 32 digitalen Kanaelen. Die Daten stehen in einem Puffer und werden als Zeitdiagramm oder als Text (Hex- und Binaerwerte) dargestellt.",
        "",
        "Zeitbasis",
        "Mit dem Drehschalter \"Zeitbasis\" wird die Zeit pro Abtastwert zwischen 1 usec und 100 msec gewaehlt.",
        "",
        "Scan",
        "Oeffnet den Daten-Dialog:",
        "- read file: die Bytes einer beliebigen Datei werden zu Abtastwerten zusammengesetzt (das erste Byte ist das hoechstwertige).",
        "- fill random: der Puffer wird mit Zufallswerten gefuellt.",
        "- save Buffer: der Puffer wird als Logik-Datei (*.lga) gespeichert.",
        "- restore Buffer: eine Logik-Datei wird geladen.",
        "",
        "Graph/Text",
        "Schaltet zwischen Diagramm und Text-Darstellung um.",
        "",
        "SetUp",
        "- Display-Typ: komplett, Vollbild, Bild oben, Bild Mitte, Bild unten.",
        "- Kanal-Namen: Kanal waehlen, Namen eingeben und mit \"S\" uebernehmen.",
        "- Farben: in \"FarbWahl\" das Element waehlen und mit dem Farb-Schalter die Farbe einstellen.",
        "- Print Zoom: 1:1 oder auf die Seite (DIN A4) eingepasst.",
        "- Print Select: nur das Display oder die ganze Komponente.",
        "Alle Aenderungen sind sofort sichtbar. Mit \"OK\" werden sie uebernommen, mit \"Cancel\" werden Farben und Namen zurueckgesetzt.",
        "",
        "Zoom",
        "Mit der Maus wird im Display ein Bereich aufgezogen, der dann vergroessert dargestellt wird.",
        "",
        "Zeiger und Marke",
        "Zeiger und Marke werden mit der Maus gesetzt; die Zeit zwischen beiden wird angezeigt.",
        "",
        "Print",
        "Druckt nach einer Rueckfrage eine Hardcopy im Querformat.",
        "",
        "Wichtige Properties",
        "Modus, TimeBase, BufferSize, LogSize, ChanFirst, ChanLast, ChanNamen, DisplayTyp und die Farben Col...",
        "",
        "Hardware",
        "Mindestens ein 386-Prozessor, eine schnelle Grafikkarte, 800 x 600 Pixel und mehr als 4 MB Speicher.",
    };
    // Returned as a const reference, so a caller can read the shared list but not alter it for
    // others.
    return Text;
}

}  // namespace Bitprobe
