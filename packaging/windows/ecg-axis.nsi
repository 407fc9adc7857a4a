; SPDX-License-Identifier: GPL-3.0-or-later
; The Windows installer: puts the program for every user of the machine into
; Program Files, with a Start-menu shortcut and an entry in "Programs and
; Features", and an uninstaller that takes away exactly what was put there.
; An installation already there, of whatever version, is first taken away
; by its own uninstaller. It speaks English where the user's Windows is in
; English (any English) and Russian otherwise: NSIS picks the language table
; that matches the user's interface language, else the one of the same
; primary language, else the first one loaded, which is Russian.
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

; The program's name in each language: of the installer, its folder, the
; Start-menu shortcut and the entry among the installed programs.
!define PRODUCT_RU "Электрическая ось сердца"
!define PRODUCT_EN "Electrical Axis of the Heart"
!define PUBLISHER_RU "Разработчики программы «${PRODUCT_RU}»"
!define PUBLISHER_EN "The developers of ${PRODUCT_EN}"
!define EXE "ecg-axis.exe"
!define UNINSTALLER "uninstall.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\ecg-axis"
!define SHORTCUT "$SMPROGRAMS\$(Product).lnk"

Name "$(Product)"
OutFile "${OUTFILE}"
; No InstallDir: its folder is named in the installer's language, which is
; known only when it runs (.onInit).
; A reinstall goes where the last install went.
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel admin
BrandingText " "

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"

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

; The pages' own texts, in the language strings below: the stock Russian
; texts put the name where Russian wants it declined, and the stock titles
; run to a third line that the page cuts off.
!define MUI_WELCOMEPAGE_TITLE "$(WelcomeTitle)"
!define MUI_WELCOMEPAGE_TEXT "$(WelcomeText)"
!insertmacro MUI_PAGE_WELCOME
!define MUI_PAGE_HEADER_SUBTEXT "$(DirectorySubtitle)"
!define MUI_DIRECTORYPAGE_TEXT_TOP "$(DirectoryText)"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_TITLE "$(FinishTitle)"
!define MUI_FINISHPAGE_TEXT "$(FinishText)"
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "$(FinishRun)"
!define MUI_FINISHPAGE_RUN_FUNCTION StartProgram
!insertmacro MUI_PAGE_FINISH

!define MUI_PAGE_HEADER_TEXT "$(UninstallTitle)"
!define MUI_PAGE_HEADER_SUBTEXT "$(UninstallSubtitle)"
!define MUI_UNCONFIRMPAGE_TEXT_TOP "$(UninstallText)"
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; Russian first: the language of every Windows that is not in English.
!insertmacro MUI_LANGUAGE "Russian"
!insertmacro MUI_LANGUAGE "English"

LangString Product ${LANG_RUSSIAN} "${PRODUCT_RU}"
LangString Product ${LANG_ENGLISH} "${PRODUCT_EN}"
LangString Publisher ${LANG_RUSSIAN} "${PUBLISHER_RU}"
LangString Publisher ${LANG_ENGLISH} "${PUBLISHER_EN}"
LangString ShortcutComment ${LANG_RUSSIAN} "Определение положения электрической оси сердца по электрокардиограмме"
LangString ShortcutComment ${LANG_ENGLISH} "Determine the electrical axis of the heart from the electrocardiogram"

