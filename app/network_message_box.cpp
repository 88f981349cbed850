/*
 * Turns a message's caption kind into a caption string, then passes that with the text to the
 * common message box.
 */
#include "app/network_message_box.h"

#include "ui/message_box.h"

namespace vantor {

void ShowNetworkMessage(QWidget* owner, const UserMessage& message)
{
    QString caption;  // empty: the application name
    switch (message.captionKind) {
    case UserMessage::Caption::Given:
        caption = message.caption;
        break;
    // The caption stays empty here, so whatever message.caption holds is ignored; only Given reads
    // it.
    case UserMessage::Caption::ApplicationName:
        break;
    case UserMessage::Caption::PlatformDefault:
        caption = ui::MessageBox::PlatformDefaultCaption();
        break;
    }
    ui::MessageBox::Show(owner, message.text, caption, ui::MessageBox::Icon::None, ui::MessageBox::Buttons::Ok);
}

}  // namespace vantor
