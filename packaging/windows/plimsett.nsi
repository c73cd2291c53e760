; The Windows installer: per user (no administrator needed) or for all users,
; a Start-menu shortcut, an entry in Apps & features and an uninstaller.
;   makensis -DVERSION=1.0.0 -DSTAGE=DIR -DICON=FILE -DSIZE_KB=N -DOUTFILE=FILE plimsett.nsi
; Silent: setup.exe /S, with /CurrentUser or /AllUsers to choose (an
; administrator gets all users by default); uninstall.exe /S.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Plimsett"

Name "Plimsett"
OutFile "${OUTFILE}"
Icon "${ICON}"
UninstallIcon "${ICON}"
BrandingText "Plimsett ${VERSION}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "Plimsett"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "Plimsett installer"
VIAddVersionKey "LegalCopyright" "Copyright 2026 Plimsett developers"

; The uninstaller finds the mode it was installed in by the entry's key, HKLM
; or HKCU, where UninstallString is.
!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "Plimsett"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "UninstallString"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!include MultiUser.nsh
!include MUI2.nsh

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE"
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\plimsett.exe"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Function .onInit
    !insertmacro MULTIUSER_INIT
FunctionEnd

Function un.onInit
    !insertmacro MULTIUSER_UNINIT
FunctionEnd

; The key in the hive of the mode chosen: SHCTX follows SetShellVarContext.
Section "Plimsett"
    SetOutPath "$INSTDIR"
    File "${STAGE}\plimsett.exe"
    File "${STAGE}\plimsett-headless.exe"
    File "${STAGE}\LICENSE"
    File "${STAGE}\README.txt"
    File /r "${STAGE}\data"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortcut "$SMPROGRAMS\Plimsett.lnk" "$INSTDIR\plimsett.exe" "" "$INSTDIR\plimsett.exe" 0

    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "Plimsett"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\plimsett.exe,0"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "Plimsett developers"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Only what the installer put there: a folder the player chose may hold more.
Section "Uninstall"
    Delete "$SMPROGRAMS\Plimsett.lnk"
    Delete "$INSTDIR\plimsett.exe"
    Delete "$INSTDIR\plimsett-headless.exe"
    Delete "$INSTDIR\LICENSE"
    Delete "$INSTDIR\README.txt"
    RMDir /r "$INSTDIR\data"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
