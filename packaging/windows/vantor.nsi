; SPDX-License-Identifier: Apache-2.0
; The Windows installer: the folder tools/windows/build.sh gathers, into
; Program Files\Vantor, with a Start-menu entry for the window and one for
; the manual, and an uninstaller that takes all of it away again.
;   makensis -DVERSION=2.10 -DSOURCE=<the folder> -DICON=<vantor.ico> -DOUTFILE=<Vantor-Setup-2.10.exe> vantor.nsi
; Silent: Vantor-Setup-2.10.exe /S [/EMULATOR] [/D=C:\Other\Folder]; uninstall.exe /S.
; The device emulator is left out unless it is ticked on the components page
; or asked for with /EMULATOR: on a site network it would answer as devices.

; A 64-bit installer, as the programs are: it runs where they run.
Target amd64-unicode
SetCompressor /SOLID lzma

!ifndef VERSION
  !error "makensis -DVERSION=... (the project version)"
!endif
!ifndef SOURCE
  !error "makensis -DSOURCE=... (the folder tools/windows/build.sh gathers)"
!endif
!ifndef ICON
  !error "makensis -DICON=... (the programs' icon the build makes, build-windows/windows/vantor.ico)"
!endif
!ifndef OUTFILE
  !define OUTFILE "Vantor-Setup-${VERSION}.exe"
!endif

!define PRODUCT "Vantor"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!define PUBLISHER "Vantor Developers"
; The devices answer a scan with a broadcast to this port on the PC, which
; Windows Defender Firewall treats as unsolicited inbound traffic.
!define REPLY_PORT 50000
!define NETSH "$SYSDIR\netsh.exe"
!searchparse "${VERSION}" "" VERSION_MAJOR "." VERSION_MINOR

; Held by every Vantor program while it runs (net/running_mark_windows.cpp).
!define RUNNING_MARK "Global\Vantor-running"

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "Sections.nsh"
!include "WinVer.nsh"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel admin
ManifestDPIAware true
ShowInstDetails show
ShowUninstDetails show
VIProductVersion "${VERSION}.0.0"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "${PRODUCT} ${VERSION} Setup"
VIAddVersionKey "CompanyName" "${PUBLISHER}"
VIAddVersionKey "LegalCopyright" "Copyright ${U+00A9} 2026 ${PUBLISHER}"

!define MUI_ABORTWARNING
; The programs' own icon, so that the download, the UAC prompt and the
; uninstaller look like what they install.
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
; The notices of what comes of others, then Vantor's own licence (tools/windows/pack.sh).
!insertmacro MUI_PAGE_LICENSE "${SOURCE}\..\licence-page.txt"
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "Run ${PRODUCT}"
!define MUI_FINISHPAGE_RUN_FUNCTION RunAsTheUser
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; Replacing or removing the files of a running program fails on Windows,
; and a silent install would skip them: so neither goes on while a Vantor
; program runs. Silent, it ends with exit code 2.
!macro RefuseWhileRunning UN
Function ${UN}RefuseWhileRunning
  retry:
  System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${RUNNING_MARK}") p .r0'
  ${If} $0 != 0
    System::Call 'kernel32::CloseHandle(p r0)'
    ${IfNot} ${Silent}
      MessageBox MB_ICONEXCLAMATION|MB_RETRYCANCEL "A Vantor program is running (the window, vantor-cli or vantor-sim). Close it, then choose Retry." IDRETRY retry
    ${EndIf}
    SetErrorLevel 2
    Quit
  ${EndIf}
FunctionEnd
!macroend
!insertmacro RefuseWhileRunning ""
!insertmacro RefuseWhileRunning "un."

Function un.onInit
  SetRegView 64
  SetShellVarContext all
  Call un.RefuseWhileRunning
FunctionEnd

; The installer runs elevated; Explorer starts the window as the user who is
; logged on, so its settings land in that user's profile, not an administrator's.
Function RunAsTheUser
  Exec '"$WINDIR\explorer.exe" "$INSTDIR\bin\vantor.exe"'
FunctionEnd

; Inbound UDP to the reply port for one program, on every profile: a PC
; cabled straight to a device switch sits on an "unidentified network", in
; the Public profile. The rule of the same name goes first, so that a
; reinstall does not pile rules up. A firewall that cannot be set never stops
; the install: Vantor then names the firewall when nothing answers.
!macro AllowReplies NAME PROGRAM
  nsExec::ExecToLog '"${NETSH}" advfirewall firewall delete rule name="${NAME}"'
  Pop $0
  nsExec::ExecToLog '"${NETSH}" advfirewall firewall add rule name="${NAME}" dir=in action=allow program="${PROGRAM}" protocol=UDP localport=${REPLY_PORT} remoteip=any profile=any enable=yes'
  Pop $0
  ${If} $0 != 0
    DetailPrint "The firewall rule $\"${NAME}$\" could not be added ($0); see the README, Windows."
  ${EndIf}
