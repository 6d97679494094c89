// Puts the main window on screen in one fixture state and appearance, over fake ports, and hands the pictured
// window and its settled image to a look-at function while the window is still up. The screens program saves
// the image; the contrast check measures the window's items in it.
#pragma once

#include <QImage>
#include <QQuickWindow>
#include <QString>
#include <functional>

#include "screen_states.h"
#include "tarnelupdater/tarnel_updater.h"

namespace tarnelscreens {

// The window's image once it is on screen and its layouts have settled; a null image when it never shows.
QImage settledImage(QQuickWindow& window);

// `scheme` is "light", "dark" or empty (the desktop's). False when the window could not be made or pictured.
bool renderState(const ScreenState& state, const QString& scheme, tarnelupdater::TarnelUpdater& updater,
                 const std::function<void(QQuickWindow&, const QImage&)>& look);

}  // namespace tarnelscreens
