// SPDX-License-Identifier: Apache-2.0
// What the diagnosis reads of Windows beyond Qt: which program holds the
// reply port, from the system's UDP table with each socket's process, and
// what Windows Defender Firewall says of the answers, through its COM
// interfaces. The rest comes from Qt alone (platform_facts_qt.cpp).
#include "net/platform.h"

// winsock2.h before windows.h, or windows.h brings in the old winsock.h.
#include <winsock2.h>
#include <ws2tcpip.h>
#include <iphlpapi.h>
#include <windows.h>
#include <netfw.h>
#include <oleauto.h>

#include <QFileInfo>
#include <QString>

#include <memory>
#include <type_traits>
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

// An interface pointer released when it goes out of scope.
template <typename T>
struct ComRelease {
    void operator()(T* p) const
    {
        if (p != nullptr) p->Release();
    }
};
template <typename T>
using ComPtr = std::unique_ptr<T, ComRelease<T>>;

template <typename T>
ComPtr<T> Create()
{
    T* object = nullptr;
    const IID& cls = std::is_same_v<T, INetFwPolicy2> ? __uuidof(NetFwPolicy2) : __uuidof(NetFwMgr);
    if (FAILED(::CoCreateInstance(cls, nullptr, CLSCTX_INPROC_SERVER, __uuidof(T), reinterpret_cast<void**>(&object)))) {
        return nullptr;
    }
    return ComPtr<T>(object);
}

std::optional<bool> Flag(HRESULT result, VARIANT_BOOL value)
{
    if (FAILED(result)) return std::nullopt;
    return value != VARIANT_FALSE;
}

std::wstring ProgramPath()
{
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) return std::wstring(path.data(), length);
        if (path.size() >= 32768) return {};
        path.resize(path.size() * 2);
    }
}

void ReadPolicy(diagnosis::WindowsFirewallAnswers& answers)
{
    const ComPtr<INetFwPolicy2> policy = Create<INetFwPolicy2>();
    if (!policy) return;
    long current = 0;
    if (FAILED(policy->get_CurrentProfileTypes(&current))) return;
    std::vector<diagnosis::WindowsFirewallProfile> profiles;
    for (const NET_FW_PROFILE_TYPE2 type : {NET_FW_PROFILE2_DOMAIN, NET_FW_PROFILE2_PRIVATE, NET_FW_PROFILE2_PUBLIC}) {
        if ((current & type) == 0) continue;
        VARIANT_BOOL enabled = VARIANT_FALSE;
        VARIANT_BOOL blockAll = VARIANT_FALSE;
        diagnosis::WindowsFirewallProfile profile;
        profile.enabled = Flag(policy->get_FirewallEnabled(type, &enabled), enabled);
        profile.blockAllInbound = Flag(policy->get_BlockAllInboundTraffic(type, &blockAll), blockAll);
        profiles.push_back(profile);
    }
    answers.currentProfiles = std::move(profiles);
    NET_FW_MODIFY_STATE state = NET_FW_MODIFY_STATE_OK;
    if (SUCCEEDED(policy->get_LocalPolicyModifyState(&state))) {
        answers.groupPolicyOverride = state == NET_FW_MODIFY_STATE_GP_OVERRIDE;
    }
}

void ReadPortVerdict(diagnosis::WindowsFirewallAnswers& answers, const std::wstring& program, std::uint16_t port)
{
    const ComPtr<INetFwMgr> manager = Create<INetFwMgr>();
    if (!manager || program.empty()) return;
    BSTR image = ::SysAllocStringLen(program.data(), static_cast<UINT>(program.size()));
    if (image == nullptr) return;
    VARIANT allowed;
    VARIANT restricted;
    ::VariantInit(&allowed);
    ::VariantInit(&restricted);
    const HRESULT result = manager->IsPortAllowed(image, NET_FW_IP_VERSION_V4, port, nullptr, NET_FW_IP_PROTOCOL_UDP,
                                                  &allowed, &restricted);
    ::SysFreeString(image);
    // A call that "succeeds" without filling in its answers says nothing either.
    if (SUCCEEDED(result) && allowed.vt == VT_BOOL && restricted.vt == VT_BOOL) {
        answers.port = diagnosis::WindowsPortVerdict{.allowed = allowed.boolVal != VARIANT_FALSE,
                                                     .restricted = restricted.boolVal != VARIANT_FALSE};
    }
    ::VariantClear(&allowed);
    ::VariantClear(&restricted);
}

// The firewall's answers, read on a thread of its own: the calls go to the
// firewall service, and a service that hangs must not hang the report. The
// thread owns its half of the state, so one given up on may finish later.
struct FirewallRead {
    std::uint16_t port = 0;
    diagnosis::WindowsFirewallAnswers answers{};
};

DWORD WINAPI ReadFirewallThread(LPVOID parameter)
{
    const std::unique_ptr<std::shared_ptr<FirewallRead>> owned(static_cast<std::shared_ptr<FirewallRead>*>(parameter));
    FirewallRead& read = **owned;
    // A thread of its own starts without COM; RPC_E_CHANGED_MODE cannot
    // happen here, and would only mean COM is there in another mode.
    const HRESULT init = ::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    if (FAILED(init) && init != RPC_E_CHANGED_MODE) return 0;
    const std::wstring program = ProgramPath();
    read.answers.program = QString::fromStdWString(program).toStdString();
    ReadPolicy(read.answers);
    ReadPortVerdict(read.answers, program, read.port);
    if (SUCCEEDED(init)) ::CoUninitialize();
    return 0;
}

// Long enough for a busy service, short beside the scan's own wait.
constexpr DWORD FirewallWaitMs = 3000;

}  // namespace

diagnosis::FirewallFacts ReadFirewall(std::uint16_t port)
{
    auto read = std::make_shared<FirewallRead>();
    read->port = port;
    auto* handoff = new std::shared_ptr<FirewallRead>(read);
    HANDLE thread = ::CreateThread(nullptr, 0, ReadFirewallThread, handoff, 0, nullptr);
    if (thread == nullptr) {
        delete handoff;
        return diagnosis::JudgeWindowsFirewall({});
    }
    const bool done = ::WaitForSingleObject(thread, FirewallWaitMs) == WAIT_OBJECT_0;
    ::CloseHandle(thread);
    if (!done) return diagnosis::JudgeWindowsFirewall({});
    return diagnosis::JudgeWindowsFirewall(read->answers);
}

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
