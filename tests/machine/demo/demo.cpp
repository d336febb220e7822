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

using namespace machine;
using namespace bgi;
using namespace uikit;

namespace {

int Demo(int argc, char** argv) {
  int driver = bgi::Detect, mode = 0;
  bgi::InitGraph(driver, mode, "");
  if (bgi::GraphResult() != bgi::grOk) {
    bgi::WriteChar(7);
    bgi::WriteLine(bgi::GraphErrorMsg(bgi::GraphResult()));
    return 1;
  }
  if (!uikit::MouseInit()) {
    bgi::WriteLine("RATON NO INSTALADO");
    bgi::CloseGraph();
    return 4;
  }
  uikit::MouseHide();
  bgi::SetFillStyle(bgi::SolidFill, bgi::Blue);
  bgi::Bar(0, 0, 639, 479);
  bgi::SetColor(bgi::White);
  bgi::Rectangle(0, 0, 639, 479);
  bgi::OutTextXY(8, 8, "trazas demo: click, then press a key");

  // The click wait: show the pointer, settle, poll until a button, wait for
  // the release, hide the pointer.
  int x = 0, y = 0;
  bool left = false, right = false, middle = false;
  uikit::MouseShow();
  bgi::Delay(50);
  do {
    uikit::GetMouseState(x, y, left, right, middle);
  } while (!left && !right && !middle);
  const char* button = left ? "left" : right ? "right" : "middle";
  bool down = true;
  while (down) {
    bool l, r, m;
    int ix, iy;
    uikit::GetMouseState(ix, iy, l, r, m);
    down = l || r || m;
  }
  uikit::MouseHide();
  bgi::Sound(500);  // a short beep for the click
  bgi::Delay(60);
  bgi::NoSound();
  SetColor(bgi::Yellow);
  bgi::Rectangle(x - 3, y - 3, x + 3, y + 3);
  bgi::PutPixel(x, y, bgi::LightRed);
  bgi::WriteLine("click " + std::to_string(x) + " " + std::to_string(y) + " " + button);

  unsigned char ch = bgi::ReadKey();
  int status = ch;
  if (ch == 0) {
    bgi::WriteLine("key 0 " + std::to_string(bgi::ReadKey()));
    status = 255;
  } else {
    bgi::WriteLine("key " + std::to_string(ch));
  }
  SetFillStyle(bgi::SolidFill, bgi::LightGreen);
  bgi::Bar(600, 440, 631, 471);
  bgi::Delay(100);  // let a window show the last picture a moment
  if (argc > 1 && !WriteScreenPng(argv[1])) WriteError(std::string("cannot write ") + argv[1]);
  bgi::CloseGraph();
  return status;
}

}  // namespace

int main(int argc, char** argv) { return ProgramMain(argc, argv, Demo); }
