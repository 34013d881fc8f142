#include "renderer/Renderer.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "drawing/Fonts.h"
#include "xpsdk/XpWidgetLibrary.h"

namespace xphost {

namespace {

struct Rgb {
    float r, g, b;
};

// The classic theme, by eye.
constexpr Rgb kDesktop{0.11f, 0.13f, 0.16f};
constexpr Rgb kMetal{0.60f, 0.61f, 0.62f};
constexpr Rgb kMetalLight{0.80f, 0.81f, 0.82f};
constexpr Rgb kMetalDark{0.34f, 0.35f, 0.37f};
constexpr Rgb kOutline{0.12f, 0.12f, 0.13f};
constexpr Rgb kPanel{0.52f, 0.53f, 0.55f};
constexpr Rgb kScreen{0.06f, 0.11f, 0.09f};
constexpr Rgb kList{0.92f, 0.92f, 0.89f};
constexpr Rgb kTitleBar{0.22f, 0.25f, 0.30f};
constexpr Rgb kTitleBarLight{0.36f, 0.40f, 0.46f};
constexpr Rgb kButton{0.78f, 0.79f, 0.80f};
constexpr Rgb kButtonLit{0.55f, 0.70f, 0.93f};
constexpr Rgb kField{0.98f, 0.98f, 0.97f};
constexpr Rgb kTrough{0.30f, 0.31f, 0.33f};
constexpr Rgb kCloseBox{0.68f, 0.30f, 0.28f};
constexpr Rgb kProgress{0.30f, 0.58f, 0.90f};
constexpr Rgb kIcon{0.85f, 0.75f, 0.25f};
// Around the screen, and the headset's world behind the windows in it.
constexpr Rgb kBackdrop{0.03f, 0.03f, 0.04f};
constexpr Rgb kHeadset{0.16f, 0.24f, 0.34f};
constexpr Rgb kOsTitle{0.85f, 0.86f, 0.88f};

struct Clip {
    int left, bottom, right, top;   // pixel spans [left, right) x [bottom, top)
};

class Canvas {
public:
    Canvas(int width, int height) : image_{width, height, std::vector<Pixel>(static_cast<size_t>(width) * height)} {
        clip_ = {0, 0, width, height};
        fill(0, 0, width, height, kDesktop);
    }

    // Within bounds, the part of the picture being drawn (the screen or one view).
    void setClip(const DrawCommand &command, const Clip &bounds) {
        clip_ = {std::max(0, bounds.left), std::max(0, bounds.bottom), std::min(image_.width, bounds.right),
                 std::min(image_.height, bounds.top)};
        if (!command.clipped) return;
        clip_ = {std::max(clip_.left, command.clip.left), std::max(clip_.bottom, command.clip.bottom),
                 std::min(clip_.right, command.clip.right + 1), std::min(clip_.top, command.clip.top + 1)};
    }
    void clearClip() { clip_ = {0, 0, image_.width, image_.height}; }
    void setAlpha(float alpha) { alpha_ = std::max(0.0f, std::min(1.0f, alpha)); }

    void blend(int x, int y, Rgb c, float coverage = 1.0f) {
        if (x < clip_.left || x >= clip_.right || y < clip_.bottom || y >= clip_.top) return;
        const float a = coverage * alpha_;
        Pixel &p = image_.pixels[static_cast<size_t>(image_.height - 1 - y) * image_.width + x];
        auto mix = [a](std::uint8_t old, float value) {
            return static_cast<std::uint8_t>(std::lround(old * (1 - a) + std::max(0.0f, std::min(1.0f, value)) * 255 * a));
        };
        p.r = mix(p.r, c.r);
        p.g = mix(p.g, c.g);
        p.b = mix(p.b, c.b);
    }

    void fill(int left, int bottom, int right, int top, Rgb c) {
        for (int y = std::max(bottom, clip_.bottom); y < std::min(top, clip_.top); ++y)
            for (int x = std::max(left, clip_.left); x < std::min(right, clip_.right); ++x) blend(x, y, c);
    }

    void frame(int left, int bottom, int right, int top, Rgb c) {
        fill(left, bottom, right, bottom + 1, c);
        fill(left, top - 1, right, top, c);
        fill(left, bottom, left + 1, top, c);
        fill(right - 1, bottom, right, top, c);
    }

