// SetupModel: notifications.
#include "tarnelapp/setup_model.h"

namespace tarnelapp {

// While the app is the active one, the user already sees the result, so no system notification is
// posted.
void SetupModel::postNotification(const QString& title, const QString& body) {
    if (ports_.activity->isActive()) return;
    ports_.notifier->post(title, body);
}

}  // namespace tarnelapp
