// QmlWarningCounter: which messages count, and the count over real log calls.
#include "corvanedesign/qml_warning_counter.h"

#include <gtest/gtest.h>

#include <QMessageLogger>

namespace corvanedesign {
namespace {

// From the rows: warnings count in qml, its sub-categories and js, and a critical counts when its
// text names a .qml file, even under default. Debug and info from the engine never count. Warnings
// from other categories, or with no category at all, don't count either.
TEST(QmlWarningCounter, CountsWarningsOfTheQmlEngineOnly) {
    struct Row {
        const char* name;
        QtMsgType type;
        const char* category;
        const char* message;
        bool counts;
    };
    const Row rows[] = {
        {"engine warning", QtWarningMsg, "qml", "TypeError: x is undefined", true},
        {"engine sub-category", QtWarningMsg, "qml.binding.removal", "binding removed", true},
        {"script console", QtWarningMsg, "js", "console.warn", true},
        {"critical naming a file", QtCriticalMsg, "default", "qrc:/A/Main.qml:3: error", true},
        {"debug from the engine", QtDebugMsg, "qml", "console.log", false},
        {"info from the engine", QtInfoMsg, "qml", "console.info", false},
        {"platform note", QtWarningMsg, "qt.qpa.xcb", "XDG_RUNTIME_DIR not set", false},
        {"no category", QtWarningMsg, nullptr, "plain warning", false},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(QmlWarningCounter::isQmlWarning(row.type, row.category, QString::fromLatin1(row.message)),
                  row.counts)
            << row.name;
    }
}

// Each counter starts at zero and counts only messages logged while it exists; of the three below,
// the platform note is left out, giving 2.
TEST(QmlWarningCounter, CountsWhileItLivesAndStartsFromNothing) {
    for (const char* name : {"first counter", "a later counter"}) {
        QmlWarningCounter counter;
        EXPECT_EQ(counter.count(), 0) << name;
        QMessageLogger(nullptr, 0, nullptr, "qml").warning("broken binding");
        QMessageLogger(nullptr, 0, nullptr, "qt.qpa.xcb").warning("platform note");
        QMessageLogger(nullptr, 0, nullptr, "js").critical("script failed");
        EXPECT_EQ(counter.count(), 2) << name;
    }
}

}  // namespace
}  // namespace corvanedesign
