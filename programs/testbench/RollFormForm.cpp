/*
 * Builds a form with two independent halves in its constructor. On the left, three spin boxes set
 * the direction, shape and lamp state of ArrowBtn, each handler turning a row position into
 * properties of the button. On the right, MainBar holds a stack of three more roll bars, each with
 * a sample control inside. The roll bars have no handlers here; they work from the settings they
 * get during construction. The order of creation and the top positions matter for the stack.
 */
#include "RollFormForm.h"

#include "DemoKit.h"
#include "DemoParts.h"
#include "TestbenchBitmaps.h"
#include "TestbenchTrace.h"

namespace VandorT {

TRollFormDemo* RollFormDemo = nullptr;

TRollFormDemo::TRollFormDemo(TComponent* AOwner) : TForm(AOwner) {
    TLoadingBracket Bracket(this);
    SetName("RollFormDemo");
    SetCaption("RollFormDemo");
    SetClientWidth(427);
    SetClientHeight(273);
    SetPosition(poScreenCenter);

    ArrowBtn = new TArrowBtn(this);
    ArrowBtn->SetName("ArrowBtn");
    ArrowBtn->SetParent(this);
    ArrowBtn->SetBounds(40, 16, 40, 40);
    ArrowBtn->SetButtonMode(tbmPush);
    ArrowBtn->SetColorUp(clLime);
    ArrowBtn->SetColorDown(clRed);
    ArrowBtn->SetShape(taArrow);
    ArrowBtn->SetOrientation(orLeft);
    ArrowBtn->SetShapeOn(true);
    ArrowLabel = MakeLabel(this, this, "ArrowLabel", 24, 60, "ArrowBtn", 72);
    ArrowLabel->SetAlignment(taCenter);

    Label1 = MakeLabel(this, this, "Label1", 16, 86, "Orientation", 100);
    // The rows stand in the order of the table in OrSpinChanging, and row 0, "left", agrees with
    // orLeft set above. The shape rows below pair with ShapeSpinChanging in the same way.
    OrSpin = MakeRowSpin(this, this, "OrSpin", 16, 102, 100, 28, {"left", "down", "right", "up"}, 0);
    OrSpin->onChanging = [this](TObject* S) { OrSpinChanging(S); };
    Label2 = MakeLabel(this, this, "Label2", 16, 136, "Shape", 100);
    ShapeSpin = MakeRowSpin(this, this, "ShapeSpin", 16, 152, 100, 28, {"arrow", "circle", "square"}, 0);
    ShapeSpin->onChanging = [this](TObject* S) { ShapeSpinChanging(S); };
    Label3 = MakeLabel(this, this, "Label3", 16, 186, "Blink", 100);
    // Row 0, "on", agrees with SetShapeOn(true) above, as the handler does not run for the start
    // row: it is attached later.
    BlinkSpin = MakeRowSpin(this, this, "BlinkSpin", 16, 202, 100, 28, {"on", "off", "blink", "disabled"}, 0);
    BlinkSpin->SetColTxtBack(clFuchsia);
    BlinkSpin->onChanging = [this](TObject* S) { BlinkSpinChanging(S); };

    MainBar = new TRollBar(this);
    MainBar->SetName("MainBar");
    MainBar->SetParent(this);
    MainBar->SetBounds(140, 8, 278, 213);
    MainBar->SetCaption("Main");
    MainBar->SetColCaption(clYellow);
    MainBar->SetColCaptBack(clMaroon);
    MainBar->SetCapHeight(19);
    // The same 213 as the height in SetBounds; change the two together.
    MainBar->SetHeightMax(213);
    MainBar->SetRollSpeed(trImmediate);
    MainBar->SetCanClose(false);
    MainBar->SetCanMove(false);
    MainBar->SetDown(true);

    // keeps the main bar's title bar free of the stack
    TitleSpace = new TBevel(this);
    // With top 0 it sorts ahead of the bars, whose tops start at 30. Its height of 20 covers the
    // caption height of 19 set above.
    TitleSpace->SetName("TitleSpace");
    TitleSpace->SetParent(MainBar);
    TitleSpace->SetBounds(0, 0, 200, 20);
    TitleSpace->SetShape(bsSpacer);
    TitleSpace->SetAlign(alTop);

    int NextTop = 30;  // alTop orders the bars by their tops
    // NextTop is captured by reference so that each call moves it on: the bars get the tops 30,
    // 190 and 350. The lambda is used only inside this constructor, while NextTop exists.
    auto MakeInner = [this, &NextTop](const char* Name, const char* Caption, TColor Text, TColor Back, trRollSpeed Speed,
                            int CapHeight) {
        auto* B = new TRollBar(this);
        B->SetName(Name);
        // The form owns the bar, but MainBar is its parent, so it is placed and clipped inside
        // MainBar.
        B->SetParent(MainBar);
        B->SetBounds(0, NextTop, 200, 150);
        NextTop += 160;
        B->SetAlign(alTop);
        B->SetCaption(Caption);
        B->SetColCaption(Text);
        B->SetColCaptBack(Back);
        B->SetRollSpeed(Speed);
        B->SetCapHeight(CapHeight);
        B->SetHeightMax(150);
        B->SetCanClose(true);
        B->SetCanRoll(true);
        // The inner bars start with Down false, unlike MainBar, and can be closed, which MainBar
        // cannot.
        B->SetDown(false);
        return B;
    };
    // each alTop bar goes below the ones before it
    RollBar1 = MakeInner("RollBar1", "RollBar 1", clYellow, clGreen, trSlow, 13);
    RollBar2 = MakeInner("RollBar2", "RollBar 2", clYellow, clNavy, trMedium, 15);
    RollBar3 = MakeInner("RollBar3", "RollBar 3", clBlack, clRed, trFast, 17);
    RollBar2->SetBorderStyle(bsSingle);

    ComboBox1 = new TComboBox(this);
    ComboBox1->SetName("ComboBox1");
    // The parent is the roll bar, not the form: the position counts from the bar's corner, and the
    // control is hidden and moved along with it. RadioGroup1 and Image1 are placed the same way.
    ComboBox1->SetParent(RollBar1);
    ComboBox1->SetBounds(12, 24, 140, 22);
    ComboBox1->SetStyle(csDropDownList);
    for (const char* L : {"line 1", "line 2", "line 3", "line 4"}) ComboBox1->Items()->Add(L);
    ComboBox1->SetItemIndex(0);

    RadioGroup1 = new TRadioGroup(this);
    RadioGroup1->SetName("RadioGroup1");
    RadioGroup1->SetParent(RollBar2);
    RadioGroup1->SetBounds(12, 22, 140, 110);
    RadioGroup1->SetCaption("RadioGroup1");
    for (const char* L : {"Test 1", "Test 2", "Test 3", "Test 4"}) RadioGroup1->Items()->Add(L);

    Image1 = new TImage(this);
    Image1->SetName("Image1");
    Image1->SetParent(RollBar3);
    Image1->SetBounds(12, 24, 250, 116);
    TBitmap Pict;
    LoadTestbenchBitmap(&Pict, "ROLLPICT");
    // Pict is a local that ends with the constructor, so the image takes over its content by
    // Assign instead of keeping a pointer to it.
    Image1->Picture()->Bitmap()->Assign(&Pict);
    Image1->SetCenter(true);
    Image1->SetStretch(true);

    CloseBtn = MakeBitBtn(this, this, "CloseBtn", 329, 236, bkClose);
    Bracket.End();
    OnShow = [this](TObject*) { TraceForm(this); };
}

void TRollFormDemo::OrSpinChanging(TObject*) {
    // Follows the spin rows "left", "down", "right", "up": position 1 gives orBottom and position
    // 3 orTop. A position outside the table gives orLeft, the first row.
    static const TOrientType Dirs[] = {orLeft, orBottom, orRight, orTop};
    const int I = OrSpin->Position();
    ArrowBtn->SetOrientation(I >= 0 && I < 4 ? Dirs[I] : orLeft);
}

void TRollFormDemo::ShapeSpinChanging(TObject*) {
    static const TArrBtnShape Shapes[] = {taArrow, taCircle, taSquare};
    const int I = ShapeSpin->Position();
    // The range test guards the table read; a position outside 0..2 gives the arrow, like row 0.
    ArrowBtn->SetShape(I >= 0 && I < 3 ? Shapes[I] : taArrow);
}

void TRollFormDemo::BlinkSpinChanging(TObject*) {
    // Each case sets all three properties, enabled, blink and on, so the result does not depend on
    // the row selected before. A new case has to do the same, or it would inherit, for instance,
    // the disabled state of row 3.
    switch (BlinkSpin->Position()) {
        case 1:  // off
            ArrowBtn->SetEnabled(true);
            ArrowBtn->SetShapeBlink(false);
            ArrowBtn->SetShapeOn(false);
            break;
        case 2:  // blink
            ArrowBtn->SetEnabled(true);
            ArrowBtn->SetShapeBlink(true);
            ArrowBtn->SetShapeOn(false);
            break;
        case 3:  // disabled
            ArrowBtn->SetShapeBlink(false);
            ArrowBtn->SetShapeOn(false);
            ArrowBtn->SetEnabled(false);
            break;
        // Takes row 0 and any position without a case of its own.
        default:  // on
            ArrowBtn->SetEnabled(true);
            ArrowBtn->SetShapeBlink(false);
            ArrowBtn->SetShapeOn(true);
            break;
    }
}

}  // namespace VandorT
