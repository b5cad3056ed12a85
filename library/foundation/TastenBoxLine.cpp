// TBoxLine: a column or row of eight boxes with captions, and its boxes TBoxLBox.
#include <algorithm>
#include <memory>

#include "SysUtils.h"
#include "Tasten.h"

namespace {

// Transparent colour of two-half pictures: where it is, the box colour shows.
constexpr TColor BoxTransparent = clOlive;

// The engraved disabled look of picture P: highlight one pixel down and to
// the right, shadow on top, both where P is not black.
void EngravedLook(TBitmap* P, TBitmap* Result) {
    // An empty picture must also empty Result, otherwise the shaded copy of an earlier picture
    // would stay behind after the glyph is cleared.
    if (P->Empty()) {
        Result->Assign(nullptr);
        return;
    }
    const int w = P->Width(), h = P->Height();
    auto mono = std::make_unique<TBitmap>();
    mono->Assign(P);
    mono->Canvas()->Brush()->SetColor(clBlack);
    mono->SetMonochrome(true);

    auto r = std::make_unique<TBitmap>();
    r->SetSize(w, h);
    TCanvas* C = r->Canvas();
    C->Brush()->SetColor(clBtnFace);
    C->FillRect(TRect(0, 0, w, h));
    C->Brush()->SetColor(clBtnHighlight);
    C->SetBkColor(clWhite);
    C->SetTextColor(clBlack);
    // The highlight copy is shifted by one pixel, so its last row and column fall outside r and
    // are clipped: with w = 16 it would cover columns 1 to 16, but r ends at 15. The shadow pass
    // at 0, 0 must come second, because it has to win where both overlap.
    C->BitBlt(1, 1, w, h, mono->Canvas(), 0, 0, 0xE20746);
    C->Brush()->SetColor(clBtnShadow);
    C->SetBkColor(clWhite);
    C->SetTextColor(clBlack);
    C->BitBlt(0, 0, w, h, mono->Canvas(), 0, 0, 0xE20746);
    C->Release();
    Result->Assign(r.get());
}

}  // namespace

// ---------------------------------------------------------------------------
// TBoxLBox
// ---------------------------------------------------------------------------
TBoxLBox::TBoxLBox(TBoxLine* ALine) : FLine(ALine) {
    // The box owns all four pictures until its destructor. The two Dis pictures are derived:
    // CreateGlyphs overwrites them from FGlyphOn and FGlyphOff, so nothing should be stored in
    // them directly.
    FGlyphOn = new TBitmap;
    FGlyphOff = new TBitmap;
    FGlyphOnDis = new TBitmap;
    FGlyphOffDis = new TBitmap;
}

TBoxLBox::~TBoxLBox() {
    delete FGlyphOn;
    delete FGlyphOff;
    delete FGlyphOnDis;
    delete FGlyphOffDis;
}

void TBoxLBox::Assign(TPersistent* Source) { TPersistent::Assign(Source); }

// The flag is mirrored in the line's FBoxEnaByte at bit FMask, and both must change together. The
// early return compares the flag and not the byte, so SetEnaByte can store the whole byte first
// and still reach each box that differs. The Byte cast trims the int that ~ yields: mask 0x04
// gives 0xFB.
void TBoxLBox::SetEnable(Boolean Value) {
    if (Value == FEnabled) return;
    FEnabled = Value;
    if (Value)
        FLine->FBoxEnaByte |= FMask;
    else
        FLine->FBoxEnaByte &= Byte(~FMask);
    DrawBox();
}

// A full repaint is needed here, because DrawBox returns at once for a hidden box and would leave
// its old image on the screen.
void TBoxLBox::SetVisible(Boolean Value) {
    if (Value == FVisible) return;
    FVisible = Value;
    FLine->Invalidate();
}

