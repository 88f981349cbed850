// SPDX-License-Identifier: Apache-2.0
// What the diagnosis reads of Windows beyond Qt: which program holds the
// reply port, from the system's UDP table with each socket's process. The
// rest comes from Qt alone (platform_facts_qt.cpp).
#include "net/platform.h"

// winsock2.h before windows.h, or windows.h brings in the old winsock.h.
#include <winsock2.h>
#include <ws2tcpip.h>
#include <iphlpapi.h>
#include <windows.h>

#include <QFileInfo>
#include <QString>

#include <vector>

namespace vantor::platform {

namespace {

// The program's file name as Task Manager lists it ("vantor-cli.exe"), or
// empty where the process may not be looked at (another user's, the system's).
std::string ProgramName(DWORD pid)
{
    HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (process == nullptr) return {};
    std::vector<wchar_t> path(MAX_PATH * 4);
    auto size = static_cast<DWORD>(path.size());
    const bool named = ::QueryFullProcessImageNameW(process, 0, path.data(), &size) != 0;
    ::CloseHandle(process);
    if (!named) return {};
    return QFileInfo(QString::fromWCharArray(path.data(), static_cast<qsizetype>(size))).fileName().toStdString();
}

}  // namespace

std::optional<diagnosis::PortHolder> UdpPortHolder(std::uint16_t port, bool& allReadable)
{
    allReadable = false;
    // Sized by the system, asked again if sockets came meanwhile.
    std::vector<unsigned char> buffer;
    ULONG size = 0;
    DWORD result = ERROR_INSUFFICIENT_BUFFER;
    for (int attempt = 0; attempt < 4 && result == ERROR_INSUFFICIENT_BUFFER; ++attempt) {
        buffer.resize(size);
        result = ::GetExtendedUdpTable(buffer.empty() ? nullptr : buffer.data(), &size, FALSE, AF_INET,
                                       UDP_TABLE_OWNER_PID, 0);
    }
    if (result != NO_ERROR) return std::nullopt;
    const auto* table = reinterpret_cast<const MIB_UDPTABLE_OWNER_PID*>(buffer.data());
    const DWORD self = ::GetCurrentProcessId();
    // The table names every socket's process, whoever runs it; a name may
    // still be hidden.
    allReadable = true;
    for (DWORD i = 0; i < table->dwNumEntries; ++i) {
        const MIB_UDPROW_OWNER_PID& row = table->table[i];
        if (::ntohs(static_cast<u_short>(row.dwLocalPort)) != port || row.dwOwningPid == self) continue;
        diagnosis::PortHolder holder;
        holder.pid = row.dwOwningPid;
        holder.name = ProgramName(row.dwOwningPid);
        return holder;
    }
    return std::nullopt;
}

}  // namespace vantor::platform
