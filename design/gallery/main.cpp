// corvane-design-gallery [--appearance light|dark] [--reduce-motion] [--screenshot FILE]
// Shows every component of the design library; with --screenshot it renders the whole gallery to FILE and
// exits. Any QML warning makes the exit status non-zero, so the screenshot test catches broken bindings.
#include <QtQml/qqmlextensionplugin.h>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>

#include "corvanedesign/cv_appearance.h"
#include "corvanedesign/design_library.h"
#include "corvanedesign/qml_warning_counter.h"

Q_IMPORT_QML_PLUGIN(CorvaneDesignPlugin)

int main(int argc, char* argv[]) {
    const corvanedesign::QmlWarningCounter qmlWarnings;
    QCommandLineParser parser;
    const QCommandLineOption help = parser.addHelpOption();
    QCommandLineOption appearance(QStringLiteral("appearance"), QStringLiteral("light or dark"),
                                  QStringLiteral("appearance"));
    QCommandLineOption reduceMotion(QStringLiteral("reduce-motion"), QStringLiteral("Still animations"));
    QCommandLineOption screenshot(QStringLiteral("screenshot"), QStringLiteral("Render to FILE and exit"),
                                  QStringLiteral("file"));
    parser.addOptions({appearance, reduceMotion, screenshot});
    {
        // --help answers before the GUI application exists, so it needs no display. The rest is read once
        // the GUI application has taken its own options (-platform and the like) off the command line.
        const QCoreApplication reading(argc, argv);
        parser.parse(QCoreApplication::arguments());
        if (parser.isSet(help)) parser.showHelp();
    }
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    parser.process(app);
    const QString scheme = parser.value(appearance);
    if (!scheme.isEmpty() && scheme != QLatin1String("light") && scheme != QLatin1String("dark")) {
        std::fprintf(stderr, "--appearance takes light or dark\n");
        return 2;
    }

    QQmlApplicationEngine engine;
    corvanedesign::registerDesignLibrary(engine);
    auto& look = corvanedesign::designAppearance(engine);
    if (!scheme.isEmpty()) {
        look.setSchemeOverride(scheme == QLatin1String("dark") ? corvanedesign::CVAppearance::Dark
                                                               : corvanedesign::CVAppearance::Light);
    }
    if (parser.isSet(reduceMotion)) look.setMotionOverride(corvanedesign::CVAppearance::ReducedMotion);
    engine.load(QUrl(QStringLiteral("qrc:/CorvaneDesignGallery/Main.qml")));
    if (engine.rootObjects().isEmpty()) {
        return 1;
    }
    if (!parser.isSet(screenshot)) {
        const int status = app.exec();
        return qmlWarnings.count() > 0 && status == 0 ? 1 : status;
    }

    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    auto* content = window->property("content").value<QQuickItem*>();
    if (content != nullptr) {
        const auto fit = [window, content] {
            window->resize(window->width(), static_cast<int>(content->implicitHeight()) + 48);
        };
        fit();
        // Layouts settle over the first frames; the window follows them until the grab.
        QObject::connect(content, &QQuickItem::implicitHeightChanged, window, fit);
    }
    const QString file = parser.value(screenshot);
    int status = 0;
    // Two turns of the event loop let the resize and the first frames settle before the grab.
    QTimer::singleShot(500, &app, [&] {
        const QImage image = window->grabWindow();
        if (image.isNull() || !image.save(file)) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(file));
            status = 1;
        }
        app.quit();
    });
    app.exec();
    if (qmlWarnings.count() > 0) {
        std::fprintf(stderr, "%d QML warning(s)\n", qmlWarnings.count());
        return 1;
    }
    return status;
}
