// Vandbits: the caption-bar button.
#include "Vandbits.h"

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
    if (Message.Msg == WM_USER + 1) {
        PaintMark();
        FSelfRefresh = true;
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
            // The hook runs before the form paints its client area, which holds
            // the mark here: draw it again once the form's paint is done.
            // The screen refresh that this redraw itself causes is no repaint
            // of the form: it neither beeps nor redraws again.
            if (FSelfRefresh) {
                FSelfRefresh = false;
                break;
            }
            MessageBeep(1);
            PaintMark();
            PostMessage(Handle(), WM_USER + 1, 0, 0);
            break;
        default: PaintMark();
    }
}

void TFormCaptBtn::PaintMark() {
    if (!FOwnerForm) return;
    TCanvas* C = FOwnerForm->Canvas();
    C->Rectangle(20, 6, 40, 16);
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
