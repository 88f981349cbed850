// SPDX-License-Identifier: Apache-2.0
#include "app/network_messages.h"

#include "ui/message_box.h"

namespace vantor {
namespace {

NetworkMessage WithAppName(const char* text)
{
    return {QString::fromLatin1(text), NetworkMessage::Caption::ApplicationName, {}};
}

NetworkMessage WithCaption(const char* text, const char* caption)
{
    return {QString::fromLatin1(text), NetworkMessage::Caption::Given, QString::fromLatin1(caption)};
}

}  // namespace

std::vector<NetworkMessage> NetworkFailureMessages(const NetworkError& error)
{
    // Without a local MAC nothing can be sent: what went wrong with the
    // adapters first, then that the MAC could not be had.
    const NetworkMessage noMac =
        WithCaption("Get local MAC failed!\r\nNo network adapters are connected", "error");
    switch (error.failure) {
    case NetworkFailure::SocketsLibrary:
        return {WithCaption("Failed to find Winsock 2.1 or better.", "error")};
    case NetworkFailure::AdapterListUnavailable:
        return {WithAppName("get local net information fail!\ryou must up your interface!"), noMac};
    case NetworkFailure::NoEthernetAdapter:
        return {WithAppName("You not have a ETHERNET network adapter"), noMac};
    case NetworkFailure::SenderSocket:
        return {WithAppName("Broadcast socket:socket failure.")};
    case NetworkFailure::SenderBroadcast:
        return {WithAppName("Broadcast socket:setsockopt failure.")};
    case NetworkFailure::ListenerThread:
        return {WithAppName("Create a new thread to listen for QX9400's reply has failed.")};
    case NetworkFailure::ListenerSocket:
        return {WithCaption("Listen reply socket:socket failure.", "error")};
    case NetworkFailure::ListenerOption:
        return {WithCaption("Listen reply socket:setsockopt failure.", "error")};
    case NetworkFailure::ListenerBind:
        break;
    }
    return {{QStringLiteral("Listen reply socket: bind failure."), NetworkMessage::Caption::PlatformDefault, {}}};
}

NetworkMessage EmptyAdapterListMessage()
{
    return WithAppName("Interface list is empty\ryou must up your interface");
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
