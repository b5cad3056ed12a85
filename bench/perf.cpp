// Timings of the recorders, the oscilloscope, the text scroller and the plot
// viewer, each beside a plain baseline built from Qt alone on the same kind of
// surface and measured in the same run. Every case reports its own time, the
// baseline's ("base_us" or "base_rate") and "ratio" = component / baseline
// (for rates: baseline / component, so that a smaller ratio is better in both).
//
//   full redraw (600x400, 4 channels): y/t recorder, x/y recorder, oscilloscope
//     at 1,000, 8,000 and the largest count each shows, against a QPainter
//     polyline of the same points;
//   live y/t recording (4 channels, 1,000 and 10,000 samples per screen, the
//     surface shown after every 16 ms worth of samples at 1 MS/s) against a
//     plain loop: one row-wise memmove scroll and the new line pieces per frame;
//   text scroller open (10 and 50 MB, the mean of 20 opens: the first after
//   the memory measure takes fresh pages, and the baseline leaves its first
//   read out) against reading the file into a new buffer of its size in 1 MB
//   blocks,
//     with its peak memory above the empty program; search against memmem;
//   plot viewer paint (1 and 10 MB generated HPGL) against a QPainter loop of
//     the same lines.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPolygon>

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "Oscillo.h"
#include "Plotter.h"
#include "Txtscroll.h"
#include "Xygraph.h"
#include "Ytgraph.h"

namespace {

QApplication* App() {
    static int argc = 1;
    static char name[] = "bench_perf";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* app = new QApplication(argc, argv);
    return app;
}

using Clock = std::chrono::steady_clock;

// Mean microseconds of Fn over enough repetitions to fill about 0.3 s.
template <class F> double TimeUs(F&& Fn) {
    Fn();  // warm up
    int reps = 0;
    const auto t0 = Clock::now();
    double el = 0;
    do {
        Fn();
        ++reps;
        el = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
    } while (el < 300000.0);
    return el / reps;
}

void Report(benchmark::State& State, double ComponentUs, double BaseUs) {
    State.counters["base_us"] = BaseUs;
    State.counters["ratio"] = BaseUs > 0 ? ComponentUs / BaseUs : 0;
}

Single Wave(int i, int k) { return Single(50 + 40 * std::sin(i * (0.013 + 0.004 * k)) + 5 * std::sin(i * 0.7)); }

// The plain full redraw: the display cleared, four polylines of N points.
double PlainPolylineUs(int N) {
    QImage img(600, 400, QImage::Format_RGB32);
    std::vector<QPolygon> polys(4, QPolygon(N));
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i < N; ++i)
            polys[k].setPoint(i, 20 + int(int64_t(i) * 560 / N), 20 + int(Wave(i, k) * 3.6));
    return TimeUs([&] {
        QPainter p(&img);
        p.fillRect(img.rect(), Qt::black);
        const QColor cols[4] = {Qt::red, Qt::green, Qt::yellow, Qt::cyan};
        for (int k = 0; k < 4; ++k) {
            p.setPen(QPen(cols[k], 0));
            p.drawPolyline(polys[k]);
        }
        p.end();
        benchmark::DoNotOptimize(img.constBits());
    });
}

// Times the component's full redraw beside the polyline of N points.
template <class G> void TimeFullRedraw(benchmark::State& State, G& g, int N) {
    auto Redraw = [&] {
        g.Invalidate();
        g.PaintSurface();
        benchmark::DoNotOptimize(g.SurfaceImage()->constBits());
    };
    const double comp = TimeUs(Redraw);
    const double base = PlainPolylineUs(N);
    for (auto _ : State) Redraw();
    State.counters["comp_us"] = comp;
    Report(State, comp, base);
}

// --- full redraws --------------------------------------------------------------
void BM_YtFullRedraw(benchmark::State& State) {
    App();
    const int N = int(State.range(0));
    TytGraph g(nullptr);
    g.SetBounds(0, 0, 600, 400);
    g.SetDispSamples(N);
    g.SetBufferLen(N);
    g.Invalidate();
    g.PaintSurface();
    g.SetStartRec(true);
    for (int i = 0; i < N; ++i) g.SetBuffer(Wave(i, 0), Wave(i, 1), Wave(i, 2), Wave(i, 3));
    g.SetStartRec(false);
    TimeFullRedraw(State, g, N);
}

