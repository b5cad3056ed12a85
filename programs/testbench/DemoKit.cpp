/*
 * Supplies helpers the demonstration forms share: list-index lookups that tolerate a bad index,
 * two control fillers, and a routine that prints a form's picture.
 */
#include "DemoKit.h"

#include <QImage>
#include <QWidget>

#include <vector>

#include "Printers.h"
#include "Windows.h"

namespace VandorT {

TCheckBox* MakeCheckOn(TComponent* Owner, TWinControl* Parent, const char* Name, int Left, int Top, int Width,
                       const char* Caption, bool Checked) {
    auto* C = new TCheckBox(Owner);
    C->SetName(Name);
    C->SetParent(Parent);
    C->SetBounds(Left, Top, Width, 17);
    C->SetCaption(Caption);
    C->SetChecked(Checked);
    return C;
}

// After the bar stands 1000 divided by the rate, rounded down: 3/sec gives 333. Old rows are
// cleared first, so a repeated call does not add duplicates.
void FillSpeedRows(TTextSpin* Spin, const char* First) {
    Spin->PosText()->Clear();
    for (const char* R : {First, "1/sec |1000", "2/sec |500", "3/sec |333", "4/sec |250", "5/sec |200"})
        Spin->PosText()->Add(R);
}

TLedItem LedOfItem(int Index) {
    switch (Index) {
        case 1: return {true, false};
        case 2: return {false, true};
        default: return {false, false};
    }
}

// Colours must not be empty, because a bad index such as -1 falls back to element 0.
TColor ColourOf(std::initializer_list<TColor> Colours, int Index) {
    if (Index < 0 || Index >= int(Colours.size())) Index = 0;
    return Colours.begin()[Index];
}

void PrintFormPicture(TForm* Form) {
    QWidget* W = Form->Widget();
    if (!W) return;
    // Pending paints are carried out first so that the grabbed picture shows the form's current
    // state.
    TWinControl::FlushPaints(true);
    TBitmap Picture;
    Picture.SetImage(W->grab().toImage().convertToFormat(QImage::Format_RGB32));
    const int Pw = Picture.Width(), Ph = Picture.Height();
    if (Pw <= 0 || Ph <= 0) return;
    TPrinter* P = Printer();
    P->SetTitle(Form->Caption());
    P->BeginDoc();
    try {
        const int Aw = P->PageWidth(), Ah = P->PageHeight();
        // the larger scale that keeps the whole picture on the page
        int W1 = Aw, H1 = int(double(Ph) * Aw / Pw);
        // A 400 x 300 picture on a 2000 x 1000 page first gets height 1500, which is too tall, so
        // it becomes 1333 x 1000 with a left margin of 333.
        if (H1 > Ah) {
            H1 = Ah;
            W1 = int(double(Pw) * Ah / Ph);
        }
        const int L = (Aw - W1) / 2, T = (Ah - H1) / 2;
        P->Canvas()->StretchDraw(TRect(L, T, L + W1, T + H1), &Picture);
        P->EndDoc();
    } catch (...) {
        // Ends a job that is still open before the error goes on to the caller.
        if (P->Printing()) P->Abort();
        throw;
    }
    MessageBeep(0xFFFF);
}

}  // namespace VandorT
