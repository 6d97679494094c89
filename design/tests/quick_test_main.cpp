// Qt Quick Test runner of the design library: imports the module from the program's resources.
#include <QQmlEngine>
#include <QQuickStyle>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

#include "corvanedesign/design_library.h"

Q_IMPORT_QML_PLUGIN(CorvaneDesignPlugin)

class DesignQuickTestSetup : public QObject {
    Q_OBJECT
public slots:
    void applicationAvailable() { QQuickStyle::setStyle(QStringLiteral("Basic")); }
    void qmlEngineAvailable(QQmlEngine* engine) { corvanedesign::registerDesignLibrary(*engine); }
};

QUICK_TEST_MAIN_WITH_SETUP(design_quick_tests, DesignQuickTestSetup)

#include "quick_test_main.moc"
