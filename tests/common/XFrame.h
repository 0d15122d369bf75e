#pragma once
// Where the user sees a window, straight from the X server, and the user's
// way of moving it: through the window manager. Qt's own idea of a window's
// frame can lag behind for a while after the window is mapped.
#include <QGuiApplication>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace XFrame {

inline xcb_connection_t* Connection()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

template <typename T> using TReply = std::unique_ptr<T, decltype(&std::free)>;

// The window manager's frame around Window on the screen (Window itself
// when nothing frames it); empty when the server does not know the window.
inline QRect OnScreen(const QWidget* Window)
{
    xcb_connection_t* c = Connection();
    if (!c)
        return {};
    xcb_window_t w = xcb_window_t(Window->winId());
    for (;;) {
        TReply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr), &std::free);
        if (!tree)
            return {};
        if (tree->parent == tree->root)
            break;
        w = tree->parent;
    }
    TReply<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr), &std::free);
    return g ? QRect(g->x, g->y, g->width + 2 * g->border_width, g->height + 2 * g->border_width) : QRect();
}

// Where Window's client area is on the screen, as the server has it.
inline QPoint ClientOnScreen(const QWidget* Window)
{
    xcb_connection_t* c = Connection();
    if (!c)
        return {};
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    TReply<xcb_translate_coordinates_reply_t> r(
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, xcb_window_t(Window->winId()), root, 0, 0), nullptr), &std::free);
    return r ? QPoint(r->dst_x, r->dst_y) : QPoint();
}

// Asks the window manager to move Window's frame to At, as a user's drag of
// its title bar does; the program hears of it as of any move by the user.
inline bool MoveByWindowManager(const QWidget* Window, QPoint At)
{
    xcb_connection_t* c = Connection();
    if (!c)
        return false;
    const char name[] = "_NET_MOVERESIZE_WINDOW";
    TReply<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr), &std::free);
    if (!atom)
        return false;
    xcb_client_message_event_t e {};
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = xcb_window_t(Window->winId());
    e.type = atom->atom;
    // The frame's corner is the reference point, x and y are given, and the
    // request is the user's.
    e.data.data32[0] = XCB_GRAVITY_NORTH_WEST | 1u << 8 | 1u << 9 | 2u << 12;
    e.data.data32[1] = uint32_t(At.x());
    e.data.data32[2] = uint32_t(At.y());
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
        reinterpret_cast<const char*>(&e));
    return xcb_flush(c) > 0;
}

} // namespace XFrame
