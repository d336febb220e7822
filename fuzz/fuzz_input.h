// What the harnesses share: the input written to a file a reader can open,
// and a headless machine with the graphics started to run readers on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace trazas::fuzz {

// Writes the input to a file of this process's own scratch directory
// (created once, under the system's temporary directory, and removed with
// what it holds when the process ends) and returns its absolute path.
// `name` is the file's name inside the scratch directory.
std::string WriteInputFile(const std::uint8_t* data, std::size_t size, std::string_view name);

// The script `text` with every step that writes a file (`shot`, `gif`) made
// a comment, so that a harness playing fuzzed scripts writes nothing; the
// rest is kept byte for byte.
std::string WithoutFileSteps(std::string_view text);

// The scratch directory of this process.
const std::string& ScratchDir();

// Runs `body` on a fresh headless machine (no script, no input) with the
// graphics started in the 640x480 mode; the body's I/O stops end it as they
// end a program.
void RunWithGraphics(const std::function<void()>& body);

}  // namespace trazas::fuzz
