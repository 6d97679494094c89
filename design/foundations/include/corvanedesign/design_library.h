#pragma once

class QQmlEngine;

namespace corvanedesign {

class CVAppearance;

// Makes the "CorvaneDesign" module importable in `engine`, also outside the build folder, adds the symbol
// image provider, loads the library's own font family (CVFont::loadFamilies) and sets the application's text
// font (Inter at the body size; plain Text does not inherit a window's font). Every program and test that
// loads the module's QML calls it once before loading anything.
void registerDesignLibrary(QQmlEngine& engine);

// The engine's appearance, where a program sets its light/dark and reduce-motion overrides before or after
// loading views; the views follow it at once.
CVAppearance& designAppearance(QQmlEngine& engine);

}  // namespace corvanedesign
