// DBusNotifier: the notification port over the desktop's org.freedesktop.Notifications service on the session
// bus. Each post is a new notification (replaces id 0) with the freedesktop sound "message-new-instant"; the
// call is sent without waiting for the reply. Title and body are plain text; the body is sent escaped, since
// servers may read it as markup. Without a session bus, or when the service refuses, nothing
// happens. Main thread.
#pragma once

#include <QDBusConnection>

#include "tarnelapp/notifier.h"

namespace tarnelplatform {

class DBusNotifier : public tarnelapp::Notifier {
  public:
    DBusNotifier();
    explicit DBusNotifier(QDBusConnection bus);
    void post(const QString& title, const QString& body) override;

  private:
    QDBusConnection bus_;
};

}  // namespace tarnelplatform
