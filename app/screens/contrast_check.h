// The contrast check of a pictured window: measured from the items' geometry and the rendered pixels, with
// the common accessibility thresholds. Text needs 4.5:1 against what is behind it (3:1 from 24 px, or 18.66
// px bold); a button, picker or text field needs a face or edge of 3:1 against the surface it sits on (a link
// or a flat button instead needs a label set apart by its own colour, or a mark of 3:1); a disabled control
// must look dimmer than its enabled form, which the check shows by enabling it for a second picture.
#pragma once

#include <QColor>
#include <QImage>
#include <QQuickWindow>
#include <string>
#include <vector>

namespace tarnelscreens {

// The ratio of the relative luminances of two opaque colours, 1 to 21.
double contrastRatio(const QColor& first, const QColor& second);

struct ContrastReport {
    int texts = 0;
    int controls = 0;
    int disabledControls = 0;
    std::vector<std::string> findings;
};

// Measures every shown item of `window` in `image` (its settled picture). Enables disabled controls for a
// moment to picture their enabled form, so the window is left changed.
ContrastReport checkContrast(QQuickWindow& window, const QImage& image);

}  // namespace tarnelscreens
