/* Counts the pixels of one colour in a rectangle of an X window, so that a
 * window test can wait for what a program shows.
 *   trazas_xcount WINDOW-ID X1 Y1 X2 Y2 RRGGBB
 * The corners are inclusive, in the window's own pixels; the part of the
 * rectangle outside the window is not counted. Prints the count; exits 1 (and
 * prints 0) when the window cannot be read. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>

static int failed = 0;

static int ignore_error(Display* d, XErrorEvent* e) {
  (void)d;
  (void)e;
  failed = 1;
  return 0;
}

/* The 8-bit level of the channel that `mask` selects in `pixel`. */
static unsigned level(unsigned long pixel, unsigned long mask) {
  if (mask == 0) return 0;
  int shift = 0;
  while (!((mask >> shift) & 1)) ++shift;
  unsigned long v = (pixel & mask) >> shift, top = mask >> shift;
  return (unsigned)(v * 255 / top);
}

int main(int argc, char** argv) {
  if (argc != 7) {
    fprintf(stderr, "usage: %s WINDOW-ID X1 Y1 X2 Y2 RRGGBB\n", argv[0]);
    return 2;
  }
  Display* d = XOpenDisplay(NULL);
  if (!d) {
    fprintf(stderr, "%s: cannot open the display\n", argv[0]);
    puts("0");
    return 1;
  }
  XSetErrorHandler(ignore_error);
  const Window w = (Window)strtoul(argv[1], NULL, 0);
  int x1 = atoi(argv[2]), y1 = atoi(argv[3]), x2 = atoi(argv[4]), y2 = atoi(argv[5]);
  const unsigned long rgb = strtoul(argv[6], NULL, 16);
  XWindowAttributes a;
  if (!XGetWindowAttributes(d, w, &a) || failed || a.map_state != IsViewable) {
    puts("0");
    XCloseDisplay(d);
    return 1;
  }
  if (x1 < 0) x1 = 0;
  if (y1 < 0) y1 = 0;
  if (x2 > a.width - 1) x2 = a.width - 1;
  if (y2 > a.height - 1) y2 = a.height - 1;
  long count = 0;
  if (x1 <= x2 && y1 <= y2) {
    XImage* im = XGetImage(d, w, x1, y1, (unsigned)(x2 - x1 + 1), (unsigned)(y2 - y1 + 1), AllPlanes, ZPixmap);
    XSync(d, False);
    if (!im || failed) {
      puts("0");
      XCloseDisplay(d);
      return 1;
    }
    for (int y = 0; y <= y2 - y1; ++y)
      for (int x = 0; x <= x2 - x1; ++x) {
        const unsigned long p = XGetPixel(im, x, y);
        const unsigned long c = ((unsigned long)level(p, im->red_mask) << 16) |
                                ((unsigned long)level(p, im->green_mask) << 8) | level(p, im->blue_mask);
        if (c == rgb) ++count;
      }
    XDestroyImage(im);
  }
  printf("%ld\n", count);
  XCloseDisplay(d);
  return 0;
}
