// SPDX-License-Identifier: Apache-2.0
// What the network layer asks of the system beyond Qt: the reply port's socket
// read in batches, the bell from the listener thread to the runtime's, the
// broadcast permission and the listener thread's scheduling and name. Each
// platform has one file that provides all of it: platform_linux.cpp,
// platform_windows.cpp, and
// platform_portable.cpp (Qt and the standard library only) for the rest and,
// with VANTOR_PORTABLE_NET, on Linux too, so that it is tested here. What two
// of them do alike is in a small file both take (net/CMakeLists.txt).
#pragma once

#include <QAbstractSocket>
#include <QString>
#include <QtGlobal>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "net/adapters.h"
#include "net/datagram_receiver.h"
#include "protocol/diagnosis.h"
#include "protocol/types.h"

class QByteArray;
class QHostAddress;
class QNetworkInterface;
class QObject;
class QUdpSocket;

namespace vantor::platform {

// The reply port's socket as this system offers it. Open, Close, Wait and
// Receive belong to one thread at a time; Wake may come from any thread at
// any moment, also before Open and after Close.
class ReplySocket {
public:
    // Datagrams taken in by one Receive.
    static constexpr std::size_t Batch = 64;

    ReplySocket();
    ~ReplySocket();
    ReplySocket(const ReplySocket&) = delete;
    ReplySocket& operator=(const ReplySocket&) = delete;

    // Bound to every address, without address reuse, broadcasts allowed,
    // never blocking.
    std::optional<DatagramReceiver::OpenFailure> Open(const DatagramReceiver::Options& options);
    void Close();
    bool isOpen() const;
    int receiveBufferBytes() const;

    // Returns when datagrams are queued, Wake was called since the last
    // Wait, or timeoutMs passed (-1: never).
    void Wait(int timeoutMs);
    void Wake();

    // Takes up to Batch queued datagrams, without waiting; returns how many.
    // Fewer than Batch means there is nothing more to take now (a wait would
    // return at once if there were). Each is then datagram(i)
    // until the next Receive, cut to ReceiveBufferSize bytes: a longer one is
    // judged by what fits.
    std::size_t Receive();
    ByteView datagram(std::size_t i) const { return {buffer(i), lengths_[i]}; }
    // The system's index of the interface datagram(i) arrived through (the
    // index QNetworkInterface::index() gives), or 0 where the system does not
    // say. Open asks the system to mark every datagram with it.
    int arrivalInterface(std::size_t i) const { return interfaces_[i]; }

    // Datagrams the system threw away for want of room since Open, where it
    // tells; absent where it does not.
    std::optional<std::uint32_t> dropped() const;

private:
    std::uint8_t* buffer(std::size_t i) { return bytes_.data() + i * ReceiveBufferSize; }
    const std::uint8_t* buffer(std::size_t i) const { return bytes_.data() + i * ReceiveBufferSize; }

    std::vector<std::uint8_t> bytes_ = std::vector<std::uint8_t>(Batch * ReceiveBufferSize);
    std::array<std::size_t, Batch> lengths_{};
    std::array<int, Batch> interfaces_{};
    struct State;
    std::unique_ptr<State> state_;
};

// Runs `answer` on `owner`'s thread after Ring, which may come from any
// thread. Rings that come before the answer runs may be answered once; the
// caller keeps what is waiting. Made and destroyed on owner's thread, and
// gone before owner is.
class Bell {
public:
    Bell(QObject* owner, std::function<void()> answer);
    ~Bell();
    Bell(const Bell&) = delete;
    Bell& operator=(const Bell&) = delete;

