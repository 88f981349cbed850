// SPDX-License-Identifier: Apache-2.0
// Windows Defender Firewall's verdict as the Windows build reads it. Wine has
// no firewall service: its calls fail or answer "not implemented", and that
// must read as not known, never as a firewall to blame. On a real PC only
// what holds anywhere is checked; docs/windows-checklist.md has the rest.
#include "net/platform.h"
#include "protocol/diagnosis.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace vantor::platform {
namespace {

bool UnderWine()
{
    HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

TEST(WindowsFirewall, ReadsAsTheWindowsFirewallForThisProgram)
{
    const diagnosis::FirewallFacts fw = ReadFirewall(50000);
    EXPECT_EQ(fw.manager, diagnosis::FirewallManager::WindowsDefender);
    EXPECT_NE(fw.reading, diagnosis::FirewallReading::NotInstalled);
    EXPECT_NE(fw.reading, diagnosis::FirewallReading::NotReadable);
    EXPECT_TRUE(fw.program.empty() || fw.program.ends_with(".exe")) << fw.program;
}

TEST(WindowsFirewall, UnderWineNothingIsBlamedOnIt)
{
    if (!UnderWine()) GTEST_SKIP() << "a real Windows firewall may rightly block: docs/windows-checklist.md";
    const diagnosis::FirewallFacts fw = ReadFirewall(50000);
    EXPECT_TRUE(fw.reading == diagnosis::FirewallReading::Unknown || fw.reading == diagnosis::FirewallReading::Accepts)
        << static_cast<int>(fw.reading);

    // A scan that found nothing, on a PC with a cable and link: no firewall
    // finding, and so no hint after "no device answered".
    diagnosis::Facts facts;
    facts.system = diagnosis::System::Windows;
    facts.adapters = std::vector<diagnosis::AdapterFacts>{{.name = "Ethernet", .up = true, .link = true, .inUse = true}};
    facts.scan = {.ran = true};
    facts.firewall = fw;
    EXPECT_TRUE(diagnosis::Judge(facts).empty());
}

}  // namespace
}  // namespace vantor::platform
