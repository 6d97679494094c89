// The updater's types as QML sees them, so views can declare `required property TarnelUpdater updater`. The
// logic library stays free of QML; these declarations live with the views. Neither type is created in QML:
// the application owns the one updater and the updater owns its controller.
#pragma once

#include <QtQml/qqml.h>

#include "tarnelupdater/tarnel_updater.h"
#include "tarnelupdater/update_controller.h"

namespace tarnelupdater::qml {

struct TarnelUpdaterForeign {
    Q_GADGET
    QML_FOREIGN(tarnelupdater::TarnelUpdater)
    QML_NAMED_ELEMENT(TarnelUpdater)
    QML_UNCREATABLE("The application owns the one updater.")
};

struct UpdateControllerForeign {
    Q_GADGET
    QML_FOREIGN(tarnelupdater::UpdateController)
    QML_NAMED_ELEMENT(UpdateController)
    QML_UNCREATABLE("The updater makes its one controller.")
};

}  // namespace tarnelupdater::qml
