<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>AboutDialogTemplate</name>
    <message>
        <source>Vantor Tool  Version %1</source>
        <translation>Vantor 工具  版本 %1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>About Vantor</source>
        <translation>关于 Vantor</translation>
    </message>
</context>
<context>
    <name>Application</name>
    <message>
        <source>The manual is not installed with this copy of the tool.</source>
        <translation>此工具副本未安装使用手册。</translation>
    </message>
    <message>
        <source>The manual could not be opened: this PC has no program set up to open it.

Open this address in a web browser by hand:
%1</source>
        <translation>无法打开手册：此电脑上没有设置可打开它的程序。

请在网页浏览器中手动打开此地址：
%1</translation>
    </message>
</context>
<context>
    <name>DeviceActions</name>
    <message>
        <source>Subnet mismatch.<byte value="xd"/>Your PC&apos;s IP address is not in the <byte value="xd"/>same subnet as the QX9400&apos;s IP address.<byte value="xd"/><byte value="xd"/>Do you want to change the QX9400&apos;s IP address?</source>
        <translation>子网不匹配。<byte value="xd"/>您的 PC 的 IP 地址与 QX9400 的 IP 地址<byte value="xd"/>不在同一子网中。<byte value="xd"/><byte value="xd"/>是否要更改 QX9400 的 IP 地址？</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>The device&apos;s web page could not be opened: this PC has no program set up to open it.

Open this address in a web browser by hand:
%1</source>
        <translation>无法打开设备的网页：此电脑上没有设置可打开它的程序。

请在网页浏览器中手动打开此地址：
%1</translation>
    </message>
    <message>
        <source><byte value="xd"/><byte value="xd"/>The test goes to every one of them; the answer shown is the first to come.</source>
        <translation><byte value="xd"/><byte value="xd"/>测试会发送到其中每一台设备；显示的是最先到达的应答。</translation>
    </message>
</context>
<context>
    <name>DiagnosisWords</name>
    <message>
        <source>1 device answered</source>
        <translation>1 台设备应答</translation>
    </message>
    <message>
        <source>%1 devices answered</source>
        <translation>%1 台设备应答</translation>
    </message>
    <message>
        <source>UDP port %1 opened</source>
        <translation>已打开 UDP 端口 %1</translation>
    </message>
    <message>
        <source>adapters up, with link</source>
        <translation>适配器已启用且有链路</translation>
    </message>
    <message>
        <source>the reverse path filter, the default route and the filter&apos;s drop count</source>
        <translation>反向路径过滤、默认路由及其丢弃计数</translation>
    </message>
    <message>
        <source>the firewall&apos;s rules for UDP port %1</source>
        <translation>防火墙针对 UDP 端口 %1 的规则</translation>
    </message>
    <message>
        <source>answers through adapters left out</source>
        <translation>经由未选适配器到达的应答</translation>
    </message>
    <message>
        <source>Scanned for %1: %2.
</source>
        <translation>扫描了 %1：%2。
</translation>
    </message>
    <message>
        <source>No scan: UDP port %1 could not be opened.
</source>
        <translation>未扫描：无法打开 UDP 端口 %1。
</translation>
    </message>
    <message>
        <source>
Nothing was found in the way. Checked: %1.
</source>
        <translation>
