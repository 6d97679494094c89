#pragma once

class QQmlEngine;

namespace corvanedesign {

// Makes the "CorvaneDesign" module importable in `engine`, also outside the build folder. Every program and
// test that loads the module's QML calls it once before loading anything.
void registerDesignLibrary(QQmlEngine& engine);

}  // namespace corvanedesign
