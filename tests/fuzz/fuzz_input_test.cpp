// The harnesses' script filter: a fuzzed script keeps every step but those
// that write files, whatever way the line is written.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "machine/script.h"

using machine::detail::ParseScript;
using machine::detail::ScriptStep;
using machine::detail::StepKind;

namespace {

TEST(FuzzInput, StepsThatWriteFilesBecomeComments) {
  const char* const cases[] = {
      "shot a.png\n",
      "gif /tmp/x.gif\n",
      "   gif\trel.gif\n",
      "\xEF\xBB\xBFgif bom.gif\n",
      "wait 1\ngif end\r\nshot b.png\r\n",
      "gif a.gif # a comment after it\n",
      "gif a.gif",  // no newline at the end
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    std::vector<ScriptStep> steps;
    ASSERT_FALSE(ParseScript(text, 0, steps));
    ASSERT_FALSE(steps.empty());
    ASSERT_FALSE(ParseScript(trazas::fuzz::WithoutFileSteps(text), 0, steps));
    for (const ScriptStep& s : steps) EXPECT_TRUE(s.kind != StepKind::Shot && s.kind != StepKind::Gif);
  }
}

TEST(FuzzInput, EveryOtherStepIsKeptAsWritten) {
  const std::string text = "move 1 2\nkey ENT\ntype gif a.gif\n  click 3 4 right\nshots 1\n";
  EXPECT_EQ(trazas::fuzz::WithoutFileSteps(text), text);
}

}  // namespace