未发现任何阻碍。已检查：%1。
</translation>
    </message>
    <message>
        <source>Why:</source>
        <translation>原因：</translation>
    </message>
    <message>
        <source>Fix:</source>
        <translation>解决：</translation>
    </message>
    <message>
        <source>Not read:</source>
        <translation>未能读取：</translation>
    </message>
    <message>
        <source>1 answer</source>
        <translation>1 个应答</translation>
    </message>
    <message>
        <source>%1 answers</source>
        <translation>%1 个应答</translation>
    </message>
    <message>
        <source>strict</source>
        <translation>严格</translation>
    </message>
    <message>
        <source>loose</source>
        <translation>宽松</translation>
    </message>
    <message>
        <source>(until firewalld reloads; to keep it: sudo firewall-cmd --permanent --add-port=%1/udp)</source>
        <translation>（在 firewalld 重新加载前有效；要永久保留：sudo firewall-cmd --permanent --add-port=%1/udp）</translation>
    </message>
    <message>
        <source>let UDP port %1 in through the firewall</source>
        <translation>在防火墙中放行 UDP 端口 %1</translation>
    </message>
    <message>
        <source>(until the rules are loaded again; to keep it, add the rule to the file they are loaded from, /etc/nftables.conf on Debian)</source>
        <translation>（在规则重新加载前有效；要永久保留，请把该规则加入加载规则的文件，Debian 上为 /etc/nftables.conf）</translation>
    </message>
    <message>
        <source> (nft table %1 %2, chain %3)</source>
        <translation>（nft 表 %1 %2，链 %3）</translation>
    </message>
    <message>
        <source>the kernel&apos;s reverse path filter (%1) on %2 drops answers: it dropped %3 on %4 adapters together</source>
        <translation>内核的反向路径过滤（%1）在 %2 上丢弃应答：它在 %4 个适配器上共丢弃了 %3</translation>
    </message>
    <message>
        <source>the kernel&apos;s reverse path filter (%1) on %2 dropped %3</source>
        <translation>内核的反向路径过滤（%1）在 %2 上丢弃了 %3</translation>
    </message>
    <message>
        <source>the kernel&apos;s reverse path filter (%1) on %2 drops answers from devices in other subnets</source>
        <translation>内核的反向路径过滤（%1）在 %2 上丢弃来自其他子网设备的应答</translation>
    </message>
    <message>
        <source>strict mode lets an answer in only when the route back to its sender leaves through %1, and this PC&apos;s default route leaves through %2</source>
        <translation>严格模式只在返回发送方的路由经由 %1 时才放行应答，而本机的默认路由经由 %2</translation>
    </message>
    <message>
        <source>strict mode lets an answer in only when a route back to its sender leaves through %1, and a device in another subnet has none</source>
        <translation>严格模式只在有返回发送方的路由经由 %1 时才放行应答，而其他子网中的设备没有这样的路由</translation>
    </message>
    <message>
        <source>loose mode lets an answer in only when some route leads back to its sender, and this PC has no default route for devices in other subnets</source>
        <translation>宽松模式只在有任一路由能返回发送方时才放行应答，而本机没有通往其他子网设备的默认路由</translation>
    </message>
    <message>
        <source>(loose mode is enough here: the default route leads back to every sender; the kernel takes the larger of `all` and the adapter&apos;s value)</source>
        <translation>（此处宽松模式即可：默认路由能返回每个发送方；内核取 `all` 与该适配器设置中较大的值）</translation>
    </message>
    <message>
        <source>(lasts until the next boot; to keep it, put %1 in /etc/sysctl.d/90-vantor.conf)</source>
        <translation>（在下次重启前有效；要永久保留，请把 %1 写入 /etc/sysctl.d/90-vantor.conf）</translation>
    </message>
    <message>
        <source>UDP port %1 is held by %2</source>
        <translation>UDP 端口 %1 被 %2 占用</translation>
    </message>
    <message>
        <source>the devices answer to that port, and only one program can take the answers</source>
        <translation>设备向该端口应答，而只有一个程序能接收这些应答</translation>
    </message>
    <message>
        <source>end it and try again (kill %1)</source>
        <translation>结束该程序后重试（kill %1）</translation>
    </message>
    <message>
        <source>end it and try again (taskkill /PID %1)</source>
        <translation>结束该程序后重试（taskkill /PID %1）</translation>
    </message>
    <message>
        <source>UDP port %1 is in use by another program</source>
        <translation>UDP 端口 %1 正被其他程序使用</translation>
    </message>
    <message>
        <source>close that program (another Vantor, perhaps) and try again; sudo ss -ulpn &apos;sport = :%1&apos; names it on Linux, netstat -abno -p udp on Windows</source>
        <translation>关闭该程序（也许是另一个 Vantor）后重试；在 Linux 上用 sudo ss -ulpn &apos;sport = :%1&apos; 查看是哪个程序，在 Windows 上用 netstat -abno -p udp</translation>
    </message>
    <message>
        <source>UDP port %1 lies in a range Windows reserved (error %2)</source>
        <translation>UDP 端口 %1 位于 Windows 保留的范围内（错误 %2）</translation>
    </message>
    <message>
        <source>Hyper-V, WSL or Docker reserve ranges of ports that no program may open</source>
        <translation>Hyper-V、WSL 或 Docker 会保留一些任何程序都不能打开的端口范围</translation>
    </message>
    <message>
        <source>(lists the reserved ranges; an administrator frees one reserved in passing with net stop winnat, then net start winnat)</source>
        <translation>（列出保留的范围；临时保留的范围可由管理员用 net stop winnat 然后 net start winnat 释放）</translation>
    </message>
    <message>
        <source>UDP port %1 could not be opened (error %2)</source>
        <translation>无法打开 UDP 端口 %1（错误 %2）</translation>
    </message>
    <message>
        <source>the system refused it for a reason of its own</source>
        <translation>系统出于自身原因拒绝了它</translation>
    </message>
    <message>
        <source>no adapter is up</source>
        <translation>没有已启用的适配器</translation>
    </message>
    <message>
        <source>requests leave only through adapters that are up</source>
        <translation>请求只会从已启用的适配器发出</translation>
    </message>
    <message>
        <source>bring up the adapter cabled to the devices&apos; switch (Linux: sudo ip link set NAME up)</source>
        <translation>启用连接设备交换机的适配器（Linux：sudo ip link set NAME up）</translation>
    </message>
    <message>
        <source>%1 has no link</source>
        <translation>%1 没有链路</translation>
    </message>
    <message>
        <source>its cable is unplugged, or what is at its other end is off</source>
        <translation>其网线未插好，或另一端的设备未开机</translation>
    </message>
    <message>
        <source>plug %1&apos;s cable into the devices&apos; switch and check that the switch is on</source>
        <translation>把 %1 的网线插到设备的交换机上，并检查交换机是否已开机</translation>
    </message>
    <message>
        <source>the firewall dropped %1 to UDP port %2%3</source>
        <translation>防火墙丢弃了发往 UDP 端口 %2 的 %1%3</translation>
    </message>
    <message>
        <source>the firewall drops answers to UDP port %1%2</source>
        <translation>防火墙丢弃发往 UDP 端口 %1 的应答%2</translation>
    </message>
    <message>
        <source>the devices answer by broadcast to that port, and a rule drops it</source>
        <translation>设备以广播方式向该端口应答，而有一条规则丢弃了它</translation>
    </message>
    <message>
        <source>the firewall probably drops answers to UDP port %1%2: it drops what no rule lets in</source>
        <translation>防火墙可能丢弃发往 UDP 端口 %1 的应答%2：凡是没有规则放行的它都会丢弃</translation>
    </message>
    <message>
        <source>the answers are broadcasts to another port than the request left from, so the firewall does not take them for replies (established or related)</source>
        <translation>应答是发往与请求源端口不同的端口的广播，因此防火墙不把它们视为回复（established 或 related）</translation>
    </message>
    <message>
        <source>%1 came in through %2, which &quot;Scan on&quot; leaves out</source>
        <translation>%1 经由 %2 到达，而“扫描范围”中未选它</translation>
    </message>
    <message>
        <source>only answers that arrive through the adapters chosen count</source>
        <translation>只有经由所选适配器到达的应答才被计入</translation>
    </message>
    <message>
        <source>tick %1 under &quot;Scan on&quot; in the window menu, or choose &quot;All adapters&quot;</source>
        <translation>在窗口菜单的“扫描范围”中勾选 %1，或选择“所有适配器”</translation>
    </message>
    <message>
        <source>%1 came in through %2, which --interface leaves out</source>
        <translation>%1 经由 %2 到达，而 --interface 未包含它</translation>
    </message>
    <message>
        <source>only answers that arrive through the adapters named count</source>
        <translation>只有经由所指定适配器到达的应答才被计入</translation>
    </message>
    <message>
        <source>add --interface %1, or leave --interface out</source>
        <translation>加上 --interface %1，或不用 --interface</translation>
    </message>
    <message>
        <source>the adapter list</source>
        <translation>适配器列表</translation>
    </message>
    <message>
        <source>the routing table</source>
        <translation>路由表</translation>
    </message>
    <message>
        <source>the reverse path filter&apos;s settings</source>
        <translation>反向路径过滤的设置</translation>
    </message>
    <message>
        <source>the kernel&apos;s count of answers the reverse path filter dropped</source>
        <translation>内核统计的被反向路径过滤丢弃的应答数</translation>
    </message>
    <message>
        <source>the firewall&apos;s rules (nft -j list ruleset needs root: sudo vantor-cli doctor reads them)</source>
        <translation>防火墙的规则（nft -j list ruleset 需要 root 权限：sudo vantor-cli doctor 可以读取）</translation>
    </message>
    <message>
        <source>the firewall&apos;s rules (nothing here reads them: nft is not installed, or this system&apos;s firewall is not read yet)</source>
        <translation>防火墙的规则（此处无法读取：未安装 nft，或尚不支持读取本系统的防火墙）</translation>
    </message>
    <message>
        <source>what the firewall does to UDP port %1 (its rules hold sets, maps, marks, jumps or iptables rules this check does not judge)</source>
        <translation>防火墙如何处理 UDP 端口 %1（其规则含有本检查无法判断的集合、映射、标记、跳转或 iptables 规则）</translation>
    </message>
    <message>
        <source>other users&apos; programs (who holds a port; root sees them)</source>
        <translation>其他用户的程序（谁占用了端口；root 可以看到）</translation>
    </message>
    <message>
        <source>Group Policy decides this PC&apos;s firewall rules, so a rule made on the PC changes nothing: ask IT to deploy this one</source>
        <translation>此电脑的防火墙规则由组策略决定，在电脑上创建的规则不起作用：请 IT 部门部署以下规则</translation>
    </message>
    <message>
        <source>run the Vantor installer again: it adds the rules that let the answers in</source>
        <translation>重新运行 Vantor 安装程序：它会添加允许应答进入的规则</translation>
    </message>
    <message>
        <source>or, for a copy from the zip or for IT, from an administrator&apos;s command prompt:</source>
        <translation>或者（zip 解压的副本或由 IT 部门操作）在管理员命令提示符中运行：</translation>
    </message>
    <message>
        <source>(if Windows made block rules when its &quot;allow access&quot; question was cancelled, they win over every allow rule: remove them first with %1)</source>
        <translation>（如果取消了 Windows 的“允许访问”提示，Windows 会创建阻止规则，它们优先于所有允许规则：请先用 %1 删除它们）</translation>
    </message>
    <message>
        <source>Windows Defender Firewall blocks all incoming connections, the answers to UDP port %1 among them</source>
        <translation>Windows Defender 防火墙阻止所有传入连接，包括发往 UDP 端口 %1 的应答</translation>
    </message>
    <message>
        <source>&quot;Block all incoming connections&quot; is set for a network this PC is on, and it outweighs every rule that lets a program in</source>
        <translation>此电脑所在的某个网络设置了“阻止所有传入连接”，它优先于所有允许程序的规则</translation>
    </message>
    <message>
        <source>Group Policy sets it on this PC: ask IT to turn it off for the network the devices are on</source>
        <translation>此设置由组策略设定：请 IT 部门为设备所在的网络关闭它</translation>
    </message>
    <message>
        <source>in Windows Security, Firewall &amp; network protection, open the network marked (active) and untick &quot;Blocks all incoming connections&quot; under Microsoft Defender Firewall</source>
        <translation>在 Windows 安全中心的“防火墙和网络保护”中打开标有（活动）的网络，在 Microsoft Defender 防火墙下取消勾选“阻止所有传入连接”</translation>
    </message>
    <message>
        <source>Windows Defender Firewall probably drops answers to UDP port %1: no rule lets them in for this program</source>
        <translation>Windows Defender 防火墙可能丢弃发往 UDP 端口 %1 的应答：没有规则允许它们进入此程序</translation>
    </message>
    <message>
        <source>the devices answer by broadcast to that port, which Windows takes for unasked traffic and lets in only through a rule for the program</source>
        <translation>设备以广播方式应答到该端口，Windows 将其视为未请求的流量，只有针对该程序的规则才能让它进入</translation>
    </message>
    <message>
        <source>what Windows Defender Firewall does to UDP port %1 (it did not answer, or lets it in from some senders only)</source>
        <translation>Windows Defender 防火墙对 UDP 端口 %1 的处理（它没有回答，或只允许部分发送方）</translation>
    </message>
