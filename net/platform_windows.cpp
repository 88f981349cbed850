// SPDX-License-Identifier: Apache-2.0
// The network layer on Windows: the reply port read straight from its Winsock
// socket with each datagram's arrival interface, the wait on that socket and
// on a wake-up event together, and the adapters' DHCP flags and address
// states from GetAdaptersAddresses. Windows keeps no per-socket
// drop count and has no scheduler hint of this kind: both stay unknown. The
// bell is Qt's (platform_qt_bell.cpp).
#include "net/platform.h"

// winsock2.h before windows.h, or windows.h brings in the old winsock.h.
#include <winsock2.h>
#include <ws2tcpip.h>
#include <mstcpip.h>
#include <mswsock.h>
#include <iphlpapi.h>
#include <windows.h>

#include <QNetworkProxy>
#include <QUdpSocket>

#include <array>
#include <cerrno>
#include <cstring>

// Documented for Winsock, missing from mingw-w64's headers.
#ifndef SIO_UDP_CONNRESET
#define SIO_UDP_CONNRESET _WSAIOW(IOC_VENDOR, 12)
#endif

namespace vantor::platform {

namespace {

// Winsock counts its users: every socket of ours holds one start-up for as
// long as it lives, whoever else (Qt) has started it too.
class WinsockUse {
public:
    WinsockUse()
    {
        WSADATA data{};
        started_ = ::WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }
    ~WinsockUse()
    {
        if (started_) ::WSACleanup();
    }
    WinsockUse(const WinsockUse&) = delete;
    WinsockUse& operator=(const WinsockUse&) = delete;

private:
    bool started_ = false;
};

}  // namespace

// ---- The reply port

struct ReplySocket::State {
    WinsockUse winsock;
    SOCKET socket = INVALID_SOCKET;
    // Signalled by the system when datagrams arrive (WSAEventSelect).
    WSAEVENT readable = ::WSACreateEvent();
    // Made with the socket's owner, not with the socket, so a Wake that comes
    // before Open, or while it runs, is neither lost nor a race. Auto-reset:
    // one wait consumes it.
    HANDLE wake = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
    // WSARecvMsg, which Winsock hands out only by asking the socket; it
    // tells each datagram's arrival interface (IP_PKTINFO). Null where the
    // system lacks it: the datagrams are then read without their interface.
    LPFN_WSARECVMSG recvMsg = nullptr;
};

ReplySocket::ReplySocket() : state_(std::make_unique<State>()) {}

ReplySocket::~ReplySocket()
{
    Close();
    if (state_->readable != WSA_INVALID_EVENT) ::WSACloseEvent(state_->readable);
    if (state_->wake != nullptr) ::CloseHandle(state_->wake);
}

std::optional<DatagramReceiver::OpenFailure> ReplySocket::Open(const DatagramReceiver::Options& options)
{
    using Error = DatagramReceiver::OpenError;
    const auto fail = [this](Error step) {
        const int error = ::WSAGetLastError();
        Close();
        return DatagramReceiver::OpenFailure{step, error};
    };
    Close();
    state_->socket = ::WSASocketW(AF_INET, SOCK_DGRAM, IPPROTO_UDP, nullptr, 0, WSA_FLAG_NO_HANDLE_INHERIT);
    if (state_->socket == INVALID_SOCKET) return fail(Error::Socket);

    const BOOL on = TRUE;
    const auto* onBytes = reinterpret_cast<const char*>(&on);
    if (::setsockopt(state_->socket, SOL_SOCKET, SO_BROADCAST, onBytes, sizeof on) != 0) return fail(Error::SetOption);
    // No address reuse: a second program on the reply port must be told, not
    // silently share the replies. Windows lets a later socket with
    // SO_REUSEADDR take over a port unless the first one asks for this.
    if (::setsockopt(state_->socket, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, onBytes, sizeof on) != 0) {
        return fail(Error::SetOption);
    }
    // Best effort: a bigger buffer only helps, and the system caps it anyway.
    ::setsockopt(state_->socket, SOL_SOCKET, SO_RCVBUF, reinterpret_cast<const char*>(&options.receiveBufferBytes),
                 sizeof options.receiveBufferBytes);
    // Windows reports an ICMP "port unreachable" for an earlier send as a
    // failed receive on a UDP socket; replies are all this socket is for.
    BOOL reportResets = FALSE;
    DWORD returned = 0;
    ::WSAIoctl(state_->socket, SIO_UDP_CONNRESET, &reportResets, sizeof reportResets, nullptr, 0, &returned, nullptr,
               nullptr);

    // Best effort: without it every arrival is unmarked (0), which counts
    // only while no adapter is chosen.
    DWORD pktInfo = 1;
    if (::setsockopt(state_->socket, IPPROTO_IP, IP_PKTINFO, reinterpret_cast<const char*>(&pktInfo),
                     sizeof pktInfo) == 0) {
        GUID id = WSAID_WSARECVMSG;
        LPFN_WSARECVMSG function = nullptr;
        if (::WSAIoctl(state_->socket, SIO_GET_EXTENSION_FUNCTION_POINTER, &id, sizeof id, &function,
                       sizeof function, &returned, nullptr, nullptr) == 0) {
            state_->recvMsg = function;
        }
    }

    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = ::htons(options.port);
    address.sin_addr.s_addr = ::htonl(INADDR_ANY);
    if (::bind(state_->socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        return fail(Error::Bind);
    }
    // Also makes the socket non-blocking.
    if (::WSAEventSelect(state_->socket, state_->readable, FD_READ) != 0) return fail(Error::SetOption);
    return std::nullopt;
}

void ReplySocket::Close()
{
    if (state_->socket != INVALID_SOCKET) ::closesocket(state_->socket);
    state_->socket = INVALID_SOCKET;
    state_->recvMsg = nullptr;
}

bool ReplySocket::isOpen() const
{
    return state_->socket != INVALID_SOCKET;
}

int ReplySocket::receiveBufferBytes() const
{
    int size = 0;
    int length = sizeof size;
    if (state_->socket == INVALID_SOCKET ||
        ::getsockopt(state_->socket, SOL_SOCKET, SO_RCVBUF, reinterpret_cast<char*>(&size), &length) != 0) {
        return 0;
    }
    return size;
}

void ReplySocket::Wait(int timeoutMs)
{
    std::array<HANDLE, 2> events{};
    DWORD count = 0;
    if (state_->wake != nullptr) events[count++] = state_->wake;
    if (state_->socket != INVALID_SOCKET) events[count++] = state_->readable;
    if (count == 0) return;
    const DWORD timeout = timeoutMs < 0 ? INFINITE : static_cast<DWORD>(timeoutMs);
    const DWORD which = ::WaitForMultipleObjects(count, events.data(), FALSE, timeout);
    if (state_->socket != INVALID_SOCKET && which < WAIT_OBJECT_0 + count && events[which - WAIT_OBJECT_0] ==
                                                                                 state_->readable) {
        // Resets the event; a receive that leaves datagrams queued sets it again.
        WSANETWORKEVENTS happened{};
        ::WSAEnumNetworkEvents(state_->socket, state_->readable, &happened);
    }
}

void ReplySocket::Wake()
{
    if (state_->wake != nullptr) ::SetEvent(state_->wake);
}

namespace {

// The interface index Windows gives with a datagram (IP_PKTINFO), 0 where
// it gives none. It is the one QNetworkInterface::index() reports (both are
// IfIndex).
int ArrivalInterface(WSAMSG& message)
{
    int arrival = 0;
    for (WSACMSGHDR* c = WSA_CMSG_FIRSTHDR(&message); c != nullptr; c = WSA_CMSG_NXTHDR(&message, c)) {
        if (c->cmsg_level != IPPROTO_IP || c->cmsg_type != IP_PKTINFO) continue;
        IN_PKTINFO info{};
        std::memcpy(&info, WSA_CMSG_DATA(c), sizeof info);
        arrival = static_cast<int>(info.ipi_ifindex);
    }
    return arrival;
}

// One datagram into `data`, and the index of the interface it arrived
// through where the system says (else 0). The length, or -1 with the error
// in WSAGetLastError. A datagram longer than the buffer is cut to it and
// fails with WSAEMSGSIZE; its arrival interface is read all the same, as a
// device is judged by the first bytes of such a reply and keeps its adapter.
int ReceiveOne(SOCKET socket, LPFN_WSARECVMSG recvMsg, std::uint8_t* data, int& arrival)
{
    arrival = 0;
    if (recvMsg == nullptr) return ::recv(socket, reinterpret_cast<char*>(data), static_cast<int>(ReceiveBufferSize), 0);
    WSABUF part{static_cast<ULONG>(ReceiveBufferSize), reinterpret_cast<char*>(data)};
    alignas(WSACMSGHDR) std::array<char, WSA_CMSG_SPACE(sizeof(IN_PKTINFO))> control{};
    sockaddr_in from{};
    WSAMSG message{};
    message.name = reinterpret_cast<sockaddr*>(&from);
    message.namelen = sizeof from;
    message.lpBuffers = &part;
    message.dwBufferCount = 1;
    message.Control = {static_cast<ULONG>(control.size()), control.data()};
    DWORD length = 0;
    const bool whole = recvMsg(socket, &message, &length, nullptr, nullptr) == 0;
    if (!whole && ::WSAGetLastError() != WSAEMSGSIZE) return -1;
    arrival = ArrivalInterface(message);  // leaves the error for the caller
    return whole ? static_cast<int>(length) : -1;
}

}  // namespace

std::size_t ReplySocket::Receive()
{
    if (state_->socket == INVALID_SOCKET) return 0;
    std::size_t n = 0;
    while (n < Batch) {
        int arrival = 0;
        const int length = ReceiveOne(state_->socket, state_->recvMsg, buffer(n), arrival);
        if (length >= 0) {
            interfaces_[n] = arrival;
            lengths_[n++] = static_cast<std::size_t>(length);
            continue;
        }
        const int error = ::WSAGetLastError();
        // A longer datagram fills the buffer, and the rest of it is lost.
        if (error == WSAEMSGSIZE) {
            interfaces_[n] = arrival;
            lengths_[n++] = ReceiveBufferSize;
            continue;
        }
        // Left over from a send to a closed port, where the system still
        // reports one: not a datagram, and not the end of the queue.
        if (error == WSAECONNRESET) continue;
        break;  // WSAEWOULDBLOCK: nothing more queued
    }
    return n;
}

std::optional<std::uint32_t> ReplySocket::dropped() const
{
    return std::nullopt;  // Windows does not count a socket's drops
}

// ---- Sockets Qt opened

bool StartSocketsLibrary()
{
    WSADATA data{};
    return ::WSAStartup(MAKEWORD(2, 2), &data) == 0;
}

void StopSocketsLibrary()
{
    ::WSACleanup();
}

// Windows sends a broadcast by the adapter whose address the socket is bound
// to; a datagram naming its adapter (IP_PKTINFO) is not honoured everywhere.
// One address per adapter: a socket for each of its addresses would make
// every device answer once per address.
// A socket per datagram, and nothing answers to the sending port: a scan is
// two datagrams, and an emulator that replies this way pays a socket for each
// reply, which bounds its rate here (the Linux one sends its replies in
// batches).
qint64 BroadcastOutOf(QUdpSocket&, int, AddressValue from, const QByteArray& datagram, const QHostAddress& destination,
                      quint16 port, SendFailure* failure)
{
    const auto fail = [failure](SendFailure why) {
        if (failure != nullptr) *failure = std::move(why);
        return qint64{-1};
    };
    // No words: the caller names an adapter without an address itself.
    if (from == 0) return fail({QAbstractSocket::SocketAddressNotAvailableError, {}});
    QUdpSocket socket;
    socket.setProxy(QNetworkProxy::NoProxy);
    if (!socket.bind(QHostAddress(from), 0)) return fail({socket.error(), socket.errorString()});
    if (!AllowBroadcast(socket.socketDescriptor())) {
        return fail({QAbstractSocket::SocketAccessError, qt_error_string(errno)});
    }
    const qint64 sent = socket.writeDatagram(datagram, destination, port);
    if (sent < 0) return fail({socket.error(), socket.errorString()});
    return sent;
}

bool BroadcastNeedsOwnAddress()
{
    return true;
}

bool AllowBroadcast(qintptr socketDescriptor)
{
    const BOOL on = TRUE;
    const bool allowed = ::setsockopt(static_cast<SOCKET>(socketDescriptor), SOL_SOCKET, SO_BROADCAST,
                                      reinterpret_cast<const char*>(&on), sizeof on) == 0;
    // The caller reads the refusal from errno, as elsewhere.
    if (!allowed) errno = ::WSAGetLastError();
    return allowed;
}

// ---- The adapters

namespace {

// GetAdaptersAddresses' IPv4 list, its entries linked from the front of the
// storage; empty when the system does not give it.
std::vector<std::uint8_t> AdapterAddresses()
{
    // The list's size is known only by asking; it may grow between two asks.
    ULONG bytes = 16 * 1024;
    std::vector<std::uint8_t> storage;
    ULONG result = ERROR_BUFFER_OVERFLOW;
    for (int attempt = 0; attempt < 3 && result == ERROR_BUFFER_OVERFLOW; ++attempt) {
        storage.resize(bytes);
        result = ::GetAdaptersAddresses(AF_INET,
                                        GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST | GAA_FLAG_SKIP_DNS_SERVER,
                                        nullptr, reinterpret_cast<IP_ADAPTER_ADDRESSES*>(storage.data()), &bytes);
    }
    if (result != NO_ERROR) return {};
    return storage;
}

const IP_ADAPTER_ADDRESSES* FirstAdapter(const std::vector<std::uint8_t>& storage)
{
    return storage.empty() ? nullptr : reinterpret_cast<const IP_ADAPTER_ADDRESSES*>(storage.data());
}

AddressState StateOf(IP_DAD_STATE state)
{
    switch (state) {
    case IpDadStatePreferred:
    case IpDadStateDeprecated:
        return AddressState::Usable;
    case IpDadStateTentative:
        return AddressState::Tentative;
    case IpDadStateDuplicate:
        return AddressState::Duplicate;
    case IpDadStateInvalid:
        break;
    }
    return AddressState::Invalid;
}

}  // namespace

std::optional<std::vector<int>> DhcpAdapterIndexes()
{
    const auto storage = AdapterAddresses();
    if (storage.empty()) return std::nullopt;
    std::vector<int> indexes;
    for (const auto* a = FirstAdapter(storage); a != nullptr; a = a->Next) {
        if ((a->Flags & IP_ADAPTER_DHCP_ENABLED) != 0) indexes.push_back(static_cast<int>(a->IfIndex));
    }
    return indexes;
}

// Qt lists every address, whatever its state, and marks every adapter as
// able to broadcast: the state is what tells an address being checked, or
// one another host holds, from one a broadcast can leave by.
std::optional<std::vector<AddressStateFact>> AddressStates()
{
    const auto storage = AdapterAddresses();
    if (storage.empty()) return std::nullopt;
    std::vector<AddressStateFact> facts;
    for (const auto* a = FirstAdapter(storage); a != nullptr; a = a->Next) {
        for (const auto* u = a->FirstUnicastAddress; u != nullptr; u = u->Next) {
            const sockaddr* address = u->Address.lpSockaddr;
            if (address == nullptr || address->sa_family != AF_INET ||
                u->Address.iSockaddrLength < static_cast<INT>(sizeof(sockaddr_in))) {
                continue;
            }
            sockaddr_in in{};
            std::memcpy(&in, address, sizeof in);
            facts.push_back({static_cast<int>(a->IfIndex), ::ntohl(in.sin_addr.s_addr), StateOf(u->DadState)});
        }
    }
    return facts;
}

// ---- The listener thread

bool AskForShortWakeupLatency()
{
    return false;
}

void NameThisThread(const char* name)
{
    // Windows 10 1607 and later; looked up, so older systems still start.
    using SetDescription = HRESULT(WINAPI*)(HANDLE, PCWSTR);
    HMODULE kernel = ::GetModuleHandleW(L"kernel32.dll");
    if (kernel == nullptr) return;
    const auto set = reinterpret_cast<SetDescription>(
        reinterpret_cast<void*>(::GetProcAddress(kernel, "SetThreadDescription")));
    if (set == nullptr) return;
    std::array<wchar_t, 16> wide{};
    for (std::size_t i = 0; i + 1 < wide.size() && name[i] != '\0'; ++i) {
        wide[i] = static_cast<wchar_t>(static_cast<unsigned char>(name[i]));
    }
    set(::GetCurrentThread(), wide.data());
}

}  // namespace vantor::platform

namespace vantor::platform {

diagnosis::System ThisSystem()
{
    return diagnosis::System::Windows;
}

}  // namespace vantor::platform
