/*
 * Builds a small dialog in code and fills a read-only memo with a German help text from a static
 * table. The constructor creates the controls, hides the memo and paints the picture once with
 * DrawIcon. The Info button then makes the memo visible, and OK hides it again before it ends the
 * modal state. The visibility of HilfeText is the one piece of state both handlers share.
 */
#include "Brakoninfo.h"

#include <cmath>

#include "TestbenchTrace.h"

namespace VandorT {

// Starts null, and the constructor does not set it; whoever creates the form has to store the
// pointer.
TAboutBox* AboutBox = nullptr;

namespace {
// One entry per memo line, added in this order; an empty string gives a blank line. Umlauts are
// spelled out in ASCII.
const char* const HelpLines[] = {
    "VANDOR Komponenten-Demo",
    "",
    "Dieses Programm zeigt die Leistungsfaehigkeit der",
    "Komponentenbibliothek VANDOR und ihrer Komponenten.",
    "Jede Schaltflaeche der Werkzeugleiste oeffnet ein",
    "Formular, das eine Komponente oder eine Gruppe von",
    "Komponenten vorfuehrt.",
    "",
    "Jede Komponente besitzt viele Eigenschaften, mit",
    "denen sie fast jedes Aussehen annehmen kann,",
    "von schlicht",
    "(Bauhaus-Stil) bis barock.",
    "",
    "Nicht alle Eigenschaften aller Komponenten koennen",
    "hier gezeigt werden. Einen besseren Eindruck",
    "vermittelt das Spielen mit den Eigenschaften im",
    "Objektinspektor.",
    "",
    "Einige Komponenten zeigen eigene Demoprogramme:",
    "  TLogic      im Programm Bitprobe",
    "  TPlotter    im Programm Penview",
    "  TDrawWin    im Programm Draftbench",
    "  TxyGraph    im Programm Pairtrace",
    "  TytGraph    im Programm Timetrace",
    "  TOscillo    im Programm Wavescope",
    "",
    "Die Schaltflaeche german/english schaltet die",
    "Meldungen der Bibliothek sowie Dezimaltrenner und",
    "Datumsformat des Programms um.",
    "",
    "Die Anzeige links unten zeigt den Speicher des",
    "Rechners und wird jede Sekunde erneuert.",
    "",
    "Fehler, die Ihnen auffallen, melden Sie bitte",
    "mit einer kurzen Beschreibung, wie sie",
    "entstanden sind. Jeder Hinweis hilft, die",
    "Bibliothek zu verbessern.",
    "",
    "Voraussetzungen des Rechners:",
    "  - mindestens ein 386-Prozessor",
    "  - eine leistungsfaehige Grafikkarte",
    "  - 800x600 Bildpunkte",
    "  - mehr als 4 MB, besser 8 MB Speicher",
    "",
    "Die Echtzeitfunktionen der Komponenten, etwa die",
    "Daempfung der Zeigerinstrumente, erzeugen eine",
    "hohe numerische und grafische Last. Auf einem",
    "langsamen Rechner bewegen sich die Zeiger daher",
    "traeger.",
    "",
    "Viel Spass beim Ausprobieren!",
    "",
    "Brakon Computers",
};

// The program picture: a panel meter with its scale and needle.
void DrawIcon(TCanvas* C, int W, int H) {
    C->Brush()->SetColor(clNavy);
    C->FillRect(TRect(0, 0, W, H));
    C->Brush()->SetColor(clWhite);
    C->Pen()->SetColor(clSilver);
    C->RoundRect(4, 4, W - 4, H - 4, 10, 10);
    C->Pen()->SetColor(clBlack);
    // The pivot sits at three quarters of the height. For 65 by 57 this is (32, 42) in integer
    // division. Since y grows downwards, the offsets below are subtracted from Cy.
    int Cx = W / 2, Cy = H * 3 / 4;
    // Nine scale ticks from 30 to 150 degrees in steps of 15. For i = 4 the angle is 90 degrees,
    // so with W = 65 the tick runs from (32, 21) to (32, 26).
    for (int i = 0; i <= 8; ++i) {
        double A = (30 + i * 15) * 3.14159265358979 / 180;
        int R1 = W / 3, R2 = W / 3 - 5;
        C->MoveTo(Cx - int(std::cos(A) * R1), Cy - int(std::sin(A) * R1));
        C->LineTo(Cx - int(std::cos(A) * R2), Cy - int(std::sin(A) * R2));
    }
    C->Pen()->SetColor(clRed);
    C->Pen()->SetWidth(2);
    C->MoveTo(Cx, Cy);
    C->LineTo(Cx + W / 5, Cy - H / 3);
    // The pen keeps its width between calls, so it is put back to 1 for later drawing.
    C->Pen()->SetWidth(1);
}
}  // namespace

TAboutBox::TAboutBox(TComponent* AOwner) : TForm(AOwner) {
    TLoadingBracket Bracket(this);
    SetName("AboutBox");
    SetCaption("Infos");
    SetBorderStyle(bsDialog);
    SetClientWidth(309);
    SetClientHeight(223);
    SetPosition(poScreenCenter);

    Panel1 = new TPanel(this);
    Panel1->SetName("Panel1");
    Panel1->SetParent(this);
    Panel1->SetBounds(8, 8, 293, 161);
    Panel1->SetBevelInner(bvRaised);
    Panel1->SetBevelOuter(bvLowered);
    Panel1->SetCaption("");

    ProgramIcon = new TImage(this);
    ProgramIcon->SetName("ProgramIcon");
    ProgramIcon->SetParent(Panel1);
    ProgramIcon->SetBounds(8, 8, 65, 57);
    ProgramIcon->SetStretch(true);

    ProductName = new TLabel(this);
    ProductName->SetName("ProductName");
    ProductName->SetParent(Panel1);
    ProductName->SetBounds(88, 16, 180, 36);
    ProductName->SetCaption("VANDOR");
    ProductName->Font()->SetName("Arial");
    ProductName->Font()->SetHeight(-31);
    ProductName->Font()->SetStyle({fsBold, fsItalic});

    Version = new TLabel(this);
    Version->SetName("Version");
    Version->SetParent(Panel1);
    Version->SetBounds(8, 88, 275, 18);
    Version->SetCaption("Komponenten-Demo");
    Version->Font()->SetName("Arial");
    Version->Font()->SetHeight(-15);
    Version->Font()->SetStyle({fsBold});

    Comments = new TLabel(this);
    Comments->SetName("Comments");
    Comments->SetParent(Panel1);
    Comments->SetBounds(8, 120, 275, 16);
    Comments->SetCaption("technisch/industrielle Anwendung");
    Comments->Font()->SetName("Arial");
    Comments->Font()->SetHeight(-13);

    HilfeText = new TMemo(this);
    HilfeText->SetName("HilfeText");
    HilfeText->SetParent(this);
    // Aligned to the top with height 169, the memo reaches exactly to the lower edge of Panel1 (8
    // + 161) and leaves the buttons at 184 free, so OK can still be pressed while the help is
    // shown.
    HilfeText->SetAlign(alTop);
    HilfeText->SetHeight(169);
    HilfeText->SetReadOnly(true);
    HilfeText->SetScrollBars(ssVertical);
    HilfeText->SetTabStop(false);
    for (const char* L : HelpLines) HilfeText->Lines()->Add(L);
    HilfeText->SetVisible(false);

    OKButton = new TBitBtn(this);
    OKButton->SetName("OKButton");
    OKButton->SetParent(this);
    OKButton->SetBounds(56, 184, 81, 27);
    OKButton->SetKind(bkOK);
    OKButton->OnClick = [this](TObject* S) { OKButtonClick(S); };

    InfoBtn = new TBitBtn(this);
    InfoBtn->SetName("InfoBtn");
    InfoBtn->SetParent(this);
    InfoBtn->SetBounds(172, 184, 81, 27);
    InfoBtn->SetKind(bkHelp);
    // Set after the kind, since a VCL bit button takes over the standard caption of its kind.
    InfoBtn->SetCaption("&Info");
    InfoBtn->OnClick = [this](TObject* S) { InfoBtnClick(S); };

    Bracket.End();
    // The size must match the bounds given to ProgramIcon above, as DrawIcon works only from these
    // two numbers.
    DrawIcon(ProgramIcon->Canvas(), 65, 57);
    OnShow = [this](TObject*) { TraceForm(this); };
}

void TAboutBox::InfoBtnClick(TObject*) { HilfeText->SetVisible(true); }

// The form object outlives the dialog, so the help is hidden here; the next showing then starts
// with the panel again.
void TAboutBox::OKButtonClick(TObject*) {
    HilfeText->SetVisible(false);
    SetModalResult(mrOk);
}

}  // namespace VandorT
