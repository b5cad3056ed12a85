/*
 * Builds a form of picture controls whose strips are drawn at run time, so no image files are
 * needed. One helper draws a strip and a local lambda turns it into a configured TMultiBmp. After
 * that the form runs on events: the timer steps Dog, Dogv and Monkey, and clicks on the numbered
 * pictures step the one clicked. The Rose group instead switches the control's own animation on by
 * click and off again in its end event.
 */
#include "MultiBmpForm.h"

#include <cmath>
#include <string>

#include "TestbenchTrace.h"

namespace VandorT {

TMultiBmpDemo* MultiBmpDemo = nullptr;

// Picture numbers start at 1, so with 6 pictures 5 goes to 6 and 6 goes back to 1. The wrap tests
// for equality, so a selection already above GlyphNums() would go on counting up.
void StepGlyph(TMultiBmp* B) { B->SetGlyphSel(B->GlyphSel() == B->GlyphNums() ? 1 : B->GlyphSel() + 1); }

namespace {
// A strip of N pictures of W x H on the transparent colour Back: a disc in
// Face with a spoke that turns one step per picture.
void DrawStrip(TBitmap* B, int N, int W, int H, TColor Back, TColor Face) {
    // The bitmap must be N * W wide because the pictures lie side by side. Dog passes W = 56 and N
    // = 6, which gives 336 pixels.
    B->SetWidth(N * W);
    B->SetHeight(H);
    TCanvas* C = B->Canvas();
    C->Brush()->SetColor(Back);
    C->FillRect(TRect(0, 0, N * W, H));
    for (int i = 0; i < N; ++i) {
        // The radius leaves 2 pixels free around the disc on the shorter side: for 56 x 40 it is
        // 40 / 2 - 2 = 18.
        int X0 = i * W, R = std::min(W, H) / 2 - 2, Cx = X0 + W / 2, Cy = H / 2;
        C->Brush()->SetColor(Face);
        C->Pen()->SetColor(clBlack);
        C->Ellipse(Cx - R, Cy - R, Cx + R, Cy + R);
        // Angle 0 points straight up, and subtracting the cosine from Cy makes the spoke turn
        // clockwise. With 20 pictures each step is 18 degrees.
        double A = 2 * 3.14159265358979 * i / N;
        C->Pen()->SetWidth(2);
        C->MoveTo(Cx, Cy);
        C->LineTo(Cx + int(std::sin(A) * (R - 1)), Cy - int(std::cos(A) * (R - 1)));
        // Back to a thin pen, or the outline of the next disc would be drawn 2 pixels wide.
        C->Pen()->SetWidth(1);
    }
}
}  // namespace

TMultiBmpDemo::TMultiBmpDemo(TComponent* AOwner) : TForm(AOwner) {
    TLoadingBracket Bracket(this);
    SetName("MultiBmpDemo");
    SetCaption("MultiBmp Demo");
    SetClientWidth(270);
    SetClientHeight(283);
    SetPosition(poScreenCenter);

    auto Make = [this](const char* Name, int L, int T, int W, int H, int N, TColor Back, TColor Face) {
        auto* M = new TMultiBmp(this);
        M->SetName(Name);
        M->SetParent(this);
        M->SetBounds(L, T, W, H);
        TBitmap Strip;
        // The picture is 4 pixels smaller than the control in both directions, and the same N goes
        // to SetGlyphNums, which has to agree with the strip.
        DrawStrip(&Strip, N, W - 4, H - 4, Back, Face);
        M->SetGlyph(&Strip);
        M->SetGlyphNums(N);
        M->SetColTransp(Back);
        return M;
    };
    Dog = Make("Dog", 8, 8, 60, 44, 6, clWhite, clMaroon);
    Dogv = Make("Dogv", 72, 8, 60, 44, 6, clWhite, clNavy);
    for (TMultiBmp* M : {Dog, Dogv}) {
        M->SetBevelOut(bvNone);
        M->SetBevelIn(bvNone);
    }
    Monkey = Make("Monkey", 140, 8, 60, 44, 10, clWhite, clOlive);
    // Starts in the middle of its 10 pictures, so the first timer event shows picture 7.
    Monkey->SetGlyphSel(6);

    const char* AnimNames[] = {"Rose", "Rocket", "Jet", "Car"};
    const TColor AnimFaces[] = {clRed, clSilver, clAqua, clYellow};
    // The three arrays run in parallel: entry i gives the name, the disc colour and the member
    // that receives the control. A new entry needs a place in all three and a higher loop limit.
    TMultiBmp** Anims[] = {&Rose, &Rocket, &Jet, &Car};
    for (int i = 0; i < 4; ++i) {
        TMultiBmp* M = Make(AnimNames[i], 8 + i * 62, 64, 58, 50, 20, clOlive, AnimFaces[i]);
        M->SetButtonStyle(tsPush);
        M->OnClick = [this](TObject* S) { AnimClick(S); };
        M->OnEndAnim = [this](TObject* S) { AnimEnd(S); };
        *Anims[i] = M;
    }

    const int Glyphs[] = {8, 8, 4, 4};
    const TTastStyle Styles[] = {tsPush, tsPushPull, tsPush, tsPushPull};
    for (int i = 1; i <= 4; ++i) {
        TMultiBmp* M = Make(("MultiBmp" + std::to_string(i)).c_str(), 40 + (i - 1) * 48, 128, 44, 44, Glyphs[i - 1],
                            clSilver, clLime);
        M->SetButtonStyle(Styles[i - 1]);
        M->SetGroupIndex(1);
        M->OnClick = [this](TObject* S) { MultiBmpClick(S); };
        MultiBmp[i] = M;
    }

    RotLabel1 = new TRotLabel(this);
    RotLabel1->SetName("RotLabel1");
    RotLabel1->SetParent(this);
    RotLabel1->SetBounds(6, 116, 30, 110);
    RotLabel1->Font()->SetName("Arial");
    RotLabel1->Font()->SetHeight(-11);
    RotLabel1->SetAngle(90);
    RotLabel1->SetCaption("Radio Buttons");

    CloseBtn = Make("CloseBtn", 100, 200, 70, 50, 2, clSilver, clRed);
    CloseBtn->SetBlinkOn(true);
    CloseBtn->SetAutoSize(true);
    CloseBtn->OnClick = [this](TObject* S) { CloseBtnClick(S); };

    SmartTimer1 = new TSmartTimer(this);
    SmartTimer1->SetName("SmartTimer1");
    SmartTimer1->SetTimerMode(tmTicking);
    SmartTimer1->SetTime(100);
    SmartTimer1->TimerEvent = [this](TObject* S, Boolean High) { SmartTimer1TimerEvent(S, High); };

    Bracket.End();
    OnShow = [this](TObject*) { TraceForm(this); };
}

void TMultiBmpDemo::SmartTimer1TimerEvent(TObject*, Boolean) {
    StepGlyph(Dog);
    StepGlyph(Dogv);
    StepGlyph(Monkey);
}

void TMultiBmpDemo::MultiBmpClick(TObject* Sender) {
    for (int i = 1; i <= 4; ++i)
        if (Sender == MultiBmp[i]) StepGlyph(MultiBmp[i]);
}

void TMultiBmpDemo::AnimClick(TObject* Sender) {
    for (TMultiBmp* M : {Rose, Rocket, Jet, Car})
        if (Sender == M) {
            // Set before the animation is switched on, so a click starts the run from the first
            // picture.
            M->SetGlyphSel(1);
            M->SetAnimate(true);
        }
}

void TMultiBmpDemo::AnimEnd(TObject* Sender) {
    for (TMultiBmp* M : {Rose, Rocket, Jet, Car})
        if (Sender == M) M->SetAnimate(false);
}

void TMultiBmpDemo::CloseBtnClick(TObject*) { Close(); }

}  // namespace VandorT
