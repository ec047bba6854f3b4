#include "platform/window/x_window_stack.h"

#include "platform/window/x_monitors.h"

#include <X11/Xlib-xcb.h>
#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

namespace platform {
namespace {
namespace x_window_stack_cpp {

// An answer of xcb's, freed with it. Errors come back here, never to Xlib's handler.
template <typename T> struct TReply {
    T* reply = nullptr;
    TReply(T* r, xcb_generic_error_t* error) : reply(r) { std::free(error); }
    ~TReply() { std::free(reply); }
    TReply(TReply&& o) noexcept : reply(std::exchange(o.reply, nullptr)) {}
    TReply(const TReply&) = delete;
    T* operator->() const { return reply; }
    explicit operator bool() const { return reply != nullptr; }
};

// Waits for the answer to a question asked before.
template <typename Cookie, typename T>
TReply<T> Answer(T* (*reply)(xcb_connection_t*, Cookie, xcb_generic_error_t**), xcb_connection_t* c,
                 Cookie cookie) {
    xcb_generic_error_t* error = nullptr;
    T* answer = reply(c, cookie, &error);
    return TReply<T>(answer, error);
}

struct TReader {
    xcb_connection_t* c = nullptr;
    TWindowRect game; // a window that lies wholly beside it covers nothing of it
    bool shapes = false;
    // The window manager's client: the part of an id the server gives each client alike.
    uint32_t clientBits = 0;
    std::optional<uint32_t> managersClient;
};

struct TAsked {
    xcb_window_t id;
    int x, y; // the parent's inside on the root
};

struct TRead {
    xcb_window_t id = 0;
    int insideX = 0, insideY = 0;
    TStackedWindow window;
};

bool Meet(const TWindowRect& a, const TWindowRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Each window's children, bottom to top.
std::vector<std::vector<xcb_window_t>> Children(TReader& r, const std::vector<xcb_window_t>& parents) {
    std::vector<xcb_query_tree_cookie_t> asked;
    for (const xcb_window_t p : parents)
        asked.push_back(xcb_query_tree(r.c, p));
    std::vector<std::vector<xcb_window_t>> children;
    for (const xcb_query_tree_cookie_t cookie : asked) {
        const auto tree = Answer(xcb_query_tree_reply, r.c, cookie);
        if (!tree) {
            children.emplace_back();
            continue;
        }
        const xcb_window_t* list = xcb_query_tree_children(tree.reply);
        children.emplace_back(list, list + xcb_query_tree_children_length(tree.reply));
    }
    return children;
}

// A shape's rectangles on the root; the window's bounds where the server has no shapes.
std::vector<TWindowRect> Shape(TReader& r, xcb_shape_get_rectangles_cookie_t cookie, const TRead& w) {
    const auto shape = Answer(xcb_shape_get_rectangles_reply, r.c, cookie);
    if (!shape) return {w.window.bounds};
    std::vector<TWindowRect> rects;
    const xcb_rectangle_t* list = xcb_shape_get_rectangles_rectangles(shape.reply);
    for (int i = 0; i < xcb_shape_get_rectangles_rectangles_length(shape.reply); ++i)
        rects.push_back({w.insideX + list[i].x, w.insideY + list[i].y, list[i].width, list[i].height});
    return rects;
}

void ReadShapes(TReader& r, std::vector<std::optional<TRead>>& read) {
    std::vector<std::pair<xcb_shape_get_rectangles_cookie_t, xcb_shape_get_rectangles_cookie_t>> asked;
    for (const std::optional<TRead>& w : read)
        if (w && r.shapes)
            asked.emplace_back(xcb_shape_get_rectangles(r.c, w->id, XCB_SHAPE_SK_BOUNDING),
                               xcb_shape_get_rectangles(r.c, w->id, XCB_SHAPE_SK_INPUT));
    size_t next = 0;
    for (std::optional<TRead>& w : read) {
        if (!w) continue;
        w->window.bounding = w->window.input = {w->window.bounds};
        if (!r.shapes) continue;
        w->window.bounding = Shape(r, asked[next].first, *w);
        w->window.input = Shape(r, asked[next].second, *w);
        ++next;
    }
}

// The windows asked that are shown and drawn, with their places and shapes; none for the others.
std::vector<std::optional<TRead>> ReadShown(TReader& r, const std::vector<TAsked>& windows) {
    std::vector<std::pair<xcb_get_window_attributes_cookie_t, xcb_get_geometry_cookie_t>> asked;
    for (const TAsked& w : windows)
        asked.emplace_back(xcb_get_window_attributes(r.c, w.id), xcb_get_geometry(r.c, w.id));
    std::vector<std::optional<TRead>> read;
    for (size_t i = 0; i < windows.size(); ++i) {
        const auto a = Answer(xcb_get_window_attributes_reply, r.c, asked[i].first);
        const auto g = Answer(xcb_get_geometry_reply, r.c, asked[i].second);
        read.emplace_back();
        if (!a || !g || a->map_state != XCB_MAP_STATE_VIEWABLE || a->_class != XCB_WINDOW_CLASS_INPUT_OUTPUT)
            continue;
        const TAsked& w = windows[i];
        const int border = g->border_width;
        if (!Meet(r.game, {w.x + g->x, w.y + g->y, g->width + 2 * border, g->height + 2 * border})) continue;
        TRead& shown = read.back().emplace();
        shown.id = w.id;
        shown.insideX = w.x + g->x + border;
        shown.insideY = w.y + g->y + border;
        shown.window.bounds = {w.x + g->x, w.y + g->y, g->width + 2 * border, g->height + 2 * border};
        shown.window.managersOwn = r.managersClient && (w.id & r.clientBits) == *r.managersClient;
    }
    ReadShapes(r, read);
    return read;
}

// Where the cover looks into a window: the manager's own (a frame) or one that takes no input.
bool LookedInto(const TStackedWindow& w) {
    return w.managersOwn || w.input.empty();
}

// The windows asked, and down to COVER_DEPTH the children of those the cover looks into, a level at once.
std::vector<std::optional<TStackedWindow>> ReadWindows(TReader& r, const std::vector<TAsked>& windows,
                                                       int depth) {
    std::vector<std::optional<TRead>> read = ReadShown(r, windows);
    std::vector<size_t> parents;
    std::vector<xcb_window_t> ids;
    for (size_t i = 0; i < read.size(); ++i)
        if (read[i] && depth < COVER_DEPTH && LookedInto(read[i]->window)) {
            parents.push_back(i);
            ids.push_back(read[i]->id);
        }
    const std::vector<std::vector<xcb_window_t>> children = Children(r, ids);
    std::vector<TAsked> below;
    std::vector<size_t> parentOf;
    for (size_t p = 0; p < parents.size(); ++p)
        for (const xcb_window_t child : children[p]) {
            below.push_back({child, read[parents[p]]->insideX, read[parents[p]]->insideY});
            parentOf.push_back(parents[p]);
        }
    if (!below.empty()) {
        std::vector<std::optional<TStackedWindow>> inside = ReadWindows(r, below, depth + 1);
        for (size_t i = 0; i < inside.size(); ++i)
            if (inside[i]) read[parentOf[i]]->window.children.push_back(std::move(*inside[i]));
    }
    std::vector<std::optional<TStackedWindow>> windowsRead;
    for (std::optional<TRead>& w : read)
        windowsRead.push_back(w ? std::optional<TStackedWindow>(std::move(w->window)) : std::nullopt);
    return windowsRead;
}

// The manager's check window's client, where a manager says it runs.
std::optional<uint32_t> ManagersClient(TReader& r, xcb_window_t root) {
    const char name[] = "_NET_SUPPORTING_WM_CHECK";
    const auto atom = Answer(xcb_intern_atom_reply, r.c, xcb_intern_atom(r.c, 1, sizeof name - 1, name));
    if (!atom || atom->atom == XCB_ATOM_NONE) return std::nullopt;
    const auto check = Answer(xcb_get_property_reply, r.c,
                              xcb_get_property(r.c, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1));
    if (!check || xcb_get_property_value_length(check.reply) < 4) return std::nullopt;
    const xcb_window_t window = *static_cast<const xcb_window_t*>(xcb_get_property_value(check.reply));
    return window & r.clientBits;
}

// The child of the root that holds the window (the manager's frame, or the window itself), and the
// root's children bottom to top.
xcb_window_t TopLevel(TReader& r, xcb_window_t window, xcb_window_t root, std::vector<xcb_window_t>& stack) {
    for (int depth = 0; depth < 16; ++depth) {
        const auto tree = Answer(xcb_query_tree_reply, r.c, xcb_query_tree(r.c, window));
        if (!tree || tree->parent == XCB_WINDOW_NONE) return XCB_WINDOW_NONE;
        if (tree->parent == root) {
            stack = Children(r, {root}).front();
            return window;
        }
        window = tree->parent;
    }
    return XCB_WINDOW_NONE;
}

bool ReadTheWindow(TReader& r, xcb_window_t window, xcb_window_t root, TWindowRect& inside) {
    const auto g = Answer(xcb_get_geometry_reply, r.c, xcb_get_geometry(r.c, window));
    const auto at =
        Answer(xcb_translate_coordinates_reply, r.c, xcb_translate_coordinates(r.c, window, root, 0, 0));
    if (!g || !at) return false;
    inside = {at->dst_x, at->dst_y, g->width, g->height};
    return true;
}

} // namespace x_window_stack_cpp
} // namespace

bool ReadCoverScene(_XDisplay* x, unsigned long window, TCoverScene& scene) {
    using namespace x_window_stack_cpp;
    TReader r;
    r.c = XGetXCBConnection(x);
    const xcb_setup_t* setup = xcb_get_setup(r.c);
    r.clientBits = ~setup->resource_id_mask;
    const xcb_query_extension_reply_t* shape = xcb_get_extension_data(r.c, &xcb_shape_id);
    r.shapes = shape && shape->present;
    const xcb_window_t root = DefaultRootWindow(x);
    std::vector<xcb_window_t> stack;
    const xcb_window_t top = TopLevel(r, xcb_window_t(window), root, stack);
    if (top == XCB_WINDOW_NONE || !ReadTheWindow(r, xcb_window_t(window), root, scene.window)) return false;
    r.game = scene.window;
    r.managersClient = ManagersClient(r, root);
    // The root's size now: Xlib's is the one it had when the connection opened.
    const auto rootSize = Answer(xcb_get_geometry_reply, r.c, xcb_get_geometry(r.c, root));
    if (!rootSize) return false;
    scene.screen = {0, 0, rootSize->width, rootSize->height};
    scene.monitors.clear();
    for (const TMonitor& m : XMonitors(x))
        scene.monitors.push_back(m.rect);
    std::vector<TAsked> above;
    bool seen = false;
    for (const xcb_window_t w : stack) {
        if (seen) above.push_back({w, 0, 0});
        seen = seen || w == top;
    }
    scene.above.clear();
    for (std::optional<TStackedWindow>& w : ReadWindows(r, above, 0))
        if (w) scene.above.push_back(std::move(*w));
    return seen;
}

} // namespace platform