</context>
<context>
    <name>DialogWords</name>
    <message>
        <source>Please enter a positive integer.</source>
        <translation>请输入一个正整数。</translation>
    </message>
    <message>
        <source>IP address must be dotted quad format: 123.123.123.123</source>
        <translation>IP 地址必须采用点分十进制格式：123.123.123.123</translation>
    </message>
    <message>
        <source>Subnet mask must be dotted quad format: 255.255.255.0</source>
        <translation>子网掩码必须采用点分十进制格式：255.255.255.0</translation>
    </message>
    <message>
        <source>Incorrect IP Address</source>
        <translation>IP 地址无效</translation>
    </message>
    <message>
        <source>The ping size must be between 1 to 200</source>
        <translation>Ping 大小必须在 1 到 200 之间</translation>
    </message>
    <message>
        <source>The ping number must be between 1 to 100</source>
        <translation>Ping 次数必须在 1 到 100 之间</translation>
    </message>
    <message>
        <source>wireless connection is ready</source>
        <translation>无线连接已就绪</translation>
    </message>
    <message>
        <source>wireless connection fails</source>
        <translation>无线连接失败</translation>
    </message>
    <message>
        <source>please wait</source>
        <translation>请稍候</translation>
    </message>
    <message>
        <source>The last test has not completed.</source>
        <translation>上一个测试尚未完成。</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>error</source>
        <translation>错误</translation>
    </message>
    <message numerus="yes">
        <source>%1 packets received</source>
        <translation>
            <numerusform>收到 %1 个数据包</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 at %2 (serial number %3)</source>
        <translation>%1，地址 %2（序列号 %3）</translation>
    </message>
    <message>
        <source>%1 devices answer as %2:</source>
        <translation>%1 台设备以 %2 应答：</translation>
    </message>
