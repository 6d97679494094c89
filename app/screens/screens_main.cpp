// tarnel-setup-screens --out DIR [--appearance light|dark] [--only NAME]
// Renders the main window in every fixture state (screen_states.cpp) to DIR/<state>.png, over fake ports.
// Any QML warning makes the exit status non-zero, so the ctest runs catch broken bindings. A test build.
#include <QtQml/qqmlextensionplugin.h>
#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>

#include <cstdio>

#include "corvanedesign/cv_appearance.h"
#include "corvanedesign/design_library.h"
#include "corvanedesign/qml_warning_counter.h"
#include "recording_file_revealer.h"
#include "run_until.h"
#include "screen_states.h"
#include "tarneltesting/temp_dir.h"
#include "tarnelupdater/build_updater.h"

Q_IMPORT_QML_PLUGIN(CorvaneDesignPlugin)
Q_IMPORT_QML_PLUGIN(TarnelUpdatesPlugin)
Q_IMPORT_QML_PLUGIN(TarnelSetupPlugin)

namespace {

// The window's image once it is on screen and its layouts have settled: grabbing polishes the items, and
// nested layouts of wrapped text may take a few rounds, so grab until two grabs agree (a few at most).
QImage settledImage(QQuickWindow& window) {
    if (!tarnelapp::testing::runUntil([&] { return window.isExposed(); })) return {};
    QImage image = window.grabWindow();
    for (int round = 0; round < 8; ++round) {
        QCoreApplication::processEvents();
        QImage next = window.grabWindow();
        if (next == image) break;
        image = std::move(next);
    }
    return image;
}

bool render(const tarnelscreens::ScreenState& state, const QString& scheme,
            tarnelupdater::TarnelUpdater& updater, const QDir& out) {
    // A working folder of the picture's own, for states that keep something in it.
    tarneltesting::TempDir scratch("tarnel-screens");
    tarnelapp::testing::FakePorts fakes;
    fakes.workingRoot = scratch.path() / "CorvaneTarnelSetup";
    state.prepare(fakes);
    auto model = std::make_unique<tarnelapp::SetupModel>(fakes.ports());
    if (!tarnelapp::testing::settle(*model)) return false;
    state.apply(fakes, *model);

    bool written = false;
    tarnelsetup::ui::testing::RecordingFileRevealer revealer;
    {
        QQmlApplicationEngine engine;
        corvanedesign::registerDesignLibrary(engine);
        if (!scheme.isEmpty()) {
            corvanedesign::designAppearance(engine).setSchemeOverride(
                scheme == QLatin1String("dark") ? corvanedesign::CVAppearance::Dark
                                                : corvanedesign::CVAppearance::Light);
        }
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
        const QImage image = settledImage(*window);
        const QString file = out.filePath(QString::fromStdString(state.name) + QStringLiteral(".png"));
        written = !image.isNull() && image.save(file);
        if (!written) std::fprintf(stderr, "could not write %s\n", qPrintable(file));
        window->hide();
    }
    tarnelapp::testing::settle(*model);
    return written;
}

}  // namespace

int main(int argc, char* argv[]) {
    const corvanedesign::QmlWarningCounter qmlWarnings;
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Basic"));

    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("Folder of the PNGs"),
                                 QStringLiteral("dir"));
    QCommandLineOption appearance(QStringLiteral("appearance"), QStringLiteral("light or dark"),
                                  QStringLiteral("appearance"));
    QCommandLineOption only(QStringLiteral("only"), QStringLiteral("Render only this state"),
                            QStringLiteral("name"));
    parser.addOptions({outOption, appearance, only});
    parser.process(app);
    const QString scheme = parser.value(appearance);
    if (!parser.isSet(outOption) ||
        (!scheme.isEmpty() && scheme != QLatin1String("light") && scheme != QLatin1String("dark"))) {
        std::fprintf(stderr,
                     "usage: tarnel-setup-screens --out DIR [--appearance light|dark] [--only NAME]\n");
        return 2;
    }
    QDir out(parser.value(outOption));
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(out.path()));
        return 1;
    }

    auto updater = tarnelupdater::makeBuildUpdater({QStringLiteral("tarnel-setup-screens")});
    int failures = 0;
    for (const auto& state : tarnelscreens::screenStates()) {
        if (parser.isSet(only) && parser.value(only).toStdString() != state.name) continue;
        if (!render(state, scheme, *updater, out)) ++failures;
    }
    if (qmlWarnings.count() > 0) std::fprintf(stderr, "%d QML warning(s)\n", qmlWarnings.count());
    return failures > 0 || qmlWarnings.count() > 0 ? 1 : 0;
}
