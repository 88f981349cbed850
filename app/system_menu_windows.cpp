// SPDX-License-Identifier: Apache-2.0
// The item is the system's: GetSystemMenu and AppendMenu add it, and its
// WM_SYSCOMMAND is caught by a native event filter before Qt, which would
// pass it to the default window procedure. Qt makes a new native window when
// a window's flags change (a dialog's do as it is shown), and the new one
// has the system's plain menu: the item is added to the one that is shown,
// and again to any made after.
#include "app/system_menu.h"

#include <windows.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace vantor {
namespace {

bool AppendItem(HWND hwnd, unsigned command, const QString& text)
{
    HMENU menu = ::GetSystemMenu(hwnd, FALSE);
    if (menu == nullptr) return false;
    if (::GetMenuState(menu, command, MF_BYCOMMAND) != static_cast<UINT>(-1)) return true;  // there already
    return ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr) &&
           ::AppendMenuW(menu, MF_STRING, command, reinterpret_cast<const wchar_t*>(text.utf16()));
}

// The window's native handle as it is now, or none. Never one made for the
// asking: winId() makes the native window when there is none, and a filter
// that asks while Qt is replacing it (WinIdChange comes in the middle of
// that) gets a window that is not there and reads through a null pointer.
HWND HandleOf(const QWidget* window)
{
    const QWindow* native = window->windowHandle();
    if (native == nullptr || native->handle() == nullptr) return nullptr;
    return reinterpret_cast<HWND>(native->winId());
}

class SystemMenuItem final : public QObject, public QAbstractNativeEventFilter {
public:
    SystemMenuItem(QWidget* window, unsigned command, QString text, std::function<void()> chosen)
        : QObject(window), window_(window), command_(command), text_(std::move(text)), chosen_(std::move(chosen))
    {
        window->installEventFilter(this);
        QCoreApplication::instance()->installNativeEventFilter(this);
        if (window->isVisible()) AppendItem(HandleOf(window), command_, text_);
    }
    ~SystemMenuItem() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_ && (event->type() == QEvent::Show || event->type() == QEvent::WinIdChange)) {
            if (HWND hwnd = HandleOf(window_)) AppendItem(hwnd, command_, text_);
        }
        return false;
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override
    {
        // The system menu posts its command, so it comes through the event
        // loop ("dispatcher"); Qt's window procedure passes on the
        // commands it does not know without showing them to filters.
        if (type != "windows_dispatcher_MSG" && type != "windows_generic_MSG") return false;
        if (window_ == nullptr) return false;
        const MSG* msg = static_cast<const MSG*>(message);
        // The low four bits of the command are the system's own.
        if (msg->message != WM_SYSCOMMAND || (msg->wParam & 0xFFF0u) != command_ || msg->hwnd != HandleOf(window_)) {
            return false;
        }
        if (result != nullptr) *result = 0;
        chosen_();
        return true;
    }

private:
    const QPointer<QWidget> window_;
    const unsigned command_;
    const QString text_;
    const std::function<void()> chosen_;
};

}  // namespace

// The item goes into the menu of the native window that is shown: Qt may
// make the window's native handle more than once before that.
bool AddSystemMenuItem(QWidget* window, unsigned command, const QString& text, std::function<void()> chosen)
{
    new SystemMenuItem(window, command, text, std::move(chosen));
    return true;
}

}  // namespace vantor
