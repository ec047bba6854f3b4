#include "row_writer.h"

#include <X11/X.h>

#include <sstream>

namespace lockrecorder {
namespace {

using platform::TStackedWindow;
using platform::TWindowRect;

bool Meets(const TWindowRect& a, const TWindowRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h && a.w > 0 && a.h > 0 &&
           b.w > 0 && b.h > 0;
}

// Whether any part of the window, its shapes or its insides reaches over the game's.
bool Beside(const TStackedWindow& w, const TWindowRect& game) {
    if (Meets(w.bounds, game)) return false;
    for (const TWindowRect& r : w.bounding)
        if (Meets(r, game)) return false;
    for (const TWindowRect& r : w.input)
        if (Meets(r, game)) return false;
    return true;
}

bool ManagersAllThrough(const TStackedWindow& w) {
    if (!w.managersOwn) return false;
    for (const TStackedWindow& c : w.children)
        if (!ManagersAllThrough(c)) return false;
    return true;
}

std::vector<TStackedWindow> TrimmedList(const std::vector<TStackedWindow>& windows, const TWindowRect& game) {
    std::vector<TStackedWindow> kept;
    for (const TStackedWindow& w : windows) {
        if (Beside(w, game)) continue;
        TStackedWindow k = w;
        k.children = ManagersAllThrough(w) ? std::vector<TStackedWindow>{} : TrimmedList(w.children, game);
        kept.push_back(k);
    }
    return kept;
}

std::string Rect(const TWindowRect& r) {
    std::ostringstream s;
    s << "{" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << "}";
    return s.str();
}

std::string Rects(const std::vector<TWindowRect>& rs) {
    std::string s = "{";
    for (size_t i = 0; i < rs.size(); ++i)
        s += (i ? ", " : "") + Rect(rs[i]);
    return s + "}";
}

std::string Windows(const std::vector<TStackedWindow>& ws);

std::string Window(const TStackedWindow& w) {
    const TWindowRect& b = w.bounds;
    std::ostringstream s;
    s << (w.managersOwn ? "Managers(" : "Client(") << b.x << ", " << b.y << ", " << b.w << ", " << b.h << ")";
    std::string text = s.str();
    const std::vector<TWindowRect> plain{b};
    if (w.bounding != plain || w.input != plain)
        text = "Shaped(" + text + ", " + Rects(w.bounding) + ", " + Rects(w.input) + ")";
    if (!w.children.empty()) text = "With(" + text + ", " + Windows(w.children) + ")";
    return text;
}

std::string Windows(const std::vector<TStackedWindow>& ws) {
    std::string s = "{";
    for (size_t i = 0; i < ws.size(); ++i)
        s += (i ? ", " : "") + Window(ws[i]);
    return s + "}";
}

const char* ModeName(int mode) {
    switch (mode) {
    case NotifyNormal:
        return "NotifyNormal";
    case NotifyGrab:
        return "NotifyGrab";
    case NotifyUngrab:
        return "NotifyUngrab";
    case NotifyWhileGrabbed:
        return "NotifyWhileGrabbed";
    }
    return "?";
}

const char* DetailName(int detail) {
    static const char* const names[] = {"NotifyAncestor",    "NotifyVirtual",          "NotifyInferior",
                                        "NotifyNonlinear",   "NotifyNonlinearVirtual", "NotifyPointer",
                                        "NotifyPointerRoot", "NotifyDetailNone"};
    return detail >= 0 && detail <= 7 ? names[detail] : "?";
}

std::string Events(const std::vector<platform::TFocusNote>& es) {
    std::string s = "{";
    for (size_t i = 0; i < es.size(); ++i) {
        const platform::TFocusNote& e = es[i];
        s += std::string(i ? ", " : "") + (e.onRoot ? "Root" : "") + (e.type == FocusIn ? "In(" : "Out(") +
             ModeName(e.mode) + ", " + DetailName(e.detail) + ")";
    }
    return s + "}";
}

const char* Says(const platform::TLockAnswer& a) {
    return a.locked ? "LOCKED" : a.inFront ? "IN_FRONT" : "AWAY";
}

std::string Start(const TStart& s) {
    std::ostringstream o;
    o << "{";
    const char* comma = "";
    if (s.grabHeld) o << comma << ".grabHeld = true", comma = ", ";
    if (!s.inputKnown) o << comma << ".inputKnown = false", comma = ", ";
    if (s.untouchedForMs) o << comma << ".untouchedForMs = " << s.untouchedForMs, comma = ", ";
    if (!s.focusGiven) o << comma << ".focusGiven = false";
    o << "}";
    return o.str();
}

// The row's lines stand 8 columns in, in the table's list, under the format's limit of 110, and
// leave room for the brackets that may close the row after them.
constexpr size_t WIDTH = 110 - 8 - 3;

// Where the bracket opening at open closes; text.size() when it does not.
size_t Closing(const std::string& text, size_t open) {
    int depth = 0;
    for (size_t i = open; i < text.size(); ++i) {
        depth += (text[i] == '(' || text[i] == '{') - (text[i] == ')' || text[i] == '}');
        if (depth == 0) return i;
    }
    return text.size();
}

// The pieces of text cut at each of the given characters that stand outside all brackets (the
// character begins the next piece, or, a comma, is dropped with the space after it).
std::vector<std::string> Cut(const std::string& text, char at) {
    std::vector<std::string> pieces{""};
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '(' || text[i] == '{') {
            const size_t close = Closing(text, i);
            pieces.back() += text.substr(i, close + 1 - i);
            i = close;
        } else if (text[i] == at && !pieces.back().empty()) {
            pieces.push_back(at == ',' ? "" : std::string(1, at));
            if (at == ',' && i + 1 < text.size() && text[i + 1] == ' ') ++i;
        } else {
            pieces.back() += text[i];
        }
    }
    return pieces;
}

