// The analogue alarm clock TZeziro: dial, hands, date and time read-outs,
// the alarm and its LED.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "MeterCore.h"  // PaintLed
#include "Tasten.h"     // DarkLedColor
#include "Uhr.h"
#include "Windows.h"

namespace {

// Draws an analogue clock in two layers: Paint builds the still dial in DrawBmp and works out the
// hands at rest, then DrawValue copies that dial to BackBmp, adds the hands and the time and sends
// the result to the screen. A one-second timer calls DrawValue, which also runs the alarm. Paint
// has to complete before an update can draw anything, and FacePainted carries that condition
// between the two. Most setters just store a value and call Invalidate, so the dial is built again
// with it.
constexpr int ReadoutCells = 6;

TPoint Rotated(Double A, const TPoint& Centre, const TPoint& P) {
    TPoint out;
    RotatePnt(A, Centre, P, out);
    return out;
}

// The time from the clock split up; false when the clock gives no valid time
// (a value no date can be made of), so that an update leaves everything as it is.
bool ReadClock(TDateTime& T, Word& H, Word& M, Word& S) {
    T = Now();
    if (!std::isfinite(T)) return false;
    try {
        Word ms;
        DecodeTime(T, H, M, S, ms);
        // The text is dropped here; a date that cannot be converted throws now, before DrawValue
        // has touched BackBmp, and not between two drawing steps.
        DateToStr(T);  // the read-outs convert the same value
    } catch (const EConvertError&) {
        return false;
    }
    return true;
}

}  // namespace

TZeziro::TZeziro(TComponent* AOwner) : TVandorBase(AOwner) {
    FacePainted = false;
    FColBack = clNavy;
    Font()->SetColor(clWhite);
    SetBounds(Left(), Top(), 200, 200);
    FDateDisp = new TDigDisplay;
    FTimeDisp = new TDigDisplay;
    // The callback holds a bare this, so the destructor has to remove the timer before it deletes
    // the displays that an update would use.
    FTimer = AddTimer([this](TObject* Sender) { TimerExpired(Sender); });
    EnableTimer(FTimer, 1000);  // 18 ticks
}

TZeziro::~TZeziro() {
    RemoveTimer(FTimer);
    delete FDateDisp;
    FDateDisp = nullptr;
    delete FTimeDisp;
    FTimeDisp = nullptr;
}

void TZeziro::StyleChanged(TObject*) { Invalidate(); }

void TZeziro::TimerExpired(TObject*) { DrawValue(false); }

void TZeziro::ScalePnt(Integer X, Integer Y, Integer& PX, Integer& PY) const {
    const TPoint p = FGrid.Map(X, Y);
    PX = p.X;
    PY = p.Y;
}

std::string TZeziro::DateText() const { return FDateDisp->GetString().str(); }
std::string TZeziro::TimeText() const { return FTimeDisp->GetString().str(); }

// --- setters ---
void TZeziro::SetAlarmOn(Boolean V) {
    if (V == FAlarmOn) return;
    FAlarmOn = V;
    FArmed = V;
    SwitchLed1(V);
}

void TZeziro::SetDispDEna(Boolean V) {
    if (V == FDispDEna) return;
    FDispDEna = V;
    Invalidate();
}

void TZeziro::SetDispTEna(Boolean V) {
    if (V == FDispTEna) return;
    FDispTEna = V;
    Invalidate();
}

void TZeziro::SetDispItalic(Boolean V) {
    FDispItalic = V;
    FDateDisp->Italic = V;
    FTimeDisp->Italic = V;
    Invalidate();
}

void TZeziro::SetShape(TShapeTypeT V) {
    if (V == FShape) return;
    FShape = V;
    Invalidate();
}

// Common path of the colour setters whose colour is part of the dial or the hands; an unchanged
// colour costs no repaint.
void TZeziro::SetColour(TColor& Field, TColor V) {
    if (V == Field) return;
    Field = V;
    Invalidate();
}

void TZeziro::SetColShape(TColor V) { SetColour(FColShape, V); }
void TZeziro::SetColSkala(TColor V) { SetColour(FColSkala, V); }
void TZeziro::SetColCircle(TColor V) { SetColour(FColCircle, V); }
void TZeziro::SetColPointerH(TColor V) { SetColour(FColPointerH, V); }
void TZeziro::SetColPointerM(TColor V) { SetColour(FColPointerM, V); }
void TZeziro::SetColPointerS(TColor V) { SetColour(FColPointerS, V); }
void TZeziro::SetColDBack(TColor V) { SetColour(FColDBack, V); }
void TZeziro::SetColDRand(TColor V) { SetColour(FColDRand, V); }
void TZeziro::SetColDisplay(TColor V) { SetColour(FColDisplay, V); }

// Needs no Invalidate: the LED is painted over in its dark shade at once, and with the alarm on
// the next update goes on blinking in the new colour.
void TZeziro::SetColLed1(TColor V) {
    FColLed1 = V;
    SwitchLed1(false);
}