    void Ring();

private:
    struct State;
    std::unique_ptr<State> state_;
};

// One use of the system's sockets library, where it must be started before
// any socket (Winsock): false when it does not start. Uses nest; each
// started one is ended by StopSocketsLibrary. Elsewhere always true.
bool StartSocketsLibrary();
void StopSocketsLibrary();

// Why a send failed: the error of the socket that tried, and the words Qt or
// the system have for it; no words when no socket could try (an adapter
// without an IPv4 address to send from).
struct SendFailure {
    QAbstractSocket::SocketError error = QAbstractSocket::UnknownSocketError;
    QString text;
};

// Sends `datagram` to a broadcast `destination` out of the adapter with
// `interfaceIndex` alone: through `socket` where a datagram can name the
// adapter it leaves by (Linux), or from a socket bound to `from`, one of the
// adapter's own addresses, which is how Windows picks the adapter of a
// broadcast. The bytes sent, or -1 and, when `failure` is given, why.
qint64 BroadcastOutOf(QUdpSocket& socket, int interfaceIndex, AddressValue from, const QByteArray& datagram,
                      const QHostAddress& destination, quint16 port, SendFailure* failure = nullptr);

// Whether a broadcast leaves only from an address of the adapter it goes
// out of (Windows binds to it), so an adapter without one cannot send.
bool BroadcastNeedsOwnAddress();

// Lets a UDP socket Qt opened send to broadcast addresses. Returns false when
// the system refuses.
bool AllowBroadcast(qintptr socketDescriptor);

// The adapters, by interface index, whose IPv4 configuration the system says
// comes from DHCP (Windows: GetAdaptersAddresses). Absent where the system
// does not say; an address's finite lifetime is then the tell.
std::optional<std::vector<int>> DhcpAdapterIndexes();

// The state of each IPv4 address, by interface index, where the system
// tracks one (Windows: duplicate address detection). Absent where it does
// not: every address is then usable.
struct AddressStateFact {
    int interfaceIndex = 0;
    AddressValue address = 0;
    AddressState state = AddressState::Usable;
};
std::optional<std::vector<AddressStateFact>> AddressStates();

// The listener sleeps until datagrams arrive and must then run at once: a
// stock 208 KiB receive buffer holds under 3 ms of ten thousand devices
// answering, about one time slice of whatever else has the processor.
//
// Asks the system to let the calling thread preempt others as soon as it
// wakes, without raising its share of the processor or needing privileges
// (Linux 6.12 and later: a short time slice). Returns whether the system
// took the request; where it cannot, nothing changes.
bool AskForShortWakeupLatency();

// The slice asked for: the shortest the kernel accepts. One drain of a full
// buffer takes a few hundred microseconds, after which the thread sleeps
// again anyway.
constexpr unsigned long long WakeupSliceNs = 100'000;

// Names the calling thread for the system's tools (top, perf, a debugger),
// where the system has such names. At most 15 characters.
void NameThisThread(const char* name);

// ---- What the diagnosis reads of the system (net/pc_facts.h gathers it).
// Each answers absent, or "not read", where this system cannot say.

diagnosis::System ThisSystem();
// The kernel's count of answers its reverse path filter dropped, in this
// network namespace. Cheap: read before and after every scan.
std::optional<std::uint64_t> ReversePathDrops();
// The filter's mode: `all`'s, and an adapter's own.
std::optional<int> ReversePathFilter(const QString& adapter);
// Whether the adapter has a carrier.
std::optional<bool> AdapterHasLink(const QString& adapter, int interfaceIndex);
// The interface index of the bridge or bond the adapter is a port of; 0 when
// it is none's, or the system does not say. Its answers arrive marked with
// that index.
int AdapterMasterIndex(const QString& adapter);
diagnosis::RouteFacts DefaultRoute();
// Who holds a UDP port, other than this process; `allReadable` says whether
// every process could be looked at.
std::optional<diagnosis::PortHolder> UdpPortHolder(std::uint16_t port, bool& allReadable);
// The firewall's verdict on UDP to `port` coming in. Runs a program (nft):
// only when a report is asked for.
diagnosis::FirewallFacts ReadFirewall(std::uint16_t port);

}  // namespace vantor::platform
