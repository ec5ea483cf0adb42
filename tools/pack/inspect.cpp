// vantor-pack inspect FILE [--xml]: prints a container's file header, groups,
// headers and item tables, checks every record and every item's CRC, and
// exits non-zero with the reason when the container is damaged or truncated.
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

#include "core/error_store.h"
#include "pack_command.h"
#include "storage/container_stream.h"
#include "storage/file_stream.h"
#include "storage/memory_stream.h"

namespace vantor::pack {
namespace {

// Text from a file shown safely: control and non-ASCII bytes as \xNN.
std::string Printable(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    if (c >= 0x20 && c < 0x7F && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      out += escaped;
    }
  }
  return out;
}

std::string Hex32(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%08X", value);
  return text;
}

const char* Reason(int32_t code) {
  switch (code) {
    case kErrStreamChecksum:
      return "the data cannot be read for its checksum";
    case kErrChecksumMismatch:
      return "checksum or signature mismatch";
    case kErrVersionMismatch:
      return "unsupported container version";
    case kErrRead:
      return "read failure";
    case kErrDirectory:
      return "damaged directory (a bad link)";
    case kErrEndRecordMissing:
      return "truncated container (no end record)";
    default:
      return "not a readable container";
  }
}

bool IsXmlId(int32_t id) {
  return id >= -6 && id <= -3;
}

struct Options {
  std::string file;
  bool xml = false;
};

int Inspect(const Options& options, std::ostream& out, std::ostream& err) {
  TFileStream file;
  if (!file.Open(options.file, FileOpen::kRead, FileShare::kDenyWrite)) {
    err << "vantor-pack inspect: " << options.file << ": cannot open the file\n";
    return 2;
  }
  TXQStream container;
  if (!container.Open(file, rmRead)) {
    const int32_t code = GetErrorCode();
    err << "vantor-pack inspect: " << options.file << ": " << Reason(code) << " (error " << code
        << ")\n";
    return 1;
  }
  const bool truncated = !container.Complete();
  const int dropped = container.DroppedRecords();

  const TXRFileHeader& header = container.FileHeader();
  out << "file " << Printable(options.file) << " (" << file.Size() << " bytes)\n"
      << "header: Version " << header.Version << ", Kind " << header.Kind << ", AppID "
      << header.AppID << ", AppVer " << header.AppVer << ", Param1 " << header.Param1 << ", Param2 "
      << header.Param2 << ", Title \"" << Printable(header.TitleText()) << "\"\n";

  int problems = 0;
  for (const auto& group : container.Groups()) {
    const std::string name = group->NameText();
    out << "group " << group->GroupId << " \"" << Printable(name) << "\"";
    if (group->Position() == 0) {
      out << " (no group record)";
    } else {
      out << " at " << group->Position() << ", data " << group->DataSize << " bytes, CRC "
          << Hex32(group->DataCrc);
    }
    if (group->Deleted) out << ", deleted";
    if (!group->Valid()) {
      out << ", BAD DATA";
      ++problems;
    }
    out << "\n";
    for (size_t h = 0; h < group->Headers.size(); ++h) {
      const TXRHeaderObject& entry = *group->Headers[h];
      out << "  header " << h << ": kind " << entry.Kind << ", at " << entry.Position() << ", "
          << entry.ItemCount() << " items";
      if (entry.Deleted) out << ", deleted";
      if (!entry.Valid()) {
        out << ", BAD ITEM TABLE\n";
        ++problems;
        continue;
      }
      out << "\n";
      for (size_t i = 0; i < entry.Items.size(); ++i) {
        const TXRResRec& item = entry.Items[i];
        TMemoryStream data;
        ClearError();
        const bool ok = container.ReadItem(name, static_cast<int64_t>(h), static_cast<int64_t>(i),
                                           false, nullptr, data);
        out << "    item " << i << ": id " << item.Id << ", stored " << item.Size << " bytes, CRC "
            << Hex32(item.Crc);
        if (ok) {
          out << ", " << data.Size() << " bytes, ok\n";
        } else {
          out << ", FAILED: " << Reason(GetErrorCode()) << "\n";
          ++problems;
        }
        if (ok && options.xml && IsXmlId(item.Id) && data.Size() > 0) {
          out << std::string(data.Bytes().begin(), data.Bytes().end());
          if (data.Bytes().back() != '\n') out << "\n";
        }
      }
    }
  }
  if (dropped > 0) {
    out << dropped << " damaged group or header record(s) skipped\n";
    problems += dropped;
  }
  if (truncated) {
    err << "vantor-pack inspect: " << options.file << ": " << Reason(kErrEndRecordMissing) << "\n";
    return 1;
  }
  if (problems > 0) {
    err << "vantor-pack inspect: " << options.file << ": " << problems
        << " damaged record(s) or item(s)\n";
    return 1;
  }
  out << "ok\n";
  return 0;
}

const PackCommand kInspect{
    "inspect", [](CLI::App& app) {
      auto options = std::make_shared<Options>();
      auto* command =
          app.add_subcommand("inspect", "Print a container's directory and check its CRCs");
      command->add_option("FILE", options->file, "Container file")->required();
      command->add_flag("--xml", options->xml, "Also print every item in the XML object form");
      command->callback([options] {
        const int code = Inspect(*options, std::cout, std::cerr);
        if (code != 0) throw CLI::RuntimeError(code);
      });
    }};

}  // namespace
}  // namespace vantor::pack