void BM_XyFullRedraw(benchmark::State& State) {
    App();
    const int N = int(State.range(0));
    TxyGraph g(nullptr);
    g.SetBounds(0, 0, 600, 400);
    g.SetBufferLen(N);
    g.SetLinStartX(0);
    g.SetLinEndX(N);
    for (int c = 1; c <= 4; ++c) g.SetChanEna(c, true);
    g.Invalidate();
    g.PaintSurface();
    for (int i = 0; i < N; ++i)
        for (int c = 1; c <= 4; ++c) g.SetChBuff(c, Single(i), Wave(i, c - 1));
    TimeFullRedraw(State, g, N);
}

void BM_OscFullRedraw(benchmark::State& State) {
    App();
    const int N = int(State.range(0));
    TOscillo g(nullptr);
    g.SetBounds(0, 0, 600, 400);
    g.SetSamplesXdiv(N / 10);
    g.SetBufferLen(N);
    g.Invalidate();
    g.PaintSurface();
    g.SetRecStart(true);
    for (int i = 0; i < N; ++i) g.SetBuffer(Wave(i, 0), Wave(i, 1), Wave(i, 2), Wave(i, 3));
    TimeFullRedraw(State, g, N);
}

// --- live y/t recording --------------------------------------------------------
// One frame is 16 ms of samples at 1 MS/s (16,000 samples); the surface is
// handed on after each frame, as the screen would take it.
constexpr int FrameSamples = 16000;

double PlainLiveRate(int PerScreen) {
    QImage img(600, 400, QImage::Format_RGB32);
    img.fill(Qt::black);
    const int W = 560, Top = 20, H = 360, L = 20;
    double pos = 0;  // pixels advanced (fractional)
    int sample = 0;
    std::vector<int> last(4, 200);
    const double us = TimeUs([&] {
        // the frame's samples: pixels to scroll, then the new pieces
        const double adv = double(FrameSamples) * W / PerScreen;
        const int px = std::min(W, int(pos + adv) - int(pos));
        pos += adv;
        if (px > 0) {
            const int bpl = int(img.bytesPerLine());
            uchar* bits = img.bits();
            for (int y = Top; y < Top + H; ++y) {
                uint32_t* row = reinterpret_cast<uint32_t*>(bits + y * bpl) + L;
                std::memmove(row, row + px, size_t(W - px) * 4);
                std::fill(row + W - px, row + W, 0xFF000000u);
            }
        }
        QPainter p(&img);
        p.setClipRect(L, Top, W, H);
        const QColor cols[4] = {Qt::red, Qt::green, Qt::yellow, Qt::cyan};
        for (int k = 0; k < 4; ++k) {
            p.setPen(QPen(cols[k], 0));
            QPolygon poly(FrameSamples);
            for (int i = 0; i < FrameSamples; ++i)
                poly.setPoint(i, L + W - px + int(int64_t(i) * px / FrameSamples),
                              Top + int(Wave(sample + i, k) * 3.6));
            p.drawPolyline(poly);
        }
        sample += FrameSamples;
        p.end();
        benchmark::DoNotOptimize(img.constBits());
    });
    return FrameSamples / us * 1e6;
}

void BM_YtLive(benchmark::State& State) {
    App();
    const int PerScreen = int(State.range(0));
    const double base = PlainLiveRate(PerScreen);
    TytGraph g(nullptr);
    g.SetBounds(0, 0, 600, 400);
    g.SetDispSamples(PerScreen);
    g.SetBufferLen(100000);
    g.SetGraphMode(gmScroll);
    g.Invalidate();
    g.PaintSurface();
    g.SetStartRec(true);
    int i = 0;
    auto Frame = [&] {
        for (int n = 0; n < FrameSamples; ++n, ++i) g.SetBuffer(Wave(i, 0), Wave(i, 1), Wave(i, 2), Wave(i, 3));
        g.PaintSurface();
        benchmark::DoNotOptimize(g.SurfaceImage()->constBits());
    };
    const double rate = FrameSamples / TimeUs(Frame) * 1e6;
    for (auto _ : State) Frame();
    State.counters["rate"] = rate;
    State.counters["base_rate"] = base;
    State.counters["ratio"] = base / rate;
}

