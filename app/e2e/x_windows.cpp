/*
 * Holds one XCB connection to the display named by the environment, opened in the constructor and
 * closed in the destructor. find lists the root window's direct children and keeps the one whose
 * _NET_WM_PID and _NET_WM_NAME both match, each property read being a blocking round trip.
 * isOnScreen reads the map state, requestClose sends a WM_DELETE_WINDOW client message, and click
 * and typeKeys run xdotool, reporting success only on exit code 0. Every XCB reply is released
 * through owned.
 */
#include "x_windows.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "tarneltesting/child_process.h"

namespace tarnele2e {

namespace {

// XCB replies are allocated with malloc and belong to the caller; this frees them on every return
// path, and a null reply (a failed request) stays an empty pointer.
template <typename Reply>
std::unique_ptr<Reply, decltype(&std::free)> owned(Reply* reply) {
    return {reply, &std::free};
}

}  // namespace

XWindows::XWindows() {
    connection_ = xcb_connect(nullptr, nullptr);
    // On a failed connection root_ stays 0; find checks connected() before using it.
    if (xcb_connection_has_error(connection_) != 0) return;
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
}

XWindows::~XWindows() {
    // xcb_connect returns a connection object even on failure, so it is disconnected in both
    // cases.
    xcb_disconnect(connection_);
}

bool XWindows::connected() const {
    return xcb_connection_has_error(connection_) == 0;
}

std::uint32_t XWindows::atom(const char* name) const {
    const auto reply = owned(xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, std::uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : std::uint32_t(XCB_ATOM_NONE);
}

QString XWindows::title(std::uint32_t window) const {
    const auto reply = owned(xcb_get_property_reply(
        connection_,
        xcb_get_property(connection_, 0, window, atom("_NET_WM_NAME"), atom("UTF8_STRING"), 0, 1024),
        nullptr));
    // A window without the property still replies, with zero length, so its title reads as empty.
    if (!reply) return {};
    return QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply.get())),
                             xcb_get_property_value_length(reply.get()));
}

std::optional<std::uint32_t> XWindows::pidOf(std::uint32_t window) const {
    const auto reply = owned(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, atom("_NET_WM_PID"), XCB_ATOM_CARDINAL, 0, 1),
        nullptr));
    // One 32-bit CARDINAL is 4 bytes; an absent property has length 0 and gives nullopt.
    if (!reply || xcb_get_property_value_length(reply.get()) != 4) return std::nullopt;
    return *static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
}

std::optional<std::uint32_t> XWindows::find(pid_t pid, const QString& wanted) const {
    if (!connected()) return std::nullopt;
    const auto tree = owned(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr));
    if (!tree) return std::nullopt;
    const auto* windows = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        // An empty optional never equals the pid, so windows without _NET_WM_PID are skipped.
        if (pidOf(windows[i]) == std::uint32_t(pid) && title(windows[i]) == wanted) return windows[i];
    }
    return std::nullopt;
}

bool XWindows::isOnScreen(std::uint32_t window) const {
    const auto reply = owned(xcb_get_window_attributes_reply(
        connection_, xcb_get_window_attributes(connection_, window), nullptr));
    // VIEWABLE needs the window and all its ancestors mapped; a failed request counts as not on
    // screen.
    return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

void XWindows::requestClose(std::uint32_t window) const {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atom("WM_PROTOCOLS");
    event.data.data32[0] = atom("WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    // Propagate 0 with an empty mask delivers the event to the client that created the window; the
    // flush sends it now rather than leaving it buffered.
    xcb_send_event(connection_, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
    xcb_flush(connection_);
}

bool XWindows::click(int x, int y) const {
    tarneltesting::ChildProcess xdotool(
        "/usr/bin/xdotool", {"mousemove", "--sync", std::to_string(x), std::to_string(y), "click", "1"});
    const auto outcome = xdotool.finish();
    // A run ended by a signal has not exited, so it counts as failure too.
    return outcome.exited() && outcome.exitCode() == 0;
}

bool XWindows::typeKeys(std::uint32_t window, const char* keys) const {
    tarneltesting::ChildProcess xdotool("/usr/bin/xdotool", {"windowfocus", "--sync", std::to_string(window),
                                                             "key", "--clearmodifiers", keys});
    const auto outcome = xdotool.finish();
    return outcome.exited() && outcome.exitCode() == 0;
}

}  // namespace tarnele2e
