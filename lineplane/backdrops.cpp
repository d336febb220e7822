#include "lineplane/backdrops.h"

#include <cmath>

#include "bgi/graph.h"

namespace lineplane {
namespace {

void Fill(int color, std::initializer_list<Pt> pts) { DrawSketch({PolygonMark(color, pts)}); }

void Backdrop1() {
  Fill(2, {{125, 253}, {250, 214}, {510, 234}, {364, 343}, {125, 254}});
  Fill(5, {{510, 234}, {366, 342}, {364, 343}, {373, 343}, {510, 237}, {511, 234}});
  Fill(4, {{124, 253}, {362, 343}, {341, 343}, {126, 259}, {125, 258}});
  Fill(3, {{240, 296}, {379, 224}, {379, 134}, {239, 134}});
  DrawSketch({StrokeMark(4, 1, {230, 133}, {238, 133})});
  Fill(4, {{229, 132}, {228, 133}, {239, 133}, {239, 296}, {233, 294}, {233, 134}});
}

void Backdrop2() {
  bgi::SetRGBPalette(11, 0, 35, 46);
  Fill(2, {{332, 119}, {248, 151}, {248, 342}, {278, 342}, {331, 291}});
  Fill(4, {{241, 150}, {247, 150}, {247, 342}, {242, 342}});
  Fill(5, {{330, 119}, {248, 151}, {241, 151}, {326, 119}});
  Fill(3, {{246, 252}, {332, 197}, {447, 197}, {393, 251}});
  Fill(3, {{239, 252}, {123, 252}, {196, 196}, {240, 196}, {241, 252}});
  Fill(4, {{121, 252}, {392, 252}, {392, 258}, {122, 258}});
  Fill(5, {{392, 251}, {392, 258}, {447, 203}, {447, 197}, {392, 252}});
}

void Backdrop3(int dx) {
  bgi::SetRGBPalette(11, 0, 36, 42);
  const auto fill = [dx](int color, std::initializer_list<Pt> pts) {
    Mark m = PolygonMark(color, pts);
    for (Pt& p : m.pts) p.x += dx;
    DrawSketch({m});
  };
  fill(2, {{327, 120}, {240, 164}, {240, 261}, {326, 198}});
  fill(4, {{232, 163}, {239, 163}, {239, 261}, {370, 318}, {370, 327}, {233, 264}});
  fill(5, {{326, 120}, {240, 163}, {232, 163}, {322, 120}});
  fill(3, {{327, 197}, {431, 215}, {371, 318}, {240, 261}, {327, 198}});
  fill(5, {{370, 318}, {370, 328}, {431, 220}, {431, 215}, {371, 318}});
}

void Backdrop4() {
  Backdrop3(80);
  bgi::SetLineStyle(bgi::SolidLn, 0, 1);
  bgi::SetFillStyle(bgi::SolidFill, 3);
  bgi::Bar(135, 128, 287, 311);
  bgi::SetFillStyle(bgi::SolidFill, 4);
  bgi::Bar(290, 133, 291, 316);
  bgi::Bar(139, 314, 291, 316);
  bgi::SetColor(9);
  bgi::Line(288, 218, 135, 218);
  bgi::Line(150, 220, 135, 220);
  bgi::Line(287, 220, 272, 220);
}

}  // namespace

Pt View::operator()(double u, double a, double z) const {
  return {static_cast<int>(std::lround(ox + u * gx + a * dx + z * hx)),
          static_cast<int>(std::lround(oy + u * gy + a * dy + z * hy))};
}

View BackdropView(int n) {
  switch (n) {
    // Ground line (240, 296)-(379, 224); the horizontal plane reaches the
    // viewer along (164, 55), the vertical plane rises 162 pixels.
    case 1: return {240, 296, 139, -72, 164, 55, 0, -162};
    // Looking along the ground line (248, 252)-(332, 197): the horizontal
    // plane opens to the right, the vertical plane rises above it.
    case 2: return {248, 252, 84, -55, 140, 0, 0, -100};
    // Ground line (240, 261)-(327, 197); the horizontal plane reaches the
    // viewer along (131, 57), the vertical plane rises 97 pixels.
    case 3: return {240, 261, 87, -64, 131, 57, 0, -97};
    case 4: return {320, 261, 87, -64, 131, 57, 0, -97};
    // Backdrop 0 only fills: the view of the planes scene 2 draws over it,
    // the ground line from (199, 281) to (328, 191).
    case 0: return {199, 281, 129, -90, 141, 40, 0, -98};
    default: return {0, 0, 0, 0, 0, 0, 0, 0};
  }
}

void DrawBackdrop(int n) {
  bgi::SetLineStyle(bgi::SolidLn, 0, 1);
  bgi::SetFillStyle(bgi::SolidFill, 9);
  bgi::Bar(120, 120, 516, 342);
  switch (n) {
    case 1: Backdrop1(); break;
    case 2: Backdrop2(); break;
    case 3: Backdrop3(0); break;
    case 4: Backdrop4(); break;
    default: break;
  }
  bgi::SetLineStyle(bgi::SolidLn, 0, 1);
}

}  // namespace lineplane
