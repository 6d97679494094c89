/*
 * Reads another application's widget tree from the AT-SPI accessibility bus for end-to-end checks.
 * The constructor finds that bus through the session bus, switching accessibility on along the
 * way, and keeps one named connection to it; every query after that is a blocking call on that
 * connection. Lookups start at the registry's root, whose children are the running applications.
 * They pick those whose Name equals the application given at construction and walk their children
 * depth first through GetChildren. Names, descriptions, roles, state bits and screen extents each
 * take their own call per object, and a failed call reads as empty, false or absent while the walk
 * goes on.
 */
#include "accessibility_tree.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <array>
#include <vector>

namespace tarnele2e {

namespace {

// The AT-SPI interface of every accessible object: the one GetChildren, GetRoleName and GetState
// are called on, and the interface whose Name and Description properties are read.
const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");
// Together with the registry's service, this is the object whose children are the applications on
// the bus.
const QString kRoot = QStringLiteral("/org/a11y/atspi/accessible/root");
// The AT-SPI state numbers, as bits of the state set: the object and its ancestors are visible.
constexpr int kVisibleBit = 30;
// The names of the AT-SPI states by number (those a check here reads; the rest unnamed).
constexpr std::array<const char*, 44> kStateNames{
    nullptr,         "active",     "armed",     "busy",      "checked", "collapsed", nullptr,      "editable",
    "enabled",       "expandable", "expanded",  "focusable", "focused", nullptr,     nullptr,      nullptr,
    nullptr,         nullptr,      nullptr,     nullptr,     "pressed", nullptr,     "selectable", "selected",
    "sensitive",     "showing",    nullptr,     nullptr,     nullptr,   nullptr,     "visible",    nullptr,
    "indeterminate", nullptr,      nullptr,     nullptr,     nullptr,   nullptr,     nullptr,      nullptr,
    nullptr,         "checkable",  "has popup", "read only"};
// Deeper than any window of the application; a cycle in a broken tree ends here.
constexpr int kDepthLimit = 64;

// Returns the address of the accessibility bus, or an empty string when GetAddress does not answer
// with a normal reply.
QString a11yBusAddress() {
    auto session = QDBusConnection::sessionBus();
    // The accessibility bus's launcher puts its socket in the runtime folder it is started with: this
    // session's own, so parallel sessions never share one.
    const auto runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // Without the variable nothing is sent, and the launcher gets whatever activation environment
    // the session bus already has.
    if (!runtime.isEmpty()) {
        auto update = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("UpdateActivationEnvironment"));
        // Registered so that the map can be sent as the string-to-string dictionary that
        // UpdateActivationEnvironment takes.
        qDBusRegisterMetaType<QMap<QString, QString>>();
        update << QVariant::fromValue(QMap<QString, QString>{{QStringLiteral("XDG_RUNTIME_DIR"), runtime}});
        session.call(update);
    }
    // Sent before GetAddress is asked; its reply, like the update's, is not read.
    auto enable = QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"));
    enable << QStringLiteral("org.a11y.Status") << QStringLiteral("IsEnabled")
           << QVariant::fromValue(QDBusVariant(true));
    session.call(enable);
    const auto reply = session.call(
        QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                       QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")));
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
               ? reply.arguments().first().toString()
               : QString();
}

// The direct children of an object, as (service, path) pairs read from GetChildren's array of
// structures; the list is empty when the call fails, so that branch of a walk just ends.
std::vector<AccessibleObject> children(const QDBusConnection& bus, const AccessibleObject& object) {
    const auto reply = bus.call(QDBusMessage::createMethodCall(object.service, object.path, kAccessible,
                                                               QStringLiteral("GetChildren")));
    std::vector<AccessibleObject> found;
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return found;
    const auto list = reply.arguments().first().value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd()) {
        AccessibleObject child;
        QDBusObjectPath path;
        list.beginStructure();
        // Each structure holds the bus name first, then the object path, which is unwrapped into a
        // plain string.
        list >> child.service >> path;
        list.endStructure();
        child.path = path.path();
        found.push_back(child);
    }
    list.endArray();
    return found;
}

}  // namespace

