// SPDX-License-Identifier: Apache-2.0
// The item is the system's: GetSystemMenu and AppendMenu add it, and its
// WM_SYSCOMMAND is caught by a native event filter before Qt, which would
// pass it to the default window procedure.
#include "app/system_menu.h"

#include <windows.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QObject>
#include <QWidget>

namespace vantor {
namespace {

class SystemCommandFilter final : public QObject, public QAbstractNativeEventFilter {
public:
    SystemCommandFilter(QWidget* window, unsigned command, std::function<void()> chosen)
        : QObject(window), window_(reinterpret_cast<HWND>(window->winId())), command_(command),
          chosen_(std::move(chosen))
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~SystemCommandFilter() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override
    {
        if (type != "windows_generic_MSG") return false;
        const MSG* msg = static_cast<const MSG*>(message);
        // The low four bits of the command are the system's own.
        if (msg->hwnd != window_ || msg->message != WM_SYSCOMMAND || (msg->wParam & 0xFFF0u) != command_) {
            return false;
        }
        *result = 0;
        chosen_();
        return true;
    }

private:
    const HWND window_;
    const unsigned command_;
    const std::function<void()> chosen_;
};

}  // namespace

bool AddSystemMenuItem(QWidget* window, unsigned command, const QString& text, std::function<void()> chosen)
{
    HMENU menu = ::GetSystemMenu(reinterpret_cast<HWND>(window->winId()), FALSE);
    if (menu == nullptr) return false;
    if (!::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr) ||
        !::AppendMenuW(menu, MF_STRING, command, reinterpret_cast<const wchar_t*>(text.utf16()))) {
        return false;
    }
    new SystemCommandFilter(window, command, std::move(chosen));
    return true;
}

}  // namespace vantor
