// Qt Quick Test runner of the updater's views. The tests get `fixtures`, which makes updaters in each state,
// the started ones checking real feeds served over HTTPS on 127.0.0.1.
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickStyle>

#include "corvanedesign/design_library.h"
#include "updater_fixtures.h"

Q_IMPORT_QML_PLUGIN(CorvaneDesignPlugin)
Q_IMPORT_QML_PLUGIN(TarnelUpdatesPlugin)

class UpdaterQuickTestSetup : public QObject {
    Q_OBJECT
  public slots:
    void applicationAvailable() { QQuickStyle::setStyle(QStringLiteral("Basic")); }
    void qmlEngineAvailable(QQmlEngine* engine) {
        corvanedesign::registerDesignLibrary(*engine);
        engine->rootContext()->setContextProperty(QStringLiteral("fixtures"), &fixtures_);
    }

  private:
    tarnelupdater::UpdaterFixtures fixtures_;
};

QUICK_TEST_MAIN_WITH_SETUP(updater_quick_tests, UpdaterQuickTestSetup)

#include "updater_quick_test_main.moc"