// --- text scroller ---------------------------------------------------------------
std::string TextFile(int MB) {
    const std::string name = "/tmp/bench_perf_text_" + std::to_string(MB) + ".txt";
    std::ifstream probe(name, std::ios::binary | std::ios::ate);
    if (probe && probe.tellg() >= int64_t(MB) << 20) return name;
    std::ofstream f(name, std::ios::binary);
    std::mt19937 rng(7);
    static const char* words[] = {"value", "Messung", "channel", "0x3F", "timeout", "Kanal", "=", "12.5",
                                  "ready", "Fehler", "\t", "sample", "voltage", "Strom"};
    int64_t written = 0;
    std::string line;
    while (written < int64_t(MB) << 20) {
        line.clear();
        const int n = 3 + int(rng() % 12);
        for (int w = 0; w < n; ++w) {
            line += words[rng() % 14];
            line += ' ';
        }
        line += "\r\n";
        f << line;
        written += int64_t(line.size());
    }
    return name;
}

long StatusKb(const char* Key) {
    std::ifstream s("/proc/self/status");
    std::string k;
    while (s >> k) {
        if (k == Key) {
            long v = 0;
            s >> v;
            return v;
        }
        std::getline(s, k);
    }
    return 0;
}

// Reading the file whole into a new buffer of its size, in 1 MB blocks.
double PlainReadUs(const std::string& Name, int64_t Size) {
    return TimeUs([&] {
        int fd = ::open(Name.c_str(), O_RDONLY);
        std::unique_ptr<char[]> buf(new char[size_t(Size) + 1]);
        int64_t got = 0;
        for (;;) {
            ssize_t n = ::read(fd, buf.get() + got, size_t(std::min<int64_t>(1 << 20, Size + 1 - got)));
            if (n <= 0) break;
            got += n;
        }
        ::close(fd);
        benchmark::DoNotOptimize(buf.get());
    });
}

void BM_ScrollerOpen(benchmark::State& State) {
    App();
    const std::string name = TextFile(int(State.range(0)));
    int64_t size = 0;
    {
        std::ifstream f(name, std::ios::binary | std::ios::ate);
        size = f.tellg();
    }
    const double base = PlainReadUs(name, size);
    TTextScroller s(nullptr);
    s.SetBounds(0, 0, 600, 400);
    s.SetFileName(name);
    // peak memory of one open above the closed scroller (freed heap given back first)
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = StatusKb("VmRSS:");
    s.SetIsOpen(true);
    const long peak = StatusKb("VmHWM:");
    const long held = StatusKb("VmRSS:");
    s.SetIsOpen(false);
    malloc_trim(0);
    double openUs = 0;
    for (auto _ : State) {
        const auto t0 = Clock::now();
        s.SetIsOpen(true);
        openUs += std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
        State.PauseTiming();
        s.SetIsOpen(false);
        State.ResumeTiming();
    }
    openUs /= double(State.iterations());
    State.counters["MB_per_s"] = double(size) / openUs;
    State.counters["base_MB_per_s"] = double(size) / base;
    State.counters["ratio"] = openUs / base;
    State.counters["peak_over_file"] = double(peak - before) * 1024.0 / double(size);
    State.counters["held_over_file"] = double(held - before) * 1024.0 / double(size);
}

