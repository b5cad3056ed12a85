// The help text of the about box.
#include "TimetraceForms.h"

namespace Timetrace {

// Holds the German user guide as a fixed list of paragraphs and hands it to CreateForms, which
// passes it to the about box. The list is built on the first call and shared by later ones. An
// empty string gives a blank line between sections, and umlauts are spelled out, as in "Kanaelen",
// which keeps the literals plain ASCII. The figures are typed in by hand, so they must follow the
// code: 65536 steps is MaxRecordSteps, 8000 samples is the buffer length set in TytForm's
// constructor, and 1 msec to 100 sec are the first and last time-base rows.
const std::vector<std::string>& HelpText() {
    // one paragraph per line: the memo wraps them
    static const std::vector<std::string> Text = {
        "  Beschreibung des Demo-Programms",
        "  \"Timetrace\"",
        "",
        "Das Programm zeigt die Komponente TytGraph, einen y/t-Schreiber mit vier Kanaelen, zusammen mit der Bedienleiste TRecControl im Stil eines Kassettenrecorders.",
        "Es zeichnet vier berechnete Signale auf, spielt die Aufzeichnung wieder ab, blaettert und scrollt darin, vergroessert Ausschnitte, misst Zeiten und Werte und laedt, speichert und druckt die Aufzeichnung.",
        "",
        "Einstellungen",
        "- Zeitbasis: mit dem Drehschalter \"TimeBase\" wird die Zeit pro Abtastwert zwischen 1 msec und 100 sec gewaehlt. Waehrend und nach einer Aufzeichnung ist er gesperrt; erst \"Eject\" gibt ihn wieder frei.",
        "- dat/tim: die Zeitachse beginnt bei 0.0 oder bei der Uhrzeit des Aufnahmebeginns.",
        "- dot/join: die Abtastwerte werden als Punkte gezeichnet oder mit Linien verbunden.",
        "",
        "Zoom Mode",
        "- N (zoom normal): ein Bildschirm der Aufzeichnung.",
        "- F (zoom full): die ganze Aufzeichnung auf einem Bildschirm.",
        "- Z (zoom in): der zuletzt mit der Maus aufgezogene Ausschnitt.",
        "- L: solange die Taste gedrueckt ist, wird der Zoom-Bereich in der ganzen Aufzeichnung angezeigt.",
        "Einen Ausschnitt zieht man mit gedrueckter Maustaste im Display auf; er muss mindestens zehn Abtastwerte breit sein.",
        "",
        "Scrollen",
        "- Seite zurueck / Seite vor: das Bild springt um einen Bildschirm.",
        "- Schritt zurueck / Schritt vor: solange die Taste gehalten wird, laeuft das Bild pixelweise durch die Aufzeichnung.",
        "- Der rote Balken in der Zeitleiste zeigt, welcher Teil der Aufzeichnung zu sehen ist.",
        "",
        "Mess Mode",
        "Mit \"M\" wird die Messung eingeschaltet. Die linke Maustaste setzt den Zeiger, die rechte die Marke. Die Anzeigefelder zeigen Zeit und Wert des Zeigers absolut und den Abstand zur Marke relativ.",
        "",
        "Datenerfassung",
        "- Record: die Aufnahme beginnt; jeder Schritt der Zeitbasis schreibt einen Wert pro Kanal: Kanal 1 ein Sinus, Kanal 2 ein Saegezahn, Kanal 3 der gleichgerichtete Sinus, Kanal 4 eine langsame Rampe.",
        "- Pause: solange Pause gedrueckt ist, werden keine Werte geschrieben; die Signale laufen weiter.",
        "- Stop: beendet Aufnahme oder Wiedergabe.",
        "- Play: spielt die Aufzeichnung vom Anfang an im Takt der Zeitbasis ab.",
        "- Eject: verwirft die Aufzeichnung.",
        "Nach 65536 Schritten endet eine Aufnahme von selbst. Der Puffer haelt 8000 Abtastwerte; aeltere Werte werden verdraengt.",
        "",
        "Drucken",
        "Der Knopf \"?\" oeffnet den Dialog \"HardCopy + File Operation\": \"Print 1:1\" druckt das Bild des Schreibers in Originalgroesse, \"Print full\" so gross, wie die Seite es erlaubt, im Seitenverhaeltnis des Bildes.",
        "",
        "Laden/Speichern",
        "\"Save\" speichert die Aufzeichnung als Graph-Datei (*.ytg) mit Zeitbasis, Datum und Y-Bereich; ein Name mit der Endung .bmp speichert stattdessen das Bild. \"Load\" laedt eine Graph-Datei; eine beschaedigte Datei wird gemeldet.",
        "Der Name der Datei steht in der Titelzeile.",
        "",
        "Wichtige Properties",
        "TimeBase, BufferLen, BufferFill, DispSamples, DateTime, StartRec, StartPlay, Joined, ZoomMode, MeasEnable, MeasShow, DisplayTyp, GraphMode, Chan1Name .. Chan4Name, Chan1Col .. Chan4Col, LinStartY, LinEndY.",
        "Wichtige Methoden: SetBuffer, GetBuffer, StepForw, StepBack, StartForw, StartBack, PageForw, PageBack, SaveToFile, LoadFromFile.",
        "",
        "Hardware",
        "Mindestens ein 386-Prozessor, eine schnelle Grafikkarte, 800 x 600 Pixel und mehr als 4 MB Speicher.",
    };
    // Returning a reference is valid because the list is static and lives until the program ends;
    // a local list would be gone when the caller reads it. It is const since every caller gets the
    // same object. The descriptions of the keys and signals depend on other code as well: the
    // sawtooth, rectified sine and slow ramp are the formulas in RecordSignals, the note on
    // pausing matches RecordLoop, where the counters run on, and the note on the locked time base
    // matches the eject branch of RecControlBtnDown.
    return Text;
}

}  // namespace Timetrace
