// The data files the programs read, each made by drawing it with the
// toolkit's own operations. One maker per file, in a source file named
// after it.
#pragma once

#include <string>
#include <vector>

namespace views {
struct ViewsFileModel;
}

namespace trazas_data {

struct DataFile {
  const char* name;                       // the file name the programs ask for
  bool (*make)(const std::string& path);  // draws the file and writes it; false on failure
  bool words = false;                     // holds words (a title, labels): made again in each language
};

// Every data file, in the order they are made.
const std::vector<DataFile>& AllDataFiles();

// Starts the graphics on the current (headless) machine with the design
// space the programs use: world window 1 = (0, 481, 640, 0).
bool StartDrawing();

bool MakeVortela1(const std::string& path);  // planecut's background picture
bool MakeVortelan(const std::string& path);  // pointline's perspective scene
bool MakeVort1(const std::string& path);     // lineplane's palette
bool MakeKantovi(const std::string& path);   // lineplane's icons

// views: eight views files of two solids each, with their palettes.
using views::ViewsFileModel;
ViewsFileModel Vistas1();
ViewsFileModel Vistas2();
ViewsFileModel Vistas3();
ViewsFileModel Vistas4();
ViewsFileModel Vistas5();
ViewsFileModel Vistas6();
ViewsFileModel Vistas7();
ViewsFileModel Vistas8();
bool MakeVistas1(const std::string& path);
bool MakeVistas1Palette(const std::string& path);
bool MakeVistas2(const std::string& path);
bool MakeVistas2Palette(const std::string& path);
bool MakeVistas3(const std::string& path);
bool MakeVistas3Palette(const std::string& path);
bool MakeVistas4(const std::string& path);
bool MakeVistas4Palette(const std::string& path);
bool MakeVistas5(const std::string& path);
bool MakeVistas5Palette(const std::string& path);
bool MakeVistas6(const std::string& path);
bool MakeVistas6Palette(const std::string& path);
bool MakeVistas7(const std::string& path);
bool MakeVistas7Palette(const std::string& path);
bool MakeVistas8(const std::string& path);
bool MakeVistas8Palette(const std::string& path);

}  // namespace trazas_data
