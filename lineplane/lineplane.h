// lineplane: which kinds of plane can contain each kind of line, in the
// dihedral system.
//
// One screen: eight plane-kind buttons on the left, a central panel where the
// line, the planes and the explanation scenes are drawn, eight answer boxes
// on the right, a bar of nine icons under the panel, "ACEPTAR", "SALIR" and
// the score box. The student picks a line kind from the icon bar, presses the
// plane kinds that can contain it and confirms; the ninth icon shows the next
// of sixteen explanation scenes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lineplane/sketch.h"
#include "uikit/widgets.h"

namespace lineplane {

// ---- plane kinds and line kinds ---------------------------------------------------

// In the order of the plane-kind buttons, top to bottom, and of icons 17..24.
enum PlaneKind : int {
  ObliquePlane = 1,
  ProfilePlane = 2,
  HorizontalPlane = 3,
  FrontalPlane = 4,
  PerpendicularToH = 5,  // vertical projecting plane
  PerpendicularToV = 6,  // edge-on plane
  ThroughGroundLine = 7,
  ParallelToGroundLine = 8,
};

// In the order of the icon bar, icons 1..8.
enum LineKind : int {
  ObliqueLine = 1,
  ProfileLine = 2,
  HorizontalLine = 3,
  FrontalLine = 4,
  CrossingGroundLine = 5,
  ParallelLine = 6,
  PointingLine = 7,  // perpendicular to V ("de punta")
  VerticalLine = 8,
};

struct LineKindRecord {
  std::string Name;
  std::array<std::uint8_t, 9> Flags{};  // 1..8: 1 when a plane of that kind can contain the line
  std::int16_t KindAciertos = 0;
  std::int16_t KindFallos = 0;
};

// The eight records, 1..8 by LineKind; built by BuildLineKinds.
extern std::array<LineKindRecord, 9> LineKinds;
void BuildLineKinds();

// ---- the shell --------------------------------------------------------------------

extern std::int16_t Aciertos;
extern std::int16_t Fallos;
extern std::int16_t SceneNumber;

extern std::array<uikit::Button, 9> PlaneButton;  // 1..8
extern uikit::Button AcceptButton;
extern uikit::Button ExitButton;

// The data files (variables so that tests can take them away).
extern std::string PaletteFile;   // "VORT1.PAL"
extern std::string IconFileName;  // "KANTOVI.ICO"
extern std::string IconBarFile;   // the same file as the icon bar names it

constexpr int GroundY = 242;  // the ground line of the central panel

void DrawQuestionPanel();
void ClearAnswerBoxes();
void ShowScore(int aciertos, int fallos);
// Recomputes Aciertos and Fallos from the records.
void SumScore();

// The whole program: start-up, icon-bar loop, final panel; the exit code.
// At its end the questions' totals are reported as one result (program
// "lineplane", activity QuestionsActivity, the mark out of ten; no pass
// rule), when any question was answered.
int ProgramBody();
extern const char* const QuestionsActivity;

// ---- the test -----------------------------------------------------------------------

// The top row of the answer box of plane kind i (1..8).
int AnswerBoxY(int i);
void ShowChoice(int i, int color);
void MarkPlane(int i, bool pressed, LineKindRecord& record);
void DrawLineKind(int k);
void DrawContainingPlanes(int k);
void AskLineKind(int k);

// ---- the explanation scenes ---------------------------------------------------------

void PaintLine(int x1, int y1, int x2, int y2, int color);
// A raised box and its text (small font, 1:1) in `color`: the lines of
// `text` (one paragraph, lines split at '\n') start at the spots in order;
// lines past the last spot follow it 11 pixels apart.
struct TextSpot {
  int x, y;
};
void TextBox(int x1, int y1, int x2, int y2, int color, std::initializer_list<TextSpot> spots,
             std::string_view text);
void ShowScene(int n);

// The space the last scene drew its pictures of: each plane as a polygon
// of space (u along the backdrop's ground line, alejamiento, cota) with its
// colour, and each line of space, on backdrop `Backdrop` (its BackdropView).
// The planes are painted nearest last along the view, so that a plane in
// front hides the one behind wherever it covers it.
struct SpacePlane {
  int Backdrop = 0;
  int Color = 0;
  int Outline = -1;  // the colour of its edges, or -1
  std::vector<std::array<double, 3>> Corners;
};
struct SpaceLine {
  int Backdrop = 0;
  int Color = 0;
  std::array<double, 3> A{}, B{};
};
struct SceneSpace {
  std::vector<SpacePlane> Planes;
  std::vector<SpaceLine> Lines;
  // Everything the pictures drew, in screen pixels, and the text boxes with
  // their lines of text.
  Sketch Marks;
  struct Box {
    int x1, y1, x2, y2;
    Sketch Texts;
  };
  std::vector<Box> Boxes;
};
const SceneSpace& LastSceneSpace();

}  // namespace lineplane