// Works like SetEnable, with FBoxStatByte as the mirrored byte. It fires no event; the click
// events come from TBoxLine::MouseDown.
void TBoxLBox::SetStatus(Boolean Value) {
    if (Value == FStatus) return;
    FStatus = Value;
    if (Value)
        FLine->FBoxStatByte |= FMask;
    else
        FLine->FBoxStatByte &= Byte(~FMask);
    DrawBox();
}

void TBoxLBox::SetChrOn(Char Value) {
    if (Value == FCharOn) return;
    FCharOn = Value;
    DrawBox();
}

void TBoxLBox::SetChrOff(Char Value) {
    if (Value == FCharOff) return;
    FCharOff = Value;
    DrawBox();
}

void TBoxLBox::SetCaptShort(Char Value) {
    if (Value == FCaptShort) return;
    FCaptShort = Value;
    DrawCaption();
}

void TBoxLBox::SetCaptLong(const AnsiString& Value) {
    if (Value == FCaptLong) return;
    FCaptLong = Value;
    DrawCaption();
}

void TBoxLBox::SetNumGlyph(Integer Value) {
    // Clamped before the comparison, so an out-of-range value that ends at the current count
    // causes no redraw.
    Value = std::clamp(Value, 1, 2);
    if (Value == FNumGlyphs) return;
    FNumGlyphs = Value;
    DrawBox();
}

// The shaded copy has to be rebuilt whenever the source picture changes, so the assignment is
// followed by CreateGlyphs for this state alone.
void TBoxLBox::SetBMPon(TBitmap* Value) {
    FGlyphOn->Assign(Value);
    CreateGlyphs(1);
}

void TBoxLBox::SetBMPoff(TBitmap* Value) {
    FGlyphOff->Assign(Value);
    CreateGlyphs(0);
}

// Which is 0 for the off picture, 1 for the on picture and 2 for both. The box is redrawn in each
// case, which is why Paint needs no separate DrawBox call.
void TBoxLBox::CreateGlyphs(Integer Which) {
    if (Which == 0 || Which == 2) EngravedLook(FGlyphOff, FGlyphOffDis);
    if (Which == 1 || Which == 2) EngravedLook(FGlyphOn, FGlyphOnDis);
    DrawBox();
}

// Draws nothing before the first Paint, since FBoxRect is calculated there. The picture is chosen
// by status; a state without a picture falls back to its character, even if the other state has a
// picture.
void TBoxLBox::DrawBox() {
    if (!FLine->FPainted || !FVisible) return;
    TCanvas* C = FLine->Canvas();
    const TRect& R = FBoxRect;
    if (R.IsEmpty()) return;
    C->Brush()->SetStyle(bsSolid);

    TBitmap* pic = nullptr;
    TBitmap* picDis = nullptr;
    if (FStatus && !FGlyphOn->Empty()) {
        pic = FGlyphOn;
        picDis = FGlyphOnDis;
    } else if (!FStatus && !FGlyphOff->Empty()) {
        pic = FGlyphOff;
        picDis = FGlyphOffDis;
    }

    if (pic && FNumGlyphs == 1) {
        C->StretchDraw(R, FEnabled ? pic : picDis);
    } else if (pic) {
        // Two halves side by side: enabled left, disabled right.
        C->Brush()->SetColor(FEnabled ? FLine->FColorEnable : FLine->FColorDisable);
        C->FillRect(R);
        // Integer halves: a picture 33 wide gives 0 to 16 for enabled and 16 to 32 for disabled,
        // and the last column is unused. A width of 1 gives half = 0, and the box shows just its
        // background colour.
        const int half = pic->Width() / 2;
        if (half > 0) {
            const TRect src = FEnabled ? TRect(0, 0, half, pic->Height()) : TRect(half, 0, 2 * half, pic->Height());
            C->BrushCopy(R, pic, src, BoxTransparent);
        }
    } else {
        TColor font, back;
        // Disabled takes precedence over the status for the colours, but the character drawn below
        // still follows FStatus, so a disabled box keeps showing whether it is on.
        if (!FEnabled) {
            font = FLine->FColorFontDis;
            back = FLine->FColorDisable;
        } else if (FStatus) {
            font = FLine->FColorFontOn;
            back = FLine->FColorOn;
        } else {
            font = FLine->FColorFontEna;
            back = FLine->FColorEnable;
        }
        C->Brush()->SetColor(back);
        C->Font()->SetColor(font);
        C->TextRect(R, R.Left + 2, R.Top - 2, AnsiCharToUtf8(static_cast<unsigned char>(FStatus ? FCharOn : FCharOff)));
    }
}

