// Vandbits: the caption-bar button.
#include "Vandbits.h"

#include <algorithm>

TFormCaptBtn::TFormCaptBtn(TComponent* AOwner) : TCustomControl(AOwner), FGlyph(std::make_unique<TBitmap>()) {
    // A control owned by anything but a form has no caption bar to mark; the
    // owner is checked at run time as well, never cast blindly.
    FOwnerForm = dynamic_cast<TForm*>(AOwner);
    if (!FOwnerForm) throw TFormNotOwner("The owner of FormCaptBtn is not a TForm");
    bool Designing = FOwnerForm->ComponentState().Contains(csDesigning);
    if (Designing) SetDesigning(true, false);
    SetParent(FOwnerForm);
    HandleNeeded();
    if (!Designing) PostMessage(Handle(), WM_USER, 0, 0);
}

TFormCaptBtn::~TFormCaptBtn() {
    // kept under this control's own key: other instances' hooks stay as they are
    RemoveMessageHook(this);
}

void TFormCaptBtn::SetGlyph(TBitmap* Value) {
    if (Value) FGlyph->Assign(Value);
}

void TFormCaptBtn::WndProc(TMessage& Message) {
    if (Message.Msg == WM_USER) {
        if (!FHooked) AddMessageHook(this, [this](TMsg& Msg, bool& Handled) { AppMessage(Msg, Handled); });
        FHooked = true;
        return;
    }
    if (Message.Msg == WM_NCPAINT) {
        PaintMark();
        return;
    }
    TCustomControl::WndProc(Message);
}

void TFormCaptBtn::AppMessage(TMsg& Msg, bool&) {
    if (!FOwnerForm || Msg.hwnd != FOwnerForm->Handle()) return;
    switch (Msg.message) {
        case WM_NCHITTEST:
        case WM_NCMOUSEMOVE:
        case WM_NCLBUTTONDOWN:
        case WM_NCLBUTTONUP: break;
        case WM_PAINT:
            // one beep for each repaint of the form; its surface is painted by
            // then, so the mark drawn now stays (showing that drawing is no
            // repaint of the form and beeps no more)
            MessageBeep(1);
            PaintMark();
            break;
        default: PaintMark();
    }
}

void TFormCaptBtn::PaintMark() {
    if (!FOwnerForm) return;
    TCanvas* C = FOwnerForm->Canvas();
    C->Rectangle(20, 6, 40, 16);
    // the glyph inside the frame, centred; a larger one shows its middle
    if (FGlyph->Empty()) return;
    const TRect Face(21, 7, 39, 15);
    const int W = std::min(FGlyph->Width(), Face.Width()), H = std::min(FGlyph->Height(), Face.Height());
    if (W <= 0 || H <= 0) return;
    const int DX = Face.Left + (Face.Width() - W) / 2, DY = Face.Top + (Face.Height() - H) / 2;
    const int SX = (FGlyph->Width() - W) / 2, SY = (FGlyph->Height() - H) / 2;
    C->CopyRect(TRect(DX, DY, DX + W, DY + H), FGlyph->Canvas(), TRect(SX, SY, SX + W, SY + H));
}

void TFormCaptBtn::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomControl::MouseDown(Button, Shift, X, Y);
    if (!FToggle) FDown = true;
    PaintMark();
}

void TFormCaptBtn::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomControl::MouseUp(Button, Shift, X, Y);
    FDown = FToggle ? !FDown : false;
    PaintMark();
    if (FOwnerForm->CanFocus()) FOwnerForm->SetFocus();
}
