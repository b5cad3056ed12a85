// libFuzzer target: arbitrary bytes as a "CurveSynth" file, read by the
// tagged-file reader and, when it takes them, loaded into a shown
// TCurveSynth, which then draws every channel in each way of joining, reads
// its curves as functions, drags a point and saves the points again.
#include <QApplication>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "Curvsynt.h"
#include "Forms.h"
#include "SysUtils.h"
#include "TestSeams.h"
#include "FuzzFiles.h"

namespace {
TForm* Form = nullptr;

// The probe reaches the mouse handlers.
class TFuzzSynth : public TCurveSynth {
public:
    using TCurveSynth::TCurveSynth;
    void Down(TShiftState S, int X, int Y) { MouseDown(mbLeft, S, X, Y); }
    void Move(TShiftState S, int X, int Y) { MouseMove(S, X, Y); }
    void Up(int X, int Y) { MouseUp(mbLeft, {}, X, Y); }
};
TFuzzSynth* Synth = nullptr;
std::string InPath, OutPath;
}  // namespace

// The system's font library keeps pattern caches that the leak checker counts
// as leaks whenever Qt asks it about a font it has not seen yet.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Form = StartFuzzForm(argc, argv, 500, 400);
    Synth = new TFuzzSynth(Form);
    Synth->SetParent(Form);
    Synth->ShowError = true;
    TestSeams::FlushPaints();
    InPath = "/tmp/fuzz_curvsynt_" + std::to_string(getpid()) + ".cvs";
    OutPath = "/tmp/fuzz_curvsynt_" + std::to_string(getpid()) + "_out.cvs";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    TCurveFileData d;
    if (LoadCurveSynthBytes(Data, Size, "fuzz.cvs", d)) {
        PutScratchFile(InPath, std::string(reinterpret_cast<const char*>(Data), Size));
        const Byte Mode = Data[Size - 1];
        for (int c = 1; c <= 4; ++c) Synth->SetChanXSucc(c, (Mode >> (c - 1)) & 1);
        if (!Synth->LoadFromFile(InPath)) std::abort();
        for (int c = 1; c <= 4; ++c) {
            const Integer N = d.Count[size_t(c - 1)];
            if (N > 0 && Synth->ChanCurvPts(c) != N) std::abort();
        }
        Synth->SetNonLinearX(Mode & 16);
        Synth->SetNonLinearY(Mode & 32);
        for (TCurveTyp t : {ipLinear, ipSpline, ipBezier}) {
            for (int c = 1; c <= 4; ++c) Synth->SetChanCurvTyp(c, t);
            TestSeams::FlushPaints();
            Synth->DispRefresh();
            for (int c = 1; c <= 4; ++c) {
                Double V = 0;
                Synth->GetChValueY(c, d.Points[size_t(c - 1)].empty() ? 0 : d.Points[size_t(c - 1)][0].X, V);
                Synth->GetChValueX(c, 50, V);
                if (t != ipLinear && Synth->ComputedCount(c) > (t == ipSpline ? 64 : 40)) std::abort();
            }
        }
        // A drag from each channel's first point.
        Synth->SetMouseFunct(Mode & 64 ? mfMeas : mfDragPts);
        for (int c = 1; c <= 4; ++c) {
            Double X = 0, Y = 0;
            Synth->GetChBuff(c, 1, X, Y);
            Integer Px = 0, Py = 0;
            Synth->ScalePnt(X, Y, Px, Py);
            if (Px < -32000 || Px > 32000 || Py < -32000 || Py > 32000) continue;  // off the display
            Synth->Down({ssLeft}, Px, Py);
            Synth->Move({ssLeft}, Px + 7, Py - 5);
            Synth->Up(Px + 7, Py - 5);
        }
        Synth->SetMouseFunct(Curvsynt::none);
        Synth->SetNonLinearX(false);
        Synth->SetNonLinearY(false);
        TestSeams::FlushPaints();
        // What the component holds saves and reads back as it is.
        if (!Synth->SaveToFile(OutPath)) std::abort();
        const std::string Saved = ReadFileBytes(OutPath);
        TCurveFileData e;
        if (!LoadCurveSynthBytes(reinterpret_cast<const Byte*>(Saved.data()), Saved.size(), "out.cvs", e))
            std::abort();
        for (int c = 1; c <= 4; ++c) {
            const Integer N = Synth->ChanCurvPts(c);
            if (e.Count[size_t(c - 1)] != (N > 30 ? 30 : N)) std::abort();
            for (size_t i = 0; i < e.Points[size_t(c - 1)].size(); ++i) {
                Double X = 0, Y = 0;
                Synth->GetChBuff(c, Integer(i + 1), X, Y);
                const RXYCoord& P = e.Points[size_t(c - 1)][i];
                if (std::memcmp(&P.X, &X, 8) != 0 || std::memcmp(&P.Y, &Y, 8) != 0) std::abort();
            }
        }
    }
    TestSeams::ClearBeeps();
    TestSeams::ClearDialogs();
    return 0;
}
