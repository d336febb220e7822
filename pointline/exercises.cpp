// "EJERCICIOS": an open-ended test on the position of a point and the name
// and definition of a line, scored until the student ends it.
#include <algorithm>
#include <string>

#include "bgi/crt.h"
#include "bgi/graph.h"
#include "machine/cp437.h"
#include "machine/i18n.h"
#include "pointline/pointline.h"
#include "uikit/geometry.h"
#include "uikit/keys.h"
#include "uikit/mouse.h"
#include "uikit/pictures.h"
#include "uikit/random.h"
#include "uikit/results.h"
#include "uikit/tunes.h"
#include "uikit/widgets.h"
#include "uikit/textbox.h"

namespace pointline {

using uikit::WorldX;
using uikit::WorldY;

const std::array<const char*, 9> PositionEntries{
    N_("1.PRIMER CUADRANTE  "), N_("2.SEGUNDO CUADRANTE "), N_("3.TERCER CUADRANTE  "),
    N_("4.CUARTO CUADRANTE  "), N_("5.PLANO H. ANTERIOR "), N_("6.PLANO H. POSTERIOR"),
    N_("7.PLANO V. SUPERIOR "), N_("8.PLANO V. INFERIOR "), N_("9.LÍNEA DE TIERRA   ")};

const std::array<const char*, 10> NameEntries{N_("1.  HORIZONTAL      "), N_("2.  FRONTAL         "),
                                              N_("3.  VERTICAL        "), N_("4.  DE PUNTA        "),
                                              N_("5.  DE PERFIL       "), N_("6.  OBLICUA         "),
                                              N_("7.  PARALELA A L.T. "), N_("8.  QUE CORTA A L.T."),
                                              N_("9.  ES UN PUNTO     "), N_("0.  CONTENIDA       ")};

const std::array<const char*, 11> DefinitionEntries{
    N_("1. / AL H ═ AL V.   "), N_("2. ═ AL H,V Y L.T.  "), N_("3. ═ AL H / AL V.   "),
    N_("4. / AL H Y AL V.   "), N_("5. ═ AL H Y ┴ AL V  "), N_("6. / AL H,V ┴ A L.T."),
    N_("7. UN PUNTO EN L.T. "), N_("8. ┴ AL H. ═ AL V.  "), N_("9. CONTENIDA EN EL H"),
    N_("10.CONTENIDA EN EL V"), N_("11.CONTENIDA EN L.T.")};

std::uint32_t Seed = 0;
int Aciertos = 0;
int Fallos = 0;

int RandomBelow(int n) { return uikit::RandomBelow(Seed, n); }

Question DrawQuestion() {
  Question q;
  q.IsPoint = RandomBelow(2) == 1;
  int s[7];
  for (int i = 1; i <= 6; ++i) s[i] = RandomBelow(2);
  int x1 = RandomBelow(WorldY(40));
  int y1 = RandomBelow(WorldX(50));
  int z1 = RandomBelow(WorldX(50));
  int x2 = x1;
  int z2 = RandomBelow(50);
  if (z2 % 2 == 0) z2 = z1;
  int y2 = RandomBelow(50);
  if (y2 % 2 == 0) y2 = y1;
  for (int* v : {&x1, &x2, &y1, &z1, &y2, &z2})
    if (*v < 10) *v = 0;
  if (s[3] == 0) y2 = -y2;
  if (s[4] == 0) z2 = -z2;
  if (s[1] == 0) y1 = -y1;
  if (s[2] == 0) z1 = -z1;
  if (s[5] == 0) x1 = -x1;
  if (s[6] == 0) x2 = -x2;
  q.A = {x1, y1, z1};
  q.B = {x2, y2, z2};
  return q;
}

void QuestionBox(int x, int y, int w, int h) {
  bgi::SetPalette(9, 9);
  bgi::SetFillStyle(bgi::SolidFill, 9);
  bgi::SetLineStyle(bgi::SolidLn, 0, 3);
  bgi::Bar(WorldX(x), WorldY(y), WorldX(x + w), WorldY(y + h));
  const int rx = std::max(1, x - 1), ry = std::max(1, y - 1);
  bgi::Rectangle(WorldX(rx), WorldY(ry), WorldX(rx + w + 1), WorldY(ry + h + 1));
  bgi::SetLineStyle(bgi::SolidLn, 0, 1);
}

namespace {

void HighlightBar(int x, int t) {
  bgi::Rectangle(WorldX(x + 1), WorldY(t - 1), WorldX(x + 172), WorldY(t + 9));
}

// Draws one question's list at world (x, y) and lets the student choose.
int AskList(const char* title, const std::string* entries, int drawn, int selectable, int x, int y, int boxX,
            int w, int h) {
  bgi::SetColor(11);
  QuestionBox(boxX, y, w, h);
  {
    const uikit::TextBox box(WorldX(boxX), WorldY(y), WorldX(boxX + w), WorldY(y + h));  // the box's fill
    bgi::OutTextXY(WorldX(x + 8), WorldY(y + 8), machine::Cp(title));
    for (int i = 0; i < drawn; ++i) bgi::OutTextXY(WorldX(x + 8), WorldY(y + 18 + 10 * i), entries[i]);
  }
  bgi::SetColor(5);
  return ChooseEntry(selectable, x, y);
}

bool Contains(const std::vector<int>& codes, int code) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

void WriteInfo() {
  if (State.IsPoint) ShowPointInfo(State.A.Abscissa, State.A.Alejamiento, State.A.Cota);
  else ShowLineInfo();
}

// Written twice: in blue one pixel right and one up, then in yellow.
void ShadowedText(int x, int y, const std::string& text) {
  const std::string cut = text.substr(0, 40);
  bgi::SetColor(1);
  bgi::OutTextXY(x + 1, y - 1, cut);
  bgi::SetColor(14);
  bgi::OutTextXY(x, y, cut);
}

void ScorePanel() {
  const bgi::TextSettingsType saved = uikit::CurrentTextSettings();
  uikit::DrawBevelBox(203, 370, 309, 424, true);
  bgi::SetFillStyle(bgi::SolidFill, 3);
  bgi::Bar(209, 407, 304, 416);
  bgi::Bar(209, 387, 304, 396);
  // Two pixels a count, never past the bars' own background (47 counts).
  const auto bar = [](int count) { return 209 + std::clamp(2 * count, 0, 95); };
  bgi::SetFillStyle(bgi::SolidFill, 14);
  if (Fallos > 0) bgi::Bar(209, 407, bar(Fallos), 416);
  if (Aciertos > 0) bgi::Bar(209, 387, bar(Aciertos), 396);
  bgi::SetFillStyle(bgi::SolidFill, 3);
  bgi::SetColor(8);
  bgi::SetLineStyle(bgi::SolidLn, 0, 1);
  bgi::SetTextStyle(bgi::SmallFont, bgi::HorizDir, bgi::UserCharSize);
  bgi::SetUserCharSize(1, 1, 1, 1);
  // Inside the bevel, clear of its top edge.
  const uikit::TextBox box(204, 372, 308, 423);
  bgi::OutTextXY(209, 376, machine::Cp(_("aciertos:")));
  bgi::OutTextXY(210, 396, machine::Cp(_("fallos:")));
  uikit::RestoreTextSettings(saved);
}

std::vector<std::string> Converted(const char* const* entries, int n) {
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) out.push_back(machine::Cp(machine::Translate(entries[i])));
  return out;
}

}  // namespace

