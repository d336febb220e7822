#include "uikit/iconbar.h"

#include "bgi/crt.h"
#include "bgi/graph.h"
#include "uikit/keys.h"
#include "uikit/mouse.h"

namespace uikit {

void IconBar::Init(int first, int last, int x, int y, std::string_view fileName) {
  if (first < last) {
    Count = last - first + 1;
  } else {
    Count = 1;
    last = first;
  }
  bgi::SetFillStyle(bgi::SolidFill, 7);
  BufferBytes = ::bgi::ImageSize(41, 41, 79, 79);
  Buffer.assign(BufferBytes, 0);
  // A short file is treated as a missing one: no icon of it is drawn.
  if (File.Open(fileName) == 0 && File.Report().result == ReadResult::Whole) {
    for (int n = 1; n <= IconCount; ++n) {
      if (File.ReadNext(Buffer) != 0) break;
      if (n >= first && n <= last) bgi::PutImage(x + 40 * (n - first), y, Buffer, bgi::NormalPut);
    }
  }
  File.Close();
  Icons.clear();
  for (int l = 0; l < Count; ++l) {
    auto icon = std::make_unique<Button>(x + 40 * l, y, x + 40 * l + 40, y + 40, false, "");
    icon->Show();
    Icons.push_back(std::move(icon));
  }
}

void IconBar::Done() {
  for (auto& icon : Icons) icon->Done();
  Icons.clear();
  Buffer.clear();
  Buffer.shrink_to_fit();
  BufferBytes = 0;
  Button::Done();
}

int IconBar::Choose() {
  bgi::FlushKeys();
  MouseShow();
  int mx = 0, my = 0;
  bool left = false, right = false, middle = false;
  bgi::Delay(150);
  bool key = false;
  do {
    GetMouseClicks(mx, my, left, right, middle);
    key = bgi::KeyPressed();
  } while (!left && !right && !key);
  MouseHide();
  // A key acts as a key, never as a click where the pointer rests: Esc
  // leaves, any other key chooses nothing.
  ClickX = ClickY = kNowhere;
  if (key && !left && !right) return ReadKeyName() == "ESC" ? kEscape : kNoIcon;
  ClickX = mx;
  ClickY = my;
  int chosen = 0;
  for (int l = 1; l <= Count; ++l) {
    if (Icon(l).Contains(mx, my)) {
      Icon(l).Toggle();
      chosen = l;
    }
  }
  return chosen;
}

}  // namespace uikit
