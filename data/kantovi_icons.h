// The pictograms of "KANTOVI.ICO", lineplane's icon file: icons 1..8 the
// eight line kinds by their two projections over a ground line, icon 9 the
// explanation scenes, icons 17..24 the eight plane kinds by their traces.
// Each is drawn into the 39x39 square at (x, y) on a light-grey face; the
// colours read on the grey buttons and inverted (pressed) as well.
//
// Header only: the data generator draws the file with it, and the tests
// draw the same pictures to check that the file holds them in order.
#pragma once

#include "bgi/graph.h"

namespace trazas_data::kantovi {

inline constexpr int Face = 7, Ground = 1, Stroke = 4, Mark = 8;

inline void Seg(int x, int y, int x1, int y1, int x2, int y2, int color, int width = 1) {
  bgi::SetLineStyle(bgi::SolidLn, 0, width);
  bgi::SetColor(color);
  bgi::Line(x + x1, y + y1, x + x2, y + y2);
  bgi::SetLineStyle(bgi::SolidLn, 0, 1);
}

inline void Dots(int x, int y, int x1, int y1, int x2, int y2) {
  bgi::SetLineStyle(bgi::DottedLn, 0, 1);
  bgi::SetColor(Mark);
  bgi::Line(x + x1, y + y1, x + x2, y + y2);
  bgi::SetLineStyle(bgi::SolidLn, 0, 1);
}

// The face and the ground line at row 19 with its two end marks.
inline void Sheet(int x, int y) {
  bgi::SetFillStyle(bgi::SolidFill, Face);
  bgi::Bar(x, y, x + 38, y + 38);
  Seg(x, y, 4, 19, 34, 19, Ground);
  Seg(x, y, 4, 21, 9, 21, Ground);
  Seg(x, y, 29, 21, 34, 21, Ground);
}

inline void PointMark(int x, int y, int px, int py) {
  bgi::SetColor(Stroke);
  bgi::Circle(x + px, y + py, 1);
  bgi::PutPixel(x + px, y + py, Stroke);
}

// Line kind k (1..8) in the icon-bar order: the vertical projection above the
// ground line, the horizontal one below.
inline void DrawLineIcon(int k, int x, int y) {
  Sheet(x, y);
  switch (k) {
    case 1:  // oblique: its projections meet the ground line far apart
      Seg(x, y, 7, 5, 31, 15, Stroke, 2), Seg(x, y, 7, 25, 31, 32, Stroke, 2);
      break;
    case 2:  // profile: both projections on one perpendicular to the ground line
      Dots(x, y, 19, 5, 19, 34);
      Seg(x, y, 19, 5, 19, 15, Stroke, 2), Seg(x, y, 19, 23, 19, 34, Stroke, 2);
      break;
    case 3:  // horizontal
      Seg(x, y, 7, 11, 31, 11, Stroke, 2), Seg(x, y, 7, 23, 31, 34, Stroke, 2);
      break;
    case 4:  // frontal
      Seg(x, y, 7, 16, 31, 5, Stroke, 2), Seg(x, y, 7, 29, 31, 29, Stroke, 2);
      break;
    case 5:  // through the ground line
      Seg(x, y, 10, 19, 31, 6, Stroke, 2), Seg(x, y, 10, 19, 31, 33, Stroke, 2);
      PointMark(x, y, 10, 19);
      break;
    case 6:  // parallel to the ground line
      Seg(x, y, 7, 11, 31, 11, Stroke, 2), Seg(x, y, 7, 28, 31, 28, Stroke, 2);
      break;
    case 7:  // perpendicular to V: its elevation a point
      PointMark(x, y, 19, 10), Seg(x, y, 19, 24, 19, 35, Stroke, 2);
      Dots(x, y, 19, 12, 19, 22);
      break;
    case 8:  // vertical: its plan a point
      Seg(x, y, 19, 4, 19, 15, Stroke, 2), PointMark(x, y, 19, 29);
      Dots(x, y, 19, 17, 19, 27);
      break;
    default: break;
  }
}

// Icon 9: the two projection planes in a small perspective, as the scenes
// show them.
inline void DrawSceneIcon(int x, int y) {
  bgi::SetFillStyle(bgi::SolidFill, Face);
  bgi::Bar(x, y, x + 38, y + 38);
  const bgi::PointType h[] = {
      {x + 3, y + 26}, {x + 17, y + 20}, {x + 36, y + 25}, {x + 22, y + 34}, {x + 3, y + 26}};
  bgi::SetFillStyle(bgi::SolidFill, 2);
  bgi::SetColor(2);
  bgi::FillPoly(5, h);
  const bgi::PointType v[] = {
      {x + 10, y + 23}, {x + 27, y + 22}, {x + 27, y + 5}, {x + 10, y + 6}, {x + 10, y + 23}};
  bgi::SetFillStyle(bgi::SolidFill, 3);
  bgi::SetColor(3);
  bgi::FillPoly(5, v);
  Seg(x, y, 10, 23, 27, 22, Stroke);
  Seg(x, y, 6, 31, 32, 12, 14, 2);  // a line crossing both planes
}

// Plane kind i (1..8) in the order of the plane-kind buttons, by its traces.
inline void DrawPlaneIcon(int i, int x, int y) {
  Sheet(x, y);
  switch (i) {
    case 1:  // oblique
      Seg(x, y, 9, 19, 30, 5, Stroke, 3), Seg(x, y, 9, 19, 30, 33, Stroke, 3);
      break;
    case 2:  // profile
      Seg(x, y, 19, 4, 19, 35, Stroke, 3);
      break;
    case 3:  // horizontal: the vertical trace only
      Seg(x, y, 5, 10, 33, 10, Stroke, 3);
      break;
    case 4:  // frontal: the horizontal trace only
      Seg(x, y, 5, 29, 33, 29, Stroke, 3);
      break;
    case 5:  // perpendicular to H
      Seg(x, y, 13, 4, 13, 19, Stroke, 3), Seg(x, y, 13, 19, 32, 34, Stroke, 3);
      break;
    case 6:  // perpendicular to V
      Seg(x, y, 13, 19, 32, 4, Stroke, 3), Seg(x, y, 13, 19, 13, 35, Stroke, 3);
      break;
    case 7:  // through the ground line, fixed by a point
      Seg(x, y, 5, 18, 33, 18, Stroke, 3);
      PointMark(x, y, 25, 8), PointMark(x, y, 25, 30);
      Dots(x, y, 25, 10, 25, 28);
      break;
    case 8:  // parallel to the ground line
      Seg(x, y, 5, 9, 33, 9, Stroke, 3), Seg(x, y, 5, 30, 33, 30, Stroke, 3);
      break;
    default: break;
  }
}

// Icon n of the file (1..192) at (x, y); unused numbers stay blank (black).
inline void DrawIcon(int n, int x, int y) {
  if (n >= 1 && n <= 8) DrawLineIcon(n, x, y);
  else if (n == 9) DrawSceneIcon(x, y);
  else if (n >= 17 && n <= 24) DrawPlaneIcon(n - 16, x, y);
}

}  // namespace trazas_data::kantovi
