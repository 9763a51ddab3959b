// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/plasma_taskbar.h"

#include <qpa/qplatformnativeinterface.h>
#include <wayland-client.h>
#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QWidget>
#include <QWindow>
#include <cstdint>
#include <cstring>

namespace kiro::platform::qt {

namespace {

// KDE's plasma-shell protocol, the two requests used: what its XML names,
// written out here rather than generated, so the build needs no scanner.
// org_kde_plasma_surface's requests, in their order: the opcode of one is
// its place among them.
constexpr std::uint32_t kSetSkipTaskbar = 5;  // since version 2
constexpr std::uint32_t kSkipTaskbarVersion = 2;

const wl_interface* kNoTypes[] = {nullptr, nullptr};
const wl_message kSurfaceRequests[] = {
    {"destroy", "", kNoTypes},
    {"set_output", "o", kNoTypes},
    {"set_position", "ii", kNoTypes},
    {"set_role", "u", kNoTypes},
    {"set_panel_behavior", "u", kNoTypes},
    {"set_skip_taskbar", "2u", kNoTypes},
};
const wl_interface kPlasmaSurface = {"org_kde_plasma_surface", 2, 6, kSurfaceRequests, 0, nullptr};
const wl_interface* kGetSurfaceTypes[] = {&kPlasmaSurface, &wl_surface_interface};
const wl_message kShellRequests[] = {{"get_surface", "no", kGetSurfaceTypes}};
const wl_interface kPlasmaShell = {"org_kde_plasma_shell", 2, 1, kShellRequests, 0, nullptr};

// The plasma shell's global, where the compositor offers one.
struct Global {
    std::uint32_t name = 0;
    std::uint32_t version = 0;
};

void on_global(void* data, wl_registry*, std::uint32_t name, const char* interface,
               std::uint32_t version) {
    if (std::strcmp(interface, kPlasmaShell.name) == 0) {
        *static_cast<Global*>(data) = {name, version};
    }
}

void on_global_remove(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener kRegistryListener = {on_global, on_global_remove};

// Asks once the window has its surface, which Qt's wayland platform makes
// as the window is shown and has by its first exposure. The plasma surface
// keeps the state while it lives: it lives as long as the window.
class PlasmaTaskbarSkipper final : public QObject {
  public:
    explicit PlasmaTaskbarSkipper(QWidget& window) : QObject(&window), window_(window) {
        window.installEventFilter(this);
    }

    ~PlasmaTaskbarSkipper() override {
        if (plasma_surface_ != nullptr) {
            wl_proxy_destroy(plasma_surface_);
        }
        if (queue_ != nullptr) {
            wl_event_queue_destroy(queue_);
        }
    }

    PlasmaTaskbarSkipper(const PlasmaTaskbarSkipper&) = delete;
    PlasmaTaskbarSkipper& operator=(const PlasmaTaskbarSkipper&) = delete;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Show && queue_ == nullptr) {
            if (QWindow* handle = window_.windowHandle()) {
                handle->installEventFilter(this);
            }
        } else if (event->type() == QEvent::Expose && queue_ == nullptr) {
            skip(static_cast<QWindow*>(watched));
        }
        return false;
    }

  private:
    void skip(QWindow* handle) {
        QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
        auto* display =
            static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"));
        auto* surface =
            static_cast<wl_surface*>(native->nativeResourceForWindow("surface", handle));
        if (display == nullptr || surface == nullptr) {
            return;
        }
        // A queue of its own, so that Qt's dispatching never sees these objects.
        queue_ = wl_display_create_queue(display);
        if (queue_ == nullptr) {
            return;
        }
        auto* wrapped = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
        wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapped), queue_);
        wl_registry* registry = wl_display_get_registry(wrapped);
        wl_proxy_wrapper_destroy(wrapped);
        Global shell;
        wl_registry_add_listener(registry, &kRegistryListener, &shell);
        if (wl_display_roundtrip_queue(display, queue_) >= 0 &&
            shell.version >= kSkipTaskbarVersion) {
            auto* plasma = static_cast<wl_proxy*>(
                wl_registry_bind(registry, shell.name, &kPlasmaShell, kSkipTaskbarVersion));
            plasma_surface_ = wl_proxy_marshal_flags(plasma, 0, &kPlasmaSurface,
                                                     kSkipTaskbarVersion, 0, nullptr, surface);
            wl_proxy_marshal_flags(plasma_surface_, kSetSkipTaskbar, nullptr, kSkipTaskbarVersion,
                                   0, std::uint32_t{1});
            wl_proxy_destroy(plasma);  // the shell has no request to end it
            wl_display_flush(display);
        }
        wl_registry_destroy(registry);
    }

    QWidget& window_;
    wl_event_queue* queue_ = nullptr;
    wl_proxy* plasma_surface_ = nullptr;
};

}  // namespace

void keep_off_plasma_taskbar(QWidget& window) {
    if (QGuiApplication::platformName() == QLatin1String("wayland")) {
        new PlasmaTaskbarSkipper(window);
    }
}

}  // namespace kiro::platform::qt
