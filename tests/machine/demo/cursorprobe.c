/* The desktop's cursor as the X server shows it now: its size, its hot spot
 * and the ARGB colour of the given cursor pixels, one a line (00000000 for
 * transparent, or outside the image).
 *   trazas_cursorprobe [X Y]...  */
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
  Display* d = XOpenDisplay(NULL);
  if (!d) {
    fprintf(stderr, "%s: cannot open the display\n", argv[0]);
    return 1;
  }
  int event, error;
  if (!XFixesQueryExtension(d, &event, &error)) {
    fprintf(stderr, "%s: the X server has no XFIXES\n", argv[0]);
    return 1;
  }
  XFixesCursorImage* c = XFixesGetCursorImage(d);
  if (!c) {
    fprintf(stderr, "%s: no cursor image\n", argv[0]);
    return 1;
  }
  printf("%dx%d %d,%d\n", c->width, c->height, c->xhot, c->yhot);
  for (int i = 1; i + 1 < argc; i += 2) {
    const int x = atoi(argv[i]), y = atoi(argv[i + 1]);
    unsigned long p = 0;
    if (x >= 0 && y >= 0 && x < c->width && y < c->height) p = c->pixels[y * c->width + x];
    printf("%08lX\n", p & 0xFFFFFFFFul);
  }
  XFree(c);
  XCloseDisplay(d);
  return 0;
}
