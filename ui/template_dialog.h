// SPDX-License-Identifier: Apache-2.0
// A dialog built from its template, with the life of the tool's dialogs:
// OnInitDialog once just before it is first shown, DoDataExchange moving
// members to and from the controls, and OK and Cancel through accept() and
// reject(), so the keyboard, the buttons and the close box all take the same
// road. Buttons with the ids 1 and 2 are OK and Cancel, unless the dialog
// gives one of them other work (SetButtonSlot).
#pragma once

#include <QAbstractButton>
#include <QDialog>

#include "ui/dialog_layout.h"

namespace vantor::ui {

inline constexpr int AcceptButtonId = 1;
inline constexpr int RejectButtonId = 2;

class TemplateDialog : public QDialog {
    Q_OBJECT
public:
    TemplateDialog(const DialogTemplate& tmpl, QWidget* owner);

    const ControlMap& controls() const { return controls_; }

    // Runs OnInitDialog now if it has not run yet, for a dialog whose
    // initialisation must be over before anything is shown.
    void EnsureInitialised();

    // The accept and reject buttons (Enter presses the default one),
    // Escape and the close box all come through accept() and reject(),
    // except a button given other work by SetButtonSlot. The default
    // accept() reads the fields and ends with QDialog::Accepted once they
    // could be read; the default reject() ends with QDialog::Rejected.
    void accept() override;

protected:
    // The members shown in the controls (save false) or read back from them
    // (save true). A false return means a field could not be read; the
    // dialog then stays open.
    virtual bool DoDataExchange(bool save);
    // Runs once, before the dialog is first shown. The default shows the
    // members in the controls.
    virtual void OnInitDialog();
    // The button `id` runs `slot` when pressed instead of ending the dialog:
    // for a first button that starts something (a test) and leaves the
    // dialog open. Enter presses that button, so it takes the same road.
    template <class Dialog>
    void SetButtonSlot(int id, void (Dialog::*slot)())
    {
        auto* button = controls_.get<QAbstractButton>(id);
        disconnect(button, &QAbstractButton::clicked, this, nullptr);
        connect(button, &QAbstractButton::clicked, static_cast<Dialog*>(this), slot);
    }
    // Gives the focus to the first control that Tab stops at, as it is
    // when called: a keyboard user starts where reading starts.
    void FocusFirstTabStop();

    void showEvent(QShowEvent* event) override;

private:
    ControlMap controls_;
    bool initialised_ = false;
};

}  // namespace vantor::ui
