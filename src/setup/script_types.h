// The enumerations of the setup script and the condition set.
//
// The member identifiers are part of the script format: stored scripts name
// enumeration values by identifier, so members are never renamed or reordered.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "storage/enum_info.h"

namespace vantor {

enum TXUISection : uint8_t {
  isNone,
  isText,
  isComponent,
  isSearch,
  isUpgrade,
  isFolder,
  isFile,
  isGroup,
  isIcon,
  isIni,
  isReg,
  isRegFile,
  isStart,
  isTemp,
};

enum TXUIErrorOptions : uint8_t { eoIgnore, eoShow, eoAbort };

enum TXUIFileOptions : uint8_t {
  optfNone,
  optfFailIfExists,
  optfConfirmOverwrite,
  optfIfNewer,
  optfConfirmIfOlder,
  optfRename,
};

enum TXUIXIniOptions : uint8_t { optxNone, optxFailIfExists };

enum TXUIRegOptions : uint8_t { optrNone, optrFailIfExists };

enum TXUIRegValues : uint8_t {
  optrBoolean,
  optrString,
  optrFloat,
  optrInteger,
  optrDate,
  optrTime,
  optrDateTime,
};

enum TXUISearchOptions : uint8_t { optfOld, optfReinstall };

enum TXUISearchCheckOptions : uint8_t { optcVersion, optcBuild };

enum TXUIMessageOptions : uint8_t { optmSend, optmSendTimeout, optmPost };

enum TXUISysParametersOptions : uint8_t { optsNone, optsUpdateIniFile, optsSendChange };

enum TXUISysProfileType : uint8_t {
  optProfileSection,
  optProfileString,
  optPrivateProfileSection,
  optPrivateProfileString,
};

enum TXUICondition : uint8_t {
  cdAlways,
  cdDemo,
  cdReinstall,
  cdNotReinstall,
  cdOld,
  cdNotOld,
  cdCardMode,
  cdNotCardMode,
  cdAllUsers,
  cdSingleUser,
};

// Registry roots as the script stores them (32-bit handle values).
constexpr uint32_t kHkeyClassesRoot = 0x80000000u;
constexpr uint32_t kHkeyCurrentUser = 0x80000001u;
constexpr uint32_t kHkeyLocalMachine = 0x80000002u;
constexpr uint32_t kHkeyUsers = 0x80000003u;

// The identifiers of every enumeration, in ordinal order, for the stored form.
#define VANTOR_ENUM_IDENTIFIERS(E, ...)                                                  \
  template <>                                                                            \
  struct EnumIdentifiers<E> {                                                            \
    static constexpr std::array kNames = std::to_array<std::string_view>({__VA_ARGS__}); \
  }

VANTOR_ENUM_IDENTIFIERS(TXUISection, "isNone", "isText", "isComponent", "isSearch", "isUpgrade",
                        "isFolder", "isFile", "isGroup", "isIcon", "isIni", "isReg", "isRegFile",
                        "isStart", "isTemp");
VANTOR_ENUM_IDENTIFIERS(TXUIErrorOptions, "eoIgnore", "eoShow", "eoAbort");
VANTOR_ENUM_IDENTIFIERS(TXUIFileOptions, "optfNone", "optfFailIfExists", "optfConfirmOverwrite",
                        "optfIfNewer", "optfConfirmIfOlder", "optfRename");
VANTOR_ENUM_IDENTIFIERS(TXUIXIniOptions, "optxNone", "optxFailIfExists");
VANTOR_ENUM_IDENTIFIERS(TXUIRegOptions, "optrNone", "optrFailIfExists");
VANTOR_ENUM_IDENTIFIERS(TXUIRegValues, "optrBoolean", "optrString", "optrFloat", "optrInteger",
                        "optrDate", "optrTime", "optrDateTime");
VANTOR_ENUM_IDENTIFIERS(TXUISearchOptions, "optfOld", "optfReinstall");
VANTOR_ENUM_IDENTIFIERS(TXUISearchCheckOptions, "optcVersion", "optcBuild");
VANTOR_ENUM_IDENTIFIERS(TXUIMessageOptions, "optmSend", "optmSendTimeout", "optmPost");
VANTOR_ENUM_IDENTIFIERS(TXUISysParametersOptions, "optsNone", "optsUpdateIniFile",
                        "optsSendChange");
VANTOR_ENUM_IDENTIFIERS(TXUISysProfileType, "optProfileSection", "optProfileString",
                        "optPrivateProfileSection", "optPrivateProfileString");
VANTOR_ENUM_IDENTIFIERS(TXUICondition, "cdAlways", "cdDemo", "cdReinstall", "cdNotReinstall",
                        "cdOld", "cdNotOld", "cdCardMode", "cdNotCardMode", "cdAllUsers",
                        "cdSingleUser");

#undef VANTOR_ENUM_IDENTIFIERS

// The set of conditions, bit n standing for the member with ordinal n. Stored
// scripts and InstallState both use this 16-bit form.
using TXUIConditions = TXSet<TXUICondition, uint16_t>;

}  // namespace vantor
