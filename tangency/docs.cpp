// tangency_docs OUTDIR [--gif]: draws the pictures of docs/tangency by
// running the program itself on input scripts: the menu, every construction
// as it stands finished, and the traces by definition halfway. With --gif each construction's run is
// also recorded as an animated picture, between `gif FILE` and `gif end`
// steps, from the moment the entry is chosen until the drawing is finished.
#include <cstdio>
#include <string>

#include "machine/platform.h"
#include "tangency/scripts.h"
#include "tangency/tangency.h"

namespace {

using namespace tangency::script;

int RunScripted(const std::string& script, const std::string& dir) {
  return machine::RunScripted(script, dir, [] { return tangency::ProgramBody(); });
}

std::string EntryName(int entry) {
  char name[16];
  std::snprintf(name, sizeof name, "entry_%02d", entry);
  return name;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUTDIR [--gif]\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  const bool gif = argc > 2 && std::string(argv[2]) == "--gif";
  int failures = 0;
  failures += RunScripted("wait 300\nshot menu.png\nkey ESC\n", dir) != 0;
  for (int entry = 1; entry <= 11; ++entry) {
    const std::string name = EntryName(entry);
    std::string script = "wait 300\n" + Menu(entry);
    if (gif) script += "gif " + name + ".gif\n";
    script += ExampleInput(entry) + Finish;
    if (gif) script += "gif end\n";
    script += "shot " + name + ".png\n" + BackAndOut;
    if (RunScripted(script, dir) != 0) {
      std::fprintf(stderr, "tangency_docs: could not draw entry %d\n", entry);
      ++failures;
    }
  }
  // The traces by definition caught halfway, one circle flashing: the input
  // without its last pause, then a second of the trace.
  for (int entry = 9; entry <= 11; ++entry) {
    std::string input = ExampleInput(entry);
    input.erase(input.rfind("wait 1500\n"));
    const std::string script = "wait 300\n" + Menu(entry) + input + "wait 1000\nshot " + EntryName(entry) +
                               "_trace.png\n" + Finish + BackAndOut;
    if (RunScripted(script, dir) != 0) {
      std::fprintf(stderr, "tangency_docs: could not draw the trace of entry %d\n", entry);
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