LangString WelcomeTitle ${LANG_RUSSIAN} "Установка программы$\r$\n«${PRODUCT_RU}»"
LangString WelcomeTitle ${LANG_ENGLISH} "Welcome to the Setup of$\r$\n${PRODUCT_EN}"
LangString WelcomeText ${LANG_RUSSIAN} "Программа «${PRODUCT_RU}» будет установлена на этот компьютер для всех его пользователей.$\r$\n$\r$\nОна учит определять положение электрической оси сердца по I и III отведениям электрокардиограммы.$InstalledNote$\r$\n$\r$\nНажмите кнопку «Далее», чтобы продолжить."
LangString WelcomeText ${LANG_ENGLISH} "${PRODUCT_EN} will be installed on this computer for all its users.$\r$\n$\r$\nIt teaches how to find the electrical axis of the heart from leads I and III of the electrocardiogram.$InstalledNote$\r$\n$\r$\nClick Next to continue."
LangString DirectorySubtitle ${LANG_RUSSIAN} "Выберите папку, в которую будет установлена программа."
LangString DirectorySubtitle ${LANG_ENGLISH} "Choose the folder to install the program in."
LangString DirectoryText ${LANG_RUSSIAN} "Программа «${PRODUCT_RU}» будет установлена в указанную папку. Чтобы выбрать другую папку, нажмите кнопку «Обзор». Нажмите кнопку «Установить», чтобы начать установку."
LangString DirectoryText ${LANG_ENGLISH} "${PRODUCT_EN} will be installed in the folder below. To choose another folder, click Browse. Click Install to start the installation."
LangString FinishTitle ${LANG_RUSSIAN} "Программа установлена"
LangString FinishTitle ${LANG_ENGLISH} "The program is installed"
LangString FinishText ${LANG_RUSSIAN} "Программа «${PRODUCT_RU}» установлена. Её можно запустить из меню «Пуск».$\r$\n$\r$\nНажмите кнопку «Готово», чтобы закрыть мастер установки."
LangString FinishText ${LANG_ENGLISH} "${PRODUCT_EN} has been installed. You can start it from the Start menu.$\r$\n$\r$\nClick Finish to close the setup wizard."
LangString FinishRun ${LANG_RUSSIAN} "Запустить программу"
LangString FinishRun ${LANG_ENGLISH} "Start the program"
LangString UninstallTitle ${LANG_RUSSIAN} "Удаление программы"
LangString UninstallTitle ${LANG_ENGLISH} "Uninstalling the program"
LangString UninstallSubtitle ${LANG_RUSSIAN} "Удаление программы «${PRODUCT_RU}» с этого компьютера."
LangString UninstallSubtitle ${LANG_ENGLISH} "Removing ${PRODUCT_EN} from this computer."
LangString UninstallText ${LANG_RUSSIAN} "Программа «${PRODUCT_RU}» будет удалена из этой папки. Файлы, которые вы сами положили в неё, останутся. Нажмите кнопку «Удалить», чтобы начать удаление."
LangString UninstallText ${LANG_ENGLISH} "${PRODUCT_EN} will be removed from this folder. Files you put in it yourself will stay. Click Uninstall to start."

LangString NeedAdmin ${LANG_RUSSIAN} "Для установки нужны права администратора."
LangString NeedAdmin ${LANG_ENGLISH} "Installing the program needs administrator rights."
LangString ReplaceNewer ${LANG_RUSSIAN} "Установлена более новая версия программы «${PRODUCT_RU}»: $InstalledVersion.$\r$\n$\r$\nЗаменить её версией ${VERSION}?"
LangString ReplaceNewer ${LANG_ENGLISH} "A newer version of ${PRODUCT_EN} is installed: $InstalledVersion.$\r$\n$\r$\nReplace it with version ${VERSION}?"
LangString SameInstalled ${LANG_RUSSIAN} "Эта версия уже установлена. Она будет удалена и установлена заново"
LangString SameInstalled ${LANG_ENGLISH} "This version is already installed. It will be removed and installed again"
LangString OtherInstalled ${LANG_RUSSIAN} "Установленная версия $InstalledVersion будет удалена перед установкой"
LangString OtherInstalled ${LANG_ENGLISH} "The installed version $InstalledVersion will be removed first"
LangString UserFilesStay ${LANG_RUSSIAN} ", а файлы, которые вы сами положили в папку программы, останутся."
LangString UserFilesStay ${LANG_ENGLISH} "; files you put in the program's folder yourself will stay."
LangString Removing ${LANG_RUSSIAN} "Удаление установленной версии $InstalledVersion из папки «$InstalledDir»"
LangString Removing ${LANG_ENGLISH} "Removing the installed version $InstalledVersion from $InstalledDir"
LangString RemoveFailed ${LANG_RUSSIAN} "Не удалось удалить установленную версию $InstalledVersion программы «${PRODUCT_RU}».$\r$\n$\r$\nУдалите её в окне «Программы и компоненты» и запустите установку снова."
LangString RemoveFailed ${LANG_ENGLISH} "The installed version $InstalledVersion of ${PRODUCT_EN} could not be removed.$\r$\n$\r$\nUninstall it in Programs and Features and run the setup again."
LangString RemoveFailedDetail ${LANG_RUSSIAN} "Не удалось удалить установленную версию $InstalledVersion."
LangString RemoveFailedDetail ${LANG_ENGLISH} "Could not remove the installed version $InstalledVersion."

