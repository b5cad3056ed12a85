/*
 * Keeps the viewer's help as a fixed list of German text lines behind one accessor that takes no
 * input and touches no form, so its wording can change without touching the program's logic.
 */
#include "PenviewForms.h"

namespace Penview {

// The figures quoted in the text are plain literals, not taken from the plotter or the setup
// dialog, so a changed pen range or sheet list has to be edited here too. By the factor given
// under "Laden", a coordinate of 4000 lies 100 mm along the axis. The strings contain umlauts, so
// the file must stay in the encoding the compiler reads it with.
const std::vector<std::string>& HelpText() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // returned reference; an empty string gives a blank line between sections.
    static const std::vector<std::string> Text = {
        "  Beschreibung des Demo-Programms \"Penview\"",
        "",
        "Penview zeigt Plot-Dateien im HPGL-Format, der Befehlssprache",
        "der Stiftplotter. Es ist auf der Komponente TPlotter aufgebaut,",
        "die die Datei liest und auf einem DIN-Blatt darstellt.",
        "",
        "Einstellungen",
        "  Setup öffnet den Dialog für die sechs Stifte und das Blatt:",
        "  je Stift Breite (0.1 bis 1.5 mm) und Farbe, dazu die",
        "  Blattgröße DIN A0 bis DIN A6. OK übernimmt die Werte und",
        "  zeigt wieder das ganze Blatt, Cancel verwirft sie.",
        "  Mit Setup im Dialog wird der Drucker eingestellt.",
        "",
        "Laden",
        "  Load liest eine HPGL-Datei. Verstanden werden die Befehle",
        "  IN, SP, PU, PD und PA mit je einem Koordinatenpaar",
        "  (40 Einheiten je Millimeter); alles andere wird überlesen.",
        "  Der Dateiname erscheint in der Titelzeile.",
        "",
        "Zoom",
        "  Mit gedrückter Umschalttaste und linker Maustaste (oder mit",
        "  der mittleren Maustaste) wird ein Rechteck aufgezogen; beim",
        "  Loslassen zeigt der Plotter diesen Ausschnitt.",
        "  Zoom 1:1 zeigt wieder das ganze Blatt.",
        "",
        "Drucken",
        "  Plot gibt die Zeichnung als Vektoren im Querformat auf dem",
        "  Standarddrucker aus (immer als DIN-A4-Blatt).",
        "  Copy 1:1 druckt das Bild des Bildschirms unvergrößert,",
        "  Zoom druckt es so groß, wie die Seite es erlaubt.",
        "",
        "Speichern",
        "  Save speichert das Bild des Plotters als Bitmap.",
        "",
        "Wichtige Properties",
        "  LoadHPGL, NormBlatt, FullSize, ZoomEnable,",
        "  Pen1Color .. Pen6Color, Pen1Width .. Pen6Width,",
        "  ColDisplay, HardCopy; Methoden SetZoomDim, PrintAll.",
        "",
        "Hardware",
        "  mindestens ein 386er Prozessor, eine schnelle Grafikkarte,",
        "  800 x 600 Bildpunkte und mehr als 4 MB Speicher.",
    };
    return Text;
}

}  // namespace Penview
