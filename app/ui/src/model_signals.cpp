/*
 * Connects each notifying property declared by the model's own class to one signal on the
 * receiver, so any of those field changes raises that signal.
 */
#include "tarnelsetupui/model_signals.h"

#include <QMetaProperty>

namespace tarnelsetup::ui {

void followAllFields(QObject* model, QObject* receiver, const char* signal) {
    if (!model) return;
    const auto* meta = model->metaObject();
    // The signature, e.g. "stateChanged()", is normalized before it is looked up on the receiver.
    const auto target = receiver->metaObject()->method(
        receiver->metaObject()->indexOfSignal(QMetaObject::normalizedSignature(signal).constData()));
    // Starting at propertyOffset skips properties from base classes, such as QObject's objectName.
    for (int index = meta->propertyOffset(); index < meta->propertyCount(); ++index) {
        const auto property = meta->property(index);
        if (property.hasNotifySignal()) QObject::connect(model, property.notifySignal(), receiver, target);
    }
}

}  // namespace tarnelsetup::ui
