/*
 * Builds a form around one rotated label and connects each control to a handler that writes
 * straight to that label. Showing the form starts an intro: FormShow puts the label into its
 * starting state and sets SmartTimer ticking, and each tick turns and enlarges the label until the
 * tick handler stops the timer. The label itself holds the animation's state, since the next angle
 * and size are computed from its current ones.
 */
#include "RotLabelForm.h"

#include <string>

#include "DemoParts.h"
#include "TestbenchTrace.h"

namespace VandorT {

TRotLabelDemo* RotLabelDemo = nullptr;

namespace {
// The offset rows "-10 hor" .. "+10 hor", each with its integer.
void FillOffsetRows(TTextSpin* S, const char* Axis) {
    S->PosText()->Clear();
    // Only positive numbers need a sign added, as to_string writes the minus itself; zero becomes
    // "0 hor | 0".
    for (int i = -10; i <= 10; ++i) {
        std::string Label = (i > 0 ? "+" : "") + std::to_string(i) + " " + Axis;
        S->PosText()->Add(Label + " | " + std::to_string(i));
    }
    // Rows count from 0, so row 15 is -10 + 15 = 5. The constructor sets onChanging only after
    // this call, so filling the list does not reach the label's handlers.
    S->SetPosition(15);  // "+5"
}
}  // namespace

TRotLabelDemo::TRotLabelDemo(TComponent* AOwner) : TForm(AOwner) {
    TLoadingBracket Bracket(this);
    SetName("RotLabelDemo");
    SetCaption("RotLabel Demo");
    SetClientWidth(448);
    SetClientHeight(332);
    SetPosition(poScreenCenter);
    SetShowHint(true);

    RotLabel = new TRotLabel(this);
    RotLabel->SetName("RotLabel");
    RotLabel->SetParent(this);
    RotLabel->SetAutoSize(false);
    RotLabel->SetBounds(8, 8, 260, 260);
    RotLabel->SetCaption("Vandor");
    RotLabel->Font()->SetName("Arial");
    RotLabel->Font()->SetSize(48);
    RotLabel->Font()->SetColor(clBlue);
    RotLabel->SetFvOffSet(5);
    // Text before the bar is the pop-up hint and text after it the long hint; with nothing before
    // the bar, no pop-up text is given.
    RotLabel->SetHint("|RotLabel Component");
    RotLabel->SetShowHint(true);

    AngleScroll = new TScrollBar(this);
    AngleScroll->SetName("AngleScroll");
    AngleScroll->SetParent(this);
    AngleScroll->SetKind(sbVertical);
    AngleScroll->SetBounds(276, 8, 17, 260);
    AngleScroll->SetParams(0, 0, 360);
    AngleScroll->SetHint("Rot Angle\rRot Winkel|Rotate angle/Winkel");
    AngleScroll->SetShowHint(true);
    AngleScroll->OnChange = [this](TObject* S) { AngleScrollChange(S); };

    AttrSel = new TRadioGroup(this);
    AttrSel->SetName("AttrSel");
    AttrSel->SetParent(this);
    AttrSel->SetBounds(308, 8, 125, 105);
    AttrSel->SetCaption("Attribute");
    for (const char* I : {"Raised", "Lowered", "Shadowed", "Normal"}) AttrSel->Items()->Add(I);
    AttrSel->SetItemIndex(0);
    AttrSel->OnClick = [this](TObject* S) { AttrSelClick(S); };

    Label1 = MakeLabel(this, this, "Label1", 308, 124, "Shadow Offset");
    HorOffset = new TTextSpin(this);
    HorOffset->SetName("HorOffset");
    HorOffset->SetParent(this);
    HorOffset->SetBounds(308, 144, 125, 30);
    FillOffsetRows(HorOffset, "hor");
    HorOffset->onChanging = [this](TObject* S) { HorOffsetChanged(S); };
    VertOffset = new TTextSpin(this);
    VertOffset->SetName("VertOffset");
    VertOffset->SetParent(this);
    VertOffset->SetBounds(308, 182, 125, 30);
    FillOffsetRows(VertOffset, "ver");
    VertOffset->onChanging = [this](TObject* S) { VertOffsetChanged(S); };

    FontBtn = MakeButton(this, this, "FontBtn", 308, 228, 125, "Font");
    FontBtn->OnClick = [this](TObject* S) { FontBtnClick(S); };
    FontDialog1 = new TFontDialog(this);
    FontDialog1->SetName("FontDialog1");

    SmartTimer = new TSmartTimer(this);
    SmartTimer->SetName("SmartTimer");
    SmartTimer->SetTime(100);
    SmartTimer->SetTimerMode(tmStopped);
    SmartTimer->TimerEvent = [this](TObject* S, Boolean H) { SmartTimerTimerEvent(S, H); };

    CloseBtn = MakeBitBtn(this, this, "CloseBtn", 344, 292, bkClose);
    Bracket.End();
    OnShow = [this](TObject* S) {
        FormShow(S);
        TraceForm(this);
    };
}

// Runs at every show, so the intro starts over each time.
void TRotLabelDemo::FormShow(TObject*) {
    RotLabel->setStyleEffect(rlShadowed);
    RotLabel->Font()->SetSize(6);
    RotLabel->SetAngle(9);
    SmartTimer->SetTimerMode(tmTicking);
}

void TRotLabelDemo::SmartTimerTimerEvent(TObject*, Boolean) {
    // The remainder keeps the angle below 360: 351 + 9 gives 0.
    RotLabel->SetAngle((RotLabel->rlAngle() + 9) % 360);
    const int Size = RotLabel->Font()->Size() + 1;
    // Sizes run from 6 up to 72; the 67th tick computes 73 and ends the intro instead. The final
    // angle 0, size 48 and raised look are the values the constructor gave the label and its
    // controls.
    if (Size >= 73) {
        RotLabel->SetAngle(0);
        RotLabel->Font()->SetSize(48);
        RotLabel->setStyleEffect(rlRaised);
        SmartTimer->SetTimerMode(tmStopped);
        return;
    }
    RotLabel->Font()->SetSize(Size);
}

void TRotLabelDemo::AngleScrollChange(TObject*) { RotLabel->SetAngle(AngleScroll->Position()); }

void TRotLabelDemo::AttrSelClick(TObject*) {
    // The order must follow the captions added to AttrSel, because the item index selects the
    // effect.
    static const T3DEffect Effects[] = {rlRaised, rlLowered, rlShadowed, rlNormal};
    const int I = AttrSel->ItemIndex();
    if (I >= 0 && I < 4) RotLabel->setStyleEffect(Effects[I]);
}

void TRotLabelDemo::HorOffsetChanged(TObject*) { RotLabel->SetFhOffSet(HorOffset->GetPosLong()); }

void TRotLabelDemo::VertOffsetChanged(TObject*) { RotLabel->SetFvOffSet(VertOffset->GetPosLong()); }

void TRotLabelDemo::FontBtnClick(TObject*) {
    FontDialog1->SetFont(RotLabel->Font());
    // The dialog starts from the label's font, and cancelling leaves the label as it was.
    if (FontDialog1->Execute()) RotLabel->Font()->Assign(FontDialog1->Font());
}

}  // namespace VandorT
