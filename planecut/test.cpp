// The intersection test: random pairs of plane kinds, one question window
// each, scored with a beep and followed by the pair's figure.
#include <array>
#include <bitset>
#include <cstdint>

#include "bgi/crt.h"
#include "bgi/graph.h"
#include "machine/cp437.h"
#include "machine/i18n.h"
#include "machine/machine.h"
#include "planecut/cases.h"
#include "planecut/exercises.h"
#include "planecut/planecut.h"
#include "uikit/keys.h"
#include "uikit/geometry.h"
#include "uikit/mouse.h"
#include "uikit/pictures.h"
#include "uikit/random.h"
#include "uikit/results.h"
#include "uikit/widgets.h"

namespace planecut {

const std::array<const char*, 9> KindNames{"",
                                           N_("OBLICUO"),
                                           N_("PARALELO A L.T."),
                                           N_("PROY. VERTICAL"),
                                           N_("PROY. HORIZONTAL"),
                                           N_("HORIZONTAL"),
                                           N_("FRONTAL"),
                                           N_("DE PERFIL"),
                                           N_("QUE CONTIENE A L.T.")};

const std::array<const char*, 11> AnswerList{"",
                                             N_("Oblicua"),
                                             N_("Paralela a L.T."),
                                             N_("Vertical"),
                                             N_("De Punta"),
                                             N_("Horizontal"),
                                             N_("Frontal"),
                                             N_("De Perfil"),
                                             N_("Que corta a L.T."),
                                             N_("Línea de tierra"),
                                             N_("NO HAY INTERSECCIÓN")};

namespace {

// The right answer for first kind a (row) and second kind b (column).
constexpr std::uint8_t kAnswers[8][8] = {
    {1, 1, 1, 1, 5, 6, 7, 8},  {1, 2, 1, 1, 2, 2, 7, 2},  {1, 1, 4, 1, 4, 6, 4, 8},  {1, 1, 1, 3, 5, 3, 3, 8},
    {5, 2, 4, 5, 10, 2, 4, 2}, {6, 2, 6, 3, 2, 10, 3, 2}, {7, 7, 4, 3, 4, 3, 10, 8}, {8, 2, 8, 8, 2, 2, 8, 9},
};

// Further answers that are just as true as the table's: the line in which
// the planes meet cuts the ground line and has a direction of its own
// besides (an oblique line of 18, 38 and 48, a profile line of 78), so
// either name of it is right. Listed under the smaller first kind.
struct AlsoRight {
  int code;
  int answer;
};
constexpr AlsoRight kAlsoRight[] = {{18, 1}, {38, 1}, {48, 1}, {78, 7}};

// The test's generator: a 32-bit linear congruential sequence.
std::uint32_t Seed = 0;
int LastAsked = 0;

int RandomBelow(int n) { return uikit::RandomBelow(Seed, n); }

void OutDesign(int x, int y, std::string_view text) {
  bgi::OutTextXY(uikit::WorldX(x), uikit::WorldY(y), text);
}

void DesignBar(int x1, int y1, int x2, int y2, int color) {
  bgi::SetFillStyle(bgi::SolidFill, color);
  bgi::Bar(uikit::WorldX(x1), uikit::WorldY(y1), uikit::WorldX(x2), uikit::WorldY(y2));
}

void Tone(int hertz, int ms) {
  bgi::Sound(hertz);
  bgi::Delay(ms);
}

}  // namespace

int AnswerTable(int code) {
  if (!IsValidCase(code)) return 0;
  return kAnswers[code / 10 - 1][code % 10 - 1];
}

std::bitset<11> RightAnswers(int code) {
  std::bitset<11> answers;
  if (!IsValidCase(code)) return answers;
  answers.set(AnswerTable(code));
  for (const AlsoRight& also : kAlsoRight)
    if (also.code == FigureCode(code)) answers.set(also.answer);
  return answers;
}

bool IsRightAnswer(int code, int answer) {
  return answer >= 1 && answer <= 10 && RightAnswers(code).test(answer);
}

int AskedCase() { return LastAsked; }

int FigureResult(int code) {
  const CaseFigure* fig = FindFigure(code);
  return fig == nullptr ? 0 : fig->result;
}

int AskIntersection(std::string_view first, std::string_view second, int right, int wrong) {
  uikit::WorldBevelBox(88, 22, 536, 472, false);
  uikit::WorldBevelBox(100, 37, 520, 87, true);
  uikit::WorldBevelBox(102, 96, 521, 438, false);

  bgi::SetTextStyle(bgi::TriplexFont, bgi::HorizDir, bgi::UserCharSize);
  ShadowText(132, 40, 1, 1, 3, 1, machine::Cp(machine::Translate(ProgramTitle)));

  bgi::SetTextStyle(bgi::ComplexFont, bgi::HorizDir, bgi::UserCharSize);
  bgi::SetUserCharSize(3, 4, 3, 4);
  bgi::SetColor(15);
  OutDesign(113, 95, machine::Cp(_("¿Cuál es la recta intersección")));
  OutDesign(113, 125, machine::Cp(_("entre estos planos?")));

  bgi::SetTextStyle(bgi::SansSerifFont, bgi::HorizDir, bgi::UserCharSize);
  bgi::SetUserCharSize(1, 1, 1, 1);
  bgi::SetColor(12);
  OutDesign(196, 155, first);
  bgi::SetColor(9);
  OutDesign(196, 190, second);

  bgi::SetTextStyle(bgi::SmallFont, bgi::HorizDir, bgi::UserCharSize);
  bgi::SetUserCharSize(2, TextDivX, 2, TextDivY);
  bgi::SetColor(1);
  for (int k = 1; k <= 10; ++k)
    OutDesign(161, 230 + 20 * (k - 1), machine::Cp(machine::Translate(AnswerList[k])));

  std::array<uikit::CheckItem, 11> items;  // 1..10
  for (int k = 1; k <= 10; ++k) {
    items[k].Init(114, 232 + 20 * (k - 1), 151, 251 + 20 * (k - 1), false, "");
    items[k].Show();
  }
  uikit::Button accept(199, 445, 272, 467, false, machine::Cp(_("ACEPTAR")));
  uikit::Button cancel(299, 445, 372, 467, false, machine::Cp(_("CANCELAR")));
  accept.Show();
  cancel.Show();

  // The score panel: two tracks with yellow bars 5 units a count.
  uikit::WorldBevelBox(351, 270, 503, 395, true);
  bgi::SetTextStyle(bgi::SmallFont, bgi::HorizDir, bgi::UserCharSize);
  bgi::SetUserCharSize(1, TextDivX, 1, TextDivY);
  bgi::SetColor(1);
  OutDesign(362, 302, machine::Cp(_("Aciertos:")));
  OutDesign(365, 347, machine::Cp(_("Fallos:")));
  DesignBar(361, 317, 489, 337, 1);
  DesignBar(361, 364, 489, 384, 1);
  DesignBar(361, 317, 361 + 5 * right, 337, 14);
  DesignBar(361, 364, 361 + 5 * wrong, 384, 14);

  int selection = NoAnswer;
  for (;;) {
    const uikit::ClickResult click = uikit::WaitClick(150, true, true);
    // A key works no answer under the pointer: Enter accepts what is ticked,
    // Esc cancels (the test ends), any other key does nothing.
    const std::string key = click.key && bgi::KeyPressed() ? uikit::ReadKeyName() : std::string();
    if (key == "ESC") {
      selection = 0;
      break;
    }
    if (key == "ENT") break;
    if (click.key) continue;
    for (int k = 1; k <= 10; ++k)
      if (items[k].IsPressed()) items[k].Toggle();
    for (int k = 1; k <= 10; ++k) {
      if (items[k].Contains(click.x, click.y)) {
        selection = k;
        items[k].Toggle();
      }
    }
    const bool cancelled = cancel.Contains(click.x, click.y);
    if (cancelled) selection = 0;
    if (cancelled || accept.Contains(click.x, click.y)) break;
  }
  for (int k = 1; k <= 10; ++k) items[k].Done();
  accept.Done();
  cancel.Done();
  return selection;
}

// The activity's name: Spanish in the results file; marked so that the web
// page's end screen can show it in the reader's language.
const char* const TestActivity = N_("Test de intersección");
const char* const NewExercisesActivity = N_("Ejercicios nuevos");

void ReportTest(std::int64_t seconds, const char* activity) {
  if (RightCount + WrongCount == 0) return;  // cancelled before the first answer
  uikit::ActivityResult result;
  result.program = "planecut";
  result.activity = activity;
  result.right = RightCount;
  result.wrong = WrongCount;
  result.mark = uikit::MarkOutOfTen(RightCount, WrongCount);
  result.seconds = seconds;
  const uikit::ReportOutcome outcome = uikit::ReportResult(result);
  if (const std::string line = outcome.ScreenLine(); !line.empty()) {
    // At the foot of the screen, which the menu does not draw over.
    bgi::SetFillStyle(bgi::SolidFill, 0);
    bgi::Bar(0, 466, 639, 479);
    bgi::SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 1);
    bgi::SetColor(12);
    bgi::OutTextXY(8, 469, machine::Cp(line));
  }
}