    // Light from the top left: raised art is lit there, sunken art at the bottom right.
    void bevel(int left, int bottom, int right, int top, Rgb face, bool raised) {
        fill(left, bottom, right, top, face);
        const Rgb hi = raised ? kMetalLight : kMetalDark, lo = raised ? kMetalDark : kMetalLight;
        fill(left, top - 1, right, top, hi);
        fill(left, bottom, left + 1, top, hi);
        fill(left, bottom, right, bottom + 1, lo);
        fill(right - 1, bottom, right, top, lo);
    }

    void line(float x0, float y0, float x1, float y1, Rgb c) {
        const int steps = static_cast<int>(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0))) + 1;
        for (int i = 0; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            blend(static_cast<int>(std::floor(x0 + (x1 - x0) * t)), static_cast<int>(std::floor(y0 + (y1 - y0) * t)), c);
        }
    }

    // Pixel centres inside the triangle, flat colour.
    void triangle(const Vertex &a, const Vertex &b, const Vertex &c, Rgb colour) {
        const int minX = static_cast<int>(std::floor(std::min({a.x, b.x, c.x})));
        const int maxX = static_cast<int>(std::ceil(std::max({a.x, b.x, c.x})));
        const int minY = static_cast<int>(std::floor(std::min({a.y, b.y, c.y})));
        const int maxY = static_cast<int>(std::ceil(std::max({a.y, b.y, c.y})));
        auto edge = [](const Vertex &p, const Vertex &q, float x, float y) {
            return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x);
        };
        const float area = edge(a, b, c.x, c.y);
        if (area == 0) return;
        for (int y = std::max(minY, clip_.bottom); y < std::min(maxY, clip_.top); ++y)
            for (int x = std::max(minX, clip_.left); x < std::min(maxX, clip_.right); ++x) {
                const float px = x + 0.5f, py = y + 0.5f;
                const float w0 = edge(b, c, px, py) / area, w1 = edge(c, a, px, py) / area, w2 = edge(a, b, px, py) / area;
                if (w0 >= 0 && w1 >= 0 && w2 >= 0) blend(x, y, colour);
            }
    }

    Image take() { return std::move(image_); }

private:
    Image image_;
    Clip clip_{};
    float alpha_ = 1.0f;
};

// --- text --------------------------------------------------------------------------------------

class Fonts {
public:
    Fonts() {
        if (FT_Init_FreeType(&library_)) library_ = nullptr;
        proportional_ = load(ZR_HOST_FONT, 10);
        mono_ = load(ZR_HOST_MONO_FONT, 10);
    }
    ~Fonts() {
        if (proportional_) FT_Done_Face(proportional_);
        if (mono_) FT_Done_Face(mono_);
        if (library_) FT_Done_FreeType(library_);
    }
    Fonts(const Fonts &) = delete;
    Fonts &operator=(const Fonts &) = delete;

    FT_Face face(int font) const { return isProportional(font) ? proportional_ : mono_; }

private:
    FT_Face load(const char *path, int pixels) {
        FT_Face face = nullptr;
        if (!library_ || FT_New_Face(library_, path, 0, &face)) return nullptr;
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels));
        return face;
    }
    FT_Library library_ = nullptr;
    FT_Face proportional_ = nullptr;
    FT_Face mono_ = nullptr;
};

const Fonts &fonts() {
    static const Fonts instance;
    return instance;
}

// (x, y) is the start of the baseline; descenders go below it, into the cell's descent.
void drawText(Canvas &canvas, const DrawCommand &command) {
    FT_Face face = fonts().face(command.font);
    if (!face) return;
    const Rgb colour{command.color.r, command.color.g, command.color.b};
    const int baseline = command.y;
    int pen = command.x;
    for (char c : command.text) {
        if (FT_Load_Char(face, static_cast<unsigned char>(c), FT_LOAD_RENDER) == 0) {
            const FT_GlyphSlot glyph = face->glyph;
            const FT_Bitmap &bitmap = glyph->bitmap;
            for (unsigned row = 0; row < bitmap.rows; ++row)
                for (unsigned col = 0; col < bitmap.width; ++col) {
                    const unsigned char value = bitmap.buffer[row * static_cast<unsigned>(bitmap.pitch) + col];
                    if (value)
                        canvas.blend(pen + glyph->bitmap_left + static_cast<int>(col),
                                     baseline + glyph->bitmap_top - 1 - static_cast<int>(row), colour, value / 255.0f);
                }
        }
        pen += charAdvance(command.font, c);
    }
}

// --- UI art ------------------------------------------------------------------------------------

