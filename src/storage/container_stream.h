// Container streams: groups of headers of items, CRC-protected, append-only,
// inside any seekable stream (a file, a memory buffer, or a region of a larger
// file that starts at a base offset).
//
// Writing:  OpenFile(name, rmCreate | rmWrite) -> AddGroup -> BeginHeader ->
//           WriteItem (item count times) -> EndHeader -> ... -> Close.
// Reading:  Open(stream, rmRead) (reads the directory) -> ReadItem ... -> Close.
//
// The file on disk is complete after every AddGroup and EndHeader: each payload
// is written behind a provisional end record, and only then is that end record
// turned into a link to the payload's end and a new end record written there.
//
// Every operation starts with ClearError and reports failure with a false
// result and a code in the last-error store (40 CRC over a stream, 41 CRC or
// signature mismatch, 42 version or identity, 44 read, 45 write, 46 directory
// walk aborted, 47 no end record); with `raise` set it also throws EXError.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "async/progress_interface.h"
#include "storage/container_records.h"

namespace vantor {

class TStream;
class TFileStream;

// Open-mode flags (TXRStreamMode is one byte of them).
enum TXRStreamModeFlag : uint8_t {
  rmCreate = 1,        // start a new container: write a fresh file header
  rmOpenOrCreate = 2,  // open an existing container, or start one on a missing/empty target
  rmRead = 4,          // items may be read
  rmWrite = 8,         // groups, headers and items may be written
};
using TXRStreamMode = uint8_t;

// The five records that start with a signature.
enum class TXRRecordKind { kFileHeader, kLink, kGroup, kHeader, kEnd };

class TXRStream {
 public:
  // Called after a file header was read and checked; setting `accept` to false
  // rejects the container (error 41 unless the handler recorded its own error).
  using CheckHeaderEvent = std::function<void(TXRStream& sender, bool& accept)>;

  static constexpr uint32_t kDefaultSignatureBase = 0x00005858;
  static constexpr uint8_t kDefaultCompressionLevel = 2;  // zlib's default level
  // Copy and decompression chunks.
  static constexpr int64_t kCopyChunk = 1 << 20;
  static constexpr int64_t kInflateChunk = 64 << 10;

  virtual ~TXRStream();
  TXRStream(const TXRStream&) = delete;
  TXRStream& operator=(const TXRStream&) = delete;

  // --- identity -----------------------------------------------------------
  void SetSignature(uint32_t base);
  uint32_t SignatureBase() const { return signature_base_; }
  uint32_t Signature(TXRRecordKind kind) const;
  // Copies the identity numbers and the title; Version is always 1.
  void SetIdentity(const TXRFileHeader& header);
  const TXRFileHeader& FileHeader() const { return file_header_; }

  // Compression level (0 none, 1 fastest, 2 default, 3 maximum) for items with
  // a negative id.
  uint8_t CompressionLevel() const { return compression_level_; }
  void SetCompressionLevel(uint8_t level) { compression_level_ = level; }

  CheckHeaderEvent OnCheckHeader;

  // --- opening ------------------------------------------------------------
  // On a caller-owned stream, which the container never closes or frees.
  // Reads the directory unless a new container is started.
  bool Open(TStream& stream, TXRStreamMode mode, bool raise = false, IXProgress* progress = nullptr,
            int64_t base_offset = 0);
  // On a file the container opens (and owns) itself; the file mode and its
  // sharing follow from the flags.
  bool OpenFile(const std::string& file_name, TXRStreamMode mode, bool raise = false,
                IXProgress* progress = nullptr, int64_t base_offset = 0);
  // Opens an existing container for appending without reading its directory.
  bool OpenAppend(TStream& stream, TXRStreamMode mode, bool raise = false,
                  IXProgress* progress = nullptr, int64_t base_offset = 0);
  bool OpenFileAppend(const std::string& file_name, TXRStreamMode mode, bool raise = false,
                      IXProgress* progress = nullptr, int64_t base_offset = 0);
  void Close();

  bool IsOpen() const { return (state_ & kStateOpen) != 0; }
  bool CanRead() const { return IsOpen() && (mode_ & rmRead) != 0; }
  bool CanWrite() const { return IsOpen() && (mode_ & rmWrite) != 0; }
  // The directory walk was aborted by an error.
  bool Damaged() const { return damaged_; }
  // The directory walk met the end record.
  bool Complete() const { return complete_; }
  // Group and header records the directory walk discarded (bad CRC, cut off).
  int DroppedRecords() const { return dropped_records_; }
  int64_t BaseOffset() const { return base_; }
  // Relative position of the end record that the next payload replaces.
  int64_t Tail() const { return tail_; }
  TStream* Stream() const { return stream_; }

  // --- directory ----------------------------------------------------------
  bool ReadDirectory();
  TXRGroupList& Groups() { return groups_; }
  const TXRGroupList& Groups() const { return groups_; }
  TXRGroupObject* FindGroup(std::string_view name) const { return groups_.FindByName(name); }
  void SelectGroup(std::string_view name) { groups_.SetCurrent(FindGroup(name)); }
  // Highest group id + 1, at least 1.
  uint32_t NextGroupId() const;
  // Item count of the header last read by ReadItem.
  int16_t LastReadItemCount() const { return last_read_item_count_; }

