#include "corvanedesign/qml_warning_counter.h"

#include <atomic>

namespace corvanedesign {

namespace {

// Qt's message handler is a plain function, so the count it feeds lives here; one counter at a time.
std::atomic<int> warnings{0};
QtMessageHandler previous = nullptr;

void countWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (QmlWarningCounter::isQmlWarning(type, context.category, message)) ++warnings;
    if (previous != nullptr) previous(type, context, message);
}

}  // namespace

QmlWarningCounter::QmlWarningCounter() {
    warnings = 0;
    previous = qInstallMessageHandler(countWarnings);
}

QmlWarningCounter::~QmlWarningCounter() {
    qInstallMessageHandler(previous);
    previous = nullptr;
}

int QmlWarningCounter::count() const {
    return warnings.load();
}

bool QmlWarningCounter::isQmlWarning(QtMsgType type, const char* category, const QString& message) {
    if (type == QtDebugMsg || type == QtInfoMsg) return false;
    const QLatin1StringView name(category != nullptr ? category : "");
    return name.startsWith(QLatin1StringView("qml")) || name == QLatin1StringView("js") ||
           message.contains(QLatin1StringView(".qml:"));
}

}  // namespace corvanedesign