// The bus address is fetched while the member is built, with its side effects on the session. When
// that fails the connection is not connected, and every query below returns its empty result.
AccessibilityTree::AccessibilityTree(const QString& application)
    : application_(application),
      bus_(QDBusConnection::connectToBus(a11yBusAddress(), QStringLiteral("e2e-accessibility"))) {}

AccessibilityTree::~AccessibilityTree() {
    // Drops the connection by the same name it was opened under.
    QDBusConnection::disconnectFromBus(QStringLiteral("e2e-accessibility"));
}

// Only applications whose accessible Name equals the one given at construction are searched, each
// from depth 0; the first hit in the first such application wins.
std::optional<AccessibleObject> AccessibilityTree::findVisible(const QString& name,
                                                               const QString& role) const {
    if (!bus_.isConnected()) return std::nullopt;
    const AccessibleObject registry{QStringLiteral("org.a11y.atspi.Registry"), kRoot};
    for (const auto& application : children(bus_, registry)) {
        if (nameOf(application) != application_) continue;
        if (auto found = search(application, name, role, 0)) return found;
    }
    return std::nullopt;
}

// A search with an empty name never matches, so it visits every object under each matching
// application and only fills `seen`.
QString AccessibilityTree::visibleNames() const {
    QStringList seen;
    if (!bus_.isConnected()) return QStringLiteral("(no accessibility bus)");
    const AccessibleObject registry{QStringLiteral("org.a11y.atspi.Registry"), kRoot};
    for (const auto& application : children(bus_, registry)) {
        if (nameOf(application) == application_) search(application, QString(), QString(), 0, &seen);
    }
    return seen.join(QLatin1Char('\n'));
}

// Searches depth first in the bus's child order. It descends into every child, visible or not, so
// a visible object under a hidden one is still found.
std::optional<AccessibleObject> AccessibilityTree::search(const AccessibleObject& from, const QString& name,
                                                          const QString& role, int depth,
                                                          QStringList* seen) const {
    // Depth 65 is the first level cut off.
    if (depth > kDepthLimit) return std::nullopt;
    for (const auto& child : children(bus_, from)) {
        const auto childName = nameOf(child);
        // Names are collected in visiting order and may repeat.
        if (seen != nullptr && !childName.isEmpty() && isVisible(child)) seen->append(childName);
        // The role is asked for last, so the extra call is made only for a visible object with the
        // right name; `this->` is needed because the parameter `role` hides the member function.
        if (!name.isEmpty() && childName == name && isVisible(child) &&
            (role.isEmpty() || this->role(child) == role))
            return child;
        if (auto found = search(child, name, role, depth + 1, seen)) return found;
    }
    return std::nullopt;
}

QString AccessibilityTree::nameOf(const AccessibleObject& object) const {
    return property(object, QStringLiteral("Name"));
}

QString AccessibilityTree::description(const AccessibleObject& object) const {
    return property(object, QStringLiteral("Description"));
}

// Calls Properties.Get with the accessible interface and the property's name and returns the
// variant's value as text, or an empty string when the call fails.
QString AccessibilityTree::property(const AccessibleObject& object, const QString& name) const {
    auto get = QDBusMessage::createMethodCall(object.service, object.path,
                                              QStringLiteral("org.freedesktop.DBus.Properties"),
                                              QStringLiteral("Get"));
    get << kAccessible << name;
    const auto reply = bus_.call(get);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
    return reply.arguments().first().value<QDBusVariant>().variant().toString();
}

QString AccessibilityTree::role(const AccessibleObject& object) const {
    const auto reply = bus_.call(QDBusMessage::createMethodCall(object.service, object.path, kAccessible,
                                                                QStringLiteral("GetRoleName")));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
    return reply.arguments().first().toString();
}