  // --- writing ------------------------------------------------------------
  // Succeeds without writing when a group of that name exists.
  bool AddGroup(std::string_view name, std::string_view data_text = {}, bool raise = false,
                IXProgress* progress = nullptr);
  bool BeginHeader(std::string_view group_name, uint32_t kind, bool raise, IXProgress* progress,
                   int64_t item_count);
  // Writes the next table entry of the open header from the source's whole
  // content (compressed when the id is negative).
  bool WriteItem(int32_t id, TStream& source, bool raise = false, IXProgress* progress = nullptr);
  bool EndHeader(IXProgress* progress = nullptr, bool raise = false);
  bool HeaderOpen() const { return writing_header_ != nullptr; }
  // Items written into the open header so far.
  uint16_t WrittenItemCount() const { return writing_header_ ? written_items_ : 0; }
  // Gives up the open header. Nothing of it is linked in: the file still ends
  // with the end record written before it, and the next payload overwrites it.
  void AbortHeader();

  // --- reading ------------------------------------------------------------
  // Reads one item into `destination` from its start (pass an empty stream:
  // the CRC check covers the whole destination).
  bool ReadItem(std::string_view group_name, int64_t header_index, int64_t item_index, bool raise,
                IXProgress* progress, TStream& destination);
  // As ReadItem, only when |entry id| == |expected id|.
  bool ReadItemWithId(std::string_view group_name, int64_t header_index, int64_t item_index,
                      int32_t expected_id, bool raise, IXProgress* progress, TStream& destination);
  bool ReadItemText(std::string_view group_name, int64_t header_index, int64_t item_index,
                    bool raise, IXProgress* progress, std::string& text);

  // Writes a copy without deleted groups and headers at position 0 of destination.
  bool Compact(TStream& destination, IXProgress* progress = nullptr);

 protected:
  TXRStream(TXRGroupList::GroupFactory group_class, TXRGroupList::HeaderFactory header_class);
  // The constant each record's signature adds to the signature base.
  virtual uint32_t SignatureConstant(TXRRecordKind kind) const = 0;
  // Derived constructors call this once their signature constants are usable.
  void InitSignatures() { SetSignature(kDefaultSignatureBase); }

 private:
  static constexpr uint8_t kStateOpen = 1;
  static constexpr uint8_t kStateExisting = 2;

  enum class OpenKind { kDirectory, kAppend };
  bool OpenOn(TStream& stream, TXRStreamMode mode, bool raise, IXProgress* progress,
              int64_t base_offset, OpenKind kind);
  bool OpenFileOn(const std::string& file_name, TXRStreamMode mode, bool raise,
                  IXProgress* progress, int64_t base_offset, OpenKind kind);
  // Reads or starts the container on a stream that is already open; a
  // failure leaves the container closed.
  bool FinishOpen(TStream& stream, TXRStreamMode mode, bool raise, IXProgress* progress,
                  int64_t base_offset, OpenKind kind);
  bool OpenStream(TStream& stream, TXRStreamMode mode, int64_t base_offset, OpenKind kind);
  void Reset();
  int64_t RelativeSize() const;

  void StartNew();
  // Throws EXError (41/42/44) when the file header is not acceptable.
  void CheckFileHeader();
  bool WalkDirectory();
  void ReadPayload(int64_t position, int64_t next);
  void ReadGroupRecord(int64_t position, int64_t room);
  void ReadHeaderRecord(int64_t position, int64_t room);
  bool FindAppendTail(int64_t& tail);

  void WriteEndRecord(int64_t position);
  void WriteLinkRecord(int64_t position, int64_t next);
  void EncodeLinkRecord(int64_t next, uint8_t (&record)[kRLinkSize]) const;
  void Link(int64_t payload_end);
  bool DoAddGroup(std::string_view name, std::string_view data_text, IXProgress* progress);
  bool DoBeginHeader(std::string_view group_name, uint32_t kind, int64_t item_count);
  bool DoWriteItem(int32_t id, TStream& source, IXProgress* progress);
  bool DoEndHeader();
  void WriteHeaderRecord();
  bool DoReadItem(std::string_view group_name, int64_t header_index, int64_t item_index,
                  const int32_t* expected_id, IXProgress* progress, TStream& destination);
  bool DoCompact(TStream& destination, IXProgress* progress);

  uint32_t signature_base_ = 0;
  uint32_t sig_file_ = 0, sig_link_ = 0, sig_group_ = 0, sig_header_ = 0, sig_end_ = 0;
  TXRFileHeader file_header_;
  int64_t base_ = 0;
  int64_t tail_ = 0;
  TStream* stream_ = nullptr;
  std::unique_ptr<TFileStream> owned_file_;
  uint8_t state_ = 0;
  TXRStreamMode mode_ = 0;
  bool damaged_ = false;
  bool complete_ = false;
  int dropped_records_ = 0;
  uint8_t compression_level_ = kDefaultCompressionLevel;
  TXRGroupList groups_;
  std::unique_ptr<TXRHeaderObject> writing_header_;
  TXRGroupObject* writing_group_ = nullptr;
  uint16_t written_items_ = 0;
  int16_t last_read_item_count_ = 0;
  // Receives the open's progress (group data blocks) while it runs.
  IXProgress* progress_ = nullptr;
};

// The group and header objects of TXQStream.
class TXQGroupObject final : public TXRGroupObject {};
class TXQHeaderObject final : public TXRHeaderObject {};

// The container used everywhere: signatures "XXFQ", "XXNQ", "XXGQ", "XXHQ" and
// "XXEQ" with the default base.
class TXQStream final : public TXRStream {
 public:
  TXQStream();

 protected:
  uint32_t SignatureConstant(TXRRecordKind kind) const override;
};

}  // namespace vantor
