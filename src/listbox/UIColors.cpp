// The interface colours the list box draws with.
#include "listbox/ListBox.h"
#include "platform/OpenGl.h"

namespace {

struct UIColorDataRef {
    const char *name;
    float fallback[3];   // times the cockpit light levels when the simulator lacks the dataref
};

const UIColorDataRef UIColorDataRefs[12] = {
    {"sim/graphics/colors/menu_dark_rgb", {0.12890625f, 0.16015625f, 0.171875f}},
    {"sim/graphics/colors/menu_bkgnd_rgb", {0.20703125f, 0.25f, 0.265625f}},
    {"sim/graphics/colors/menu_hilite_rgb", {0.25390625f, 0.32421875f, 0.34765625f}},
    {"sim/graphics/colors/menu_lite_rgb", {0.25390625f, 0.32421875f, 0.34765625f}},
    {"sim/graphics/colors/menu_text_rgb", {0.8f, 0.8f, 0.8f}},
    {"sim/graphics/colors/menu_text_disabled_rgb", {0.4f, 0.4f, 0.4f}},
    {"sim/graphics/colors/subtitle_text_rgb", {0, 0, 0}},
    {"sim/graphics/colors/tab_front_rgb", {0, 0, 0}},
    {"sim/graphics/colors/tab_back_rgb", {0, 0, 0}},
    {"sim/graphics/colors/caption_text_rgb", {0, 0, 0}},
    {"sim/graphics/colors/list_text_rgb", {0, 0, 0}},
    {"sim/graphics/colors/glass_text_rgb", {0, 0, 0}},
};
const char *const LightLevelNames[3] = {"sim/graphics/misc/cockpit_light_level_r",
                                        "sim/graphics/misc/cockpit_light_level_g",
                                        "sim/graphics/misc/cockpit_light_level_b"};

float UIColorAlpha = 1.0f;
bool ColorsLookedUp = false;
XPLMDataRef ColorHandles[12];
bool LightLevelLookedUp[3];
XPLMDataRef LightLevelHandles[3];

float LightLevel(int channel) {
    if (!LightLevelLookedUp[channel]) {
        LightLevelHandles[channel] = XPLMFindDataRef(LightLevelNames[channel]);
        LightLevelLookedUp[channel] = true;
    }
    return LightLevelHandles[channel] ? XPLMGetDataf(LightLevelHandles[channel]) : 0.0f;
}

}  // namespace

void ApplyUIColor(int index, float *out) {
    if (!ColorsLookedUp) {
        for (int i = 0; i < 12; ++i) ColorHandles[i] = XPLMFindDataRef(UIColorDataRefs[i].name);
        ColorsLookedUp = true;
    }
    float local[4] = {0, 0, 0, 0};   // a dataref shorter than three values leaves the rest black
    float *d = out ? out : local;
    if (index < 0 || index >= 12) {
        d[0] = d[1] = d[2] = 0.0f;
    } else if (ColorHandles[index]) {
        d[0] = d[1] = d[2] = 0.0f;
        XPLMGetDatavf(ColorHandles[index], d, 0, 3);
    } else {
        for (int c = 0; c < 3; ++c) d[c] = LightLevel(c) * UIColorDataRefs[index].fallback[c];
    }
    if (!out) {
        d[3] = UIColorAlpha;
        glColor4fv(d);
    }
}

void SetUIColorAlpha(float alpha) { UIColorAlpha = alpha; }
