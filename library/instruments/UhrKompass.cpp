// The design grid and outline shared by the faces of unit Uhr, and the
// compass TKompass.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "MeterCore.h"
#include "Uhr.h"

// ---------------------------------------------------------------------------
// Design grid and outline
// ---------------------------------------------------------------------------
namespace UhrFace {

bool TDesignGrid::Set(const TRect& Face) {
    const int w = Face.Right - Face.Left, h = Face.Bottom - Face.Top;
    // Tested before any field is written, so a face without area leaves the previous grid usable.
    if (w <= 0 || h <= 0) return false;
    Left = Face.Left;
    Top = Face.Top;
    Width = w;
    Height = h;
    // Both axes get the same scale, which keeps circles round. A face of 300 x 200 gives k = 1500:
    // 3000 units over 300 pixels and 2000 over 200, ten units to a pixel either way.
    if (w >= h) {
        const int k = Round(double(w) * 1000 / h);
        X0 = -k;
        XExtent = 2 * k;
        Y0 = 1000;
        YExtent = 2000;
    } else {
        const int k = Round(double(h) * 1000 / w);
        X0 = -1000;
        XExtent = 2000;
        Y0 = k;
        YExtent = 2 * k;
    }
    return true;
}

TPoint TDesignGrid::Map(Integer X, Integer Y) const {
    // The products are formed in 64 bits so that large coordinates cannot overflow. The absolute
    // distance mirrors a point beyond the left or top edge back inside, so callers pass points
    // within the area.
    const int64_t dx = std::llabs(int64_t(X) - X0), dy = std::llabs(int64_t(Y) - Y0);
    const int px = XExtent != 0 ? int(dx * Width / XExtent) + Left : Left;
    const int py = YExtent != 0 ? int(dy * Height / YExtent) + Top : Top;
    return TPoint(px, py);
}

TRect TDesignGrid::Square() const {
    // Design y grows upward, so the top left corner is (-1000, 1000). On a 300 x 200 area at 0,0
    // the square spans x 50..250 and y 0..200.
    const TPoint a = Map(-1000, 1000), b = Map(1000, -1000);
    return TRect(a.X, a.Y, b.X, b.Y);
}

TRect TDesignGrid::Area() const {
    const TPoint a = Map(X0, Y0), b = Map(X0 + XExtent, Y0 - YExtent);
    return TRect(a.X, a.Y, b.X, b.Y);
}

int DrawOutline(TCanvas* C, const TDesignGrid& G, TShapeTypeT Shape, Boolean BordLeft, Boolean BordTop,
                Boolean BordRight, Boolean BordBottom, TColor PenCol, TColor BrushCol) {
    const int s = G.Shorter() / 4, c = s / 2;
    TRect r = G.Area();
    // A side without its border is pushed out by a quarter of the shorter side, which carries its
    // line and rounded corners off the face. The square shapes and the circle use sq and ignore
    // the flags.
    if (!BordLeft) r.Left -= s;
    if (!BordTop) r.Top -= s;
    if (!BordRight) r.Right += s;
    if (!BordBottom) r.Bottom += s;
    const TRect sq = G.Square();
    C->Pen()->SetStyle(psSolid);
    C->Pen()->SetMode(pmCopy);
    C->Pen()->SetWidth(1);
    C->Pen()->SetColor(PenCol);
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(BrushCol);
    switch (Shape) {
        case sstRectangle: C->Rectangle(r); break;
        case sstSquare: C->Rectangle(sq); break;
        case sstRoundRect: C->RoundRect(r.Left, r.Top, r.Right, r.Bottom, c, c); break;
        case sstRoundSquare: C->RoundRect(sq.Left, sq.Top, sq.Right, sq.Bottom, c, c); break;
        case sstCircle: C->Ellipse(sq); break;
    }
    return c;
}

}  // namespace UhrFace

