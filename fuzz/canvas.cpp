// sweep harness: a byte program of canvas operations on a small bitmap
#include <QApplication>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>
#include "Graphics.h"
#include "SysUtils.h"

// Decodes the input as a small drawing script. The first four bytes size the target B and the
// source S; after that each step takes one byte for the operation and further bytes for its
// operands. Pen, brush and font settings carry over to later steps, so the order of steps matters.
// No pixel is checked: a failure shows as a crash, a sanitizer report or an exception that is not
// an Exception.
static QApplication* App = nullptr;
// The system's font library keeps pattern caches that the leak checker counts
// as leaks whenever Qt asks it about a font it has not seen yet.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Static because QApplication keeps references to argc and argv, which must outlive this
    // function.
    static int ac = 1; static char a0[] = "fuzz"; static char* av[] = {a0, nullptr};
    App = new QApplication(ac, av);
    return 0;
}
struct R { const uint8_t* p; size_t n, i = 0;
    // Past the end it yields 0, so a step cut short still gets all its operands.
    uint8_t b() { return i < n ? p[i++] : 0; }
    // Takes two bytes, or three when k % 16 is 4. The bytes 5 and 0xFF give -2; the default range
    // is -256 to 254, while selectors 0 to 3 land far outside the bitmap. Once the input is used
    // up k is 0, so a coordinate becomes 1 << 27 and not 0.
    int c() { uint8_t k = b(); int v = int(int8_t(b())) * 2;
              switch (k % 16) { case 0: return (1 << 27); case 1: return -(1 << 27); case 2: return 100000; case 3: return -100000;
                                case 4: return 40000 * int(int8_t(b())); default: return v; } }
};
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    R r{Data, Size};
    TBitmap B; B.SetSize(1 + r.b() % 64, 1 + r.b() % 48);
    TBitmap S; S.SetSize(1 + r.b() % 16, 1 + r.b() % 16);
    TCanvas* C = B.Canvas();
    // Wraps the whole loop, so the first Exception ends the script for this input.
    try {
    for (int step = 0; step < 24 && r.i < r.n; ++step) {
        switch (r.b() % 30) {
        // Gives -2 to 37, so zero and negative widths are tried too.
        case 0: C->Pen()->SetWidth(r.b() % 40 - 2); break;
        case 1: C->Pen()->SetStyle(TPenStyle(r.b() % 7)); break;
        case 2: C->Pen()->SetMode(TPenMode(r.b() % 16)); break;
        case 3: C->Brush()->SetStyle(TBrushStyle(r.b() % 8)); break;
        case 4: C->Font()->SetSize(int(int8_t(r.b()))); break;
        case 5: C->Font()->SetOrientation(int(int16_t(r.b() << 8 | r.b()))); break;
        case 6: C->MoveTo(r.c(), r.c()); C->LineTo(r.c(), r.c()); break;
        case 7: { std::vector<TPoint> v; int k = r.b() % 6; for (int i = 0; i < k; ++i) v.push_back(TPoint(r.c(), r.c())); C->Polygon(v); C->Polyline(v); break; }
        case 8: C->Rectangle(r.c(), r.c(), r.c(), r.c()); break;
        case 9: C->RoundRect(r.c(), r.c(), r.c(), r.c(), r.c(), r.c()); break;
        case 10: C->Ellipse(r.c(), r.c(), r.c(), r.c()); break;
        case 11: C->Arc(r.c(), r.c(), r.c(), r.c(), r.c(), r.c(), r.c(), r.c()); break;
        case 12: C->Pie(r.c(), r.c(), r.c(), r.c(), r.c(), r.c(), r.c(), r.c()); break;
        case 13: C->Chord(r.c(), r.c(), r.c(), r.c(), r.c(), r.c(), r.c(), r.c()); break;
        case 14: C->FillRect(TRect(r.c(), r.c(), r.c(), r.c())); break;
        case 15: C->FrameRect(TRect(r.c(), r.c(), r.c(), r.c())); break;
        case 16: C->DrawFocusRect(TRect(r.c(), r.c(), r.c(), r.c())); break;
        case 17: C->FloodFill(r.c(), r.c(), TColor(r.b() * 0x10101), TFillStyle(r.b() % 2)); break;
        case 18: C->TextOut(r.c(), r.c(), "Ab\xc3\xa4g"); break;
        case 19: { TRect t(r.c(), r.c(), r.c(), r.c()); C->TextRect(t, r.c(), r.c(), "xyz"); unsigned f = r.b() | (r.b() << 8); TRect u = t; C->DrawText("one two\nthree", u, f); break; }
        case 20: { TRect t(r.c(), r.c(), r.c(), r.c()); C->ExtTextOut(r.c(), r.c(), r.b(), &t, "q"); break; }
        // An odd byte makes the canvas its own source, so the two areas may overlap.
        case 21: C->CopyRect(TRect(r.c(), r.c(), r.c(), r.c()), r.b() & 1 ? C : S.Canvas(), TRect(r.c(), r.c(), r.c(), r.c())); break;
        case 22: C->StretchDraw(TRect(r.c(), r.c(), r.c(), r.c()), &S); break;
        case 23: C->Draw(r.c(), r.c(), &S); break;
        // Only bits 16 to 23 vary: a byte of 0xCC gives 0xCC0020, the code used in case 25.
        case 24: C->BitBlt(r.c(), r.c(), r.c(), r.c(), S.Canvas(), r.c(), r.c(), uint32_t(r.b()) << 16 | 0x20); break;
        case 25: C->StretchBlt(r.c(), r.c(), r.c(), r.c(), S.Canvas(), r.c(), r.c(), r.c(), r.c(), 0xCC0020); break;
        case 26: { int k = r.b() % 3; TRect t(r.c(), r.c(), r.c(), r.c()); if (k == 0) C->SetClipRect(t); else if (k == 1) C->IntersectClipRect(t); else C->ExcludeClipRect(t); break; }
        case 27: C->SetOrigin(r.c(), r.c()); break;
        case 28: C->SetPixels(r.c(), r.c(), clRed); (void)C->Pixels(r.c(), r.c()); break;
        case 29: C->BrushCopy(TRect(r.c(), r.c(), r.c(), r.c()), &S, TRect(r.c(), r.c(), r.c(), r.c()), clWhite); break;
        }
    }
    } catch (Exception&) {}
    return 0;
}