// Walks the 44 numbered bits in ascending order, which is also the order of the returned names;
// bits with no name in the table are left out. Each bit costs its own GetState call.
QStringList AccessibilityTree::states(const AccessibleObject& object) const {
    QStringList names;
    for (std::size_t bit = 0; bit < kStateNames.size(); ++bit) {
        if (stateBit(object, static_cast<int>(bit)) && kStateNames[bit] != nullptr)
            names.append(QString::fromLatin1(kStateNames[bit]));
    }
    return names;
}

// Unlike search, a hidden object cuts off its whole subtree here. Each line is indented two spaces
// per level: at depth 1 a button reads as `  push button "Continue" () [...]`, where an empty
// description leaves the parentheses empty.
void AccessibilityTree::describe(const AccessibleObject& object, int depth, QStringList* lines) const {
    if (depth > kDepthLimit || !isVisible(object)) return;
    lines->append(QString(depth * 2, QLatin1Char(' ')) + role(object) + QStringLiteral(" \"") +
                  nameOf(object) + QStringLiteral("\" (") + description(object) + QStringLiteral(") [") +
                  states(object).join(QLatin1Char(' ')) + QLatin1Char(']'));
    for (const auto& child : children(bus_, object)) describe(child, depth + 1, lines);
}

// Each window of each matching application is described from depth 0, so the windows' top lines
// are unindented, one window after another.
QString AccessibilityTree::describeApplication() const {
    QStringList lines;
    if (!bus_.isConnected()) return QStringLiteral("(no accessibility bus)");
    const AccessibleObject registry{QStringLiteral("org.a11y.atspi.Registry"), kRoot};
    for (const auto& application : children(bus_, registry)) {
        if (nameOf(application) != application_) continue;
        for (const auto& window : children(bus_, application)) describe(window, 0, &lines);
    }
    return lines.join(QLatin1Char('\n'));
}

QString AccessibilityTree::describeTree(const AccessibleObject& object) const {
    QStringList lines;
    describe(object, 0, &lines);
    return lines.join(QLatin1Char('\n'));
}

bool AccessibilityTree::isVisible(const AccessibleObject& object) const {
    return stateBit(object, kVisibleBit);
}

// The state set arrives as an array of 32-bit words, with bit n stored as bit n % 32 of word n /
// 32. Bit 30 is mask 1 << 30 in word 0, and bit 41 is mask 1 << 9 in word 1. A failed call or a
// too-short array reads as the bit being clear.
bool AccessibilityTree::stateBit(const AccessibleObject& object, int bit) const {
    const auto reply = bus_.call(
        QDBusMessage::createMethodCall(object.service, object.path, kAccessible, QStringLiteral("GetState")));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return false;
    const auto words = reply.arguments().first().value<QDBusArgument>();
    std::vector<quint32> set;
    words.beginArray();
    while (!words.atEnd()) {
        quint32 word = 0;
        words >> word;
        set.push_back(word);
    }
    words.endArray();
    const auto word = static_cast<std::size_t>(bit / 32);
    return word < set.size() && (set[word] & (1u << (bit % 32))) != 0;
}

// Asks the Component interface for the object's box and returns its middle point, rounded down: a
// box at (100, 40) that is 81 by 30 gives (140, 55).
std::optional<std::pair<int, int>> AccessibilityTree::centre(const AccessibleObject& object) const {
    auto extents = QDBusMessage::createMethodCall(object.service, object.path,
                                                  QStringLiteral("org.a11y.atspi.Component"),
                                                  QStringLiteral("GetExtents"));
    extents << quint32(0);  // screen coordinates
    const auto reply = bus_.call(extents);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return std::nullopt;
    const auto box = reply.arguments().first().value<QDBusArgument>();
    int x = 0, y = 0, width = 0, height = 0;
    box.beginStructure();
    box >> x >> y >> width >> height;
    box.endStructure();
    // A box with no area gives no point.
    if (width <= 0 || height <= 0) return std::nullopt;
    return std::pair{x + width / 2, y + height / 2};
}

}  // namespace tarnele2e
