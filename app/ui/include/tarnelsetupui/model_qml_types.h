// The setup model as QML sees it, so the screens can declare `required property SetupModel model`. The
// application makes the one model; QML never creates one.
#pragma once

#include <QtQml/qqml.h>

#include "tarnelapp/setup_model.h"

namespace tarnelsetup::ui {

struct SetupModelForeign {
    Q_GADGET
    QML_FOREIGN(tarnelapp::SetupModel)
    QML_NAMED_ELEMENT(SetupModel)
    QML_UNCREATABLE("The application owns the one setup model.")
};

}  // namespace tarnelsetup::ui
