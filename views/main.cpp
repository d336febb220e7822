#include "machine/platform.h"
#include "views/views.h"

int main(int argc, char** argv) {
  return uikit::ProgramMain(argc, argv, [](int ac, char** av) { return views::ProgramBody(ac, av); });
}