void drawWindow(Canvas &canvas, const DrawCommand &c) {
    const ScreenRect &r = c.rect;
    switch (c.style) {
    case xpWindow_MainWindow:
        canvas.bevel(r.left, r.bottom, r.right, r.top, kMetal, true);
        canvas.frame(r.left - 1, r.bottom - 1, r.right + 1, r.top, kOutline);
        break;
    case xpWindow_SubWindow: canvas.bevel(r.left, r.bottom, r.right, r.top, kPanel, false); break;
    case xpWindow_ListView:
        canvas.fill(r.left, r.bottom, r.right, r.top, kList);
        canvas.frame(r.left, r.bottom, r.right, r.top, kMetalDark);
        break;
    default: canvas.bevel(r.left, r.bottom, r.right, r.top, kScreen, false); break;
    }
}

void arrow(Canvas &canvas, const ScreenRect &r, int direction, Rgb colour) {   // 0 down, 1 up, 2 left, 3 right
    const float cx = (r.left + r.right) / 2.0f, cy = (r.bottom + r.top) / 2.0f, s = 3.5f, h = s / 2;
    auto at = [](float x, float y) {
        Vertex v;
        v.x = x;
        v.y = y;
        return v;
    };
    switch (direction) {
    case 0: canvas.triangle(at(cx - s, cy + h), at(cx + s, cy + h), at(cx, cy - h), colour); break;
    case 1: canvas.triangle(at(cx - s, cy - h), at(cx + s, cy - h), at(cx, cy + h), colour); break;
    case 2: canvas.triangle(at(cx + h, cy - s), at(cx + h, cy + s), at(cx - h, cy), colour); break;
    default: canvas.triangle(at(cx - h, cy - s), at(cx - h, cy + s), at(cx + h, cy), colour); break;
    }
}

void drawElement(Canvas &canvas, const DrawCommand &c) {
    const ScreenRect &r = c.rect;
    switch (c.style) {
    case xpElement_PushButton:
    case xpElement_PushButtonLit:
        canvas.bevel(r.left, r.bottom, r.right, r.top, c.lit ? kButtonLit : kButton, !c.lit);
        canvas.frame(r.left - 1, r.bottom - 1, r.right + 1, r.top + 1, kOutline);
        break;
    case xpElement_TextField:
    case xpElement_TextFieldMiddle:
        canvas.bevel(r.left, r.bottom, r.right, r.top, kField, false);
        canvas.frame(r.left - 1, r.bottom - 1, r.right + 1, r.top + 1, kMetalDark);
        break;
    case xpElement_CheckBox:
    case xpElement_CheckBoxLit:
        canvas.bevel(r.left, r.bottom, r.right, r.top, kField, false);
        canvas.frame(r.left, r.bottom, r.right, r.top, kOutline);
        if (c.lit) canvas.fill(r.left + 3, r.bottom + 3, r.right - 3, r.top - 3, kOutline);
        break;
    case xpElement_WindowCloseBox:
    case xpElement_WindowCloseBoxPressed:
        canvas.bevel(r.left + 2, r.bottom + 2, r.right - 2, r.top - 2, kCloseBox, !c.lit);
        canvas.line(r.left + 6.0f, r.bottom + 6.0f, r.right - 7.0f, r.top - 7.0f, kMetalLight);
        canvas.line(r.left + 6.0f, r.top - 7.0f, r.right - 7.0f, r.bottom + 6.0f, kMetalLight);
        break;
    case xpElement_WindowDragBar:
    case xpElement_WindowDragBarSmooth:
        canvas.fill(r.left, r.bottom, r.right, r.top, kTitleBar);
        canvas.fill(r.left, r.top - 1, r.right, r.top, kTitleBarLight);
        canvas.fill(r.left, r.bottom, r.right, r.bottom + 1, kOutline);
        canvas.frame(r.left - 1, r.bottom, r.right + 1, r.top + 1, kOutline);
        break;
    case xpElement_LittleDownArrow:
    case xpElement_LittleUpArrow:
        canvas.bevel(r.left, r.bottom, r.right, r.top, kButton, true);
        arrow(canvas, r, c.style == xpElement_LittleUpArrow ? 1 : 0, kOutline);
        break;
    default: canvas.fill(r.left, r.bottom, r.right, r.top, kIcon); break;   // map icons and the rest
    }
}

