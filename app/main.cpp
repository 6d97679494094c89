// CorvaneTarnelSetup [--appearance light|dark] [--fixture-origin ORIGIN [--fixture-ca FILE]
//                    [--fixture-catalog FILE] [--fixture-payload DIR]] [corvane-tarnel-setup:LINK]
//
// Start-up, in order: the file-creation mask 077; the instance claimed before anything else is made (the
// instance lock taken and the callback socket bound, or else the links, or the bare scheme that only raises
// the window, handed to the instance that holds it, and the launch ends); the application; the one updater,
// started; the one setup model; the callback router on the bound socket; the engine with the main window; the
// desktop's events (activation, volumes, the dock mark's attention request); the window shown; the quit guard
// and the termination signals; the links given on the command line that no other instance took.
#include <sys/stat.h>

#include <QtQml/qqmlextensionplugin.h>
#include <QApplication>
#include <QIcon>
#include <QQuickStyle>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "corvanecallbackrouter/callback_router.h"
#include "corvanecallbackrouter/instance_claim.h"
#include "corvanecallbackrouter/runtime_folder.h"
#include "corvanedesign/cv_color.h"
#include "tarnelapp/quit_guard.h"
#include "tarnelapp/setup_model.h"
#include "tarnelplatform/desktop_file_revealer.h"
#include "tarnelplatform/desktop_ports.h"
#include "tarnelplatform/link_router.h"
#include "tarnelplatform/main_window.h"
#include "tarnelplatform/production_ports.h"
#include "tarnelplatform/termination_signals.h"
#include "tarnelplatform/window_browser_context.h"
#include "tarnelsetupui/launch_options.h"
#include "tarnelupdater/build_updater.h"

Q_IMPORT_QML_PLUGIN(CorvaneDesignPlugin)
Q_IMPORT_QML_PLUGIN(TarnelUpdatesPlugin)
Q_IMPORT_QML_PLUGIN(TarnelSetupPlugin)

namespace {

constexpr const char* kScheme = "corvane-tarnel-setup";
constexpr const char* kSupportMailURL = "mailto:" TARNEL_SUPPORT_ADDRESS "?subject=Corvane%20Tarnel%20Setup";

QStringList argumentsOf(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

// What a launch hands to a running instance: its links, or with none the bare scheme, asking it to come
// forward.
std::vector<std::string> handOverMessages(const QStringList& links) {
    if (links.isEmpty()) return {std::string(kScheme) + ":"};
    std::vector<std::string> messages;
    for (const auto& link : links) messages.push_back(link.toStdString());
    return messages;
}

tarnelplatform::ProductionOptions productionOptions(const tarnelsetup::ui::LaunchOptions& launch) {
    tarnelplatform::ProductionOptions options;
    if (!launch.fixtureOrigin) return options;
    options.serviceOrigin = launch.fixtureOrigin->toStdString();
    if (launch.fixtureCA) options.trust.caFile = launch.fixtureCA->toStdString();
    if (launch.fixturePayload) options.payloadFolder = launch.fixturePayload->toStdString();
    return options;
}

}  // namespace

int main(int argc, char* argv[]) {
    ::umask(077);

    const auto parsed = tarnelsetup::ui::parseLaunchArguments(argumentsOf(argc, argv));
    if (!parsed.options) {
        std::fprintf(stderr, "CorvaneTarnelSetup: %s\n", qPrintable(parsed.error));
        return 2;
    }
    const auto& launch = *parsed.options;
    corvanecallbackrouter::InstanceClaim claim;
    try {
        claim = corvanecallbackrouter::claimInstance(
            corvanecallbackrouter::runtimeFolder(corvanecallbackrouter::RuntimeEnvironment::current()),
            handOverMessages(launch.links));
    } catch (const std::exception& error) {
        // Never a second instance: it would share the working folder and receive no links.
        std::fprintf(stderr, "CorvaneTarnelSetup: %s\n", error.what());
        return 1;
    }
    if (!claim.lock) return 0;
    // Held for the life of the process, past everything made below.
    const auto instanceLock = std::move(*claim.lock);

    // Widgets, not only Gui: the file pickers are the desktop's file dialogs.
    QApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("CorvaneTarnelSetup"));
    QGuiApplication::setOrganizationName(QStringLiteral("Corvane"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Tarnel Setup"));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(tarnelplatform::kDesktopId));
    const QIcon appIcon(QStringLiteral(":/TarnelSetup/icons/tarnel-setup.svg"));
    QGuiApplication::setWindowIcon(appIcon);
    // The window hides on close while a run or a watch goes on; quitting is decided by the main window.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QQuickStyle::setStyle(QStringLiteral("Basic"));

    auto updater = tarnelupdater::makeBuildUpdater(QCoreApplication::arguments());
    updater->start();

    auto options = productionOptions(launch);
    options.dockIcon = appIcon.pixmap(128, 128).toImage();
    options.dockAccent = corvanedesign::CVColor::pair(u"accent").light;
    if (launch.fixtureCatalog) {
        options.catalog = tarnelsetup::ui::readFixtureCatalog(*launch.fixtureCatalog);
        if (!options.catalog) {
            std::fprintf(stderr, "CorvaneTarnelSetup: cannot read the catalog %s\n",
                         qPrintable(*launch.fixtureCatalog));
            return 2;
        }
    }
    auto browserContext = std::make_shared<tarnelplatform::WindowBrowserContext>();
    auto production = tarnelplatform::makeProductionPorts(browserContext, options);
    tarnelapp::SetupModel model(production.ports);

    // Links reach the model once it exists; every link also brings the window forward (a sign-in callback
    // does so through the sign-in's browser).
    const auto toModel = tarnelplatform::deepLinkHandler(&model);
    const auto openLink = [toModel, browserContext](const std::string& url) {
        browserContext->raiseWindow();
        toModel(url);
    };
    std::unique_ptr<corvanecallbackrouter::CallbackRouter> router;
    if (claim.listener) {
        router = std::make_unique<corvanecallbackrouter::CallbackRouter>(
            std::move(*claim.listener), kScheme, "auth",
            std::make_shared<tarnelplatform::QtMainThreadExecutor>(),
            [browser = production.browser](const std::string& url) { return browser->deliverCallback(url); },
            openLink);
    } else {
        // Still the only instance; sign-in callbacks cannot come back, which the sign-in reports by its
        // time-out.
        std::fprintf(stderr, "CorvaneTarnelSetup: links and sign-in callbacks are not received: %s\n",
                     claim.listenerError.c_str());
    }

    tarnelplatform::DesktopFileRevealer revealer;
    const tarnelplatform::MainWindow mainWindow({model, *updater, revealer, *production.badge,
                                                 QString::fromLatin1(kSupportMailURL), launch.appearance});
    if (mainWindow.window() == nullptr) return 1;
    // Quitting, and the termination signals, first let a run end through its failure path.
    tarnelapp::QuitGuard quitGuard(model);
    tarnelplatform::TerminationSignals terminationSignals;
    QObject::connect(&terminationSignals, &tarnelplatform::TerminationSignals::received, &quitGuard,
                     &tarnelapp::QuitGuard::requestQuit);
    if (!launch.links.isEmpty()) {
        for (const auto& link : claim.undelivered) openLink(link);
    }
    return app.exec();
}
