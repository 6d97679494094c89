#include "corvanedesign/design_library.h"

#include <QGuiApplication>
#include <QQmlEngine>

#include "corvanedesign/cv_color.h"
#include "corvanedesign/cv_font.h"
#include "corvanedesign/cv_symbols.h"

namespace corvanedesign {

void registerDesignLibrary(QQmlEngine& engine) {
    // The module's files live under qrc:/CorvaneDesign; without this import path its singletons are undefined
    // once the program runs away from the build folder.
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.addImageProvider(QLatin1String(symbols::providerId), new CVSymbolProvider);
    CVFont::loadFamilies();
    QGuiApplication::setFont(CVFont::font(CVFont::Role::body));
}

CVAppearance& designAppearance(QQmlEngine& engine) {
    return *appearanceOf(engine);
}

}  // namespace corvanedesign
