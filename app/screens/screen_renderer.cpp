/*
 * Renders one screen state to a settled picture and hands that picture to a callback. renderState
 * prepares fake ports and a settled model, loads the main QML view with the model, updater and
 * revealer as initial properties, and optionally forces a colour scheme, a window height, another
 * window to picture and a click. settledImage grabs a window until two grabs agree. The callback
 * sees the window and image while the engine still exists; after the engine's block ends the model
 * is settled once more before returning.
 */
#include "screen_renderer.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QTest>
#include <cstdio>
#include <memory>

#include "corvanedesign/cv_appearance.h"
#include "corvanedesign/design_library.h"
#include "fake_ports.h"
#include "recording_file_revealer.h"
#include "run_until.h"
#include "tarneltesting/temp_dir.h"

namespace tarnelscreens {
namespace {

// Depth first, returning the first visible item with the name; a hidden item with the name is
// passed over while its children are still searched.
QQuickItem* findItem(QQuickItem* item, const QString& name) {
    if (item->objectName() == name && item->isVisible()) return item;
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = findItem(child, name)) return found;
    }
    return nullptr;
}

// Searches all application windows, so a window shown apart from the main one can be pictured; a
// match that is not a QQuickWindow gives null.
QQuickWindow* findWindow(const QString& name) {
    for (QWindow* window : QGuiApplication::allWindows()) {
        if (window->objectName() == name) return qobject_cast<QQuickWindow*>(window);
    }
    return nullptr;
}

// A real press and release at the item's centre, as a user's click would come.
bool click(QQuickWindow& window, const QString& name) {
    QQuickItem* item = findItem(window.contentItem(), name);
    if (!item) {
        std::fprintf(stderr, "nothing named %s to click\n", qPrintable(name));
        return false;
    }
    // The centre is mapped to scene coordinates and rounded to whole pixels for the simulated
    // click.
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    return true;
}

}  // namespace

QImage settledImage(QQuickWindow& window) {
    // Grabbing polishes the items, and nested layouts of wrapped text may take a few rounds, so grab until
    // two grabs agree (a few at most).
    if (!tarnelapp::testing::runUntil([&] { return window.isExposed(); })) return {};
    QImage image = window.grabWindow();
    // Up to 8 more grabs after the first; if they never agree, the last grab is returned.
    for (int round = 0; round < 8; ++round) {
        QCoreApplication::processEvents();
        QImage next = window.grabWindow();
        if (next == image) break;
        image = std::move(next);
    }
    return image;
}

bool renderState(const ScreenState& state, const QString& scheme, tarnelupdater::TarnelUpdater& updater,
                 const std::function<void(QQuickWindow&, const QImage&)>& look) {
    // A working folder of the picture's own, for states that keep something in it.
    tarneltesting::TempDir scratch("tarnel-screens");
    tarnelapp::testing::FakePorts fakes;
    fakes.workingRoot = scratch.path() / "CorvaneTarnelSetup";
    state.prepare(fakes);
    auto model = std::make_unique<tarnelapp::SetupModel>(fakes.ports());
    // The model must settle before the state is applied, so the state works on the model's
    // finished start.
    if (!tarnelapp::testing::settle(*model)) return false;
    state.apply(fakes, *model);

    bool shown = false;
    tarnelsetup::ui::testing::RecordingFileRevealer revealer;
    {
        QQmlApplicationEngine engine;
        corvanedesign::registerDesignLibrary(engine);
        if (!scheme.isEmpty()) {
            corvanedesign::designAppearance(engine).setSchemeOverride(
                scheme == QLatin1String("dark") ? corvanedesign::CVAppearance::Dark
                                                : corvanedesign::CVAppearance::Light);
        }
        // Set before load, so the root object is created with these values.
        engine.setInitialProperties(
            {{QStringLiteral("model"), QVariant::fromValue(model.get())},
             {QStringLiteral("updater"), QVariant::fromValue(&updater)},
             {QStringLiteral("revealer"), QVariant::fromValue<QObject*>(&revealer)},
             {QStringLiteral("supportMailURL"), QStringLiteral("mailto:support@example.com")}});
        engine.load(QUrl(QStringLiteral("qrc:/TarnelSetup/Main.qml")));
        if (engine.rootObjects().isEmpty()) return false;
        auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
        if (state.windowHeight > 0) window->setHeight(state.windowHeight);
        window->show();
        // The shown view starts the install watch, which would poll the fakes on and on: the picture is of
        // the fixture state as it stands.
        if (auto watch = model->watchTask()) watch->cancel();
        tarnelapp::testing::settle(*model);
        QQuickWindow* pictured = window;
        // When pictured names another window it is found by object name and shown; if none is
        // found, nothing is pictured and false is returned.
        if (!state.pictured.empty()) {
            pictured = findWindow(QString::fromStdString(state.pictured));
            if (pictured) pictured->show();
        }
        bool ready = pictured != nullptr;
        if (ready && !state.clickOn.empty()) {
            // The main window is settled first so the item to click is laid out in its final
            // place.
            settledImage(*window);
            ready = click(*window, QString::fromStdString(state.clickOn));
            tarnelapp::testing::settle(*model);
        }
        const QImage image = ready ? settledImage(*pictured) : QImage();
        shown = !image.isNull();
        if (shown) look(*pictured, image);
        // Windows are hidden inside the block, before the engine that owns them is destroyed.
        if (pictured && pictured != window) pictured->hide();
        window->hide();
    }
    // Settles the model after the engine is gone, so work started by the view ends before the
    // model, fakes and scratch folder go out of scope.
    tarnelapp::testing::settle(*model);
    return shown;
}

}  // namespace tarnelscreens