int ChooseEntry(int n, int x, int y) {
  const int savedColor = bgi::GetColor();
  bgi::SetColor(7);
  bgi::SetWriteMode(bgi::XORPut);
  bgi::SetLineStyle(bgi::SolidLn, 0, 3);
  const int top = y + 17, bottom = y + 17 + 10 * (n - 1);
  int t = top;
  HighlightBar(x, t);
  int key = 0;
  bgi::FlushKeys();  // keys struck while the figure was drawn or a tune played
  do {
    key = bgi::ReadKey();
    if (key == 0 && bgi::KeyPressed()) key = bgi::ReadKey();
    else if (key == 27) break;
    HighlightBar(x, t);
    if (key == 72 || key == 'H') t -= 10;
    if (key == 80 || key == 'P') t += 10;
    t = std::clamp(t, top, bottom);
    HighlightBar(x, t);
  } while (key != 13 && key != 0);
  bgi::SetWriteMode(bgi::CopyPut);
  bgi::SetLineStyle(bgi::SolidLn, 0, 1);
  bgi::SetColor(savedColor);
  if (key == 27) return kLeaveTest;
  if (key == 0) return 0;
  return static_cast<int>(uikit::RoundHalfAway((t - top) / 10.0)) + 1;
}

Answer AskQuestion() {
  const auto marked = [](bool right) { return right ? Answer::Right : Answer::Wrong; };
  if (State.IsPoint) {
    std::vector<std::string> entries = Converted(PositionEntries.data(), 9);
    entries.push_back(std::string(20, ' '));
    const int answer = AskList(_("¿DÓNDE ESTÁ EL PUNTO?"), entries.data(), 10, 9, 5, 25, 5, 175, 120);
    if (answer == kLeaveTest) return Answer::None;
    return marked(answer == State.NameCode);
  }
  const std::vector<std::string> names = Converted(NameEntries.data(), 10);
  int name = AskList(_("¿NOMBRE DE LA RECTA?"), names.data(), 10, 10, 5, 25, 5, 175, 120);
  if (name == kLeaveTest) return Answer::None;
  int definition = -1;
  if (name != 9) {
    const std::vector<std::string> defs = Converted(DefinitionEntries.data(), 11);
    definition = AskList(_("¿ DEFINICIÓN  ?     "), defs.data(), 11, 11, 18, 30, 14, 179, 130);
    if (definition == kLeaveTest) return Answer::None;
  }
  // Every name and definition that is true of the segment counts as right,
  // not only the ones the rules pick (the rules' ones are shown).
  return marked(Contains(TrueLineNames(State.A, State.B), name) &&
                Contains(TrueLineDefinitions(State.A, State.B), definition));
}