// Puts the short caption in a cell of box width on one side of the box and the long one in the
// space left on the other side, reaching to the control's edge. FCaptLeft selects the side of the
// long caption; in a horizontal line it means below. For a vertical box from 49 to 65 with W = 16,
// S = 4 and FCaptLeft set, the cell is 69 to 85 and the area 4 to 45.
void TBoxLBox::DrawCaption() {
    if (!FLine->FPainted || !FVisible) return;
    TBoxLine* L = FLine;
    TCanvas* C = L->Canvas();
    const int W = L->FBoxWidth, S = L->FBoxSpace;
    const TRect& B = FBoxRect;
    const bool vertical = L->FOrientation == orVertical;
    TRect cell, area;
    if (vertical) {
        cell.Top = area.Top = B.Top;
        cell.Bottom = area.Bottom = B.Bottom;
        if (L->FCaptLeft) {
            cell.Left = B.Right + S;
            cell.Right = cell.Left + W;
            area.Left = S;
            area.Right = B.Left - S;
        } else {
            cell.Right = B.Left - S;
            cell.Left = cell.Right - W;
            area.Left = B.Right + S;
            area.Right = L->Width() - S;
        }
    } else {
        cell.Left = area.Left = B.Left;
        cell.Right = area.Right = B.Right;
        if (L->FCaptLeft) {
            cell.Bottom = B.Top - S;
            cell.Top = cell.Bottom - W;
            area.Top = B.Bottom + S;
            area.Bottom = L->Height() - S;
        } else {
            cell.Top = B.Bottom + S;
            cell.Bottom = cell.Top + W;
            area.Top = S;
            area.Bottom = B.Top - S;
        }
    }

    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(clSilver);
    C->Font()->SetColor(clBlack);
    if (!cell.IsEmpty())
        C->TextRect(cell, cell.Left + 2, cell.Top - 2, AnsiCharToUtf8(static_cast<unsigned char>(FCaptShort)));

    // The long caption is drawn one point smaller. All boxes share the canvas font, so the height
    // is kept here and put back at the end; otherwise each caption would be smaller than the one
    // before.
    const int height = C->Font()->Height();
    C->Font()->SetSize(C->Font()->Size() - 1);
    if (!area.IsEmpty()) {
        if (vertical) {
            const int tw = C->TextWidth(FCaptLong);
            C->TextRect(area, L->FCaptLeft ? area.Right - tw : area.Left, area.Top - 2, FCaptLong);
        } else {
            // The rotated font draws; its length along the text is measured
            // with the same font, so the text ends where it is meant to.
            TFont previous;
            // The current font is saved before the rotated one goes in. Without putting it back,
            // the following boxes would draw their characters and captions rotated.
            previous.Assign(C->Font());
            TFont upright;
            upright.Assign(L->FRotFont);
            upright.SetOrientation(0);
            C->SetFont(&upright);
            const int tw = C->TextWidth(FCaptLong);
            C->SetFont(L->FRotFont);
            C->Font()->SetColor(clBlack);
            // Text at 90 degrees runs upwards from its start point. Below the box it starts at
            // area.Top + tw, so that it ends next to the box: area.Top = 40 and tw = 50 start it
            // at 90. Above the box it starts at area.Bottom, again next to the box.
            C->TextRect(area, area.Left - 2, L->FCaptLeft ? area.Top + tw : area.Bottom, FCaptLong);
            C->SetFont(&previous);
        }
    }
    C->Font()->SetHeight(height);
}