void drawTrack(Canvas &canvas, const DrawCommand &c) {
    const ScreenRect &r = c.rect;
    int vertical = 0, down = 0, downPage = 0, thumb = 0, upPage = 0, up = 0;
    XPGetTrackMetrics(r.left, r.bottom, r.right, r.top, c.min, c.max, c.value, c.style, &vertical, &down, &downPage,
                      &thumb, &upPage, &up);
    // A value far outside the range places the thumb far off the track; keep the sums in range.
    const int length = std::max(r.right - r.left, r.top - r.bottom);
    downPage = std::max(-2 * length, std::min(2 * length, downPage));
    upPage = std::max(-2 * length, std::min(2 * length, upPage));
    // A part from offset `from` along the track, `length` long, across its whole thickness.
    auto part = [&](int from, int length) {
        return vertical ? ScreenRect{r.left, r.bottom + from, r.right, r.bottom + from + length}
                        : ScreenRect{r.left + from, r.bottom, r.left + from + length, r.top};
    };
    if (c.style == xpTrack_Progress) {
        canvas.bevel(r.left, r.bottom, r.right, r.top, kTrough, false);
        const ScreenRect done = part(0, std::max(0, std::min(downPage, std::max(r.right - r.left, r.top - r.bottom))));
        canvas.fill(done.left + 1, done.bottom + 1, done.right - 1, done.top - 1, kProgress);
        return;
    }
    if (c.style == xpTrack_Slider) {
        const ScreenRect groove = part(0, downPage + thumb + upPage);
        const int mid = vertical ? (groove.left + groove.right) / 2 : (groove.bottom + groove.top) / 2;
        if (vertical) canvas.fill(mid - 1, groove.bottom, mid + 1, groove.top, kOutline);
        else canvas.fill(groove.left, mid - 1, groove.right, mid + 1, kOutline);
    } else {
        canvas.fill(r.left, r.bottom, r.right, r.top, kTrough);
        const ScreenRect downButton = part(0, down), upButton = part(down + downPage + thumb + upPage, up);
        canvas.bevel(downButton.left, downButton.bottom, downButton.right, downButton.top, kButton, true);
        canvas.bevel(upButton.left, upButton.bottom, upButton.right, upButton.top, kButton, true);
        arrow(canvas, downButton, vertical ? 0 : 2, kOutline);
        arrow(canvas, upButton, vertical ? 1 : 3, kOutline);
    }
    const ScreenRect knob = part(down + downPage, thumb);
    canvas.bevel(knob.left, knob.bottom, knob.right, knob.top, c.lit ? kButtonLit : kButton, true);
}

void drawShape(Canvas &canvas, const DrawCommand &c) {
    const auto &v = c.vertices;
    if (v.empty()) return;
    const Rgb colour{v[0].color.r, v[0].color.g, v[0].color.b};
    canvas.setAlpha(c.blend ? v[0].color.a : 1.0f);
    auto segment = [&](size_t i, size_t j) { canvas.line(v[i].x, v[i].y, v[j].x, v[j].y, colour); };
    const size_t n = v.size();
    switch (c.style) {
    case 0: for (size_t i = 0; i < n; ++i) canvas.blend(static_cast<int>(v[i].x), static_cast<int>(v[i].y), colour); break;
    case 1: for (size_t i = 0; i + 1 < n; i += 2) segment(i, i + 1); break;
    case 2:
    case 3:
        for (size_t i = 0; i + 1 < n; ++i) segment(i, i + 1);
        if (c.style == 2 && n > 2) segment(n - 1, 0);
        break;
    case 4: for (size_t i = 0; i + 2 < n; i += 3) canvas.triangle(v[i], v[i + 1], v[i + 2], colour); break;
    case 5:
    case 8: for (size_t i = 0; i + 2 < n; ++i) canvas.triangle(v[i], v[i + 1], v[i + 2], colour); break;
    case 7:
        for (size_t i = 0; i + 3 < n; i += 4) {
            canvas.triangle(v[i], v[i + 1], v[i + 2], colour);
            canvas.triangle(v[i], v[i + 2], v[i + 3], colour);
        }
        break;
    default:   // fans and polygons
        for (size_t i = 1; i + 1 < n; ++i) canvas.triangle(v[0], v[i], v[i + 1], colour);
        break;
    }
}

}  // namespace

Pixel Image::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    return pixels[static_cast<size_t>(height - 1 - y) * width + x];
}

