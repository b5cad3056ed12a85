// The help text of the about box.
#include "WavescopeForms.h"

namespace Wavescope {

// The list is a function-local static, built on the first call and kept until the program ends, so
// the returned reference stays valid and later calls build nothing. Each entry is one line of
// text, shown in the order given here. The German words are spelled without umlauts ("ae" in
// "Kanaele"), which keeps the strings plain ASCII.
const std::vector<std::string>& HelpText() {
    static const std::vector<std::string> Text = {
        "  Beschreibung des Demo-Programms",
        "  \"Wavescope\"",
        "",
        "Das Programm zeigt die Komponente TOscillo, ein Oszilloskop mit vier Kanaelen.",
        "- DC/AC/GND, Off, Inv, Hold: Betriebsart des Kanals; Z setzt den Offset auf 0, die Pfeile verschieben die Spur.",
        "- mV/div: Verstaerkung des Kanals; Time Base: Zeit pro Teilung; die Pfeile links/rechts verschieben das Bild im Puffer, Z geht an den Pufferanfang.",
        "- add/sub: zwei Kanaele addieren oder subtrahieren; Meas: Messung am gewaehlten Kanal.",
        "- full/part: ganzes Bild oder Zoom-Ausschnitt; show zeigt den Ausschnitt; Dot/Join: Punkte oder Linien.",
        "- trig: fuellt den Puffer mit vier berechneten Signalen.",
        "- Save/Load: Dateien *.osc, ein Name mit .bmp speichert das Bild; Print druckt das Bild, so gross, wie die Seite es erlaubt.",
    };
    return Text;
}

}  // namespace Wavescope