// ---------------------------------------------------------------------------
// TBoxLine
// ---------------------------------------------------------------------------
TBoxLine::TBoxLine(TComponent* AOwner) : TCustomControl(AOwner) {
    FPainted = false;
    SetColor(clSilver);
    SetWidth(85);
    SetHeight(160);
    for (int k = 0; k < 8; ++k) {
        FBoxes[k] = new TBoxLBox(this);
        // Box k owns bit k, so box 3 has mask 0x08. SetEnaByte and SetStatByte rely on the same
        // numbering when they shift the byte by k.
        FBoxes[k]->FMask = Byte(1u << k);
    }
    TFont* F = Canvas()->Font();
    F->SetName("Arial");
    F->SetSize(9);
    FRotFont = new TFont;
    FRotFont->Assign(F);
    // The orientation is in tenths of a degree, so 900 is a quarter turn. The line owns this font
    // and deletes it in its destructor.
    FRotFont->SetOrientation(900);
}

TBoxLine::~TBoxLine() {
    delete FRotFont;
    FRotFont = nullptr;
    for (TBoxLBox*& b : FBoxes) {
        delete b;
        b = nullptr;
    }
}

// Maps a box number to its event member. Index must lie in 0 to 7, as k in MouseDown does. The
// array is local, but the returned reference is to the member itself, so it stays valid after the
// call.
TNotifyEvent& TBoxLine::BoxClick(Integer Index) {
    TNotifyEvent* events[] = {&OnBox0Click, &OnBox1Click, &OnBox2Click, &OnBox3Click,
                              &OnBox4Click, &OnBox5Click, &OnBox6Click, &OnBox7Click};
    return *events[Index];
}

void TBoxLine::SetOrient(TOrientation Value) {
    if (Value == FOrientation) return;
    FOrientation = Value;
    // Width and height are exchanged just when the shape contradicts the new orientation: 85 by
    // 160 turned horizontal becomes 160 by 85, while a control that already fits keeps its size.
    // The top left corner stays in place.
    if ((Value == orVertical && Width() > Height()) || (Value == orHorizontal && Width() < Height()))
        SetBounds(Left(), Top(), Height(), Width());
    Invalidate();
}

void TBoxLine::SetOrderUp(Boolean Value) {
    FOrderUp = Value;
    Invalidate();
}

void TBoxLine::SetCaptLeft(Boolean Value) {
    FCaptLeft = Value;
    Invalidate();
}

void TBoxLine::SetBoxWidth(Integer Value) {
    Value = std::clamp(Value, 10, 30);
    if (Value == FBoxWidth) return;
    FBoxWidth = Value;
    Invalidate();
}

void TBoxLine::SetBoxSpace(Integer Value) {
    Value = std::clamp(Value, 0, 20);
    if (Value == FBoxSpace) return;
    FBoxSpace = Value;
    Invalidate();
}

namespace {
// Shared by the six colour setters. Field is a reference to the line's own member, so the
// comparison and the store both act on the property itself.
void SetColour(TBoxLine* Line, TColor& Field, TColor Value) {
    if (Value == Field) return;
    Field = Value;
    Line->Invalidate();
}
}  // namespace

void TBoxLine::SetFontEnaCol(TColor Value) { SetColour(this, FColorFontEna, Value); }
void TBoxLine::SetFontDisCol(TColor Value) { SetColour(this, FColorFontDis, Value); }
void TBoxLine::SetFontOnCol(TColor Value) { SetColour(this, FColorFontOn, Value); }
void TBoxLine::SetEnaColor(TColor Value) { SetColour(this, FColorEnable, Value); }
void TBoxLine::SetOnColor(TColor Value) { SetColour(this, FColorOn, Value); }
void TBoxLine::SetDisColor(TColor Value) { SetColour(this, FColorDisable, Value); }