// The helpers' text written from the given column on within WIDTH, broken as the format would
// break it: a chain of calls one call a line, 4 columns in; the items of a call's list packed line
// by line, lined up after its opening brackets, an item too long for its line broken the same way
// and the next item begun on a line of its own.
std::string Wrapped(const std::string& text, size_t column) {
    if (column + text.size() <= WIDTH) return text;
    const std::vector<std::string> calls = Cut(text, '.');
    if (calls.size() > 1) {
        std::string out = Wrapped(calls[0], column);
        for (size_t i = 1; i < calls.size(); ++i)
            out += "\n" + std::string(column + 4, ' ') + Wrapped(calls[i], column + 4);
        return out;
    }
    size_t open = text.find_first_of("({");
    if (open == std::string::npos) return text;
    size_t inside = open;
    while (inside + 1 < text.size() && (text[inside + 1] == '(' || text[inside + 1] == '{') &&
           Closing(text, inside + 1) + 1 == Closing(text, inside))
        ++inside;
    const size_t end = Closing(text, inside);
    const std::string head = text.substr(0, inside + 1), tail = text.substr(end);
    const size_t at = column + head.size(); // where the list's lines begin
    std::string out = head;
    size_t cursor = at;
    bool first = true, brokenBefore = false;
    for (const std::string& item : Cut(text.substr(inside + 1, end - inside - 1), ',')) {
        // An item goes on the line if it fits there with what follows it (a comma or a bracket),
        // unless the item before it was broken over lines.
        if (!first && !brokenBefore && cursor + 2 + item.size() + 1 <= WIDTH) {
            out += ", ";
            cursor += 2;
        } else if (!first) {
            out += ",\n" + std::string(at, ' ');
            cursor = at;
        }
        const std::string put = Wrapped(item, cursor);
        out += put;
        const size_t lastBreak = put.rfind('\n');
        cursor = lastBreak == std::string::npos ? cursor + put.size() : put.size() - lastBreak - 1;
        brokenBefore = lastBreak != std::string::npos;
        first = false;
    }
    return out + tail;
}

} // namespace

std::vector<TStackedWindow> Trimmed(const platform::TCoverScene& scene) {
    return TrimmedList(scene.above, scene.window);
}

std::string WriteRow(const TRecording& r) {
    std::ostringstream row;
    const platform::TCoverScene& first = r.looks.at(0).scene;
    row << "{\"" << r.what << "\",\n " << Start(r.start) << ",\n Scene(" << Rect(first.window) << ", "
        << Rect(first.screen) << (first.monitors.empty() ? "" : ", " + Rects(first.monitors)) << "),\n "
        << (r.looks.size() - 1) * LOOK_MS << ",\n {";
    TLockReplay replay(r.start);
    // The table's defaults: focused, shown, untouched, the saver off, nothing above.
    TSeen defaults;
    defaults.scene.window = first.window;
    const TSeen* before = &defaults;
    std::vector<TStackedWindow> aboveBefore;
    std::string saysBefore;
    for (size_t i = 0; i < r.looks.size(); ++i) {
        const TSeen& seen = r.looks[i];
        const std::string says = Says(replay.Look(int(i) * LOOK_MS, seen));
        const std::vector<TStackedWindow> above = Trimmed(seen.scene);
        std::string step;
        if (!seen.focus.empty()) step += ".Focus(" + Events(seen.focus) + ")";
        if (!(seen.scene.window == before->scene.window)) step += ".GameAt(" + Rect(seen.scene.window) + ")";
        if (above != aboveBefore) step += ".Over(" + Windows(above) + ")";
        if (seen.focused != before->focused) step += seen.focused ? ".Focused()" : ".Unfocused()";
        if (seen.touched != before->touched) step += seen.touched ? ".Touching()" : ".Still()";
        if (seen.shown != before->shown) step += seen.shown ? ".Shown()" : ".Hidden()";
        if (seen.saverOn != before->saverOn) step += seen.saverOn ? ".SaverOn()" : ".SaverOff()";
        if (says != saysBefore) step += ".Says(" + says + ")";
        if (!step.empty())
            row << (i ? ",\n  " : "") << Wrapped("At(" + std::to_string(i * LOOK_MS) + ")" + step, 2);
        before = &seen;
        aboveBefore = above;
        saysBefore = says;
    }
    row << "}},\n";
    return row.str();
}

} // namespace lockrecorder
