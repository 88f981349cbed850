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
</context>
</TS>