// ---------------------------------------------------------------------------
// TKompass
// ---------------------------------------------------------------------------
namespace {

constexpr int ReadoutCells = 4;

// A course in tenths of a degree, folded into 0..3599.
// One turn is taken off once each way: 3600 and more lose 3600, -3600 and
// less gain 3600 (7300 stays 3700, -5 stays -5).
Integer FoldCourse(Integer V) {
    if (V >= 3600) V -= 3600;
    if (V <= -3600) V += 3600;
    return V;
}

// Cells a read-out text takes: a separator shares the cell of the character before it.
int CellsOf(const std::string& S) {
    int n = 0;
    for (size_t i = 0; i < S.size(); ++i) {
        const char ch = S[i];
        // A leading separator has no character before it and takes its own cell: ".5" counts two,
        // "-100.0" counts five.
        if (i > 0 && (ch == '.' || ch == ',' || ch == ':' || ch == ';')) continue;
        ++n;
    }
    return n;
}

TPoint Rotated(Double A, const TPoint& Centre, const TPoint& P) {
    TPoint out;
    RotatePnt(A, Centre, P, out);
    return out;
}

}  // namespace

TKompass::TKompass(TComponent* AOwner) : TVandorBase(AOwner) {
    FacePainted = false;
    FColBack = clNavy;
    SetBounds(Left(), Top(), 200, 200);
    FDispCourse = new TDigDisplay;
    FDispDev = new TDigDisplay;
    // The handler captures this and uses both displays, so they are created before the timer is
    // registered.
    FTimer = AddTimer([this](TObject* Sender) { DampExpired(Sender); });
    EnableTimer(FTimer, 10);  // every tick
}

TKompass::~TKompass() {
    // The timer goes first: a tick after the deletes would reach the freed displays.
    RemoveTimer(FTimer);
    delete FDispCourse;
    FDispCourse = nullptr;
    delete FDispDev;
    FDispDev = nullptr;
}

void TKompass::StyleChanged(TObject*) { Invalidate(); }

// Each timer call is one damping step, so a damped course keeps approaching its target without
// further setter calls.
void TKompass::DampExpired(TObject*) { DispKurs(false); }

void TKompass::ScalePnt(Integer X, Integer Y, Integer& PX, Integer& PY) const {
    const TPoint p = FGrid.Map(X, Y);
    PX = p.X;
    PY = p.Y;
}

// --- setters ---
void TKompass::SetCourseIs(Integer V) {
    // Folded before the comparison, so setting 3600 while 0 is stored counts as no change.
    V = FoldCourse(V);
    if (V == FCourseIs) return;
    FCourseIs = V;
    // With damping the timer handler picks up the new target.
    if (FDamping == 0) DispKurs(false);
}

void TKompass::SetCourseShould(Integer V) {
    // Kept unfolded; Deviation() works with the value as given. The redraw below uses the present
    // FShown and takes no damping step, so frequent calls do not speed up the markers.
    FCourseShould = V;
    // The read-outs live in DrawBmp; a changed one reaches the screen with the
    // markers drawn over a fresh copy.
    if (DispDigits(false)) DrawMarkers(FShown / 10);
}

void TKompass::SetDamping(Integer V) {
    if (V == FDamping) return;
    // DampStep divides by the damping plus one, so a stored -1 would divide by zero; the clamp
    // rules that out.
    FDamping = std::clamp<Integer>(V, 0, 10);
}

void TKompass::SetShape(TShapeTypeT V) {
    if (V == FShape) return;
    FShape = V;
    Invalidate();
}

#define KOMPASS_COLOUR_SETTER(Name, Field) \
    void TKompass::Name(TColor V) {        \
        if (V == Field) return;            \
        Field = V;                         \
        Invalidate();                      \
    }
KOMPASS_COLOUR_SETTER(SetColShape, FColShape)
KOMPASS_COLOUR_SETTER(SetColCircleBord, FColCircleBord)
KOMPASS_COLOUR_SETTER(SetColCircle, FColCircle)
KOMPASS_COLOUR_SETTER(SetColInner, FColInner)
KOMPASS_COLOUR_SETTER(SetColPointer, FColPointer)
KOMPASS_COLOUR_SETTER(SetColPointerBord, FColPointerBord)
KOMPASS_COLOUR_SETTER(SetColDBack, FColDBack)
KOMPASS_COLOUR_SETTER(SetColDBord, FColDBord)
KOMPASS_COLOUR_SETTER(SetColDisp1, FColDisp1)
KOMPASS_COLOUR_SETTER(SetColDisp2, FColDisp2)
#undef KOMPASS_COLOUR_SETTER

