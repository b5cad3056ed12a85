// Buttons: TBitBtn (a push button with a glyph and stock kinds) and
// TSpeedButton (a windowless tool button with a glyph, grouping and a down state).
//
// Glyphs are bitmaps holding NumGlyphs images side by side: up, disabled,
// clicked, down. The bottom-left pixel's colour is transparent. The stock
// kinds' glyphs are drawn by the layer.
#pragma once

#include <memory>
#include <string>

#include "Classes.h"
#include "Controls.h"
#include "Forms.h"
#include "Graphics.h"
#include "StdCtrls.h"

enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
enum TButtonState { bsUp, bsDisabled, bsDown, bsExclusive };
enum TBitBtnKind { bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll };
using TNumGlyphs = int;

// The caption and modal result of a stock kind ("OK", mrOk ...).
std::string BitBtnCaption(TBitBtnKind Kind);
TModalResult BitBtnModalResult(TBitBtnKind Kind);
// The stock glyph of a kind (18 x 18, transparent background colour clOlive;
// empty for bkCustom).
QImage BitBtnGlyph(TBitBtnKind Kind);

// ---------------------------------------------------------------------------
// TBitBtn
// ---------------------------------------------------------------------------
class TBitBtn : public TButton {
public:
    explicit TBitBtn(TComponent* AOwner);
    ~TBitBtn() override;
    // Setting a kind sets Default (bkOK, bkYes), Cancel (bkCancel, bkNo), the
    // modal result and the caption (while loading only when none was set yet).
    TBitBtnKind Kind() const { return FKind; }
    void SetKind(TBitBtnKind Value);
    // A custom glyph replaces the kind's.
    TBitmap* Glyph() { return FGlyph.get(); }
    void SetGlyph(TBitmap* Value);
    TNumGlyphs NumGlyphs() const { return FNumGlyphs; }
    void SetNumGlyphs(TNumGlyphs Value);  // 1..4
    TButtonLayout Layout() const { return FLayout; }
    void SetLayout(TButtonLayout Value);
    int Margin() const { return FMargin; }
    void SetMargin(int Value) { FMargin = Value; }
    int Spacing() const { return FSpacing; }
    void SetSpacing(int Value);
    // bkClose closes the form; the other kinds act as TButton.
    void Click() override;

protected:
    void SyncWidget() override;

private:
    void GlyphChanged();
    TBitBtnKind FKind = bkCustom;
    std::unique_ptr<TBitmap> FGlyph;
    TNumGlyphs FNumGlyphs = 1;
    TButtonLayout FLayout = blGlyphLeft;
    int FMargin = -1;
    int FSpacing = 4;
};

// ---------------------------------------------------------------------------
// TSpeedButton
// ---------------------------------------------------------------------------
class TSpeedButton : public TGraphicControl {
public:
    explicit TSpeedButton(TComponent* AOwner);
    ~TSpeedButton() override;
    TBitmap* Glyph() { return FGlyph.get(); }
    void SetGlyph(TBitmap* Value);
    // With two glyphs: the first is drawn up, the second disabled; with three or
    // four the third is drawn while pressed and the fourth while down.
    TNumGlyphs NumGlyphs() const { return FNumGlyphs; }
    void SetNumGlyphs(TNumGlyphs Value);
    // Buttons of one parent with the same GroupIndex (> 0) are exclusive: one
    // down at a time; AllowAllUp lets the down one go up by a click. GroupIndex
    // 0: a push button that never stays down.
    int GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int Value);
    bool AllowAllUp() const { return FAllowAllUp; }
    void SetAllowAllUp(bool Value);
    bool Down() const { return FDown; }
    void SetDown(bool Value);
    bool Flat() const { return FFlat; }
    void SetFlat(bool Value);
    TButtonLayout Layout() const { return FLayout; }
    void SetLayout(TButtonLayout Value);
    int Margin() const { return FMargin; }
    void SetMargin(int Value);
    int Spacing() const { return FSpacing; }
    void SetSpacing(int Value);
    TButtonState State() const { return FState; }
    void Click() override;
    void WndProc(TMessage& Message) override;

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    void UpdateExclusive();
    TRect DrawGlyphAndText(TCanvas* C, const TRect& Client, bool Pressed);
    std::unique_ptr<TBitmap> FGlyph;
    TNumGlyphs FNumGlyphs = 1;
    int FGroupIndex = 0;
    bool FAllowAllUp = false;
    bool FDown = false;
    bool FFlat = false;
    bool FDragging = false;
    bool FMouseInControl = false;
    TButtonLayout FLayout = blGlyphLeft;
    int FMargin = -1;
    int FSpacing = 4;
    TButtonState FState = bsUp;
};
