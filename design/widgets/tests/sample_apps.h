// Apps for the app switcher tests, built field by field so each row states only what it is about.
#pragma once

#include <QStringList>

#include "corvanedesign/cv_app_switcher_app.h"
#include "qt_printers.h"

namespace corvanedesign::testing {

inline CVAppSwitcherApp sampleApp(const QString& id, const QString& name = {}) {
    CVAppSwitcherApp app;
    app.id = id;
    app.name = name.isEmpty() ? id : name;
    return app;
}

inline QStringList idsOf(const QList<CVAppSwitcherApp>& apps) {
    QStringList ids;
    for (const CVAppSwitcherApp& app : apps) {
        ids.append(app.id);
    }
    return ids;
}

}  // namespace corvanedesign::testing