</context>
<context>
    <name>LinkTestDialogTemplate</name>
    <message>
        <source>Start test</source>
        <translation>开始测试</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Detail Information</source>
        <translation>详细信息</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>Comm connection test</source>
        <translation>通信连接测试</translation>
    </message>
</context>
<context>
    <name>ListExport</name>
    <message>
        <source>Serial number</source>
        <translation>序列号</translation>
    </message>
    <message>
        <source>Firmware version</source>
        <translation>固件版本</translation>
    </message>
</context>
<context>
    <name>MainWindowTemplate</name>
    <message>
        <source>IP Address</source>
        <translation>IP 地址</translation>
    </message>
    <message>
        <source>Device name</source>
        <translation>设备名称</translation>
    </message>
    <message>
        <source>Mac Address</source>
        <translation>MAC 地址</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>扫描</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>Scan progress</source>
        <translation>扫描进度</translation>
    </message>
    <message>
        <source>Version:%1</source>
        <translation>版本：%1</translation>
    </message>
    <message>
        <source>QX9400 Vantor Tool</source>
        <translation>QX9400 Vantor 工具</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
</context>
<context>
    <name>NetworkMessages</name>
    <message>
        <source>error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Get local MAC failed!<byte value="xd"/>
No network adapters are connected</source>
        <translation>获取本机 MAC 地址失败！<byte value="xd"/>
