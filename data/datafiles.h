// The data files the programs read, each made by drawing it with the
// toolkit's own operations. One maker per file, in a source file named
// after it.
#pragma once

#include <string>
#include <vector>

namespace trazas_data {

struct DataFile {
  const char* name;                        // the file name the programs ask for
  bool (*make)(const std::string& path);   // draws the file and writes it; false on failure
};

// Every data file, in the order they are made.
const std::vector<DataFile>& AllDataFiles();

// Starts the graphics on the current (headless) machine with the design
// space the programs use: world window 1 = (0, 481, 640, 0).
bool StartDrawing();

bool MakeVortela1(const std::string& path);  // planecut's background picture
bool MakeVortelan(const std::string& path);  // pointline's perspective scene

}  // namespace trazas_data