; The file's own version information, in both languages.
!macro VersionKeys LANG PRODUCT PUBLISHER DESCRIPTION
  VIAddVersionKey /LANG=${LANG} "ProductName" "${PRODUCT}"
  VIAddVersionKey /LANG=${LANG} "FileDescription" "${DESCRIPTION}"
  VIAddVersionKey /LANG=${LANG} "CompanyName" "${PUBLISHER}"
  VIAddVersionKey /LANG=${LANG} "LegalCopyright" "© ${PUBLISHER}"
  VIAddVersionKey /LANG=${LANG} "ProductVersion" "${VERSION}"
  VIAddVersionKey /LANG=${LANG} "FileVersion" "${VERSION}"
  VIAddVersionKey /LANG=${LANG} "OriginalFilename" "ecg-axis-${VERSION}-setup.exe"
!macroend
!insertmacro VersionKeys ${LANG_RUSSIAN} "${PRODUCT_RU}" "${PUBLISHER_RU}" "Установка программы «${PRODUCT_RU}»"
!insertmacro VersionKeys ${LANG_ENGLISH} "${PRODUCT_EN}" "${PUBLISHER_EN}" "${PRODUCT_EN} Setup"

!include "${FILES}"

Function .onInit
  SetShellVarContext all
  ; Without administrator rights the files could not go into Program Files;
  ; say so rather than fail half-way. /SD answers for a silent install.
  UserInfo::GetAccountType
  Pop $0
  ${If} $0 != "Admin"
    MessageBox MB_ICONSTOP|MB_OK "$(NeedAdmin)" /SD IDOK
    SetErrorLevel 740 ; ERROR_ELEVATION_REQUIRED
    Quit
  ${EndIf}
  ; Where no earlier install and no /D named the folder.
  ${If} $INSTDIR == ""
    StrCpy $INSTDIR "$PROGRAMFILES64\$(Product)"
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
  ${AndIf} ${Cmd} `MessageBox MB_ICONQUESTION|MB_YESNO|MB_DEFBUTTON2 "$(ReplaceNewer)" /SD IDYES IDNO`
    Quit
  ${EndIf}
  ${If} $0 == 0
    StrCpy $InstalledNote "$(SameInstalled)"
  ${Else}
    StrCpy $InstalledNote "$(OtherInstalled)"
  ${EndIf}
  StrCpy $InstalledNote "$\r$\n$\r$\n$InstalledNote$(UserFilesStay)"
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
  DetailPrint "$(Removing)"
  ClearErrors
  ExecWait '"$InstalledUninstaller" /S _?=$InstalledDir' $0
  ${If} ${Errors}
  ${OrIf} $0 != 0
    ; Nothing of this version is installed yet: stopping here leaves the
    ; installed one as its uninstaller left it, with its entry if it kept it.
    MessageBox MB_ICONSTOP|MB_OK "$(RemoveFailed)" /SD IDOK
    Abort "$(RemoveFailedDetail)"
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
      SW_SHOWNORMAL "" "$(ShortcutComment)"

  ; The entry among the installed programs keeps the name it was installed
  ; under.
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "$(Product)"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${EXE},0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "$(Publisher)"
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
  ; The shortcut is named in the language the installer spoke, which need
  ; not be the uninstaller's: either name is this program's.
  Delete "$SMPROGRAMS\${PRODUCT_RU}.lnk"
  Delete "$SMPROGRAMS\${PRODUCT_EN}.lnk"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