// --- LED ---
void TZeziro::SwitchLed1(Boolean On) {
    if (!FacePainted) return;
    MeterCore::PaintLed(nullptr, DrawBmp->Canvas(), FLedC, FLedR, On ? FColLed1 : DarkLedColor(FColLed1));
}

// --- update ---
void TZeziro::DrawValue(Boolean Full) {
    if (!FacePainted) return;
    TDateTime now;
    Word h, m, s;
    if (!ReadClock(now, h, m, s)) return;

    TCanvas* B = BackBmp->Canvas();
    // Starting from the bare dial erases the old hands and the old time. From here on BackBmp
    // lacks them, so whatever sets Full must also get the hands redrawn before the copy to the
    // screen.
    B->Draw(0, 0, DrawBmp);
    if (FDispDEna) {
        const std::string t = string10(DateToStr(now)).str();
        if (Full || t != FDateDisp->GetString().str()) {
            FDateDisp->PaintStr(t, DrawBmp->Canvas(), FColDisplay);  // on the screen from the next update
            Full = true;
        }
    }
    if (FDispTEna) {
        const std::string t = string10(TimeToStr(now)).str();
        if (Full || t != FTimeDisp->GetString().str()) {
            FTimeDisp->PaintStr(t, B, FColDisplay);
            Full = true;
        }
    }
    FTimeStd = h;
    FTimeMin = m;

    // Six degrees a second: at 15 seconds the hand stands at 90 degrees. The rotated tip is
    // compared in pixels, so the hands are left alone while it has not moved.
    const Double secA = 6.0 * s;
    const TPoint tip = Rotated(secA, FC, FSecRest);
    if (Full || tip != FSecCur) {
        FSecAngle = secA;
        // Both hands creep between their marks. At 3:30:00 the minute hand gets 1800 * 0.1 = 180
        // degrees and the hour hand 12600 / 120 = 105. Afternoon hours need no reduction: 15:00:00
        // gives 450, which is 90 after a full turn.
        FMinAngle = (60.0 * m + s) * 0.1;
        FHourAngle = (s + 60.0 * m + 3600.0 * h) / 120;
        FSecCur = tip;
        B->Pen()->SetStyle(psSolid);
        B->Pen()->SetMode(pmCopy);
        B->Pen()->SetWidth(1);
        B->Pen()->SetColor(FColPointerS);
        B->MoveTo(tip.X, tip.Y);
        B->LineTo(FC.X, FC.Y);
        B->Pen()->SetStyle(psClear);
        B->Brush()->SetStyle(bsSolid);
        for (int i = 0; i < 4; ++i) {
            FMinCur[i] = Rotated(FMinAngle, FC, FMinRest[i]);
            FHourCur[i] = Rotated(FHourAngle, FC, FHourRest[i]);
        }
        B->Brush()->SetColor(FColPointerM);
        B->Polygon(FMinCur, 4);
        B->Brush()->SetColor(FColPointerH);
        B->Polygon(FHourCur, 4);
        Full = true;
    }
    if (Full)
        if (TCanvas* S = Canvas()) S->Draw(0, 0, BackBmp);

    if (FAlarmOn) {
        // The LED changes its state with each update while the alarm is on. It is painted after
        // the copy to the screen, so it is seen one update later.
        SwitchLed1(FBlinkPhase);
        FBlinkPhase = !FBlinkPhase;
        if (h == FAlarmStd && m == FAlarmMin) {
            // The first update within the alarm minute fires the event; the later ones in that
            // minute find FArmed cleared and just beep. It is cleared before Fire so that an
            // update running during the handler cannot fire again.
            if (FArmed) {
                MessageBeep(FAlarmTon);
                MessageBeep(FAlarmTon);
                FArmed = false;
                Fire(OnAlarm, this);  // last: the handler may free the clock
            } else {
                MessageBeep(0xFFFF);
            }
        }
    }
}