没有已连接的网络适配器</translation>
    </message>
    <message>
        <source>get local net information fail!<byte value="xd"/>you must up your interface!</source>
        <translation>获取本机网络信息失败！<byte value="xd"/>请启用网络接口！</translation>
    </message>
    <message>
        <source>You not have a ETHERNET network adapter</source>
        <translation>没有以太网网络适配器</translation>
    </message>
    <message>
        <source>Broadcast socket:socket failure.</source>
        <translation>广播套接字：socket 失败。</translation>
    </message>
    <message>
        <source>Broadcast socket:setsockopt failure.</source>
        <translation>广播套接字：setsockopt 失败。</translation>
    </message>
    <message>
        <source>Create a new thread to listen for QX9400&apos;s reply has failed.</source>
        <translation>无法创建用于接收 QX9400 应答的线程。</translation>
    </message>
    <message>
        <source>Listen reply socket:socket failure.</source>
        <translation>应答监听套接字：socket 失败。</translation>
    </message>
    <message>
        <source>Listen reply socket:setsockopt failure.</source>
        <translation>应答监听套接字：setsockopt 失败。</translation>
    </message>
    <message>
        <source>Listen reply socket: bind failure.</source>
        <translation>应答监听套接字：bind 失败。</translation>
    </message>
    <message>
        <source>Interface list is empty<byte value="xd"/>you must up your interface</source>
        <translation>网络接口列表为空<byte value="xd"/>请启用网络接口</translation>
    </message>
    <message>
        <source>the adapter is down</source>
        <translation>适配器已停用</translation>
    </message>
    <message>
        <source>the adapter cannot broadcast</source>
        <translation>适配器无法发送广播</translation>
    </message>
    <message>
        <source>no IPv4 address</source>
        <translation>没有 IPv4 地址</translation>
    </message>
    <message>
        <source>its address is in conflict with another device</source>
        <translation>其地址与另一台设备冲突</translation>
    </message>
    <message>
        <source>the system gave no reason</source>
        <translation>系统未给出原因</translation>
    </message>
    <message>
        <source>Adapter %1 could not send: %2</source>
        <translation>适配器 %1 无法发送：%2</translation>
    </message>
