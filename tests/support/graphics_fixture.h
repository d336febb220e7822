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
    machine::detail::ResetMachine();
    int driver = bgi::Detect, mode = 0;
    bgi::InitGraph(driver, mode, "");
    ASSERT_EQ(bgi::GraphResult(), bgi::grOk);
    EXPECT_EQ(driver, bgi::VGA);
    EXPECT_EQ(mode, bgi::VGAHi);
  }

  // The colour index of screen pixel (x, y), straight from the framebuffer.
  static std::uint8_t& At(int x, int y) {
    return machine::Video().pixels[static_cast<std::size_t>(y) * 640 + x];
  }
};

// Runs `body` as a program on a fresh headless machine fed `script`, with the
// graphics started; returns the exit status.
inline int RunWithGraphics(const std::string& script, const std::function<void()>& body) {
  machine::RunOptions options;
  options.headless = true;
  options.script = script;
  return machine::RunProgram(options, [&] {
    int driver = bgi::Detect, mode = bgi::VGAHi;
    bgi::InitGraph(driver, mode, "");
    body();
    return 0;
  });
}

}  // namespace trazas::test
