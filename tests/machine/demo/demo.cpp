// A small program for end-to-end runs of the machine: it draws, waits for a
// click and a key, marks what it got, and writes the screen to the PNG file
// named by its argument. Its exit status is the character of the key (255
// for an extended key); it writes "click X Y BUTTON" and "key N" lines and
// beeps (500 Hz, 60 ms) after the click.
//
//   the clicked pixel          light red, inside a yellow 7x7 square outline
//   the box 600..631, 440..471 light green once the key arrived

#include <string>

#include "bgi/crt.h"
#include "bgi/graph.h"
#include "machine/machine.h"
#include "uikit/mouse.h"

using namespace uikit;

namespace {

int Demo(int argc, char** argv) {
  int driver = Detect, mode = 0;
  InitGraph(driver, mode, "");
  if (GraphResult() != grOk) {
    WriteChar(7);
    WriteLine(GraphErrorMsg(GraphResult()));
    return 1;
  }
  if (!MouseInit()) {
    WriteLine("RATON NO INSTALADO");
    CloseGraph();
    return 4;
  }
  MouseHide();
  SetFillStyle(SolidFill, Blue);
  Bar(0, 0, 639, 479);
  SetColor(White);
  Rectangle(0, 0, 639, 479);
  OutTextXY(8, 8, "trazas demo: click, then press a key");

  // The click wait: show the pointer, settle, poll until a button, wait for
  // the release, hide the pointer.
  int x = 0, y = 0;
  bool left = false, right = false, middle = false;
  MouseShow();
  Delay(50);
  do {
    GetMouseState(x, y, left, right, middle);
  } while (!left && !right && !middle);
  const char* button = left ? "left" : right ? "right" : "middle";
  bool down = true;
  while (down) {
    bool l, r, m;
    int ix, iy;
    GetMouseState(ix, iy, l, r, m);
    down = l || r || m;
  }
  MouseHide();
  Sound(500);  // a short beep for the click
  Delay(60);
  NoSound();
  SetColor(Yellow);
  Rectangle(x - 3, y - 3, x + 3, y + 3);
  PutPixel(x, y, LightRed);
  WriteLine("click " + std::to_string(x) + " " + std::to_string(y) + " " + button);

  unsigned char ch = ReadKey();
  int status = ch;
  if (ch == 0) {
    WriteLine("key 0 " + std::to_string(ReadKey()));
    status = 255;
  } else {
    WriteLine("key " + std::to_string(ch));
  }
  SetFillStyle(SolidFill, LightGreen);
  Bar(600, 440, 631, 471);
  Delay(100);  // let a window show the last picture a moment
  if (argc > 1 && !WriteScreenPng(argv[1])) WriteError(std::string("cannot write ") + argv[1]);
  CloseGraph();
  return status;
}

}  // namespace

int main(int argc, char** argv) { return ProgramMain(argc, argv, Demo); }
