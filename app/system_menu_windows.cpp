// SPDX-License-Identifier: Apache-2.0
// The item is the system's: GetSystemMenu and AppendMenu add it, and its
// WM_SYSCOMMAND is caught by a native event filter before Qt, which would
// pass it to the default window procedure. Qt makes a new native window when
// a window's flags change (a dialog's do as it is shown), and the new one
// has the system's plain menu: the item is added again to each.
#include "app/system_menu.h"

#include <windows.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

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

class SystemMenuItem final : public QObject, public QAbstractNativeEventFilter {
public:
    SystemMenuItem(QWidget* window, unsigned command, QString text, std::function<void()> chosen)
        : QObject(window), window_(window), command_(command), text_(std::move(text)), chosen_(std::move(chosen))
    {
        window->installEventFilter(this);
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~SystemMenuItem() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_ && event->type() == QEvent::WinIdChange && window_->internalWinId() != 0) {
            AppendItem(reinterpret_cast<HWND>(window_->internalWinId()), command_, text_);
        }
        return false;
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override
    {
        if (type != "windows_generic_MSG" || window_ == nullptr) return false;
        const MSG* msg = static_cast<const MSG*>(message);
        // The low four bits of the command are the system's own.
        if (msg->message != WM_SYSCOMMAND || (msg->wParam & 0xFFF0u) != command_ ||
            msg->hwnd != reinterpret_cast<HWND>(window_->internalWinId())) {
            return false;
        }
        *result = 0;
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

bool AddSystemMenuItem(QWidget* window, unsigned command, const QString& text, std::function<void()> chosen)
{
    if (!AppendItem(reinterpret_cast<HWND>(window->winId()), command, text)) return false;
    new SystemMenuItem(window, command, text, std::move(chosen));
    return true;
}

}  // namespace vantor
