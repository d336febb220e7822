// Keys across the programs: Esc goes back in every program, from its first
// screen to its end, with the pointer resting on no control (a key never
// works the control under the pointer).

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "inversion/inversion.h"
#include "lineplane/lineplane.h"
#include "machine/machine_state.h"
#include "planecut/planecut.h"
#include "pointline/pointline.h"
#include "support/session.h"
#include "tangency/tangency.h"
#include "views/views.h"

namespace {

struct EscCase {
  const char* program;
  std::function<int()> body;
  const char* script;  // from the first screen to the program's end
};

void PrintTo(const EscCase& c, std::ostream* os) { *os << c.program; }

const EscCase kEscCases[] = {
    // The board: Esc leaves as SALIR does.
    {"inversion", inversion::ProgramBody, "wait 1500\nkey ESC"},
    // The icon bar: Esc ends the questions as SALIR does; the final panel ends on any key.
    {"lineplane", lineplane::ProgramBody, "wait 1500\nkey ESC\nwait 500\nkey ESC"},
    // The main menu: Esc goes to the closing screen, which a key ends.
    {"planecut", planecut::ProgramBody, "wait 2500\nkey ESC\nwait 1500\nkey ESC"},
    // The title goes on with any key; Esc on the main menu goes to the closing screen.
    {"pointline", pointline::ProgramBody, "wait 1500\nkey ESC\nwait 1500\nkey ESC\nwait 1500\nkey ESC"},
    // The menu: Esc leaves.
    {"tangency", tangency::ProgramBody, "wait 2500\nkey ESC"},
    // The file dialog: Esc leaves it as Cancel does, ending the drill; the results close on two keys.
    {"views", [] { return views::ProgramBody(0, nullptr); },
     "wait 1500\nkey ESC\nwait 16000\nkey ESC\nwait 300\nkey ESC"},
};

class EscEverywhere : public testing::TestWithParam<EscCase> {};

TEST_P(EscEverywhere, LeadsFromTheFirstScreenToTheEnd) {
  // The pointer rests in the top-left corner, on no control.
  const auto r =
      trazas::test::RunScript(std::string("move 2 2\n") + GetParam().script + "\n", GetParam().body);
  EXPECT_EQ(r.status, 0) << r.log.stderrText;
}

INSTANTIATE_TEST_SUITE_P(Programs, EscEverywhere, testing::ValuesIn(kEscCases),
                         [](const testing::TestParamInfo<EscCase>& info) {
                           return std::string(info.param.program);
                         });

}  // namespace