void TKompass::SetDispItalic(Boolean V) {
    FDispItalic = V;
    FDispCourse->Italic = V;
    FDispDev->Italic = V;
    Invalidate();
}

// --- read-outs ---
std::string TKompass::ReadoutText(Double Tenths) {
    if (!std::isfinite(Tenths)) return std::string(ReadoutCells, MeterCore::OverflowCell);
    // 1234 gives "123.4", which fills the four cells; -50 gives "-5.0" and is padded by one blank.
    std::string t = FloatToStrF(Tenths / 10, ffFixed, 5, 1);
    // "-100.0" needs five cells: the whole degrees still fit, a cut text would lie.
    if (CellsOf(t) > ReadoutCells) t = FloatToStrF(Tenths / 10, ffFixed, 5, 0);
    // Reached by large deviations, as the set course has no limit: -10000 tenths give "-1000",
    // five cells even without the decimal.
    if (CellsOf(t) > ReadoutCells) return std::string(ReadoutCells, MeterCore::OverflowCell);
    while (CellsOf(t) < ReadoutCells) t.insert(t.begin(), ' ');
    return t;
}

// Set course minus shown course; a deviation of -180 degrees or less gains a
// turn, larger ones are shown as they are (100 against 3500 shows 340.0).
Double TKompass::Deviation() const {
    Double d = Double(FCourseShould) - FShown;
    // Exactly -1800 becomes 1800, so half a turn is shown as 180.0. Set course 100 against shown
    // 3000 gives -2900, then 700, shown as 70.0.
    if (d <= -1800) d += 3600;
    return d;
}

std::string TKompass::CourseText() const { return FDispCourse->GetString().str(); }
std::string TKompass::DeviationText() const { return FDispDev->GetString().str(); }

// Compares texts rather than values, so a damping step too small to change the shown decimal
// paints nothing. The painting goes to DrawBmp only; on true the caller must run DrawMarkers to
// bring it to the screen.
Boolean TKompass::DispDigits(Boolean Full) {
    if (!FacePainted) return false;
    TCanvas* K = DrawBmp->Canvas();
    Boolean painted = false;
    const std::string course = ReadoutText(FShown);
    if (Full || course != FDispCourse->GetString().str()) {
        FDispCourse->PaintStr(course, K, FColDisp1);
        painted = true;
    }
    const std::string dev = ReadoutText(Deviation());
    if (Full || dev != FDispDev->GetString().str()) {
        FDispDev->PaintStr(dev, K, FColDisp2);
        painted = true;
    }
    return painted;
}

// --- moving parts ---
void TKompass::DispKurs(Boolean Full) {
    if (!FacePainted) return;
    // With damping 3, a shown 0 and a target of 1000 the steps give 250, then 437.5.
    FShown = MeterCore::DampStep(FShown, FCourseIs, FDamping);
    // A changed read-out needs a new frame even when the markers stay on their pixels.
    if (DispDigits(Full)) Full = true;
    const Double angle = FShown / 10;
    // The north tip stands for both markers: while it rounds to the same pixel, the frame is not
    // rebuilt.
    if (!Full && Rotated(angle, FC, FNorthRest[0]) == FNorthCur[0]) return;
    DrawMarkers(angle);
}

void TKompass::DrawMarkers(Double Angle) {
    if (!FacePainted) return;
    TCanvas* B = BackBmp->Canvas();
    // The fresh copy of the static face wipes the markers of the previous frame.
    B->Draw(0, 0, DrawBmp);
    for (int i = 0; i < 3; ++i) {
        // Turned from the course 0 templates each time, not from the current corners, so pixel
        // rounding does not add up over many steps.
        FNorthCur[i] = Rotated(Angle, FC, FNorthRest[i]);
        FSouthCur[i] = Rotated(Angle, FC, FSouthRest[i]);
    }
    B->Pen()->SetStyle(psSolid);
    B->Pen()->SetMode(pmCopy);
    B->Pen()->SetWidth(1);
    B->Pen()->SetColor(FColPointerBord);
    B->Brush()->SetStyle(bsSolid);
    B->Brush()->SetColor(FColPointer);
    B->Polygon(FNorthCur, 3);
    B->Polygon(FSouthCur, 3);
    if (TCanvas* S = Canvas()) S->Draw(0, 0, BackBmp);
}