!macroend

; Every rule for the program, also the block rules that a cancelled
; "allow access" prompt leaves behind.
!macro ForgetProgram PROGRAM
  nsExec::ExecToLog '"${NETSH}" advfirewall firewall delete rule name=all program="${PROGRAM}"'
  Pop $0
!macroend

Section "Vantor" Main
  SectionIn RO
  ; An earlier install goes first, by its own uninstaller, run in place and
  ; waited for: files that this version no longer ships would stay behind
  ; otherwise, and this uninstaller would not know them.
  ReadRegStr $R0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $R0 != ""
  ${AndIf} ${FileExists} "$R0\uninstall.exe"
    ExecWait '"$R0\uninstall.exe" /S _?=$R0' $R1
    ${If} $R1 != 0
      MessageBox MB_ICONSTOP|MB_OK "The installed ${PRODUCT} in $R0 could not be removed ($R1); nothing was changed." /SD IDOK
      SetErrorLevel 2
      Quit
    ${EndIf}
    ; Run in place, it cannot take itself away.
    Delete "$R0\uninstall.exe"
    RMDir "$R0"
  ${EndIf}
  SetOutPath "$INSTDIR"
  File /r /x vantor-sim.exe "${SOURCE}\*.*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  !insertmacro AllowReplies "Vantor (UDP ${REPLY_PORT})" "$INSTDIR\bin\vantor.exe"
  !insertmacro AllowReplies "Vantor command line (UDP ${REPLY_PORT})" "$INSTDIR\bin\vantor-cli.exe"

  CreateDirectory "$SMPROGRAMS\${PRODUCT}"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}\${PRODUCT}.lnk" "$INSTDIR\bin\vantor.exe"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}\${PRODUCT} manual.lnk" "$INSTDIR\share\vantor\manual.html"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\bin\vantor.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "VersionMajor" ${VERSION_MAJOR}
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "VersionMinor" ${VERSION_MINOR}
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; For demos and training only, never on a network others share: it answers
; scans as QX9400 devices would, and refuses a network with a default route.
Section /o "Device emulator (vantor-sim)" Emulator
  SetOutPath "$INSTDIR\bin"
  File "${SOURCE}\bin\vantor-sim.exe"
SectionEnd

; Windows does not work out the size of an installed program any more.
Section "-Size"
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; After the sections: it selects one by its index.
Function .onInit
  SetRegView 64
  ; Start-menu entries for every user of the PC, as Program Files is.
  SetShellVarContext all
  ; Qt 6.4 needs Windows 10 1809 (build 17763) or later; before it, the
  ; programs would stop at start with an entry point missing from a DLL.
  ${IfNot} ${AtLeastWin10}
  ${OrIfNot} ${AtLeastBuild} 17763
    ${IfNot} ${Silent}
      MessageBox MB_ICONSTOP|MB_OK "${PRODUCT} needs 64-bit Windows 10, version 1809 or later, or Windows 11."
    ${EndIf}
    SetErrorLevel 2
    Quit
  ${EndIf}
  Call RefuseWhileRunning
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/EMULATOR" $1
  ${IfNot} ${Errors}
    !insertmacro SelectSection ${Emulator}
  ${EndIf}
FunctionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${Main} "The window, the command line tool and the manual."
  !insertmacro MUI_DESCRIPTION_TEXT ${Emulator} "An emulator of QX9400 devices, for demos and training in a network of your own."
!insertmacro MUI_FUNCTION_DESCRIPTION_END

; Only what the installer put there: a folder the user chose that held other
; files keeps them.
Section "Uninstall"
  !insertmacro ForgetProgram "$INSTDIR\bin\vantor.exe"
  !insertmacro ForgetProgram "$INSTDIR\bin\vantor-cli.exe"

  Delete "$SMPROGRAMS\${PRODUCT}\${PRODUCT}.lnk"
  Delete "$SMPROGRAMS\${PRODUCT}\${PRODUCT} manual.lnk"
  RMDir "$SMPROGRAMS\${PRODUCT}"

  !include "${SOURCE}\..\uninstall-files.nsh"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"

  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
