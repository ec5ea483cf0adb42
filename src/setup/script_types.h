// The enumerations of the setup script and the condition set.
//
// The member identifiers are part of the script format: stored scripts name
// enumeration values by identifier, so members are never renamed or reordered.
#pragma once

#include <cstdint>
#include <string_view>

#include "storage/enum_info.h"

namespace vantor {

VANTOR_PUBLISHED_ENUM(TXUISection, uint8_t, isNone, isText, isComponent, isSearch, isUpgrade,
                      isFolder, isFile, isGroup, isIcon, isIni, isReg, isRegFile, isStart, isTemp);

VANTOR_PUBLISHED_ENUM(TXUIErrorOptions, uint8_t, eoIgnore, eoShow, eoAbort);

VANTOR_PUBLISHED_ENUM(TXUIFileOptions, uint8_t, optfNone, optfFailIfExists, optfConfirmOverwrite,
                      optfIfNewer, optfConfirmIfOlder, optfRename);

VANTOR_PUBLISHED_ENUM(TXUIXIniOptions, uint8_t, optxNone, optxFailIfExists);

VANTOR_PUBLISHED_ENUM(TXUIRegOptions, uint8_t, optrNone, optrFailIfExists);

VANTOR_PUBLISHED_ENUM(TXUIRegValues, uint8_t, optrBoolean, optrString, optrFloat, optrInteger,
                      optrDate, optrTime, optrDateTime);

VANTOR_PUBLISHED_ENUM(TXUISearchOptions, uint8_t, optfOld, optfReinstall);

VANTOR_PUBLISHED_ENUM(TXUISearchCheckOptions, uint8_t, optcVersion, optcBuild);

VANTOR_PUBLISHED_ENUM(TXUIMessageOptions, uint8_t, optmSend, optmSendTimeout, optmPost);

VANTOR_PUBLISHED_ENUM(TXUISysParametersOptions, uint8_t, optsNone, optsUpdateIniFile,
                      optsSendChange);

VANTOR_PUBLISHED_ENUM(TXUISysProfileType, uint8_t, optProfileSection, optProfileString,
                      optPrivateProfileSection, optPrivateProfileString);

VANTOR_PUBLISHED_ENUM(TXUICondition, uint8_t, cdAlways, cdDemo, cdReinstall, cdNotReinstall, cdOld,
                      cdNotOld, cdCardMode, cdNotCardMode, cdAllUsers, cdSingleUser);

// Registry roots as the script stores them (32-bit handle values).
constexpr uint32_t kHkeyClassesRoot = 0x80000000u;
constexpr uint32_t kHkeyCurrentUser = 0x80000001u;
constexpr uint32_t kHkeyLocalMachine = 0x80000002u;
constexpr uint32_t kHkeyUsers = 0x80000003u;

// The set of conditions, bit n standing for the member with ordinal n. Stored
// scripts and InstallState both use this 16-bit form.
using TXUIConditions = TXSet<TXUICondition, uint16_t>;

}  // namespace vantor
