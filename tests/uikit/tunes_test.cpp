// The tune player against the headless machine's tone log.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "machine/platform.h"
#include "uikit/tunes.h"

namespace {

using machine::Tone;

// Plays `body` on a fresh headless machine and returns the tones it sounded.
template <typename F>
std::vector<Tone> TonesOf(F body) {
  machine::RunOptions options;
  options.headless = true;
  const int status = machine::RunProgram(options, [&] {
    body();
    return 0;
  });
  EXPECT_EQ(status, 0);
  return machine::LastSession().tones;
}

TEST(Tunes, FirstNoteOfTheSuccessTune) {
  const auto tones = TonesOf([] { uikit::PlayTune(450, 0, "3SO04-3SO04-"); });
  ASSERT_EQ(tones.size(), 2u);
  EXPECT_EQ(tones[0].frequency, 414);
  EXPECT_EQ(tones[0].lengthMs, 98);
  // 14 ms of silence close the 112 ms note before the next one starts.
  EXPECT_EQ(tones[1].startMs - tones[0].startMs, 112);
  EXPECT_EQ(tones[1].startMs - (tones[0].startMs + tones[0].lengthMs), 14);
}

struct DurationCase {
  const char* group;
  int unit;
  int expected;
};

void PrintTo(const DurationCase& c, std::ostream* os) { *os << c.group << " at " << c.unit; }

class NoteDurations : public testing::TestWithParam<DurationCase> {};

TEST_P(NoteDurations, FollowTheMode) {
  EXPECT_EQ(uikit::NoteDuration(GetParam().unit, GetParam().group), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Modes, NoteDurations,
                         testing::Values(DurationCase{"4DO02:", 450, 338},  // round(225 * 1.5)
                                         DurationCase{"3SO04-", 450, 112},  // 450 div 4
                                         DurationCase{"4DO02+", 450, 900},  // two units
                                         DurationCase{"4DO01.", 450, 675},  // one unit dotted
                                         DurationCase{"4DO03.", 5, 23},  // round(22.5), half away from zero
                                         DurationCase{"4DO03:", 450, 225},  // (450 div 3) * 1.5
                                         DurationCase{"4DO07-", 450, 64},   // integer division
                                         DurationCase{"4DO00-", 450, 0},    // no division by zero
                                         DurationCase{"4DO50*", 450, 50},   // plain milliseconds
                                         DurationCase{"4DOx1+", 450, 0}));  // not a number

TEST(Tunes, DottedFractionRoundsTheSoundingPart) {
  const auto tones = TonesOf([] { uikit::PlayTune(450, 0, "4do02:"); });
  ASSERT_EQ(tones.size(), 1u);
  EXPECT_EQ(tones[0].lengthMs, 296);  // round(338 * 7/8) = round(295.75)
}

TEST(Tunes, LengthNotAMultipleOfSixIsSilent) {
  const std::string tune = "3SO04-3so04-3la02-4mi02-4mi02-4re02-4do02:a";
  ASSERT_EQ(tune.size(), 43u);
  EXPECT_TRUE(TonesOf([&] { uikit::PlayTune(450, 0, tune); }).empty());
}

TEST(Tunes, OctaveLimits) {
  const auto tones = TonesOf([] { uikit::PlayTune(450, 0, "9DO04-6DO04-0DO04-PDO04-1DO04-"); });
  ASSERT_EQ(tones.size(), 5u);
  const int top = static_cast<int>(std::lround(32.625 * 64 * 1.0594630939995));
  EXPECT_EQ(tones[0].frequency, top);  // 9 plays as 6
  EXPECT_EQ(tones[1].frequency, top);
  EXPECT_EQ(tones[2].frequency, tones[4].frequency);  // 0 and a letter play as 1
  EXPECT_EQ(tones[3].frequency, tones[4].frequency);
  EXPECT_EQ(tones[4].frequency, 69);  // round(65.25 * 2^(1/12))
}

TEST(Tunes, RestOnlyWaitsAndStylesShareTheNote) {
  struct Row {
    int style;
    int sounding;
    int whole;  // each part is rounded on its own: 337.5 and 112.5 both go up
  } rows[] = {{0, 394, 450}, {1, 450, 450}, {2, 338, 451}};  // 7/8, whole, 3/4 of 450
  for (const Row& row : rows) {
    const auto tones = TonesOf([&] { uikit::PlayTune(450, row.style, "PAU01+4LA01+4la01+"); });
    ASSERT_EQ(tones.size(), 2u) << row.style;
    EXPECT_EQ(tones[0].startMs + row.whole, tones[1].startMs) << row.style;
    EXPECT_EQ(tones[0].lengthMs, row.sounding) << row.style;
    EXPECT_EQ(tones[0].frequency, 930);  // LA is index 9: ten twelfth-root steps above 522
  }
}

TEST(Tunes, UnknownNameKeepsTheOctaveBase) {
  const auto tones = TonesOf([] { uikit::PlayTune(450, 1, "4XX04-"); });
  ASSERT_EQ(tones.size(), 1u);
  EXPECT_EQ(tones[0].frequency, 522);  // 32.625 * 16
}

TEST(Tunes, SuccessAndFailTunes) {
  const auto success = TonesOf([] { uikit::PlaySuccessTune(); });
  ASSERT_EQ(success.size(), 7u);
  EXPECT_EQ(success[0].frequency, 414);
  EXPECT_EQ(success[6].lengthMs, 296);
  const auto fail = TonesOf([] { uikit::PlayFailTune(); });
  ASSERT_EQ(fail.size(), 3u);
  EXPECT_EQ(fail[0].frequency, fail[1].frequency);
}

TEST(Tunes, ClosingMelodies) {
  struct Row {
    const char* tune;
    std::size_t notes;
  } rows[] = {{uikit::ClosingTuneFirst, 31}, {uikit::ClosingTuneSecond, 26}};
  for (const Row& row : rows) {
    const std::string t = row.tune;
    ASSERT_EQ(t.size(), row.notes * 6);
    // Ends on a long note: at least two units.
    EXPECT_GE(uikit::NoteDuration(450, t.substr(t.size() - 6)), 900);
    int low = 0;
    for (std::size_t i = 0; i < t.size(); i += 6) low += (t[i] == '3' || t[i] == '4');
    EXPECT_GE(low, static_cast<int>(row.notes) - 3);
  }
  EXPECT_NE(std::string(uikit::ClosingTuneFirst).find("PAU01+"), std::string::npos);
  const auto tones = TonesOf([] { uikit::PlayClosingTune(); });
  EXPECT_EQ(tones.size(), 30u + 26u);  // every note sounds except the rest
}

}  // namespace
