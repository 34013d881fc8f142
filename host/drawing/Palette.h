// Colours of the standard widgets. X-Plane reads them from sim/graphics/colors/*_rgb; the host
// uses fixed values in the spirit of the classic grey theme instead (assumed, since a plug-in
// does not change them): dark text on grey metal, light titles on the darker title bar.
#pragma once

namespace xphost::palette {

struct Rgb {
    float r, g, b;
};

constexpr Rgb kCaptionText{0.06f, 0.06f, 0.07f};     // caption_text_rgb
constexpr Rgb kSubtitleText{0.92f, 0.93f, 0.95f};    // subtitle_text_rgb: window titles
constexpr Rgb kMenuText{0.35f, 0.35f, 0.37f};        // menu_text_rgb: disabled button labels
constexpr Rgb kMenuDark{0.45f, 0.45f, 0.47f};        // menu_dark_rgb: disabled text fields
constexpr Rgb kGlassText{0.55f, 0.85f, 1.00f};       // glass_text_rgb: lit captions, selection
constexpr Rgb kTranslucentText{0.1f, 1.0f, 0.1f};    // translucent text fields

}  // namespace xphost::palette
