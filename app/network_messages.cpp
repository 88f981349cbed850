// SPDX-License-Identifier: Apache-2.0
#include "app/network_messages.h"

#include <QCoreApplication>

#include "net/pc_facts.h"
#include "report/diagnosis_words.h"
#include "ui/message_box.h"

namespace vantor {
namespace {

// The texts below are marked for translation in this context and shown
// translated.
constexpr char Context[] = "NetworkMessages";

QString Words(const char* text)
{
    return QCoreApplication::translate(Context, text);
}

NetworkMessage WithAppName(const char* text)
{
    return {Words(text), NetworkMessage::Caption::ApplicationName, {}};
}

NetworkMessage WithCaption(const char* text, const char* caption)
{
    return {Words(text), NetworkMessage::Caption::Given, Words(caption)};
}

}  // namespace

std::vector<NetworkMessage> NetworkFailureMessages(const NetworkError& error, std::uint16_t replyPort)
{
    // Without a local MAC nothing can be sent: what went wrong with the
    // adapters first, then that the MAC could not be had.
    const char* const errorCaption = QT_TRANSLATE_NOOP("NetworkMessages", "error");
    const NetworkMessage noMac = WithCaption(
        QT_TRANSLATE_NOOP("NetworkMessages", "Get local MAC failed!\r\nNo network adapters are connected"),
        errorCaption);
    switch (error.failure) {
    case NetworkFailure::SocketsLibrary:
        return {WithCaption("Failed to find Winsock 2.1 or better.", "error")};
    case NetworkFailure::AdapterListUnavailable:
        return {WithAppName(QT_TRANSLATE_NOOP("NetworkMessages",
                                              "get local net information fail!\ryou must up your interface!")),
                noMac};
    case NetworkFailure::NoEthernetAdapter:
        return {WithAppName(QT_TRANSLATE_NOOP("NetworkMessages", "You not have a ETHERNET network adapter")), noMac};
    case NetworkFailure::SenderSocket:
        return {WithAppName(QT_TRANSLATE_NOOP("NetworkMessages", "Broadcast socket:socket failure."))};
    case NetworkFailure::SenderBroadcast:
        return {WithAppName(QT_TRANSLATE_NOOP("NetworkMessages", "Broadcast socket:setsockopt failure."))};
    case NetworkFailure::ListenerThread:
        return {WithAppName(
            QT_TRANSLATE_NOOP("NetworkMessages", "Create a new thread to listen for QX9400's reply has failed."))};
    case NetworkFailure::ListenerSocket:
        return {WithCaption(QT_TRANSLATE_NOOP("NetworkMessages", "Listen reply socket:socket failure."), errorCaption)};
    case NetworkFailure::ListenerOption:
        return {
            WithCaption(QT_TRANSLATE_NOOP("NetworkMessages", "Listen reply socket:setsockopt failure."), errorCaption)};
    case NetworkFailure::ListenerBind:
        break;
    }
    // The text stays; the cause, as the diagnosis words it (the program that
    // holds the port, a range the system reserved, or the system's reason),
    // comes on a line of its own.
    QString text = Words(QT_TRANSLATE_NOOP("NetworkMessages", "Listen reply socket: bind failure."));
    const auto findings = diagnosis::Judge(BindFailureFacts(error));
    if (!findings.empty()) {
        QString cause = report::Words(findings.front(), replyPort, report::Front::Window).summary;
        if (!cause.isEmpty()) cause[0] = cause[0].toUpper();
        text += QLatin1Char('\n') + cause + QLatin1Char('.');
    }
    return {{text, NetworkMessage::Caption::PlatformDefault, {}}};
}

NetworkMessage EmptyAdapterListMessage()
{
    return WithAppName(QT_TRANSLATE_NOOP("NetworkMessages", "Interface list is empty\ryou must up your interface"));
}

QString UnusedReasonWords(UnusedReason reason)
{
    switch (reason) {
    case UnusedReason::Down:
        return Words(QT_TRANSLATE_NOOP("NetworkMessages", "the adapter is down"));
    case UnusedReason::CannotBroadcast:
        return Words(QT_TRANSLATE_NOOP("NetworkMessages", "the adapter cannot broadcast"));
    case UnusedReason::NoAddress:
        return Words(QT_TRANSLATE_NOOP("NetworkMessages", "no IPv4 address"));
    case UnusedReason::AddressInConflict:
        return Words(QT_TRANSLATE_NOOP("NetworkMessages", "its address is in conflict with another device"));
    }
    return {};
}

NetworkMessage SendFaultMessage(const AdapterSendFault& fault)
{
    QString why = fault.systemText;  // Qt's words, in the user's language where Qt has them
    if (fault.unused) why = UnusedReasonWords(*fault.unused);
    if (why.isEmpty()) why = Words(QT_TRANSLATE_NOOP("NetworkMessages", "the system gave no reason"));
    // The system names its adapters: shown as plain text, like a device's texts.
    return {Words(QT_TRANSLATE_NOOP("NetworkMessages", "Adapter %1 could not send: %2")).arg(fault.adapter, why),
            NetworkMessage::Caption::ApplicationName,
            {}};
}

void ShowNetworkMessage(QWidget* owner, const NetworkMessage& message)
{
    QString caption;  // empty: the application name
    switch (message.captionKind) {
    case NetworkMessage::Caption::Given:
        caption = message.caption;
        break;
    case NetworkMessage::Caption::ApplicationName:
        break;
    case NetworkMessage::Caption::PlatformDefault:
        caption = ui::MessageBox::PlatformDefaultCaption();
        break;
    }
    ui::MessageBox::Show(owner, message.text, caption, ui::MessageBox::Icon::None, ui::MessageBox::Buttons::Ok);
}

}  // namespace vantor
