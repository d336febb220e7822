// Benchmarks of the graphics layer on fixed operation streams.
//
// Every stream comes from one xorshift64* generator drawn before any timed
// loop, in the order a, b, c, e, f (d and g use no random numbers), so the
// figures and the final screens can be compared with any other layer that
// replays the same streams. Each case runs 5 timed repetitions of its stream
// (look at the median); after each the FNV-1a hash of the screen's colour
// indices is reported in the label (`fnv1a=...`).
//
// g_frame is timed twice: without presenting, and with one presentation per
// frame. A headless run presents nothing, so the presentation here is the
// window's own conversion of a frame before it hands it to the display: the
// framebuffer turned into 32-bit pixels through the palette.

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "bgi/graph.h"
#include "bgi/vga.h"
#include "machine/machine_state.h"
#include "machine/platform.h"
#include "workload.h"

namespace {

using namespace machine;
using namespace bgi;
using trazas::bench::Frame;
using trazas::bench::Prepare;

// ---- the generator and the streams ------------------------------------------------

struct Generator {
  std::uint64_t state = 0x9E3779B97F4A7C15ULL;
  std::uint32_t Next() {
    std::uint64_t x = state;
    x ^= x >> 12;
    x ^= x << 25;
    x ^= x >> 27;
    state = x;
    return static_cast<std::uint32_t>((x * 0x2545F4914F6CDD1DULL) >> 32);
  }
  int Rnd(int n) { return static_cast<int>(Next() % static_cast<std::uint32_t>(n)); }
  int RndColor() { return 1 + Rnd(15); }
};

struct LineOp {
  int x1, y1, x2, y2, c;
};
struct CircleOp {
  int x, y, r, c;
};
struct PolyOp {
  PointType p[5];
  int outline, fill;
};
struct GetPutOp {
  int sx, sy, dx, dy;
};
struct TextOp {
  int x, y, c;
};

struct Streams {
  std::vector<LineOp> lines;        // a
  std::vector<CircleOp> circles;    // b
  std::vector<PolyOp> polys;        // c
  std::vector<GetPutOp> getputs;    // e
  std::vector<LineOp> getputLines;  // e, the content drawn before each repetition
  std::vector<TextOp> texts;        // f
};

LineOp RandomLine(Generator& g) {
  LineOp l;
  l.x1 = g.Rnd(640);
  l.y1 = g.Rnd(480);
  l.x2 = g.Rnd(640);
  l.y2 = g.Rnd(480);
  l.c = g.RndColor();
  return l;
}

const Streams& TheStreams() {
  static const Streams s = [] {
    Streams s;
    Generator g;
    for (int i = 0; i < 100000; ++i) s.lines.push_back(RandomLine(g));
    for (int i = 0; i < 20000; ++i) {
      CircleOp c;
      c.r = 5 + g.Rnd(96);
      c.x = c.r + g.Rnd(640 - 2 * c.r);
      c.y = c.r + g.Rnd(480 - 2 * c.r);
      c.c = g.RndColor();
      s.circles.push_back(c);
    }
    for (int i = 0; i < 10000; ++i) {
      PolyOp p;
      const int cx = 50 + g.Rnd(540);
      const int cy = 50 + g.Rnd(380);
      for (int k = 0; k < 5; ++k) {
        const double a = (72 * k + g.Rnd(61) - 30) * M_PI / 180.0;
        const int rad = 20 + g.Rnd(31);
        p.p[k] = {cx + static_cast<int>(std::lround(rad * std::cos(a))),
                  cy + static_cast<int>(std::lround(rad * std::sin(a)))};
      }
      p.outline = g.RndColor();
      p.fill = g.RndColor();
      s.polys.push_back(p);
    }
    for (int i = 0; i < 10000; ++i) {
      GetPutOp o;
      o.sx = g.Rnd(561);
      o.sy = g.Rnd(401);
      o.dx = g.Rnd(561);
      o.dy = g.Rnd(401);
      s.getputs.push_back(o);
    }
    for (int i = 0; i < 2000; ++i) s.getputLines.push_back(RandomLine(g));
    for (int i = 0; i < 10000; ++i) {
      TextOp t;
      t.x = g.Rnd(481);
      t.y = g.Rnd(473);
      t.c = g.RndColor();
      s.texts.push_back(t);
    }
    return s;
  }();
  return s;
}

// ---- the machine -----------------------------------------------------------------

std::uint32_t ScreenHash() {
  std::uint32_t h = 2166136261u;
  for (std::uint8_t p : Video().pixels) {
    h ^= p;
    h *= 16777619u;
  }
  return h;
}

void Finish(benchmark::State& state, const char* figure, double perRepetition) {
  state.counters[figure] = benchmark::Counter(perRepetition, benchmark::Counter::kIsRate);
  const std::uint32_t hash = ScreenHash();
  char label[32];
  std::snprintf(label, sizeof label, "fnv1a=%08x", hash);
  state.SetLabel(label);
}

// The framebuffer through the palette into 32-bit pixels, as the window
// does before it shows a frame.
void Present(std::vector<std::uint32_t>& out) {
  machine::detail::FramebufferToArgb(Video(), out.data());
  benchmark::DoNotOptimize(out.data());
}

// ---- the cases -------------------------------------------------------------------

void a_line(benchmark::State& state) {
  const auto& s = TheStreams().lines;
  Prepare();
  for (auto _ : state) {
    for (const LineOp& l : s) {
      SetColor(l.c);
      Line(l.x1, l.y1, l.x2, l.y2);
    }
  }
  Finish(state, "lines/s", static_cast<double>(s.size()));
}

void b_circle(benchmark::State& state) {
  const auto& s = TheStreams().circles;
  Prepare();
  for (auto _ : state) {
    for (const CircleOp& c : s) {
      SetColor(c.c);
      Circle(c.x, c.y, c.r);
    }
  }
  Finish(state, "circles/s", static_cast<double>(s.size()));
}

void c_fillpoly(benchmark::State& state) {
  const auto& s = TheStreams().polys;
  Prepare();
  for (auto _ : state) {
    for (const PolyOp& p : s) {
      SetColor(p.outline);
      SetFillStyle(SolidFill, p.fill);
      FillPoly(5, p.p);
    }
  }
  Finish(state, "polygons/s", static_cast<double>(s.size()));
}

void d_floodfill(benchmark::State& state) {
  TheStreams();
  Prepare();
  SetColor(White);
  Rectangle(269, 189, 370, 290);
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      SetFillStyle(SolidFill, (i % 2 == 1) ? 1 : 2);
      FloodFill(320, 240, 15);
    }
  }
  Finish(state, "fills/s", 1000.0);
}

