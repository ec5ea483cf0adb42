// The keys of the texts the program shows (TXLg::GetText), named by their use, and
// the language metadata keys. Every language file carries all of them.
#pragma once

#include <array>
#include <cstdint>

namespace vantor {

// Language metadata (top bit clear): the language id as decimal text, the request
// field "lgiso", and a text that is carried but never looked up.
inline constexpr uint32_t kTextLgID = 0x00000001;
inline constexpr uint32_t kTextLgIso = 0x00000002;
inline constexpr uint32_t kTextLgInfo = 0x00000003;

// Command buttons.
inline constexpr uint32_t kTextOK = 0x81004792;
inline constexpr uint32_t kTextCancel = 0x8100BEF5;
inline constexpr uint32_t kTextClose = 0x8100CAD2;
inline constexpr uint32_t kTextYes = 0x8100AF97;
inline constexpr uint32_t kTextNo = 0x8100B6D6;
inline constexpr uint32_t kTextStop = 0x81002A49;
inline constexpr uint32_t kTextContinue = 0x81005034;
inline constexpr uint32_t kTextResume = 0x81004F0D;
inline constexpr uint32_t kTextExitSetup = 0x81009C03;  // also the caption of the exit question
inline constexpr uint32_t kTextOverwrite = 0x81004795;
inline constexpr uint32_t kTextRename = 0x8100B3C2;  // also the rename input box's caption
inline constexpr uint32_t kTextDontShowAgain = 0x8200B1F5;

// Wizard navigation.
inline constexpr uint32_t kTextWelcomeNext = 0x81005E3F;
inline constexpr uint32_t kTextWelcomeCancel = 0x81008C1F;
inline constexpr uint32_t kTextNext = 0x81002000;  // shown with " >"
inline constexpr uint32_t kTextBack = 0x8100257F;  // shown with "< "
inline constexpr uint32_t kTextFinish = 0x810048F4;

// Main window.
inline constexpr uint32_t kTextTypical = 0x8200E98E;
inline constexpr uint32_t kTextAdvanced = 0x8200A8E0;

// Download page.
inline constexpr uint32_t kTextDownloading = 0x8100C192;  // step text, "..." added
inline constexpr uint32_t kTextPreparing = 0x8100F64E;    // step text, "..." added
inline constexpr uint32_t kTextNetworkError = 0x86006DC8;
inline constexpr uint32_t kTextConfirmStopDownload = 0x8600E1E1;

// Installing and Finish pages.
inline constexpr uint32_t kTextPleaseWait = 0x8100503A;  // header, "..." added
inline constexpr uint32_t kTextInstalling = 0x8100A12A;  // step text, "..." added
inline constexpr uint32_t kTextInstallSucceeded = 0x810036AA;
inline constexpr uint32_t kTextFinishTitle = 0x8100F5CA;

// Choice pages.
inline constexpr uint32_t kTextComponentsTitle = 0x81007B2A;
inline constexpr uint32_t kTextRequired = 0x8300C078;
inline constexpr uint32_t kTextFolderTitle = 0x8100EDA9;
inline constexpr uint32_t kTextInstallFolderLabel = 0x820079CF;     // %s: the title
inline constexpr uint32_t kTextUpdateFolderLabel = 0x82008176;      // %s: the update title
inline constexpr uint32_t kTextFindUpdateFolderLabel = 0x8200831B;  // %s: the update title
inline constexpr uint32_t kTextIconsTitle = 0x810060B5;
inline constexpr uint32_t kTextIconsIntro = 0x8200ED51;
inline constexpr uint32_t kTextIconsHint = 0x8200606E;
inline constexpr uint32_t kTextStartMenuFolder = 0x8100BC9B;
inline constexpr uint32_t kTextExistingFolders = 0x810003AB;
inline constexpr uint32_t kTextCreateDesktopShortcut = 0x820096FF;
inline constexpr uint32_t kTextInstall = 0x81004B54;  // Start page title and Next caption
inline constexpr uint32_t kTextStartBackHint = 0x8200043D;
inline constexpr uint32_t kTextStartInstallHint = 0x8200AC64;
inline constexpr uint32_t kTextCurrentSettings = 0x8100BABA;
inline constexpr uint32_t kTextDestinationFolder = 0x810011F7;
inline constexpr uint32_t kTextApplications = 0x8100524A;
inline constexpr uint32_t kTextConfirmExit = 0x86005AAC;

// Installation actions.
inline constexpr uint32_t kTextFileExistsCaption = 0x8100B981;
inline constexpr uint32_t kTextReplaceFileCaption = 0x8100C174;
inline constexpr uint32_t kTextConfirmRename = 0x86007C39;   // %s path, %s version, %s date
inline constexpr uint32_t kTextConfirmReplace = 0x8600E411;  // %s path, %s version, %s date
inline constexpr uint32_t kTextNewFileVersion = 0x8600D11F;  // %s version, %s date
inline constexpr uint32_t kTextNewFileName = 0x820099CF;
inline constexpr uint32_t kTextInstalledIn = 0x8100699E;

// Installation run.
inline constexpr uint32_t kTextClosingApplication = 0x8100121E;  // followed by " " and a name
inline constexpr uint32_t kTextAppRunningCaption = 0x8100A2A9;
inline constexpr uint32_t kTextAppRunning = 0x86003E97;  // %s name, %s name
inline constexpr uint32_t kTextErrorCaption = 0x810012DE;
inline constexpr uint32_t kTextFolderError = 0x8600DE2A;  // %s folder
inline constexpr uint32_t kTextFileError = 0x86003175;    // %s file
inline constexpr uint32_t kTextItemError = 0x86002EE5;    // %s target
inline constexpr uint32_t kTextInstallAborted = 0x8600BD8B;
inline constexpr uint32_t kTextRecordNotSaved = 0x86008B5A;

// The uninstaller (not interface keys: the installer itself never shows them).
inline constexpr uint32_t kTextUninstallCaption = 0x8100D0A1;
inline constexpr uint32_t kTextConfirmUninstall = 0x8600D0A2;     // %s title
inline constexpr uint32_t kTextUninstalling = 0x8100D0A3;         // step text, "..." added
inline constexpr uint32_t kTextUninstallDone = 0x8600D0A4;        // %s title
inline constexpr uint32_t kTextUninstallIncomplete = 0x8600D0A5;  // %s title
inline constexpr uint32_t kTextRecordMissing = 0x8600D0A6;        // %s record file
inline constexpr uint32_t kTextRecordDamaged = 0x8600D0A7;        // %s record file
inline constexpr uint32_t kTextRestartNow = 0x8600D0A8;           // %s title

// The 62 interface keys.
inline constexpr std::array<uint32_t, 62> kInterfaceKeys = {
    kTextOK,
    kTextCancel,
    kTextClose,
    kTextYes,
    kTextNo,
    kTextStop,
    kTextContinue,
    kTextResume,
    kTextExitSetup,
    kTextOverwrite,
    kTextRename,
    kTextDontShowAgain,
    kTextWelcomeNext,
    kTextWelcomeCancel,
    kTextNext,
    kTextBack,
    kTextFinish,
    kTextTypical,
    kTextAdvanced,
    kTextDownloading,
    kTextPreparing,
    kTextNetworkError,
    kTextConfirmStopDownload,
    kTextPleaseWait,
    kTextInstalling,
    kTextInstallSucceeded,
    kTextFinishTitle,
    kTextComponentsTitle,
    kTextRequired,
    kTextFolderTitle,
    kTextInstallFolderLabel,
    kTextUpdateFolderLabel,
    kTextFindUpdateFolderLabel,
    kTextIconsTitle,
    kTextIconsIntro,
    kTextIconsHint,
    kTextStartMenuFolder,
    kTextExistingFolders,
    kTextCreateDesktopShortcut,
    kTextInstall,
    kTextStartBackHint,
    kTextStartInstallHint,
    kTextCurrentSettings,
    kTextDestinationFolder,
    kTextApplications,
    kTextConfirmExit,
    kTextFileExistsCaption,
    kTextReplaceFileCaption,
    kTextConfirmRename,
    kTextConfirmReplace,
    kTextNewFileVersion,
    kTextNewFileName,
    kTextInstalledIn,
    kTextClosingApplication,
    kTextAppRunningCaption,
    kTextAppRunning,
    kTextErrorCaption,
    kTextFolderError,
    kTextFileError,
    kTextItemError,
    kTextInstallAborted,
    kTextRecordNotSaved,
};

}  // namespace vantor
