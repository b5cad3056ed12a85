// The help text of the about box.
#include "PairtraceForms.h"

namespace Pairtrace {

// Supplies the German help text that CreateForms hands to the about box, one string per displayed
// line. The list is a local static, built on the first call and kept until the program ends, so
// the returned reference stays valid. The lines quote button captions and file endings and must
// change along with them.
const std::vector<std::string>& HelpText() {
    static const std::vector<std::string> Text = {
        "  Beschreibung des Demo-Programms",
        "  \"Pairtrace\"",
        "",
        "Das Programm zeigt die Komponente TxyGraph, einen x/y-Schreiber mit vier Kanaelen.",
        "- fill: fuellt den Kanal mit einer berechneten Kurve (Kanal 1 x^2, Kanal 2 x^3, Kanaele 3 und 4 Polynome vierten Grades).",
        "- vis: zeigt oder verbirgt den Kanal.",
        "- x-Lin/x-Log, y-Lin/y-Log: lineare oder logarithmische Achsen.",
        "- Dot/Join: Punkte oder verbundene Linien.",
        "- Z-full/zoom: der ganze Bereich oder der mit der Maus aufgezogene Ausschnitt; show zeigt den Ausschnitt.",
        "- Meas: Messung mit Zeiger (linke Maustaste) und Marke (rechte Maustaste).",
        "- 1:1 druckt das Bild in Originalgroesse, full so gross, wie die Seite es erlaubt.",
        "- Load/Save: Graph-Dateien (*.xyg); ein Name mit der Endung .bmp speichert das Bild.",
    };
    return Text;
}

}  // namespace Pairtrace
