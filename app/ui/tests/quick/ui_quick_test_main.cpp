// Qt Quick Test runner of the application's screens. The tests get `fixtures`, which makes setup models over
// the model's fakes.
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickStyle>

#include "corvanedesign/design_library.h"
#include "ui_fixtures.h"

Q_IMPORT_QML_PLUGIN(CorvaneDesignPlugin)
Q_IMPORT_QML_PLUGIN(TarnelSetupPlugin)

class UiQuickTestSetup : public QObject {
    Q_OBJECT
  public slots:
    void applicationAvailable() { QQuickStyle::setStyle(QStringLiteral("Basic")); }
    void qmlEngineAvailable(QQmlEngine* engine) {
        engine->addImportPath(QStringLiteral("qrc:/"));
        corvanedesign::registerDesignLibrary(*engine);
        engine->rootContext()->setContextProperty(QStringLiteral("fixtures"), &fixtures_);
    }
    void cleanupTestCase() { fixtures_.clear(); }

  private:
    tarnelsetup::ui::UiFixtures fixtures_;
};

QUICK_TEST_MAIN_WITH_SETUP(app_ui_quick_tests, UiQuickTestSetup)

#include "ui_quick_test_main.moc"
