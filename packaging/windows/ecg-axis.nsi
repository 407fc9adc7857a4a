; SPDX-License-Identifier: GPL-3.0-or-later
; The Windows installer: puts the program for every user of the machine into
; Program Files, with a Start-menu shortcut and an entry in "Programs and
; Features", and an uninstaller that takes away exactly what was put there.
; An installation already there, of whatever version, is first taken away
; by its own uninstaller.
;
; scripts/windows.d/package runs makensis with these defines:
;   VERSION        the program's version, x.y.z
;   OUTFILE        the installer to write
;   FILES          an include file with the macros InstallFiles and
;                  UninstallFiles, made from the staged tree
;   SIZE_KB        the installed size in KiB
;   ICON           the program's .ico
;   WIZARD_BITMAP  the welcome and finish pages' picture, 164 x 314 BMP
; The script is UTF-8: makensis needs -INPUTCHARSET UTF8.

!ifndef VERSION | OUTFILE | FILES | SIZE_KB | ICON | WIZARD_BITMAP
  !error "makensis needs -DVERSION, -DOUTFILE, -DFILES, -DSIZE_KB, -DICON and -DWIZARD_BITMAP"
!endif

; The program is 64-bit only; so is its installer, which then sees the 64-bit
; Program Files and registry as they are, with no redirection.
Target amd64-unicode
Unicode true
ManifestDPIAware true
SetCompressor /SOLID lzma

!define PRODUCT "Электрическая ось сердца"
!define PUBLISHER "Разработчики программы «Электрическая ось сердца»"
!define EXE "ecg-axis.exe"
!define UNINSTALLER "uninstall.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\ecg-axis"
!define SHORTCUT "$SMPROGRAMS\${PRODUCT}.lnk"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
; A reinstall goes where the last install went.
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel admin
BrandingText " "

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=1049 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1049 "FileDescription" "Установка программы «${PRODUCT}»"
VIAddVersionKey /LANG=1049 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1049 "LegalCopyright" "© ${PUBLISHER}"
VIAddVersionKey /LANG=1049 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "OriginalFilename" "ecg-axis-${VERSION}-setup.exe"

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"
!include "WordFunc.nsh"

; The installation found at start, if any: its uninstaller, folder and
; version, and a paragraph for the welcome page that says it will go.
Var InstalledUninstaller
Var InstalledDir
Var InstalledVersion
Var InstalledNote

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_WELCOMEFINISHPAGE_BITMAP "${WIZARD_BITMAP}"
!define MUI_ABORTWARNING

; The stock texts put the name where Russian wants it declined, and the
; stock titles run to a third line that the page cuts off.
!define MUI_WELCOMEPAGE_TITLE "Установка программы$\r$\n«${PRODUCT}»"
!define MUI_WELCOMEPAGE_TEXT "Программа «${PRODUCT}» будет установлена на этот компьютер для всех его пользователей.$\r$\n$\r$\nОна учит определять положение электрической оси сердца по I и III отведениям электрокардиограммы.$InstalledNote$\r$\n$\r$\nНажмите кнопку «Далее», чтобы продолжить."
!insertmacro MUI_PAGE_WELCOME
!define MUI_PAGE_HEADER_SUBTEXT "Выберите папку, в которую будет установлена программа."
!define MUI_DIRECTORYPAGE_TEXT_TOP "Программа «${PRODUCT}» будет установлена в указанную папку. Чтобы выбрать другую папку, нажмите кнопку «Обзор». Нажмите кнопку «Установить», чтобы начать установку."
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_TITLE "Программа установлена"
!define MUI_FINISHPAGE_TEXT "Программа «${PRODUCT}» установлена. Её можно запустить из меню «Пуск».$\r$\n$\r$\nНажмите кнопку «Готово», чтобы закрыть мастер установки."
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "Запустить программу"
!define MUI_FINISHPAGE_RUN_FUNCTION StartProgram
!insertmacro MUI_PAGE_FINISH

!define MUI_PAGE_HEADER_TEXT "Удаление программы"
!define MUI_PAGE_HEADER_SUBTEXT "Удаление программы «${PRODUCT}» с этого компьютера."
!define MUI_UNCONFIRMPAGE_TEXT_TOP "Программа «${PRODUCT}» будет удалена из этой папки. Файлы, которые вы сами положили в неё, останутся. Нажмите кнопку «Удалить», чтобы начать удаление."
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "Russian"

!include "${FILES}"

Function .onInit
  SetShellVarContext all
  ; Without administrator rights the files could not go into Program Files;
  ; say so rather than fail half-way. /SD answers for a silent install.
  UserInfo::GetAccountType
  Pop $0
  ${If} $0 != "Admin"
    MessageBox MB_ICONSTOP|MB_OK "Для установки нужны права администратора." /SD IDOK
    SetErrorLevel 740 ; ERROR_ELEVATION_REQUIRED
    Quit
  ${EndIf}
  Call FindInstalled