namespace {

// The questions of a test: pairs of the fixed figures, or (`dealt`) new
// pairs made up as they are asked, from the run's seed when it has one.
void RunQuestions(bool dealt) {
  const uikit::ActivityTimer timer;
  uikit::Button finish(299, 440, 372, 462, false, machine::Cp(_("TERMINAR")));
  uikit::Button more(219, 440, 298, 462, false, machine::Cp(_("CONTINUAR")));
  finish.Show();
  more.Show();
  RightCount = 0;
  WrongCount = 0;
  const std::uint32_t clock = static_cast<std::uint32_t>(machine::detail::CurrentBackend().NowMs());
  Seed = clock;
  std::uint32_t dealing = machine::ExerciseSeed().value_or(clock);

  for (;;) {
    Exercise exercise;
    int code = 0;
    if (dealt) {
      exercise = DealExercise(dealing);
      code = exercise.code;
    } else {
      const int a = RandomBelow(8) + 1;
      const int b = RandomBelow(8) + 1;
      code = 10 * a + b;
    }
    LastAsked = code;
    const int answer = AskIntersection(machine::Cp(machine::Translate(KindNames[code / 10])),
                                       machine::Cp(machine::Translate(KindNames[code % 10])), RightCount,
                                       WrongCount);
    if (answer == 0) break;

    ShowBackground();
    if (IsRightAnswer(code, answer)) {
      ++RightCount;
      Tone(1000, 125);
      Tone(1500, 225);
    } else {
      ++WrongCount;
      Tone(200, 125);
      Tone(100, 225);
    }
    bgi::NoSound();
    if (dealt) DrawExercise(exercise);
    else DrawCase(code);

    finish.Show();
    more.Show();
    // Keys typed while the tones sounded were typed before the figure was
    // there to see: the click wait drops them. Then a click or any key goes
    // on to the next question; TERMINAR or Esc ends the test.
    const uikit::ClickResult click = uikit::WaitClick(150, true, true);
    const bool escape = click.key && bgi::KeyPressed() && uikit::ReadKeyName() == "ESC";
    if (finish.Contains(click.x, click.y) || escape) {
      finish.Toggle();
      break;
    }
  }
  finish.Done();
  more.Done();
  ReportTest(timer.Seconds(), dealt ? NewExercisesActivity : TestActivity);
}

}  // namespace

void RunTest() { RunQuestions(false); }

void RunNewExercises() { RunQuestions(true); }

}  // namespace planecut
