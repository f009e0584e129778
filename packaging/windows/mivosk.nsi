; SPDX-License-Identifier: GPL-3.0-or-later
; Copyright (C) 2026 The Mivosk developers
; The Windows installer. tools/windows stages the program's files and writes
; files.nsh (install) and unfiles.nsh (removal) from that folder, then runs
;   makensis -DVERSION=1.0.0 -DSTAGE=<folder> -DINCLUDES=<folder of the .nsh>
;            -DLICENCE_PAGE=<the licence page's text>
;            -DOUTFILE=<setup.exe> -DICON=<mivosk.ico> -DSIZE_KB=<n>
;            -DRUNNING_MUTEX=<name> mivosk.nsi
; It installs for the current user (into the user's Programs folder) or for
; all users (into Program Files), chosen on a page or with /CurrentUser or
; /AllUsers; /S installs silently. The uninstaller removes exactly the files
; it installed, the Start-menu entry and its Add/Remove Programs entry.
;
; Neither says it is done unless it is. While Mivosk runs (it holds the
; mutex RUNNING_MUTEX), they ask the user to close it, with Retry and
; Cancel, before they change anything; a file that cannot be written or
; removed is asked about the same way. Silently, and on Cancel, they stop
; with exit status 2 (NSIS's "aborted by the script"). The installer writes
; the uninstaller and its Add/Remove Programs entry before any other file,
; and the uninstaller removes them after all the others, so no file is ever
; left without them. An installation in the other mode (for one user, for
; all users) is left alone: the installer refuses, and says where it is.
; Removing it could need rights the user lacks, or take Mivosk away from
; the other users; installing beside it would give two Start-menu entries
; and two Add/Remove Programs entries.

Unicode true
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma

!define APP_NAME "Mivosk"
; The Start-menu entry of the parts list's window.
!define LIST_NAME "Mivosk 零件清单"
!define PUBLISHER "Tolvenor"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${APP_NAME}"

!include LogicLib.nsh

Name "${APP_NAME}"
OutFile "${OUTFILE}"
BrandingText "${APP_NAME} ${VERSION}"

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "${APP_NAME}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "UninstallString"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!include MultiUser.nsh
!include MUI2.nsh

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING

; The licence is not a contract to accept: the page only shows it.
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
!define MUI_LICENSEPAGE_TEXT_BOTTOM "$(LicenceNote)"
!define MUI_FINISHPAGE_RUN "$INSTDIR\mivosk.exe"
!define MULTIUSER_PAGE_CUSTOMFUNCTION_LEAVE refuseOtherMode

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${LICENCE_PAGE}"
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The first language is the default; Windows' display language picks another.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "SimpChinese"

LangString LicenceNote ${LANG_ENGLISH} "Mivosk is free software: you may use, share and change it under the terms of this licence. Its source is published with every download: mivosk-${VERSION}-win64-source.zip."
LangString LicenceNote ${LANG_SIMPCHINESE} "Mivosk 是自由软件:您可以按本许可证的条款使用、分发和修改它。其源代码随每次下载一同发布:mivosk-${VERSION}-win64-source.zip。"
LangString Running ${LANG_ENGLISH} "Mivosk is running. Close Mivosk, then click Retry."
LangString Running ${LANG_SIMPCHINESE} "Mivosk 正在运行。请关闭 Mivosk,然后单击“重试”。"
; $R0 is the file.
LangString NotWritten ${LANG_ENGLISH} "$R0 cannot be written. Close Mivosk and any program that uses this file, then click Retry."
LangString NotWritten ${LANG_SIMPCHINESE} "无法写入 $R0。请关闭 Mivosk 和正在使用此文件的程序,然后单击“重试”。"
LangString NotRemoved ${LANG_ENGLISH} "$R0 cannot be removed. Close Mivosk and any program that uses this file, then click Retry."
LangString NotRemoved ${LANG_SIMPCHINESE} "无法删除 $R0。请关闭 Mivosk 和正在使用此文件的程序,然后单击“重试”。"
LangString Unchanged ${LANG_ENGLISH} "Nothing was changed."
LangString Unchanged ${LANG_SIMPCHINESE} "未做任何更改。"
LangString Incomplete ${LANG_ENGLISH} "Mivosk is not installed completely. Run the installer again, or remove Mivosk with its uninstaller."
LangString Incomplete ${LANG_SIMPCHINESE} "Mivosk 未完整安装。请重新运行安装程序,或用其卸载程序删除 Mivosk。"
LangString UnIncomplete ${LANG_ENGLISH} "Mivosk is not removed completely. Run the uninstaller again."
LangString UnIncomplete ${LANG_SIMPCHINESE} "Mivosk 未完整删除。请再次运行卸载程序。"
; $R0 is the folder of the other installation.
LangString InstalledForAll ${LANG_ENGLISH} "Mivosk is already installed for all users, in $R0. Install it for all users again, or remove that installation first."
LangString InstalledForAll ${LANG_SIMPCHINESE} "Mivosk 已为所有用户安装在 $R0。请再次为所有用户安装,或先删除该安装。"
LangString InstalledForYou ${LANG_ENGLISH} "Mivosk is already installed for you only, in $R0. Install it for you only again, or remove that installation first."
LangString InstalledForYou ${LANG_SIMPCHINESE} "Mivosk 已仅为您安装在 $R0。请再次仅为您安装,或先删除该安装。"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "${APP_NAME}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "${APP_NAME} installer"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" "Copyright (C) 2026 The Mivosk developers; GPL-3.0-or-later"
; NSIS makes the uninstaller from the installer's program, description
; included; it is given its own before the installer stores it.
!uninstfinalize 'python3 "${__FILEDIR__}/describe-uninstaller.py" "%1" "${APP_NAME} uninstaller"' = 0

; OpenMutex's access right to wait on the mutex, the least it can ask for.
!define SYNCHRONIZE 0x00100000
!define ERROR_ACCESS_DENIED 5

; The installer's and the uninstaller's functions: UN is "" or "un.".
!macro sharedFunctions UN
; Returns once Mivosk no longer runs; on Cancel, and at once when silent,
; the installation or removal stops before it changes anything.
Function ${UN}refuseWhileRunning
    ${Do}
        System::Call 'kernel32::OpenMutexW(i ${SYNCHRONIZE}, i 0, w "${RUNNING_MUTEX}") p.r0 ?e'
        Pop $1
        ${If} $0 P<> 0
            System::Call 'kernel32::CloseHandle(p r0)'
        ${ElseIf} $1 <> ${ERROR_ACCESS_DENIED}
            ${Break}
        ${EndIf}
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(Running)" /SD IDCANCEL IDRETRY retry
        DetailPrint "$(Running) $(Unchanged)"
        Abort
      retry:
    ${Loop}
FunctionEnd
!macroend
!insertmacro sharedFunctions ""
!insertmacro sharedFunctions "un."

; Asks to retry writing $R0 (Retry returns); on Cancel, and at once when
; silent, the installation stops.
Function retryWriting
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(NotWritten)" /SD IDCANCEL IDRETRY retry
    DetailPrint "$(NotWritten)"
    DetailPrint "$(Incomplete)"
    Abort
  retry:
FunctionEnd

Function un.retryRemoving
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(NotRemoved)" /SD IDCANCEL IDRETRY retry
    DetailPrint "$(NotRemoved)"
    DetailPrint "$(UnIncomplete)"
    Abort
  retry:
FunctionEnd

; files.nsh and unfiles.nsh name each file with these.
!macro installFile SOURCE NAME
    StrCpy $R0 "$INSTDIR\${NAME}"
    ${Do}
        ClearErrors
        File "${SOURCE}"
        ${IfNot} ${Errors}
            ${Break}
        ${EndIf}
        Call retryWriting
    ${Loop}
!macroend

!macro removeFile NAME
    StrCpy $R0 "$INSTDIR\${NAME}"
    ${Do}
        ClearErrors
        Delete "$R0"
        ${IfNot} ${Errors}
            ${Break}
        ${EndIf}
        Call un.retryRemoving
    ${Loop}
!macroend

; The Add/Remove Programs entry of the other mode: its folder goes into $R0,
; and the installation stops (or, on the install-mode page, the page stays).
Function refuseOtherMode
    ${If} $MultiUser.InstallMode == "AllUsers"
        ReadRegStr $R0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
        StrCpy $R1 "$(InstalledForYou)"
    ${Else}
        ReadRegStr $R0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
        StrCpy $R1 "$(InstalledForAll)"
    ${EndIf}
    ${If} $R0 != ""
        MessageBox MB_OK|MB_ICONSTOP "$R1" /SD IDOK
        DetailPrint "$R1 $(Unchanged)"
        Abort
    ${EndIf}
FunctionEnd

Function .onInit
    !insertmacro MULTIUSER_INIT
FunctionEnd

Function un.onInit
    !insertmacro MULTIUSER_UNINIT
FunctionEnd

Section "Install"
    Call refuseWhileRunning
    Call refuseOtherMode
    SetOverwrite try
    SetOutPath "$INSTDIR"
    StrCpy $R0 "$INSTDIR\uninstall.exe"
    ${Do}
        ClearErrors
        WriteUninstaller "$R0"
        ${IfNot} ${Errors}
            ${Break}
        ${EndIf}
        Call retryWriting
    ${Loop}

    StrCpy $R0 "${UNINSTALL_KEY}"
    ${Do}
        ClearErrors
        WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${APP_NAME}"
        WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
        WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
        WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\mivosk.exe"
        WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
        WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode'
        WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode /S'
        WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
        WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
        WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
        ${IfNot} ${Errors}
            ${Break}
        ${EndIf}
        Call retryWriting
    ${Loop}

    !include "${INCLUDES}\files.nsh"

    StrCpy $R0 "$SMPROGRAMS\${APP_NAME}.lnk"
    ${Do}
        ClearErrors
        CreateShortcut "$R0" "$INSTDIR\mivosk.exe" "" "$INSTDIR\mivosk.exe" 0
        ${IfNot} ${Errors}
            ${Break}
        ${EndIf}
        Call retryWriting
    ${Loop}
    ; The parts list's window, beside the main window's entry.
    StrCpy $R0 "$SMPROGRAMS\${LIST_NAME}.lnk"
    ${Do}
        ClearErrors
        CreateShortcut "$R0" "$INSTDIR\mivosk.exe" "--list" "$INSTDIR\mivosk.exe" 0
        ${IfNot} ${Errors}
            ${Break}
        ${EndIf}
        Call retryWriting
    ${Loop}
SectionEnd

Section "Uninstall"
    Call un.refuseWhileRunning
    !include "${INCLUDES}\unfiles.nsh"
    Delete "$SMPROGRAMS\${APP_NAME}.lnk"
    Delete "$SMPROGRAMS\${LIST_NAME}.lnk"
    ; Last, so that what is left can still be removed. Run in place (with
    ; _?=), the uninstaller cannot remove itself; NSIS leaves that to the
    ; caller.
    Delete "$INSTDIR\uninstall.exe"
    ; Only if empty: files the user put there stay.
    RMDir "$INSTDIR"
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