// --- face ---
void TZeziro::Paint() {
    TVandorBase::Paint();
    FacePainted = false;  // until the face is complete
    if (DrawBmp->Empty()) return;
    const int W = Width(), H = Height();
    const int inset = std::min(W, H) / 40;
    TRect work = WorkRect;
    InflateRect(work, -inset, -inset);
    if (!FGrid.Set(work)) return;  // no room for a dial: no updates until there is
    TCanvas* K = DrawBmp->Canvas();
    // Taken afresh for each Paint, because the maker's mark at the end leaves its own colour,
    // height and name in this canvas font.
    K->Font()->Assign(Font());

    // 1. Outline.
    UhrFace::DrawOutline(K, FGrid, FShape, FBordLeft, FBordTop, FBordRight, FBordBottom, FColShape, ColBack());
    FC = ScalePnt(0, 0);

    // 2. Tick template and the numbers' size.
    const TPoint inner = ScalePnt(0, 670), outer = ScalePnt(0, 760);
    K->Brush()->SetStyle(bsClear);
    K->Pen()->SetColor(FColSkala);
    K->Pen()->SetWidth(2);
    // The automatic height is twice the tick length: ticks of 9 pixels give digits 18 high.
    if (FontAutom()) K->Font()->SetHeight(std::abs((outer.Y - inner.Y) * 20 / 10));

    // 3. Ticks and hour numbers.
    const int w = K->TextWidth("2") + 1, h = std::abs(K->Font()->Height());
    // TextOut takes the upper left corner of a text, so the pivot is moved by half a digit cell as
    // well. The middle of each number then runs on a circle around FC, while the digits stay
    // upright.
    const TPoint pivot(FC.X - w / 2, FC.Y - h / 2);
    const TPoint number(outer.X - w / 2, outer.Y - 12 * h / 10);
    for (int n = 1; n <= 12; ++n) {
        const Double a = 30.0 * n;
        const TPoint p1 = Rotated(a, FC, inner), p2 = Rotated(a, FC, outer);
        K->MoveTo(p1.X, p1.Y);
        K->LineTo(p2.X, p2.Y);
        const std::string text = IntToStr(n);
        const TPoint p = Rotated(a, pivot, number);
        // Centres the text in the one-digit cell. With w = 9 and a text 17 wide the offset is -4,
        // so "10" to "12" reach out equally to both sides.
        K->TextOut(p.X + (w - K->TextWidth(text)) / 2, p.Y, text);
    }

    // 4. Read-outs.
    K->Brush()->SetStyle(bsSolid);
    K->Brush()->SetColor(FColDBack);
    K->Pen()->SetWidth(1);
    K->Pen()->SetColor(FColDRand);
    {
        const TPoint a = ScalePnt(-455, 380), b = ScalePnt(455, 150);
        FDateRect = TRect(a.X, a.Y, b.X, b.Y);
        const TPoint c = ScalePnt(-455, -150), d = ScalePnt(455, -380);
        FTimeRect = TRect(c.X, c.Y, d.X, d.Y);
    }
    // About a tenth of the height: 40 pixels give 32 / 8 = 4. Both read-outs use the margin of the
    // time field, so their digits get the same inset.
    const int i = (FTimeRect.Height() * 8 / 10) / 8;
    auto readout = [&](const TRect& R, TDigDisplay* Disp) {
        K->Rectangle(R);
        TRect cells = R;
        InflateRect(cells, -i, -i);
        Disp->Init(cells, ReadoutCells, FColDBack);
        Disp->Italic = FDispItalic;
    };
    if (FDispTEna) readout(FTimeRect, FTimeDisp);
    if (FDispDEna) readout(FDateRect, FDateDisp);

    // 5. Centre cap.
    const int r80 = ScalePnt(80, 0).X - FC.X;
    K->Pen()->SetStyle(psSolid);
    K->Pen()->SetColor(FColShape);
    K->Brush()->SetColor(FColCircle);
    K->Ellipse(FC.X - r80, FC.Y - r80, FC.X + r80, FC.Y + r80);

    // 6. Hand templates, pointing up.
    const int r = std::max(inset * 2 / 3, 2), q = 2 * r / 3;
    FSecRest = outer;
    FMinRest[0] = TPoint(FC.X + q, inner.Y);
    FMinRest[1] = TPoint(FC.X - q, inner.Y);
    FMinRest[2] = TPoint(FC.X - q, FC.Y - r80);
    FMinRest[3] = TPoint(FC.X + q, FC.Y - r80);
    FHourRest[0] = TPoint(FC.X + r, outer.Y + 4 * r80);
    FHourRest[1] = TPoint(FC.X - r, outer.Y + 4 * r80);
    FHourRest[2] = TPoint(FC.X - r, FC.Y - r80);
    FHourRest[3] = TPoint(FC.X + r, FC.Y - r80);

    // 7. LED socket.
    int l = 3 * r80 / 4;
    // Placed from the lower left corner of the work area by two and a half radii: r80 = 8 gives l
    // = 6 and a centre 15 pixels in from both edges.
    FLedC = TPoint(work.Left + 5 * l / 2, work.Bottom - 5 * l / 2);
    K->Pen()->SetColor(clGray);
    K->Brush()->SetColor(static_cast<TColor>(0x000080));
    K->Ellipse(FLedC.X - l, FLedC.Y - l, FLedC.X + l, FLedC.Y + l);
    l -= 1;
    FLedR = l;

    // 8. Maker's mark.
    K->Brush()->SetStyle(bsClear);
    K->Font()->SetColor(clSilver);
    K->Font()->SetHeight(-9);
    K->Font()->SetStyle({});
    K->Font()->SetName("Arial");
    K->TextOut(FLedC.X + l + 4, FLedC.Y - 8, BrakonStr.str());

    // 9. Hands and read-outs.
    FacePainted = true;
    DrawValue(true);
    Fire(OnRepaint, this);
}
