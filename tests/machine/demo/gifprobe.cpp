// gifprobe FILE.gif [FRAME.png [N]]: reads an animated GIF and prints, one a
// line, its size, the number of frames, the delays in centiseconds, the
// colours of the global map (as RRGGBB) and whether it loops; with FRAME.png,
// writes the picture the animation ends on (every frame drawn over the one
// before), or the one it shows at its Nth frame (from 1).
#include <gif_lib.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: gifprobe FILE.gif [FRAME.png]\n");
    return 2;
  }
  int code = 0;
  GifFileType* gif = DGifOpenFileName(argv[1], &code);
  if (!gif || DGifSlurp(gif) != GIF_OK) {
    std::fprintf(stderr, "gifprobe: cannot read %s\n", argv[1]);
    return 1;
  }
  const int w = gif->SWidth, h = gif->SHeight;
  std::printf("size %dx%d\nframes %d\ndelays", w, h, gif->ImageCount);
  bool loops = false;
  const int upTo = argc > 3 ? std::atoi(argv[3]) : gif->ImageCount;
  std::vector<unsigned char> rgb(static_cast<std::size_t>(w) * h * 3, 0);
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& im = gif->SavedImages[i];
    GraphicsControlBlock gcb{};
    DGifSavedExtensionToGCB(gif, i, &gcb);
    std::printf(" %d", gcb.DelayTime);
    for (int e = 0; e < im.ExtensionBlockCount; ++e)
      if (im.ExtensionBlocks[e].Function == APPLICATION_EXT_FUNC_CODE) loops = true;
    if (i >= upTo) continue;
    const ColorMapObject* map = im.ImageDesc.ColorMap ? im.ImageDesc.ColorMap : gif->SColorMap;
    const GifImageDesc& d = im.ImageDesc;
    for (int y = 0; y < d.Height; ++y)
      for (int x = 0; x < d.Width; ++x) {
        const GifColorType c = map->Colors[im.RasterBits[y * d.Width + x]];
        unsigned char* p = &rgb[((d.Top + y) * w + d.Left + x) * 3];
        p[0] = c.Red, p[1] = c.Green, p[2] = c.Blue;
      }
  }
  std::printf("\ncolours");
  for (int c = 0; gif->SColorMap && c < 16; ++c) {
    const GifColorType k = gif->SColorMap->Colors[c];
    std::printf(" %02X%02X%02X", k.Red, k.Green, k.Blue);
  }
  std::printf("\nloops %s\n", loops ? "yes" : "no");
  if (argc > 2) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = w;
    image.height = h;
    image.format = PNG_FORMAT_RGB;
    if (!png_image_write_to_file(&image, argv[2], 0, rgb.data(), 0, nullptr)) {
      std::fprintf(stderr, "gifprobe: cannot write %s\n", argv[2]);
      return 1;
    }
  }
  DGifCloseFile(gif, &code);
  return 0;
}