// --- face ---
void TKompass::Paint() {
    TVandorBase::Paint();
    FacePainted = false;  // until the face is complete
    // Leaving here keeps FacePainted false, which turns the timer's DispKurs and the setters'
    // drawing into no-ops.
    if (DrawBmp->Empty()) return;
    const int W = Width(), H = Height();
    const int inset = std::min(W, H) / 40;
    TRect face = WorkRect;
    InflateRect(face, -inset, -inset);
    if (!FGrid.Set(face)) return;  // no room for a face: no updates until there is
    TCanvas* K = DrawBmp->Canvas();
    K->Font()->Assign(Font());

    // 1. Outline.
    const int c = UhrFace::DrawOutline(K, FGrid, FShape, FBordLeft, FBordTop, FBordRight, FBordBottom, FColShape,
                                       ColBack());
    // The pivot of every marker rotation; it needs the grid set above.
    FC = ScalePnt(0, 0);

    // 2. Rose: outer and inner circle.
    const int d = 2 * inset;
    const TRect sq = FGrid.Square();
    K->Pen()->SetColor(FColCircleBord);
    K->Brush()->SetColor(FColCircle);
    K->Ellipse(sq.Left + d, sq.Top + d, sq.Right - d, sq.Bottom - d);
    K->Brush()->SetColor(FColInner);
    K->Ellipse(sq.Left + 2 * d, sq.Top + 2 * d, sq.Right - 2 * d, sq.Bottom - 2 * d);

    // 3. Marker templates (course 0): north points outward, south inward.
    const int top = sq.Top + 2 * d + 2, bottom = sq.Bottom - 2 * d - 5;
    FNorthRest[0] = TPoint(FC.X, top);
    FNorthRest[1] = TPoint(FC.X - d, top + 2 * d);
    FNorthRest[2] = TPoint(FC.X + d, top + 2 * d);
    FSouthRest[0] = TPoint(FC.X, bottom - 2 * d);
    FSouthRest[1] = TPoint(FC.X - d, bottom);
    FSouthRest[2] = TPoint(FC.X + d, bottom);
    for (int i = 0; i < 3; ++i) {
        FNorthCur[i] = FNorthRest[i];
        FSouthCur[i] = FSouthRest[i];
    }

    // 4. Read-out boxes and their cells.
    K->Brush()->SetColor(FColDBack);
    K->Pen()->SetColor(FColDBord);
    auto box = [&](TPoint a, TPoint b, TDigDisplay* Disp) {
        const TRect r(a.X, a.Y, b.X, b.Y);
        K->Rectangle(r);
        // The digits keep a margin of a tenth of the box height inside the frame.
        const int m = r.Height() / 10;
        TRect cells = r;
        InflateRect(cells, -m, -m);
        Disp->Init(cells, ReadoutCells, FColDBack);
        Disp->Italic = FDispItalic;
        return r;
    };
    // The two boxes mirror each other about the centre, with 20 design units free on each side of
    // it.
    FCourseRect = box(ScalePnt(-400, 310), ScalePnt(400, 20), FDispCourse);
    FDevRect = box(ScalePnt(-400, -20), ScalePnt(400, -310), FDispDev);

    // 5. Labels.
    K->Font()->SetHeight(3 * c / 4);
    K->Brush()->SetStyle(bsSolid);
    K->Brush()->SetColor(FColInner);
    auto label = [&](const std::string& Text, int Y) {
        // Centred on the course box for both labels, as the two boxes share their left and right
        // edges.
        K->TextOut(FCourseRect.Left + (FCourseRect.Width() - K->TextWidth(Text)) / 2, Y, Text);
    };
    label("course", FCourseRect.Top - 4 * c / 5);
    label("dev", FDevRect.Bottom);

    // 6. The moving parts.
    FacePainted = true;
    DispKurs(true);
    // Fired last, so a handler finds the geometry, read-outs and markers of this paint in place.
    Fire(OnRepaint, this);
}
