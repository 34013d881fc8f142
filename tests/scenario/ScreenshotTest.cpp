// What the pilot sees: the main window drawn by the simulated X-Plane.
#include <algorithm>
#include <cstdlib>

#include "support/Recorder.h"

using namespace zrtest;

namespace {

class Screen : public RecorderTest {
protected:
    struct Rgb {
        int r, g, b;
    };
    Rgb at(int x, int y) const {   // X-Plane coordinates: y grows upwards
        size_t i = (static_cast<size_t>(height - 1 - y) * width + x) * 3;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    static int brightness(Rgb c) { return (c.r + c.g + c.b) / 3; }
    // Pixels in a box that stand out from its most common brightness: drawn text or lines.
    int contrasting(int left, int top, int right, int bottom) const {
        std::vector<int> histogram(256);
        for (int y = bottom; y <= top; ++y)
            for (int x = left; x <= right; ++x) ++histogram[brightness(at(x, y))];
        int common = static_cast<int>(std::max_element(histogram.begin(), histogram.end()) - histogram.begin());
        int count = 0;
        for (int y = bottom; y <= top; ++y)
            for (int x = left; x <= right; ++x) count += std::abs(brightness(at(x, y)) - common) > 60;
        return count;
    }
    void capture() { pixels = sim.screenPixels(&width, &height); }
    std::vector<std::uint8_t> pixels;
    int width = 0, height = 0;
};

TEST_F(Screen, TheMainWindowShowsItsTitleBarAndButtonCaptions) {
    start();
    openRecorder();
    capture();
    if (pixels.empty()) GTEST_SKIP() << "this build of the simulator has no renderer";
    Rgb desktop = at(100, 100), window = at(305, 470), titleBar = at(450, 590);
    EXPECT_GT(std::abs(brightness(window) - brightness(desktop)), 40) << "the window stands out from the desktop";
    EXPECT_GT(std::abs(brightness(window) - brightness(titleBar)), 20) << "a title bar above the body";
    EXPECT_GT(contrasting(330, 598, 550, 583), 40) << "the title is written in the title bar";
    EXPECT_GT(contrasting(322, 558, 388, 542), 20) << "\" Create File\" is written on its button";
    EXPECT_EQ(contrasting(60, 700, 200, 600), 0) << "nothing is drawn on the empty desktop";
}

}  // namespace