FunctionEnd

; The uninstall entry names the installation there is. One whose uninstaller
; has gone (its folder deleted by hand) has nothing left to take away.
Function FindInstalled
  ReadRegStr $InstalledUninstaller HKLM "${UNINSTALL_KEY}" "UninstallString"
  ${If} $InstalledUninstaller == ""
    Return
  ${EndIf}
  ; The entry holds the path in quotes, as Windows runs it.
  StrCpy $0 $InstalledUninstaller 1
  ${If} $0 == '"'
    StrCpy $InstalledUninstaller $InstalledUninstaller "" 1
    StrCpy $InstalledUninstaller $InstalledUninstaller -1
  ${EndIf}
  ${IfNot} ${FileExists} "$InstalledUninstaller"
    StrCpy $InstalledUninstaller ""
    Return
  ${EndIf}
  ReadRegStr $InstalledDir HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $InstalledDir == ""
    ${GetParent} "$InstalledUninstaller" $InstalledDir
  ${EndIf}
  ReadRegStr $InstalledVersion HKLM "${UNINSTALL_KEY}" "DisplayVersion"

  ; Going back to an older version is allowed, as the installed version's
  ; uninstaller takes away exactly its own files; but it is seldom meant, so
  ; the user is asked. A silent install goes on: it was started on purpose.
  ${VersionCompare} "$InstalledVersion" "${VERSION}" $0
  ${If} $0 == 1
  ${AndIf} ${Cmd} `MessageBox MB_ICONQUESTION|MB_YESNO|MB_DEFBUTTON2 "Установлена более новая версия программы «${PRODUCT}»: $InstalledVersion.$\r$\n$\r$\nЗаменить её версией ${VERSION}?" /SD IDYES IDNO`
    Quit
  ${EndIf}
  ${If} $0 == 0
    StrCpy $InstalledNote "Эта версия уже установлена. Она будет удалена и установлена заново"
  ${Else}
    StrCpy $InstalledNote "Установленная версия $InstalledVersion будет удалена перед установкой"
  ${EndIf}
  StrCpy $InstalledNote "$\r$\n$\r$\n$InstalledNote, а файлы, которые вы сами положили в папку программы, останутся."
FunctionEnd

; The installed version's own uninstaller knows its files exactly, among
; them those this version no longer has, and leaves the user's. Run with _?=
; it works in place instead of from a copy in %TEMP%, so that ExecWait waits
; for it to end; it then cannot delete itself or its folder, which is done
; here. It goes wherever it is, also when this version is to go elsewhere,
; since the uninstall entry will name this version only.
Function RemoveInstalled
  ${If} $InstalledUninstaller == ""
    Return
  ${EndIf}
  DetailPrint "Удаление установленной версии $InstalledVersion из папки «$InstalledDir»"
  ClearErrors
  ExecWait '"$InstalledUninstaller" /S _?=$InstalledDir' $0
  ${If} ${Errors}
  ${OrIf} $0 != 0
    ; Nothing of this version is installed yet: stopping here leaves the
    ; installed one as its uninstaller left it, with its entry if it kept it.
    MessageBox MB_ICONSTOP|MB_OK \
        "Не удалось удалить установленную версию $InstalledVersion программы «${PRODUCT}».$\r$\n$\r$\nУдалите её в окне «Программы и компоненты» и запустите установку снова." \
        /SD IDOK
    Abort "Не удалось удалить установленную версию $InstalledVersion."
  ${EndIf}
  Delete "$InstalledUninstaller"
  RMDir "$InstalledDir"
FunctionEnd

; The installer runs elevated; the program should not. Explorer starts it as
; the signed-in user.
Function StartProgram
  Exec '"$WINDIR\explorer.exe" "$INSTDIR\${EXE}"'
FunctionEnd

Section
  Call RemoveInstalled
  !insertmacro InstallFiles
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"

  ; The working folder of the shortcut is the output folder: the program's.
  CreateShortcut "${SHORTCUT}" "$INSTDIR\${EXE}" "" "$INSTDIR\${EXE}" 0 \
      SW_SHOWNORMAL "" "Определение положения электрической оси сердца по электрокардиограмме"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${EXE},0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
SectionEnd

Function un.onInit
  SetShellVarContext all
FunctionEnd

; Only what the installer wrote, file by file: files the user keeps in the
; program's folder stay, and so do the folders that hold them (RMDir removes
; a folder only when it is empty).
Section Uninstall
  !insertmacro UninstallFiles
  Delete "$INSTDIR\${UNINSTALLER}"
  RMDir "$INSTDIR"
  Delete "${SHORTCUT}"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