void BM_ScrollerSearch(benchmark::State& State) {
    App();
    const std::string name = TextFile(int(State.range(0)));
    std::vector<char> all;
    {
        std::ifstream f(name, std::ios::binary);
        all.assign(std::istreambuf_iterator<char>(f), {});
    }
    static const char pat[] = "Zylinderkopf";  // not in the file: a whole pass
    const double base = TimeUs([&] {
        benchmark::DoNotOptimize(memmem(all.data(), all.size(), pat, sizeof pat - 1));
    });
    TTextScroller s(nullptr);
    s.SetBounds(0, 0, 600, 400);
    s.SetFileName(name);
    s.SetIsOpen(true);
    auto Find = [&] {
        TSearchOptionSet o;
        o << soGlobal << soMatchCase;
        benchmark::DoNotOptimize(s.Search(pat, o));
    };
    const double comp = TimeUs(Find);
    for (auto _ : State) Find();
    State.counters["MB_per_s"] = double(all.size()) / comp;
    State.counters["base_MB_per_s"] = double(all.size()) / base;
    State.counters["ratio"] = comp / base;
}

// --- plot viewer ----------------------------------------------------------------
std::string HpglFile(int MB) {
    const std::string name = "/tmp/bench_perf_plot_" + std::to_string(MB) + ".plt";
    std::ifstream probe(name, std::ios::binary | std::ios::ate);
    if (probe && probe.tellg() >= int64_t(MB) << 20) return name;
    std::ofstream f(name, std::ios::binary);
    std::mt19937 rng(3);
    f << "IN;SP1;";
    int64_t written = 7;
    int n = 0;
    while (written < int64_t(MB) << 20) {
        char buf[64];
        const int len = std::snprintf(buf, sizeof buf, "%s%d,%d;", (n++ % 8) ? "PD" : "PU",
                                      int(rng() % 16000), int(rng() % 11000));
        if (n % 500 == 0) f << "SP" << 1 + (n / 500) % 6 << ';';
        f.write(buf, len);
        written += len;
    }
    return name;
}

void BM_PlotterPaint(benchmark::State& State) {
    App();
    const std::string name = HpglFile(int(State.range(0)));
    TPlotter g(nullptr);
    g.SetBounds(0, 0, 600, 400);
    g.Invalidate();
    g.PaintSurface();
    g.FLoadHPGL(name);
    const TRect D = g.GetDispRect();
    // the baseline: the same file's pen-down moves as QPainter lines
    std::vector<QLine> lines;
    {
        std::ifstream f(name, std::ios::binary);
        std::string all((std::istreambuf_iterator<char>(f)), {});
        int x = 0, y = 0;
        for (size_t p = 0; (p = all.find_first_of("PU", p)) != std::string::npos;) {
            if (p + 1 >= all.size() || (all[p + 1] != 'D' && all[p + 1] != 'U')) {
                ++p;
                continue;
            }
            const bool down = all[p + 1] == 'D';
            int nx = 0, ny = 0;
            if (std::sscanf(all.c_str() + p + 2, "%d,%d", &nx, &ny) == 2) {
                const int px = D.Left + int(int64_t(nx) * D.Width() / 16000);
                const int py = D.Bottom - int(int64_t(ny) * D.Height() / 11000);
                if (down) lines.emplace_back(x, y, px, py);
                x = px;
                y = py;
            }
            p += 2;
        }
    }
    QImage img(600, 400, QImage::Format_RGB32);
    const double base = TimeUs([&] {
        QPainter p(&img);
        p.fillRect(img.rect(), Qt::white);
        p.setClipRect(D.Left, D.Top, D.Width(), D.Height());
        p.setPen(QPen(Qt::black, 0));
        for (const QLine& l : lines) p.drawLine(l);
        p.end();
        benchmark::DoNotOptimize(img.constBits());
    });
    auto Paint = [&] {
        g.Invalidate();
        g.PaintSurface();
        benchmark::DoNotOptimize(g.SurfaceImage()->constBits());
    };
    const double comp = TimeUs(Paint);
    for (auto _ : State) Paint();
    State.counters["lines"] = double(lines.size());
    State.counters["comp_us"] = comp;
    Report(State, comp, base);
}

}  // namespace

BENCHMARK(BM_YtFullRedraw)->Arg(1000)->Arg(8000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_XyFullRedraw)->Arg(1000)->Arg(8000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OscFullRedraw)->Arg(1000)->Arg(8000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_YtLive)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollerOpen)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ScrollerSearch)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlotterPaint)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    App();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