</context>
<context>
    <name>PasswordDialogTemplate</name>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>密码</translation>
    </message>
    <message>
        <source>Please enter password to continue.</source>
        <translation>请输入密码以继续。</translation>
    </message>
    <message>
        <source>Enter password</source>
        <translation>输入密码</translation>
    </message>
</context>
<context>
    <name>PingTestDialogTemplate</name>
    <message>
        <source>Start test</source>
        <translation>开始测试</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>IP 地址</translation>
    </message>
    <message>
        <source>Ping size</source>
        <translation>包大小</translation>
    </message>
    <message>
        <source>Number of pings</source>
        <translation>发送次数</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>ICMP Test</source>
        <translation>ICMP 测试</translation>
    </message>
</context>
<context>
    <name>SaveListDialog</name>
    <message>
        <source>CSV file (*.csv)</source>
        <translation>CSV 文件 (*.csv)</translation>
    </message>
    <message>
        <source>JSON file (*.json)</source>
        <translation>JSON 文件 (*.json)</translation>
    </message>
    <message>
        <source>Save list as</source>
        <translation>列表另存为</translation>
    </message>
</context>
<context>
    <name>SetAddressDialogTemplate</name>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Obtain IP address automatic</source>
        <translation>自动获取 IP 地址</translation>
    </message>
    <message>
        <source>Use following IP Address</source>
        <translation>使用下面的 IP 地址</translation>
    </message>
    <message>
        <source>IP address</source>
        <translation>IP 地址</translation>
    </message>
    <message>
        <source>Subnet mask</source>
        <translation>子网掩码</translation>
    </message>
    <message>
        <source>Suggest settings</source>
        <translation>建议设置</translation>
    </message>
    <message>
        <source>Bridge IP Address</source>
        <translation>网桥 IP 地址</translation>
    </message>
    <message>
        <source>PC IP Address</source>
        <translation>PC IP 地址</translation>
    </message>
    <message>
        <source>IP address:</source>
        <translation>IP 地址：</translation>
    </message>
    <message>
        <source>Subnet mask:</source>
        <translation>子网掩码：</translation>
    </message>
    <message>
        <source>Network adapter</source>
        <translation>网络适配器</translation>
    </message>
    <message>
        <source>IP Source:</source>
        <translation>IP 来源：</translation>
    </message>
    <message>
        <source>Set IP address of Qx9400</source>
        <translation>设置 Qx9400 的 IP 地址</translation>
    </message>
</context>
<context>
    <name>VersionDialogTemplate</name>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Firmware version</source>
        <translation>固件版本</translation>
    </message>
    <message>
        <source>Internal serial numbers</source>
        <translation>内部序列号</translation>
    </message>
    <message>
        <source>MAC address</source>
        <translation>MAC 地址</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>版本</translation>
    </message>
</context>
<context>
    <name>vantor::DiagnosisDialog</name>
    <message>
        <source>To clear the way:</source>
        <translation>解决办法：</translation>
    </message>
    <message>
        <source>&quot;Diagnose...&quot; in the window menu shows the whole report.</source>
        <translation>窗口菜单中的“诊断...”可显示完整报告。</translation>
    </message>
    <message>
        <source>Diagnosis</source>
        <translation>诊断</translation>
    </message>
    <message>
        <source>Diagnosis report</source>
        <translation>诊断报告</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>复制(&amp;C)</translation>
    </message>
