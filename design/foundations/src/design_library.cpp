#include "corvanedesign/design_library.h"

#include <QQmlEngine>

namespace corvanedesign {

void registerDesignLibrary(QQmlEngine& engine) {
    // The module's files live under qrc:/CorvaneDesign; without this import path its singletons are undefined
    // once the program runs away from the build folder.
    engine.addImportPath(QStringLiteral("qrc:/"));
}

}  // namespace corvanedesign
