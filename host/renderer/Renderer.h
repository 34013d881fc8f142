// Turns a frame's display list into a picture of the whole screen, drawn in the spirit of
// X-Plane's classic grey UI: dark desktop, grey metal windows, a darker title bar with light
// text, raised buttons, white text fields. Text is real type through FreeType (DejaVu Sans for
// the proportional font, DejaVu Sans Mono for the basic one), placed at the host's advances.
//
// Built only where libpng and FreeType are found (ZR_HOST_RENDERER); elsewhere
// renderScreenshot exists and returns false.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "xphost/DisplayList.h"

namespace xphost {

// A window's own view, pictured beside the screen: in the headset (the panel "VR headset") or
// as its OS window when popped out. Its commands are those drawn into surface.
struct View {
    void *surface = nullptr;
    int width = 0, height = 0;   // pixels
    bool headset = false;
};

// Writes the list as a PNG: the width x height screen, and beside it each view. Without views
// the picture is the screen alone. False when no renderer is built or writing failed.
bool renderScreenshot(const DisplayList &list, int width, int height, const std::vector<View> &views,
                      const std::filesystem::path &png);

#if defined(ZR_HOST_RENDERER)
struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

struct Image {
    int width = 0, height = 0;
    std::vector<Pixel> pixels;   // rows from the top of the screen down

    Pixel at(int x, int y) const;   // screen coordinates: y grows upward from the bottom row
};

Image renderImage(const DisplayList &list, int width, int height, const std::vector<View> &views = {});
bool writePng(const Image &image, const std::filesystem::path &png);
#endif

}  // namespace xphost
