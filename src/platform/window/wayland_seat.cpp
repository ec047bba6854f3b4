/*
 * Finds which kinds of input device the compositor's seats offer, through libwayland-client calls
 * looked up at run time. The first WaylandSeatDevices call for a display binds its seats on a
 * private queue and waits for the answers; later calls dispatch what has already arrived there.
 * The listeners run inside those calls and write into the records that one shared TAsking holds,
 * from which the answer is put together.
 */
#include "platform/window/wayland_seat.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {
namespace {
namespace wayland_seat_cpp {

// libwayland-client's types, opaque here: the few calls are looked up, not linked.
struct Proxy;
struct Queue;
// Reached by pointer alone, so libwayland's further members can be left out, but name must stay
// first.
struct Interface {
    const char* name;
};

using MarshalFlags = Proxy* (*)(Proxy*, uint32_t, const Interface*, uint32_t, uint32_t, ...);
using AddListener = int (*)(Proxy*, void (**)(void), void*);
using Roundtrip = int (*)(void*, Queue*);
using DispatchPending = int (*)(void*, Queue*);
using CreateQueue = Queue* (*)(void*);
using CreateWrapper = void* (*)(void*);
using DestroyWrapper = void (*)(void*);
using SetQueue = void (*)(Proxy*, Queue*);
using GetVersion = uint32_t (*)(Proxy*);

// A request's number is its place in its interface's list, from 0: wl_display has sync before
// get_registry.
constexpr uint32_t DISPLAY_GET_REGISTRY = 1;
constexpr uint32_t REGISTRY_BIND = 0;
constexpr uint32_t SEAT_POINTER = 1, SEAT_KEYBOARD = 2, SEAT_TOUCH = 4;

struct TLibrary {
    MarshalFlags marshalFlags = nullptr;
    AddListener addListener = nullptr;
    Roundtrip roundtrip = nullptr;
    DispatchPending dispatchPending = nullptr;
    CreateQueue createQueue = nullptr;
    CreateWrapper createWrapper = nullptr;
    DestroyWrapper destroyWrapper = nullptr;
    SetQueue setQueue = nullptr;
    GetVersion getVersion = nullptr;
    const Interface* registryInterface = nullptr;
    const Interface* seatInterface = nullptr;
};

template <typename F> bool Find(void* library, const char* name, F& to) {
    to = reinterpret_cast<F>(dlsym(library, name));
    return to != nullptr;
}

// SDL's copy, never loaded by the game itself: where SDL has not loaded it, the game is not on
// Wayland.
bool Load(TLibrary& l) {
    // The handle is not closed, which keeps the library loaded while the pointers found in it are
    // in use.
    void* library = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_NOLOAD);
    if (!library) return false;
    // The first name not found ends the chain, and with it the whole asking.
    return Find(library, "wl_proxy_marshal_flags", l.marshalFlags) &&
           Find(library, "wl_proxy_add_listener", l.addListener) &&
           Find(library, "wl_display_roundtrip_queue", l.roundtrip) &&
           Find(library, "wl_display_dispatch_queue_pending", l.dispatchPending) &&
           Find(library, "wl_display_create_queue", l.createQueue) &&
           Find(library, "wl_proxy_create_wrapper", l.createWrapper) &&
           Find(library, "wl_proxy_wrapper_destroy", l.destroyWrapper) &&
           Find(library, "wl_proxy_set_queue", l.setQueue) &&
           Find(library, "wl_proxy_get_version", l.getVersion) &&
           Find(library, "wl_registry_interface", l.registryInterface) &&
           Find(library, "wl_seat_interface", l.seatInterface);
}

struct TSeat {
    // The registry's number for the seat, by which GlobalRemove finds it again.
    uint32_t name = 0;
    uint32_t capabilities = 0;
};

// The asking, kept for the connection's life: a seat's devices come and go.
struct TAsking {
    void* display = nullptr;
    bool failed = false;
    TLibrary library;
    Queue* queue = nullptr;
    std::vector<TSeat*> seats; // kept as long as their proxies, which hold them
};

TAsking& Asking() {
    static TAsking asking;
    return asking;
}

// Each event carries the full set, so it replaces the old one: 3 followed by 1 means the keyboard
// has gone.
void SeatCapabilities(void* data, Proxy*, uint32_t capabilities) {
    static_cast<TSeat*>(data)->capabilities = capabilities;
}
void SeatName(void*, Proxy*, const char*) {}

// libwayland picks the handler by the event's number, so the order must be the protocol's.
void (*const SEAT_LISTENER[])(void) = {reinterpret_cast<void (*)(void)>(&SeatCapabilities),
                                       reinterpret_cast<void (*)(void)>(&SeatName)};

void Global(void* data, Proxy* registry, uint32_t name, const char* interface, uint32_t) {
    TAsking& a = *static_cast<TAsking*>(data);
    if (std::string_view(interface) != a.library.seatInterface->name) return;
    // Bind's new object has no fixed type, so the interface's name and version go before the null
    // that stands for it. Version 1 already tells capabilities.
    Proxy* seat = a.library.marshalFlags(registry, REGISTRY_BIND, a.library.seatInterface, 1, 0, name,
                                         a.library.seatInterface->name, 1u, nullptr);
    if (!seat) return;
    // On the heap, because the listener keeps the record's address, which must hold as the vector
    // grows.
    a.seats.push_back(new TSeat{name, 0});
    a.library.addListener(seat, const_cast<void (**)(void)>(SEAT_LISTENER), a.seats.back());
}

// A seat gone has no devices; its proxy stays, as nothing more comes for it.
void GlobalRemove(void* data, Proxy*, uint32_t name) {
    for (TSeat* seat : static_cast<TAsking*>(data)->seats)
        if (seat->name == name) seat->capabilities = 0;
}

void (*const REGISTRY_LISTENER[])(void) = {reinterpret_cast<void (*)(void)>(&Global),
                                           reinterpret_cast<void (*)(void)>(&GlobalRemove)};

// The registry on the game's queue, then the seats it names and their first capabilities.
bool Ask(TAsking& a, void* display) {
    // Set before anything can fail, so that a failed asking is not repeated at each call.
    a.display = display;
    if (!Load(a.library)) return false;
    TLibrary& l = a.library;
    a.queue = l.createQueue(display);
    // The wrapper takes the queue in place of SDL's display proxy, whose own events stay where SDL
    // reads them. The registry inherits the queue, and the seats inherit it from the registry.
    void* wrapper = l.createWrapper(display);
    if (!a.queue || !wrapper) return false;
    l.setQueue(static_cast<Proxy*>(wrapper), a.queue);
    Proxy* registry = l.marshalFlags(static_cast<Proxy*>(wrapper), DISPLAY_GET_REGISTRY, l.registryInterface,
                                     l.getVersion(static_cast<Proxy*>(wrapper)), 0, nullptr);
    l.destroyWrapper(wrapper);
    if (!registry) return false;
    l.addListener(registry, const_cast<void (**)(void)>(REGISTRY_LISTENER), &a);
    // The first round trip brings the globals, at which Global binds the seats; the second brings
    // their capabilities.
    return l.roundtrip(display, a.queue) >= 0 && l.roundtrip(display, a.queue) >= 0;
}

} // namespace wayland_seat_cpp
} // namespace

std::optional<TSeatDevices> WaylandSeatDevices(SDL_Window* window) {
    using namespace wayland_seat_cpp;
    SDL_SysWMinfo info;
    // SDL checks this version before it fills in the rest.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WAYLAND)
        return std::nullopt;
    void* display = info.info.wl.display;
    TAsking& a = Asking();
    if (a.display != display) {
        a.failed = !Ask(a, display);
    } else if (!a.failed) {
        // What the compositor told since SDL last read the connection.
        a.failed = a.library.dispatchPending(display, a.queue) < 0;
    }
    if (a.failed) return std::nullopt;
    // Seats add up: one with 3 and one with 4 give all three devices. With no seat the answer is a
    // value with all false, not nullopt.
    TSeatDevices devices;
    for (const TSeat* seat : a.seats) {
        devices.keyboard = devices.keyboard || (seat->capabilities & SEAT_KEYBOARD);
        devices.pointer = devices.pointer || (seat->capabilities & SEAT_POINTER);
        devices.touch = devices.touch || (seat->capabilities & SEAT_TOUCH);
    }
    return devices;
}

} // namespace platform