</context>
<context>
    <name>vantor::MainWindow</name>
    <message>
        <source>The previous scan has not completed.</source>
        <translation>上一次扫描尚未完成。</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Inset QX9400 failed,may be not enough memory</source>
        <translation>无法添加 QX9400，可能内存不足</translation>
    </message>
    <message>
        <source>error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Mi&amp;nimize</source>
        <translation>最小化(&amp;N)</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>关闭(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;About Vantor...</source>
        <translation>关于 Vantor(&amp;A)...</translation>
    </message>
    <message>
        <source>Show version</source>
        <translation>显示版本</translation>
    </message>
    <message>
        <source>ICMP ping test</source>
        <translation>ICMP Ping 测试</translation>
    </message>
    <message>
        <source>Comm connection test</source>
        <translation>通信连接测试</translation>
    </message>
    <message>
        <source>Devices found</source>
        <translation>找到的设备</translation>
    </message>
    <message>
        <source>Scan &amp;on</source>
        <translation>扫描范围(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Save list as...</source>
        <translation>列表另存为(&amp;S)...</translation>
    </message>
    <message>
        <source>&amp;All adapters</source>
        <translation>所有适配器(&amp;A)</translation>
    </message>
    <message>
        <source>The list could not be saved as %1:<byte value="xd"/>%2<byte value="xd"/>Choose a folder you may write to, or make room on the disk, and save the list again.</source>
        <translation>无法将列表保存为 %1：<byte value="xd"/>%2<byte value="xd"/>请选择一个您有写入权限的文件夹，或腾出磁盘空间，然后重新保存列表。</translation>
    </message>
    <message>
        <source>Scan complete. Devices found: %1</source>
        <translation>扫描完成。找到的设备：%1</translation>
    </message>
    <message>
        <source>Open web page or set IP address...</source>
        <translation>打开网页或设置 IP 地址...</translation>
    </message>
    <message>
        <source>List saved as %1.</source>
        <translation>列表已保存为 %1。</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 秒</translation>
    </message>
    <message>
        <source>&amp;Diagnose...</source>
        <translation>诊断(&amp;D)...</translation>
    </message>
    <message>
        <source>The adapter chosen under &quot;Scan on&quot; is not there: %1.<byte value="xd"/>Vantor scans on all adapters until it is back.</source>
        <translation>在“扫描范围”中选择的适配器不存在：%1。<byte value="xd"/>Vantor 将在所有适配器上扫描，直到它恢复。</translation>
    </message>
    <message>
        <source>%1 (not there)</source>
        <translation>%1（不存在）</translation>
    </message>
    <message>
        <source>The adapter chosen under &quot;Scan on&quot; cannot be used now: %1.<byte value="xd"/>Vantor scans on all adapters until it can.</source>
        <translation>在“扫描范围”中选择的适配器现在无法使用：%1。<byte value="xd"/>Vantor 将在所有适配器上扫描，直到它可以使用。</translation>
    </message>
</context>
<context>
    <name>vantor::dialogs::SetAddressDialog</name>
    <message>
        <source>get local net information fail!<byte value="xd"/>you must up your interface!</source>
        <translation>获取本机网络信息失败！<byte value="xd"/>请启用网络接口！</translation>
    </message>
    <message>
        <source>The Password is incorrect.</source>
        <translation>密码不正确。</translation>
    </message>
    <message>
        <source>FIXED</source>
        <translation>固定</translation>
    </message>
    <message>
        <source>Suggested: IP address %1, subnet mask %2</source>
        <translation>建议：IP 地址 %1，子网掩码 %2</translation>
    </message>
    <message>
        <source>%1 is this PC&apos;s address on %2</source>
        <translation>%1 是本机在 %2 上的地址</translation>
    </message>
    <message>
        <source>%1 %2 answers at %3</source>
        <translation>%1 %2 在 %3 应答</translation>
    </message>
    <message>
        <source>%1.<byte value="xd"/><byte value="xd"/>Do you want to give the QX9400 this address all the same?</source>
        <translation>%1。<byte value="xd"/><byte value="xd"/>仍要将此地址分配给 QX9400 吗？</translation>
    </message>
    <message>
        <source>Address in use</source>
        <translation>地址已被占用</translation>
    </message>
    <message>
        <source><byte value="xd"/><byte value="xd"/>A new address would reach every one of them, so none is sent. Give each device its own MAC address first.</source>
        <translation><byte value="xd"/><byte value="xd"/>新地址会发送到其中每一台设备，因此不会发送。请先为每台设备设置各自的 MAC 地址。</translation>
    </message>
</context>
</TS>
