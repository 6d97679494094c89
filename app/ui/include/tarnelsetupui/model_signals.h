// Connects every published field's change signal of `model` to `receiver`'s `slot`, so a view state that
// derives its texts from many fields announces one change for any of them. Main thread.
#pragma once

#include <QObject>

namespace tarnelsetup::ui {

void followAllFields(QObject* model, QObject* receiver, const char* signal);

}  // namespace tarnelsetup::ui
