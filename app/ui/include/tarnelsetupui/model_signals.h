// Connects every published field's change signal of `model` to `receiver`'s `slot`, so a view state that
// derives its texts from many fields announces one change for any of them. Main thread.
#pragma once

#include <QObject>
#include <QPointer>

namespace tarnelsetup::ui {

void followAllFields(QObject* model, QObject* receiver, const char* signal);

// Moves `receiver` from the model held in `held` to `model`: drops every connection from the old one, then
// follows every field of the new one into `signal`. False, and nothing done, when `model` is already held.
template <class Model>
bool followModel(QPointer<Model>& held, Model* model, QObject* receiver, const char* signal) {
    if (held == model) return false;
    if (held) QObject::disconnect(held, nullptr, receiver, nullptr);
    held = model;
    followAllFields(model, receiver, signal);
    return true;
}

}  // namespace tarnelsetup::ui
