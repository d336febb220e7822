// Short melodies on the speaker: a tune is text, six characters a note.
//
//   1     octave digit (below 1 or not a digit: 1; above 6: 6)
//   2..3  note "DO" "D#" "RE" "R#" "MI" "FA" "F#" "SO" "S#" "LA" "L#" "SI", or "AU" for a rest
//   4..5  a number n
//   6     "+" n units, "." n units dotted, "-" 1/n unit, ":" 1/n unit dotted,
//         anything else n milliseconds
//
// Case does not matter. A rest is usually written "PAU01+". Playing blocks.
#pragma once

#include <string_view>

namespace uikit {

// unit: milliseconds of a "+" note with n = 1 (the programs use 450).
// style: 0 sounds 7/8 of each note, 1 all of it, 2 3/4; the rest is silence.
// A tune whose length is not a multiple of 6 plays nothing.
void PlayTune(int unit, int style, std::string_view tune);
// One note of `duration` ms, sounding for `fraction` of it. `name` is one of
// the note names; a name the table lacks plays the octave's base pitch.
void PlayNote(std::string_view name, int octave, int duration, double fraction);

// The length in milliseconds of one six-character note group at `unit`.
int NoteDuration(int unit, std::string_view group);

void PlaySuccessTune();
void PlayFailTune();
void PlayClosingTune();

// The two melodies PlayClosingTune plays, in order.
extern const char* const ClosingTuneFirst;
extern const char* const ClosingTuneSecond;

}  // namespace uikit
