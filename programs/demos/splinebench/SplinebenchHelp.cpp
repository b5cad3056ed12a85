// The help text of the about box.
#include "SplinebenchForms.h"

namespace Splinebench {

// The point range "4 bis 30" is literal text and has to follow PointRows when that changes.
// Umlauts are spelled out as ae, oe and ue, which keeps the strings plain ASCII and independent of
// the source encoding.
const std::vector<std::string>& HelpText() {
    // Built on the first call; later calls return the same list.
    static const std::vector<std::string> Text = {
        "  Beschreibung des Demo-Programms",
        "  \"Splinebench\"",
        "",
        "Das Programm zeigt die Komponente TCurveSynth, einen Kurven-Synthesizer mit vier Kanaelen.",
        "- vis: zeigt oder verbirgt den Kanal.",
        "- succ: die x-Werte der Stuetzpunkte duerfen nicht abnehmen.",
        "- Linear/Bezier/Spline: wie die Stuetzpunkte verbunden werden.",
        "- pts: die Zahl der Stuetzpunkte (4 bis 30).",
        "- mouse act: none, move (Punkte mit der Maus ziehen), meas (Messung mit Zeiger und Marke).",
        "- x-Lin/x-Log, y-Lin/y-Log: lineare oder logarithmische Achsen.",
        "- 1:1 druckt das Bild in Originalgroesse, full so gross, wie die Seite es erlaubt.",
        "- Load/Save: Kurven-Dateien (*.cvs); ein Name mit der Endung .bmp speichert das Bild.",
    };
    return Text;
}

}  // namespace Splinebench
