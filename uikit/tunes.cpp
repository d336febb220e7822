/*
 * Plays melodies written as text by switching the speaker on and off and waiting in between.
 * PlayTune normalises the text, splits it into six-character groups and gets each length from
 * NoteDuration; PlayNote then sounds the pitch, while a rest only waits. Nothing runs in the
 * background, so a call returns when its last wait is over.
 */
#include "uikit/tunes.h"

#include <cctype>
#include <cstddef>
#include <string>

#include "bgi/crt.h"
#include "uikit/geometry.h"

namespace uikit {

// A fanfare that breaks for one unit half-way, then climbs to its close.
const char* const ClosingTuneFirst =
    "3SO04-3SO04-4DO02-4DO04-4MI04-4SO02:4MI04-4SO02-4MI04-4DO04-3SO02-"
    "PAU01+"
    "3SO04-3LA04-3SI04-4DO04-4RE02-4MI04-4FA04-4MI02-4RE02-4DO04-4RE04-"
    "4MI02-4RE04-4DO04-3SI02-3SO04-3SI04-4RE02-4DO02+";
// The closing flourish, ending on the tonic.
const char* const ClosingTuneSecond =
    "3SO04-4DO04-4MI04-4SO02:4MI04-4SO02-4LA04-4SO04-4FA04-4MI04-4RE02-"
    "3SO02-3LA04-3SI04-4DO04-4RE04-4MI02:4FA04-4MI04-4RE04-4DO04-3SI04-"
    "4DO02-3SO04-3SO04-4DO02+";

namespace {

// Two characters a name, so each name starts at an even offset, which SemitoneIndex turns into its
// number.
constexpr std::string_view NoteNames = "DOD#RER#MIFAF#SOS#LAL#SI";
constexpr std::size_t MaxTuneLength = 255;  // a counted string

// The two-digit number of a note group as the run time's Val reads it:
// leading blanks skipped, digits only; anything else reads as 0.
int GroupNumber(char a, char b) {
  // " 4" reads as 4, but "4 " reads as 0, because only leading blanks are skipped.
  std::string s{a, b};
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  if (i == s.size()) return 0;
  int n = 0;
  for (; i < s.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return 0;
    n = n * 10 + (s[i] - '0');
  }
  return n;
}

int SemitoneIndex(std::string_view name) {
  const std::size_t at = NoteNames.find(name);
  const int pos = at == std::string_view::npos || name.empty() ? 0 : static_cast<int>(at) + 1;
  // "D#" is found at offset 2, so pos is 3 and the result 1; "SI" gives 11. A name not found has
  // pos 0 and gives -1.
  return (pos + 1) / 2 - 1;
}

// A delay of nothing takes no time at all (the machine would still poll).
void Pause(int ms) {
  if (ms > 0) bgi::Delay(ms);
}

char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

}  // namespace

int NoteDuration(int unit, std::string_view group) {
  if (group.size() < 6) return 0;
  const int n = GroupNumber(group[3], group[4]);
  switch (group[5]) {
    case '+': return unit * n;
    // The dotted forms round halves away from zero, while "-" drops the fraction. At unit 450,
    // "04-" lasts 450 / 4 = 112 ms and "02:" lasts 225 * 1.5 = 337.5, so 338 ms. An n of 0 gives
    // length 0 instead of a division by zero.
    case '.': return static_cast<int>(RoundHalfAway(unit * n * 3.0 / 2.0));
    case '-': return n == 0 ? 0 : unit / n;
    case ':': return n == 0 ? 0 : static_cast<int>(RoundHalfAway((unit / n) * 3.0 / 2.0));
    default: return n;
  }
}

void PlayNote(std::string_view name, int octave, int duration, double fraction) {
  double f = 32.625;
  // Each octave doubles the base, so octave 3 starts from 32.625 * 8 = 261 before the semitone
  // steps.
  for (int i = 0; i < octave; ++i) f *= 2;
  const int s = SemitoneIndex(name);
  if (s >= 0)
    for (int i = 0; i < s + 1; ++i) f *= 1.0594630939995;
  if (duration == 0) return;
  bgi::Sound(static_cast<int>(RoundHalfAway(f)));
  // Sound and silence together fill the note: 338 ms at 0.875 sounds for 296 ms and is silent for
  // 42.
  Pause(static_cast<int>(RoundHalfAway(duration * fraction)));
  bgi::NoSound();
  Pause(static_cast<int>(RoundHalfAway(duration * (1 - fraction))));
}

void PlayTune(int unit, int style, std::string_view tune) {
  std::string t(tune.substr(0, MaxTuneLength));
  // A text over 255 characters is cut to 255, which is not a multiple of 6, so it plays nothing;
  // the longest playable tune has 252.
  if (t.size() % 6 != 0) return;
  for (char& c : t) c = Upper(c);
  const double fraction = style == 1 ? 1.0 : style == 2 ? 0.75 : 0.875;
  for (std::size_t i = 0; i < t.size(); i += 6) {
    const std::string_view group = std::string_view(t).substr(i, 6);
    const char o = group[0];
    int octave = std::isdigit(static_cast<unsigned char>(o)) ? o - '0' : 1;
    if (octave < 1) octave = 1;
    if (octave > 6) octave = 6;
    const std::string_view name = group.substr(1, 2);
    const int d = NoteDuration(unit, group);
    // The rest is recognised by characters 2 and 3 of the uppercased group; the "P" of "PAU" sits
    // in the octave's place and is ignored.
    if (name == "AU") Pause(d);
    else PlayNote(name, octave, d, fraction);
  }
}

void PlaySuccessTune() { PlayTune(450, 0, "3SO04-3so04-3la02-4mi02-4mi02-4re02-4do02:"); }

void PlayFailTune() { PlayTune(450, 0, "4dO04-4do02-2re02:"); }

void PlayClosingTune() {
  PlayTune(450, 0, ClosingTuneFirst);
  PlayTune(450, 0, ClosingTuneSecond);
}

}  // namespace uikit