bool Passed(int aciertos, int fallos) { return aciertos > (aciertos + fallos) / 2.0 + 1; }

// The activity's name: Spanish in the results file; marked so that the web
// page's end screen can show it in the reader's language.
const char* const TestActivity = N_("Ejercicios");

void ShowResults(int aciertos, int fallos, const std::string& problem) {
  bgi::ClearDevice();
  bgi::Rectangle(WorldX(40), WorldY(40), WorldX(280), WorldY(160));
  bgi::OutTextXY(126, 133, machine::Cp(_(" RESULTADOS  DEL  TEST ")));
  bgi::OutTextXY(190, 192, machine::Cp(_("ACIERTOS :")) + std::to_string(aciertos));
  bgi::OutTextXY(190, 230, machine::Cp(_("FALLOS   :")) + std::to_string(fallos));
  const bool passed = Passed(aciertos, fallos);
  // The verdict inside the frame: smaller letters when it would run past it.
  {
    const bgi::TextSettingsType before = uikit::CurrentTextSettings();
    const std::string verdict =
        machine::Cp(passed ? _("TEST SUPERADO ¡ENHORABUENA!") : _("¡DEBES REPASAR MÁS EL TEMA!"));
    for (int size = before.charSize; size > 1 && 90 + bgi::TextWidth(verdict) > WorldX(280) - 6; --size)
      bgi::SetTextStyle(before.font, before.direction, size - 1);
    bgi::OutTextXY(90, 308, verdict);
    uikit::RestoreTextSettings(before);
  }
  bgi::OutTextXY(90, 349, std::string(30, '*'));
  if (passed) {
    uikit::PlayClosingTune();
  } else {
    for (int i = 0; i < 500; ++i) {
      bgi::Sound(800 - i);
      bgi::Delay(5);
    }
    bgi::NoSound();
  }
  bgi::OutTextXY(18, 415, machine::Cp(_(" PULSA UNA TECLA PARA CONTINUAR ")));
  if (!problem.empty()) {
    const bgi::TextSettingsType text = uikit::CurrentTextSettings();
    const int color = bgi::GetColor();
    bgi::SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 1);
    bgi::SetColor(12);
    bgi::OutTextXY(18, 462, machine::Cp(problem));
    bgi::SetColor(color);
    uikit::RestoreTextSettings(text);
  }
  int x = 0, y = 0;
  bool left = false, right = false, middle = false;
  bgi::FlushKeys();  // keys struck while the tune played do not skip the results
  for (;;) {
    bgi::Delay(500);
    uikit::GetMouseState(x, y, left, right, middle);
    if (left || right || bgi::KeyPressed()) break;
  }
}

