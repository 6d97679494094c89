// AccessibilityTree: an application's widgets as a screen reader sees them, read over the desktop's
// accessibility bus (AT-SPI): each object's name, role, states and description, whether it is visible, and
// where it is on the screen.
// Turning accessibility on is the desktop's own switch (org.a11y.Status IsEnabled on the session bus), so the
// application under test runs unchanged. Every call is a blocking D-Bus call with D-Bus's own time-out; an
// object that goes away mid-walk is skipped. One thread.
#pragma once

#include <QDBusConnection>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

namespace tarnele2e {

struct AccessibleObject {
    QString service;
    QString path;
};

class AccessibilityTree {
  public:
    // Switches accessibility on for the session and connects to its accessibility bus; nothing when either
    // fails (the caller's checks then find nothing).
    explicit AccessibilityTree(const QString& application);
    ~AccessibilityTree();

    bool connected() const { return bus_.isConnected(); }
    // The first visible object named exactly `name` in the application's windows, depth first; with a
    // `role`, the first of that role.
    std::optional<AccessibleObject> findVisible(const QString& name, const QString& role = {}) const;
    // The names of every visible named object, one a line (for a failure's report).
    QString visibleNames() const;
    // The centre of the object on the screen, in X's coordinates.
    std::optional<std::pair<int, int>> centre(const AccessibleObject& object) const;
    // The object's states by their AT-SPI names ("checked", "selected", "focused", ...), in the bus's order.
    QStringList states(const AccessibleObject& object) const;
    // The object's role, as AT-SPI names it ("push button", "check box", "combo box", ...).
    QString role(const AccessibleObject& object) const;
    QString description(const AccessibleObject& object) const;
    // The visible objects under `object` (itself included), one a line: role, name, description and states
    // (for a failure's report).
    QString describeTree(const AccessibleObject& object) const;
    // The same for the whole application.
    QString describeApplication() const;

  private:
    // The first visible object named `name` under `from`; with an empty name, none, but every visible named
    // object goes to `seen`.
    std::optional<AccessibleObject> search(const AccessibleObject& from, const QString& name,
                                           const QString& role, int depth, QStringList* seen = nullptr) const;
    QString nameOf(const AccessibleObject& object) const;
    QString property(const AccessibleObject& object, const QString& name) const;
    void describe(const AccessibleObject& object, int depth, QStringList* lines) const;
    bool isVisible(const AccessibleObject& object) const;
    bool stateBit(const AccessibleObject& object, int bit) const;

    QString application_;
    QDBusConnection bus_;
};

}  // namespace tarnele2e
