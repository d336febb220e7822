// A row of icon buttons taken from an icon file, and the click that picks one.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "uikit/mouse.h"
#include "uikit/pictures.h"
#include "uikit/widgets.h"

namespace uikit {

class IconBar : public Button {
 public:
  std::vector<std::unique_ptr<Button>> Icons;  // icon buttons 1..Count at [0..Count-1]
  int Count = 0;
  std::vector<std::uint8_t> Buffer;  // one icon record
  std::uint32_t BufferBytes = 0;
  IconFile File;

  IconBar() = default;
  IconBar(int first, int last, int x, int y, std::string_view fileName) { Init(first, last, x, y, fileName); }

  // Draws icons first..last of the file side by side from (x, y), 40 pixels
  // apart, and puts an image button over each (so the icon is its face).
  // With first >= last the bar holds the one icon `first`. A file that is
  // missing or short draws no icon (the buttons are made all the same).
  void Init(int first, int last, int x, int y, std::string_view fileName);

  void Done() override;
  // Waits for a click (or a key) and presses every icon under the pointer;
  // returns the last one's index (1..Count), kNoIcon when none. A key
  // presses no icon: Esc gives kEscape, any other key kNoIcon.
  static constexpr int kNoIcon = 0;
  static constexpr int kEscape = -1;
  virtual int Choose();
  // Where the click that ended the last Choose was; kNowhere when a key
  // ended it, so that no control under the pointer answers a key.
  int ClickX = kNowhere, ClickY = kNowhere;

  // The icon button of index i (1..Count).
  Button& Icon(int i) { return *Icons[i - 1]; }
};

}  // namespace uikit
