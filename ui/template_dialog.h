// SPDX-License-Identifier: Apache-2.0
// A dialog built from its template, with the life of the tool's dialogs:
// OnInitDialog once just before it is first shown, DoDataExchange moving
// members to and from the controls, and OK and Cancel through OnOK and
// OnCancel, so the keyboard, the buttons and the close box all take the same
// road. Buttons with the ids 1 and 2 are OK and Cancel.
#pragma once

#include <QDialog>

#include "ui/dialog_layout.h"

namespace vantor::ui {

inline constexpr int IdOk = 1;
inline constexpr int IdCancel = 2;

class TemplateDialog : public QDialog {
    Q_OBJECT
public:
    TemplateDialog(const DialogTemplate& tmpl, QWidget* owner);

    const ControlMap& controls() const { return controls_; }

    // Runs OnInitDialog now if it has not run yet, for a dialog whose
    // initialisation must be over before anything is shown.
    void EnsureInitialised();

    // Ends the dialog with IDOK (Accepted) or IDCANCEL (Rejected): Enter,
    // Escape, the buttons 1 and 2 and the close box all come through here.
    void accept() override { OnOK(); }
    void reject() override { OnCancel(); }

protected:
    // The members shown in the controls (save false) or read back from them
    // (save true). A false return means a field could not be read; the
    // dialog then stays open.
    virtual bool DoDataExchange(bool save);
    // Runs once, before the dialog is first shown. The default shows the
    // members in the controls.
    virtual void OnInitDialog();
    // The defaults read the fields and end with IDOK, or end with IDCANCEL.
    virtual void OnOK();
    virtual void OnCancel();
    bool UpdateData(bool save) { return DoDataExchange(save); }
    // Ends the modal run with that result, skipping OnOK and OnCancel; a
    // dialog that must do something on every way out overrides done().
    void EndDialog(int result) { done(result); }

    void showEvent(QShowEvent* event) override;

private:
    ControlMap controls_;
    bool initialised_ = false;
};

}  // namespace vantor::ui