// The byte is stored before the boxes are told. Each SetEnable then touches just its own bit,
// which already has the right value, so the byte stays equal to Value throughout. Boxes whose flag
// does not change are not redrawn. Value 0x05 enables boxes 0 and 2 and disables the rest.
void TBoxLine::SetEnaByte(Byte Value) {
    if (Value == FBoxEnaByte) return;
    FBoxEnaByte = Value;
    for (int k = 0; k < 8; ++k) FBoxes[k]->SetEnable((Value >> k) & 1);
}

void TBoxLine::SetStatByte(Byte Value) {
    if (Value == FBoxStatByte) return;
    FBoxStatByte = Value;
    for (int k = 0; k < 8; ++k) FBoxes[k]->SetStatus((Value >> k) & 1);
}

void TBoxLine::Paint() {
    // Must be set before the loops below, because DrawBox and DrawCaption return without drawing
    // while it is false.
    FPainted = true;
    TCustomControl::Paint();
    TCanvas* C = Canvas();
    const int W = FBoxWidth, S = FBoxSpace, step = W + S;

    for (int k = 0; k < 8; ++k) {
        TRect r;
        if (FOrientation == orVertical) {
            // Boxes lie W + S apart with half a gap at the edge, and an upward order puts box 0 at
            // the bottom. With Height = 160, W = 16 and S = 4, box 0 covers 142 to 158 and box 1
            // covers 122 to 138; downwards, box 0 covers 2 to 18.
            if (FOrderUp) {
                r.Bottom = Height() - S / 2 - k * step;
                r.Top = r.Bottom - W;
            } else {
                r.Top = S / 2 + k * step;
                r.Bottom = r.Top + W;
            }
            // Across the line, S + W is kept free at one edge for the short caption cell that
            // DrawCaption places there.
            if (FCaptLeft) {
                r.Right = Width() - (S + W);
                r.Left = r.Right - W;
            } else {
                r.Left = S + W;
                r.Right = r.Left + W;
            }
        } else {
            if (FOrderUp) {
                r.Left = S / 2 + k * step;
                r.Right = r.Left + W;
            } else {
                r.Right = Width() - W / 2 - k * step;
                r.Left = r.Right - W;
            }
            if (FCaptLeft) {
                r.Top = S + W;
                r.Bottom = r.Top + W;
            } else {
                r.Bottom = Height() - (S + W);
                r.Top = r.Bottom - W;
            }
        }
        // A hidden box keeps the rectangle it would have, undrawn.
        TBoxLBox* b = FBoxes[k];
        // The returned rectangle is the one used for drawing the box, placing its captions and
        // testing mouse hits.
        b->FBoxRect = DrawButtonFace(b->FVisible ? C : nullptr, r, 1, bsNew, false, true, false);
    }

    C->Font()->SetName("Arial");
    // A negative height sets the character height without the internal leading. It follows the box
    // width, so W = 16 gives -14, and must be set before the loop draws the characters.
    C->Font()->SetHeight(-(W - 2));
    for (TBoxLBox* b : FBoxes) {
        b->CreateGlyphs(2);
        b->DrawCaption();
    }
    Fire(OnRepaint, this);
}

// Any mouse button counts. A hit on a disabled box ends the search without an event. The status is
// toggled before the events fire, so handlers see the new state; the box's own event comes first,
// then OnClick with the box number and the status as it is by then.
void TBoxLine::MouseDown(TMouseButton, TShiftState, int X, int Y) {
    for (int k = 0; k < 8; ++k) {
        TBoxLBox* b = FBoxes[k];
        if (!b->FVisible || !PtInRect(b->FBoxRect, TPoint(X, Y))) continue;
        if (!b->FEnabled) return;
        if (FToggle) b->SetStatus(!b->FStatus);
        Fire(BoxClick(k), this);
        Fire(OnClick, this, k, b->FStatus);
        return;
    }
}
