// The help text of the about box.
#include "Pairtrace2Forms.h"

namespace Pairtrace2 {

// Supplies the German help text that CreateForms hands to the about box, one string per displayed
// line. The list is a local static, built on the first call and then reused, so the returned
// reference stays valid. It describes the buttons and the added ".xyN" ending and has to follow
// changes to them.
const std::vector<std::string>& HelpText() {
    static const std::vector<std::string> Text = {
        "  Beschreibung des Demo-Programms",
        "  \"Pairtrace2\"",
        "",
        "Das Programm zeigt die Komponente TxyGraphN, einen x/y-Schreiber, dessen Kanaele eigene Einheiten, Bereiche und Achsen haben.",
        "- fill: fuellt den Kanal mit einer berechneten Kurve.",
        "- vis: zeigt oder verbirgt den Kanal.",
        "- x-Lin/x-Log, y-Lin/y-Log: lineare oder logarithmische Achsen des Kanals.",
        "- Ein Klick auf die Kanalknoepfe rechts im Display waehlt den Kanal, dessen Raster und Skalen gezeigt werden.",
        "- Dot/Join, Z-full/zoom, show, Meas: Linienart, Zoom, Zoom-Bereich und Messung.",
        "- 1:1 druckt das Bild in Originalgroesse, full so gross, wie die Seite es erlaubt.",
        "- Load/Save: Dateien *.xyN; ohne Endung wird \".xyN\" angehaengt, ein Name mit .bmp speichert das Bild.",
    };
    return Text;
}

}  // namespace Pairtrace2
