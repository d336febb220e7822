// A test fixture for code that draws: a freshly powered-on headless machine
// with the graphics started.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "bgi/graph.h"
#include "machine/machine.h"
#include "machine/platform.h"

namespace trazas::test {

class GraphicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uikit::detail::ResetMachine();
    int driver = uikit::Detect, mode = 0;
    uikit::InitGraph(driver, mode, "");
    ASSERT_EQ(uikit::GraphResult(), uikit::grOk);
    EXPECT_EQ(driver, uikit::VGA);
    EXPECT_EQ(mode, uikit::VGAHi);
  }

  // The colour index of screen pixel (x, y), straight from the framebuffer.
  static std::uint8_t& At(int x, int y) {
    return uikit::Video().pixels[static_cast<std::size_t>(y) * 640 + x];
  }
};

// Runs `body` as a program on a fresh headless machine fed `script`, with the
// graphics started; returns the exit status.
inline int RunWithGraphics(const std::string& script, const std::function<void()>& body) {
  uikit::RunOptions options;
  options.headless = true;
  options.script = script;
  return uikit::RunProgram(options, [&] {
    int driver = uikit::Detect, mode = uikit::VGAHi;
    uikit::InitGraph(driver, mode, "");
    body();
    return 0;
  });
}

}  // namespace trazas::test