void e_getput_xor(benchmark::State& state) {
  const auto& s = TheStreams();
  Prepare();
  for (const LineOp& l : s.getputLines) {
    SetColor(l.c);
    Line(l.x1, l.y1, l.x2, l.y2);
  }
  std::vector<std::uint8_t> block(ImageSize(0, 0, 79, 79));
  for (auto _ : state) {
    for (const GetPutOp& o : s.getputs) {
      GetImage(o.sx, o.sy, o.sx + 79, o.sy + 79, block);
      PutImage(o.dx, o.dy, block, XORPut);
    }
  }
  Finish(state, "pairs/s", static_cast<double>(s.getputs.size()));
}

void f_outtextxy(benchmark::State& state) {
  const auto& s = TheStreams().texts;
  Prepare();
  for (auto _ : state) {
    for (const TextOp& t : s) {
      SetColor(t.c);
      OutTextXY(t.x, t.y, "BGI bench 0123456789");
    }
  }
  Finish(state, "texts/s", static_cast<double>(s.size()));
}

// Stroked text with dots and accents, at the sizes the programs use most.
void f_outtextxy_stroked(benchmark::State& state) {
  const auto& s = TheStreams().texts;
  Prepare();
  for (auto _ : state) {
    for (std::size_t k = 0; k < s.size(); ++k) {
      const TextOp& t = s[k];
      SetColor(t.c);
      SetTextStyle(k % 2 ? SmallFont : TriplexFont, HorizDir, UserCharSize);
      SetUserCharSize(1, 1, 1, 1);
      OutTextXY(t.x, t.y, "Aciertos: 3 \x82\xA1 \xA8i?");
    }
  }
  SetTextStyle(DefaultFont, HorizDir, 1);
  Finish(state, "texts/s", static_cast<double>(s.size()));
}

void g_frame(benchmark::State& state) {
  TheStreams();
  Prepare();
  for (auto _ : state) {
    for (int f = 0; f < 2000; ++f) Frame(f);
  }
  Finish(state, "frames/s", 2000.0);
}

void g_frame_presented(benchmark::State& state) {
  TheStreams();
  Prepare();
  std::vector<std::uint32_t> shown(640 * 480);
  for (auto _ : state) {
    for (int f = 0; f < 2000; ++f) {
      Frame(f);
      Present(shown);
    }
  }
  Finish(state, "frames/s", 2000.0);
}

// The screen store's pattern: the four planes read one by one under the read
// map select, then written back one by one under the map mask.
void planes_save_restore(benchmark::State& state) {
  const auto& s = TheStreams();
  Prepare();
  for (const LineOp& l : s.getputLines) {
    SetColor(l.c);
    Line(l.x1, l.y1, l.x2, l.y2);
  }
  std::array<std::vector<std::uint8_t>, 4> planes;
  for (auto& p : planes) p.resize(PlaneBytes);
  constexpr int kRounds = 200;
  for (auto _ : state) {
    for (int round = 0; round < kRounds; ++round) {
      for (int p = 0; p < 4; ++p) {
        OutPortB(0x3CE, 4);
        OutPortB(0x3CF, static_cast<std::uint8_t>(p));
        ReadVideoMemory(0, planes[p].data(), PlaneBytes);
      }
      OutPortB(0x3CF, 0);
      OutPortB(0x3C4, 2);
      for (int p = 0; p < 4; ++p) {
        OutPortB(0x3C5, static_cast<std::uint8_t>(1 << p));
        WriteVideoMemory(0, planes[p].data(), PlaneBytes);
      }
      OutPortB(0x3C5, 15);
    }
  }
  Finish(state, "save+restore/s", kRounds);
}

#define TRAZAS_CASE(fn)               \
  BENCHMARK(fn)                       \
      ->Iterations(1)                 \
      ->Repetitions(5)                \
      ->UseRealTime()                 \
      ->Unit(benchmark::kMillisecond) \
      ->DisplayAggregatesOnly(true)

TRAZAS_CASE(a_line);
TRAZAS_CASE(b_circle);
TRAZAS_CASE(c_fillpoly);
TRAZAS_CASE(d_floodfill);
TRAZAS_CASE(e_getput_xor);
TRAZAS_CASE(f_outtextxy);
TRAZAS_CASE(f_outtextxy_stroked);
TRAZAS_CASE(g_frame);
TRAZAS_CASE(g_frame_presented);
TRAZAS_CASE(planes_save_restore);

}  // namespace
