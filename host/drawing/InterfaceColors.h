// The datarefs that hold X-Plane's interface colours and cockpit light, with the defaults the
// simulator publishes. Plain data: the dataref store publishes it, the palette reads it back.
//
// X-Plane's own default values are not documented; these are chosen in the spirit of the
// classic grey theme the renderer draws (assumed): dark text on grey metal and on the light
// list view, light titles on the darker title bar, a blue selection.
#pragma once

namespace xphost::palette {

struct Rgb {
    float r, g, b;
};

struct InterfaceColor {
    const char *dataref;
    Rgb value;
};

// Index order of X-Plane's widget library table, plus menu_bkgnd_rgb, which custom widgets
// also look up (it is not in that table; published so that no lookup of it fails).
enum class Ui {
    Background, MenuDark, MenuBackground, MenuHilite, MenuLite, MenuText, MenuTextDisabled,
    SubtitleText, TabFront, TabBack, CaptionText, ListText, GlassText, Count
};

constexpr InterfaceColor kInterfaceColors[] = {
    {"sim/graphics/colors/background_rgb", {0.60f, 0.61f, 0.62f}},
    {"sim/graphics/colors/menu_dark_rgb", {0.45f, 0.45f, 0.47f}},          // disabled text fields
    {"sim/graphics/colors/menu_bkgnd_rgb", {0.52f, 0.53f, 0.55f}},
    {"sim/graphics/colors/menu_hilite_rgb", {0.20f, 0.42f, 0.85f}},        // selected rows
    {"sim/graphics/colors/menu_lite_rgb", {0.80f, 0.81f, 0.82f}},
    {"sim/graphics/colors/menu_text_rgb", {0.35f, 0.35f, 0.37f}},          // disabled button labels
    {"sim/graphics/colors/menu_text_disabled_rgb", {0.55f, 0.55f, 0.57f}},
    {"sim/graphics/colors/subtitle_text_rgb", {0.92f, 0.93f, 0.95f}},      // window titles
    {"sim/graphics/colors/tab_front_rgb", {0.80f, 0.81f, 0.82f}},
    {"sim/graphics/colors/tab_back_rgb", {0.52f, 0.53f, 0.55f}},
    {"sim/graphics/colors/caption_text_rgb", {0.06f, 0.06f, 0.07f}},       // captions, labels, fields
    {"sim/graphics/colors/list_text_rgb", {0.06f, 0.06f, 0.07f}},          // list rows on the light list
    {"sim/graphics/colors/glass_text_rgb", {0.55f, 0.85f, 1.00f}},         // lit captions, selections
};
static_assert(sizeof kInterfaceColors / sizeof kInterfaceColors[0] == static_cast<int>(Ui::Count),
              "one entry per interface colour");

// The light falling on the cockpit, 0 (dark) to 1, per channel. Daylight by default (assumed;
// X-Plane derives it from the time of day and the panel lights).
constexpr const char *kCockpitLightLevels[3] = {
    "sim/graphics/misc/cockpit_light_level_r",
    "sim/graphics/misc/cockpit_light_level_g",
    "sim/graphics/misc/cockpit_light_level_b",
};
constexpr float kDefaultCockpitLightLevel = 1.0f;

}  // namespace xphost::palette
