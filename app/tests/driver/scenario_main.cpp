// The scenario programs' main: the application object as the application makes it, then GoogleTest.
#include <gtest/gtest.h>

#include <QApplication>
#include <QQuickStyle>

int main(int argc, char** argv) {
    // Widgets, as the application: its file pickers are the desktop's file dialogs.
    QApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("CorvaneTarnelSetup"));
    QGuiApplication::setOrganizationName(QStringLiteral("Corvane"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Tarnel Setup"));
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
