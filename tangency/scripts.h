// Input-script steps that drive the tangency program (the menu and the
// pickers), for its pictures and its tests.
#pragma once

#include <string>

namespace tangency::script {

// A click and the short wait after it (the program reads the pointer with
// several driver calls after the press).
inline std::string Click(int x, int y, const std::string& button = "") {
  return "click " + std::to_string(x) + " " + std::to_string(y) + (button.empty() ? "" : " " + button) +
         "\nwait 50\n";
}

// The middle of menu row k (1..12).
inline int MenuRowY(int k) { return 210 + 20 * (k - 1) + 9; }

// Chooses menu entry k from the menu as it starts (row 1 highlighted): a
// first click moves the highlight there, a second starts it.
inline std::string Menu(int k) {
  std::string s;
  if (k != 1) s += Click(200, MenuRowY(k)) + "wait 300\n";
  return s + Click(200, MenuRowY(k)) + "wait 1500\n";
}

// A point for PickPoint, PickOnLine or PlaceLine: the pointer moves there,
// then the left button.
inline std::string Point(int x, int y) {
  return "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 300\n" + Click(x, y) + "wait 1500\n";
}

// A circle for DragCircle: the centre follows the pointer; the right button
// held and dragged sets the radius; the left button at the centre accepts.
inline std::string Circle(int cx, int cy, int r) {
  const std::string centre = std::to_string(cx) + " " + std::to_string(cy);
  return "move " + centre + "\nwait 300\ndown right\nwait 100\nmove " + std::to_string(cx + r) + " " +
         std::to_string(cy) + "\nwait 100\nup right\nwait 300\n" + Click(cx, cy) + "wait 1500\n";
}

// A circle of radius 0: a right click without moving.
inline std::string PointCircle(int cx, int cy) {
  const std::string centre = std::to_string(cx) + " " + std::to_string(cy);
  return "move " + centre + "\nwait 300\n" + Click(cx, cy, "right") + "wait 300\n" + Click(cx, cy) +
         "wait 1500\n";
}

// A radius for PickRadius: the segment from (10, 10) dragged r to the right.
inline std::string Radius(int r) { return Point(10 + r, 10); }

// Lets the construction finish.
constexpr const char* Finish = "wait 30000\n";
// The click wait after a construction, then Esc in the menu.
constexpr const char* BackAndOut = "click 300 300\nwait 50\nwait 1500\nkey ESC\n";

// The input of each construction as its pictures show it (entries 1..11).
inline std::string ExampleInput(int entry) {
  switch (entry) {
    case 1: return Point(300, 170) + Point(300, 300) + Radius(70);
    case 2: return Circle(260, 180, 70) + Point(300, 300) + Point(430, 300);
    case 3: return Circle(300, 180, 60) + Point(300, 300) + Radius(45);
    case 4: return Circle(150, 240, 190) + Point(450, 240);
    case 5: return Circle(320, 220, 35);
    // Foci 180 apart and a major axis of 300: an ellipse that cannot be
    // taken for a circle (its minor axis is 240).
    case 6:
    case 9: return Point(230, 240) + Point(170, 240);
    case 7:
    case 10: return Point(230, 240) + Point(270, 240);
    case 8:
    case 11: return Point(100, 240) + Point(140, 240);
    default: return "";
  }
}

}  // namespace tangency::script
