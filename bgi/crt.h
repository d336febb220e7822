// Console services: keyboard, speaker, delays and the text screen.
//
// Keys arrive as DOS gives them: a character code, or 0 followed by the scan
// code of an extended key. Characters are code page 850.
#pragma once

#include <string_view>

#include "machine/platform.h"  // WriteError

namespace bgi {

bool KeyPressed();
unsigned char ReadKey();  // waits for a key
// Drops every key waiting in the buffer, unread: the keys struck while the
// program was busy, which must not act on the screen that reads input next.
// The toolkit's menus, questions, prompts and waits call it as they start.
void FlushKeys();
// Waits for a line typed on the console (up to Enter). Without a screen to
// type into (the graphics never started in a window), the line comes from
// standard input; its end counts as an empty line.
void ReadLn();
void Delay(int ms);
void Sound(int hertz);
void NoSound();

enum TextModes : int { BW40 = 0, CO40 = 1, BW80 = 2, CO80 = 3, Mono = 7, LastMode = -1 };
void TextMode(int mode);
void TextColor(int color);
void GotoXY(int x, int y);
void ClrScr();

// Standard output. Writing the bell character (7) also sounds a short beep.
void WriteChar(unsigned char ch);
void Write(std::string_view text);
void WriteLine(std::string_view text);

}  // namespace bgi