void TestMode() {
  const uikit::ActivityTimer timer;
  Aciertos = 0;
  Fallos = 0;
  const bgi::TextSettingsType saved = uikit::CurrentTextSettings();
  // The screen store holds the perspective picture; a kept profile view is
  // drawn and stored instead, so that the figures match their background.
  if (State.ProfileView) {
    bgi::ClearDevice();
    DrawScene(true);
  }
  for (;;) {
    uikit::RestoreScreen();
    const Question q = DrawQuestion();
    State.IsPoint = q.IsPoint;
    State.A = q.A;
    State.B = q.B;
    FigureSetElsewhere = true;
    State.HasFigure = true;
    uikit::RestoreScreen();
    DrawFigure(State.IsPoint, State.A, State.B);
    State.HideNames = true;
    WriteInfo();  // coordinates only; also computes the right answer

    const Answer answer = AskQuestion();
    if (answer == Answer::None) break;  // Esc: the test ends, this question unmarked
    const bool right = answer == Answer::Right;
    if (right) ++Aciertos;
    else ++Fallos;

    uikit::RestoreScreen();
    DrawFigure(State.IsPoint, State.A, State.B);
    State.HideNames = false;
    ScorePanel();
    WriteInfo();

    uikit::DrawBevelBox(255, 230, 430, 255, true);
    if (right) bgi::OutTextXY(270, 240, machine::Cp(_(" C O R R E C T O ")));
    else bgi::OutTextXY(260, 240, machine::Cp(_(" I N C O R R E C T O ")));
    if (right) uikit::PlaySuccessTune();
    else uikit::PlayFailTune();
    ShadowedText(48, 1, machine::Cp(_("ESC = fin")));  // above the frame, clear of its line
    ShadowedText(128, 352, machine::Cp(_("PULSA CUALQUIER TECLA")));

    bgi::FlushKeys();  // keys struck while the answer was marked and its tune played
    const std::string key = uikit::ReadKeyName();
    const char first = key.empty() ? '\0' : key[0];
    if ((first == 'E' || first == 'F' || first == 'f') && key != "ENT") break;
  }
  if (Aciertos + Fallos == 0) {
    // Left by Esc before the first answer: nothing to score or report.
    uikit::RestoreTextSettings(saved);
    return;
  }
  uikit::ActivityResult result;
  result.program = "pointline";
  result.activity = TestActivity;
  result.right = Aciertos;
  result.wrong = Fallos;
  result.mark = uikit::MarkOutOfTen(Aciertos, Fallos);
  result.verdict = Passed(Aciertos, Fallos) ? uikit::Verdict::Passed : uikit::Verdict::Failed;
  result.seconds = timer.Seconds();
  const uikit::ReportOutcome outcome = uikit::ReportResult(result);
  bgi::SetTextStyle(bgi::SansSerifFont, bgi::HorizDir, 4);
  ShowResults(Aciertos, Fallos, outcome.ScreenLine());
  uikit::RestoreTextSettings(saved);
}

}  // namespace pointline
