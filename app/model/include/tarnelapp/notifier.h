// Notifier: posts one desktop notification with the default sound, delivered at once. Each call is its own
// notification, even with the same title. A notification the desktop refuses, or no notification service at
// all, is dropped silently. Main thread; never blocks for long and never throws.
#pragma once

#include <QString>

namespace tarnelapp {

class Notifier {
  public:
    virtual ~Notifier() = default;
    virtual void post(const QString& title, const QString& body) = 0;
};

}  // namespace tarnelapp