namespace {

DrawCommand moved(DrawCommand c, int dx, int dy) {
    c.rect = {c.rect.left + dx, c.rect.bottom + dy, c.rect.right + dx, c.rect.top + dy};
    c.clip = {c.clip.left + dx, c.clip.bottom + dy, c.clip.right + dx, c.clip.top + dy};
    c.x += dx;
    c.y += dy;
    for (Vertex &v : c.vertices) {
        v.x += static_cast<float>(dx);
        v.y += static_cast<float>(dy);
    }
    return c;
}

// What was drawn into one surface, its pixel (0, 0) put at (dx, dy) of the picture.
void drawSurface(Canvas &canvas, const DisplayList &list, const void *surface, int dx, int dy, const Clip &bounds) {
    for (const DrawCommand &original : list.commands) {
        if (original.surface != surface) continue;
        const DrawCommand command = dx || dy ? moved(original, dx, dy) : original;
        canvas.setClip(command, bounds);
        canvas.setAlpha(command.color.a);
        switch (command.kind) {
        case DrawKind::Window: drawWindow(canvas, command); break;
        case DrawKind::Element: drawElement(canvas, command); break;
        case DrawKind::Track: drawTrack(canvas, command); break;
        case DrawKind::Text: canvas.setAlpha(1); drawText(canvas, command); break;
        case DrawKind::DarkBox:
            canvas.setAlpha(0.6f);
            canvas.fill(command.rect.left, command.rect.bottom, command.rect.right, command.rect.top, {0, 0, 0});
            break;
        case DrawKind::Shape: drawShape(canvas, command); break;
        }
    }
}

constexpr int kGap = 16, kPad = 10, kLabel = 22;

void label(Canvas &canvas, int x, int y, const char *text, Rgb colour) {
    DrawCommand c;
    c.kind = DrawKind::Text;
    c.x = x;
    c.y = y;
    c.text = text;
    c.font = xplmFont_Proportional;
    c.color = {colour.r, colour.g, colour.b, 1};
    canvas.clearClip();
    canvas.setAlpha(1);
    drawText(canvas, c);
}

}  // namespace

// The screen at the top left; to its right a column: the headset with its windows, then each
// popped-out window in an OS frame with a title bar.
Image renderImage(const DisplayList &list, int width, int height, const std::vector<View> &views) {
    width = std::max(1, width);
    height = std::max(1, height);
    if (views.empty()) {
        Canvas canvas(width, height);
        drawSurface(canvas, list, nullptr, 0, 0, {0, 0, width, height});
        return canvas.take();
    }
    int column = 0, headsetHeight = 0, osHeight = 0;
    for (const View &v : views) {
        column = std::max(column, v.width + 2 * kPad);
        (v.headset ? headsetHeight : osHeight) += v.height + (v.headset ? kPad : kLabel + kPad);
    }
    if (headsetHeight) headsetHeight += kLabel + kPad;
    const int total = std::max(height, headsetHeight + osHeight + (headsetHeight ? kGap : 0));
    const int left = width + kGap;
    Canvas canvas(left + column + kGap, total);
    canvas.fill(width, 0, left + column + kGap, total, kBackdrop);
    canvas.fill(0, 0, width, total - height, kBackdrop);
    drawSurface(canvas, list, nullptr, 0, total - height, {0, total - height, width, total});
    int top = total;
    if (headsetHeight) {
        canvas.fill(left, top - headsetHeight, left + column, top, kHeadset);
        label(canvas, left + kPad, top - 16, "VR headset", kMetalLight);
        top -= kLabel;
    }
    for (const View &v : views) {
        if (!v.headset) continue;
        top -= v.height;
        drawSurface(canvas, list, v.surface, left + kPad, top, {left + kPad, top, left + kPad + v.width, top + v.height});
        top -= kPad;
    }
    if (headsetHeight) top = total - headsetHeight - kGap;
    for (const View &v : views) {
        if (v.headset) continue;
        const int frameLeft = left + kPad - 1, frameRight = left + kPad + v.width + 1;
        canvas.fill(frameLeft, top - kLabel, frameRight, top, kOsTitle);
        label(canvas, frameLeft + 6, top - 16, "OS window", kOutline);
        top -= kLabel;
        canvas.fill(frameLeft + 1, top - v.height, frameRight - 1, top, kDesktop);
        canvas.frame(frameLeft, top - v.height - 1, frameRight, top + kLabel, kOutline);
        drawSurface(canvas, list, v.surface, left + kPad, top - v.height,
                    {left + kPad, top - v.height, left + kPad + v.width, top});
        top -= v.height + kPad;
    }
    return canvas.take();
}

bool writePng(const Image &image, const std::filesystem::path &path) {
    std::unique_ptr<FILE, int (*)(FILE *)> file(std::fopen(path.string().c_str(), "wb"), std::fclose);
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y)
        png_write_row(png, reinterpret_cast<png_const_bytep>(&image.pixels[static_cast<size_t>(y) * image.width]));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool renderScreenshot(const DisplayList &list, int width, int height, const std::vector<View> &views,
                      const std::filesystem::path &png) {
    return writePng(renderImage(list, width, height, views), png);
}

}  // namespace xphost
