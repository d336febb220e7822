// pointline: points and lines in the dihedral (two-view) system.
//
// One point or one segment, moved with the tool bar or the keys, seen at once
// in a pictorial view (perspective or profile) and in the two-view drawing
// with its position or line name ("PUNTO Y RECTA"); an open-ended scored test
// ("EJERCICIOS"); and rotations about a vertical axis or an axis
// perpendicular to the vertical plane ("GIROS").
//
// Coordinates of a point are screen pixels: the abscissa along the ground
// line (positive to the right), the alejamiento (positive in front of the
// vertical plane) and the cota (positive above the horizontal plane).
#pragma once

#include <array>
#include <initializer_list>
#include <cstdint>
#include <string>
#include <vector>

#include "machine/i18n.h"
#include "pointline/layout.h"
#include "uikit/dialogs.h"
#include "uikit/mouse.h"
#include "uikit/widgets.h"

namespace pointline {

struct Point3 {
  int Abscissa = 0;
  int Alejamiento = 0;
  int Cota = 0;
  bool operator==(const Point3&) const = default;
};

// The program-wide record every activity reads and writes; it survives from
// one activity to the next.
struct PointlineState {
  bool IsPoint = true;
  Point3 A, B;
  int EditAbscissa = 0, EditAlejamiento = 40, EditCota = 40;
  bool EditingA = true;
  bool VerticalMovesAlejamiento = false;
  std::string TargetText = N_("COTA");  // a marked text, shown translated
  int StepMain = 5, StepCota = 5;
  bool ProfileView = false;
  bool ShowLabels = true;
  bool HideNames = false;
  int NameCode = 0, DefinitionCode = 0;
  char LastCommand = ' ';
  int MinAlejamiento = -100, MaxAlejamiento = 100;
  int MinCota = -121, MaxCota = 121;
  int MinAbscissa = -80, MaxAbscissa = 97;
  // Set once an activity has shown a figure; the rotations turn that figure,
  // and their own starting figure only while there is none.
  bool HasFigure = false;
  // The figure is a point turned with its radius to the axis drawn as the
  // segment AB: B is the axis's foot, drawn but not named as a point.
  bool RadiusToAxis = false;
  // The axis a rotation draws with the figure, which the figure's labels
  // keep off as they keep off its strokes: none, the vertical axis through
  // alejamiento AxisAt, the axis perpendicular to V through cota AxisAt, or
  // the vertical axis through A.
  enum class Axis { None, Vertical, Perpendicular, ThroughA };
  Axis AxisShown = Axis::None;
  int AxisAt = 0;
};

extern PointlineState State;

// The widgets made once at start-up: tool-bar buttons 1..10, Aceptar,
// Cancelar and the "Paso" spinner.
extern std::array<uikit::Button, 11> Toolbar;
extern uikit::Button AcceptButton;
extern uikit::Button CancelButton;
extern uikit::Spinner StepSpinner;

// The picture of the perspective scene, and its 16 palette bytes (read, not
// applied). A variable so that tests can take the file away.
extern std::string ScenePicture;
extern std::array<std::uint8_t, 16> PicturePalette;
// Loads the picture into the screen store; a picture that cannot be read is
// reported once on standard error and the store keeps what it held.
void LoadScenePicture();

// ---- the shell -------------------------------------------------------------------

// Shows the pointer and waits (500 ms between polls, the first after the
// first wait) for the left or right button or a waiting key, which is left
// unread.
void WaitClickOrKey();
// Sets the six editing limits from world window 1.
void ComputeLimits();
int ProgramBody();

// ---- the scene ---------------------------------------------------------------------

// Where the formulas put a point: the pictorial point, its vertical and
// horizontal projections in the left view, and the two projections of the
// two-view drawing.
struct PointPixels {
  Pixel P3, V3, H3;  // left view
  Pixel H2, V2;      // two-view drawing
  int Column = 0;    // two-view column of the abscissa
};
PointPixels PlacePoint(const Point3& p, bool profile);

void DrawScene(bool profile);
void DrawFrames();
void DrawFigure(bool isPoint, const Point3& a, const Point3& b);
// The labels DrawFigure writes: "A", "B" in the pictorial view (current
// text style), "a", "b" and "a'", "b'" in the two-view drawing (default
// font), each beside its point, off the lines through it, off the words the
// background prints and off the other end's label. A point turned with its
// radius (State.RadiusToAxis) has only A's labels.
struct FigureLabel {
  std::string Text;
  Pixel At;  // top left corner of the text
  int Width = 0, Height = 0;
  bool Small = false;  // in the default font
  bool Left = false;   // in the pictorial view
};
std::vector<FigureLabel> FigureLabels(bool isPoint, const Point3& a, const Point3& b);
void ShowPointInfo(int abscissa, int alejamiento, int cota);
void ShowLineInfo();
// A small filled disc of radius 2.
void Dot(int x, int y, int color);

// Applies one command of the activity to the state (the drawing follows).
void ApplyCommand(char command);
void PointLineMode();

// ---- naming --------------------------------------------------------------------------

struct Naming {
  std::string Text;
  int Code = 0;
};
// The pure rules; the wrappers below also set NameCode or DefinitionCode.
Naming ClassifyPoint(int alejamiento, int cota);
Naming ClassifyLineName(const Point3& a, const Point3& b);
Naming ClassifyLineDefinition(const Point3& a, const Point3& b);
std::string PointPosition(int alejamiento, int cota);
std::string LineName(const Point3& a, const Point3& b);
std::string LineDefinition(const Point3& a, const Point3& b);

// Every entry of the name list (1..10) and of the definition list (1..11)
// that is true of the line AB, decided from the geometry of its two points
// (the rules' answers among them). A line can be several things at once: a
// vertical one is also frontal, a de punta one horizontal, one along the
// ground line is parallel to it, lies in H and V and meets it. A single
// point is "ES UN PUNTO" (definition -1, none asked), and on the ground line
// also meets it.
std::vector<int> TrueLineNames(const Point3& a, const Point3& b);
std::vector<int> TrueLineDefinitions(const Point3& a, const Point3& b);
// Does the whole line through A and B meet (or lie on) the ground line?
bool LineMeetsGroundLine(const Point3& a, const Point3& b);

// ---- the test ------------------------------------------------------------------------

extern const std::array<const char*, 9> PositionEntries;
extern const std::array<const char*, 10> NameEntries;
extern const std::array<const char*, 11> DefinitionEntries;

// The test's generator: seed 0 at program start.
extern std::uint32_t Seed;
int RandomBelow(int n);

// One question's figure, drawn as the test draws it.
struct Question {
  bool IsPoint = false;
  Point3 A, B;
};
Question DrawQuestion();

void QuestionBox(int x, int y, int w, int h);
// The entry chosen with the arrow keys and Enter (1..n), 0 for a key with no
// code, or kLeaveTest for Esc. Keys struck before the list was up choose
// nothing.
constexpr int kLeaveTest = -1;
int ChooseEntry(int n, int x, int y);
// The answer to the question of the figure in State: right, wrong, or none
// when Esc left the test before it was answered.
enum class Answer { Right, Wrong, None };
Answer AskQuestion();
bool Passed(int aciertos, int fallos);
// The results screen; `problem`, when not empty, is a line (UTF-8) said
// under the results before the wait (the result could not be kept).
void ShowResults(int aciertos, int fallos, const std::string& problem = {});
// The test; at its end the result (program "pointline", activity
// TestActivity, the mark out of ten, passed by Passed) is reported before
// the results screen shows.
void TestMode();
extern const char* const TestActivity;

// Counters of the running (or last) test, for tests to look at.
extern int Aciertos;
extern int Fallos;

// ---- rotations --------------------------------------------------------------------------

// What a turning point keeps between turns about the same centre with the
// same step: its real angle and radius, so that only the drawn pixel is
// rounded and repeated turns neither drift nor stick.
struct TurnState {
  bool Valid = false;
  int CenterU = 0, CenterV = 0;
  int Step = 0;
  int StartU = 0, StartV = 0;  // the pixel the turning began from
  double StartAngle = 0;       // its angle snapped to the step
  double Radius = 0;
  long Net = 0;      // degrees turned since, a multiple of the step
  int U = 0, V = 0;  // the pixel drawn last
};

// The step a turn uses: below 1 it becomes 5, and it is taken modulo 360.
int EffectiveStep(int step);
// Turns (u, v) about (cu, cv) by `step` degrees: counter-clockwise with v
// growing the other way, clockwise when `right`. The first turn from a pixel
// snaps its angle to the step; `state` carries the real angle to the next
// turn. A whole number of full turns brings the point back to its start.
void TurnPoint(int& u, int& v, int cu, int cv, bool right, int step, TurnState& state);

// What a turning segment keeps between turns about the same centre: the
// pixels it started from and the degrees turned since, so that both ends
// turn by the same angle on every step (the segment turns rigidly, without
// drift) and a whole number of full turns brings it back exactly.
struct SegmentTurn {
  bool Valid = false;
  int CenterU = 0, CenterV = 0;
  int StartAU = 0, StartAV = 0, StartBU = 0, StartBV = 0;
  long Net = 0;                        // degrees turned since the start, modulo 360
  int AU = 0, AV = 0, BU = 0, BV = 0;  // the pixels drawn last
};

// Turns the segment (au, av)-(bu, bv) about (cu, cv) by `step` degrees (the
// step as EffectiveStep makes it), in the sense TurnPoint uses. Each end
// turns from its start by the same real angle; A is rounded to its nearest
// pixel and B to the pixel next to its real place that best keeps both its
// distance to the centre and the segment's length.
void TurnSegment(int& au, int& av, int& bu, int& bv, int cu, int cv, bool right, int step,
                 SegmentTurn& state);

// The true length of the segment AB, in pixels.
double TrueLength(const Point3& a, const Point3& b);

void DrawVerticalAxis(int y);
void DrawPerpendicularAxis(int z);
void RotationMode();

}  // namespace pointline

namespace pointline {

// Set by the activities that write the figure themselves (the test and the
// rotations); "PUNTO Y RECTA" then starts editing from that figure.
extern bool FigureSetElsewhere;

// A raised panel over the left view with a title and one line per key, then
// the help pause: a click or a key, which only closes the panel (it is read
// and is no command).
void ShowHelp(const char* title, std::initializer_list<const char*> lines);

// The wait for one command of the scene's activities: shows the pointer,
// waits 500 ms, confines the pointer to the screen, polls every `pollMs`
// until the left or right button or a key, waits for the left button's
// release and hides the pointer.
uikit::ClickResult WaitCommand(int pollMs);

// The step the "Paso" spinner holds, never below 1: a lower value (or a
// text that is no number) is shown and used as 1.
int SpinnerStep();

// The figure as the student last accepted it, for "Cancelar".
struct FigureSnapshot {
  bool IsPoint = true;
  Point3 A, B;
  int EditAbscissa = 0, EditAlejamiento = 0, EditCota = 0;
  bool EditingA = true;
};
FigureSnapshot TakeSnapshot();
void RestoreSnapshot(const FigureSnapshot& s);

}  // namespace pointline
