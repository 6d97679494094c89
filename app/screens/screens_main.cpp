// tarnel-setup-screens --out DIR [--appearance light|dark] [--only NAME]
// Renders the main window (or the other window a state names, after the click it names) in every fixture
// state (screen_states.cpp) to DIR/<state>.png, over fake ports. Any QML warning makes the exit status
// non-zero, so the ctest runs catch broken bindings. A test build.
#include <QtQml/qqmlextensionplugin.h>
#include <QCommandLineParser>
#include <QDir>
#include <QApplication>
#include <QQuickStyle>

#include <cstdio>

#include "corvanedesign/qml_warning_counter.h"
#include "screen_renderer.h"
#include "screen_states.h"
#include "tarnelupdater/build_updater.h"

Q_IMPORT_QML_PLUGIN(CorvaneDesignPlugin)
Q_IMPORT_QML_PLUGIN(TarnelUpdatesPlugin)
Q_IMPORT_QML_PLUGIN(TarnelSetupPlugin)

namespace {

bool save(const tarnelscreens::ScreenState& state, const QString& scheme,
          tarnelupdater::TarnelUpdater& updater, const QDir& out) {
    const QString file = out.filePath(QString::fromStdString(state.name) + QStringLiteral(".png"));
    bool written = false;
    const bool shown = tarnelscreens::renderState(
        state, scheme, updater, [&](QQuickWindow&, const QImage& image) { written = image.save(file); });
    if (!shown || !written) std::fprintf(stderr, "could not write %s\n", qPrintable(file));
    return shown && written;
}

}  // namespace

int main(int argc, char* argv[]) {
    const corvanedesign::QmlWarningCounter qmlWarnings;
    // Widgets, as the application: the test library's mouse takes the application for a QApplication.
    QApplication app(argc, argv);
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
        if (!save(state, scheme, *updater, out)) ++failures;
    }
    if (qmlWarnings.count() > 0) std::fprintf(stderr, "%d QML warning(s)\n", qmlWarnings.count());
    return failures > 0 || qmlWarnings.count() > 0 ? 1 : 0;
}
