#include "storage/stream_object.h"

#include <algorithm>
#include <memory>
#include <new>

#include "core/error_store.h"
#include "storage/ascii_case.h"
#include "storage/file_stream.h"
#include "storage/image_size.h"
#include "storage/inflate_budget.h"
#include "storage/persistent_class.h"
#include "storage/zlib_stream.h"

namespace vantor {
namespace {

constexpr int64_t kInflateStep = 64 * 1024;

// The extension of a file name, dot included, in lower case; "" without one.
std::string LowerExtension(const std::string& file_name) {
  const size_t name_start = file_name.find_last_of("/\\:");
  const size_t dot = file_name.rfind('.');
  if (dot == std::string::npos || (name_start != std::string::npos && dot < name_start)) return "";
  return AsciiLowerCopy(std::string_view(file_name).substr(dot));
}

bool Fail(int32_t code, const std::string& text) {
  SetFirstError(code, 0, text);
  return false;
}

}  // namespace

// ---- TXStreamObject -----------------------------------------------------------

VANTOR_CLASS_TABLE(TXStreamObject, table) {
  table.Property("Name", &TXStreamObject::Name)
      .Property("Compressed", &TXStreamObject::Compressed)
      .Default(false)
      .Property("DataClass", &TXStreamObject::DataClass)
      .Property("FileName", &TXStreamObject::FileName)
      .Property("Version", &TXStreamObject::Version)
      .Property("Size", &TXStreamObject::Size)
      .Property("TimeStamp", &TXStreamObject::TimeStamp)
      .Binary("Data", &TXStreamObject::HasRawData, &TXStreamObject::WriteRawData,
              &TXStreamObject::ReadRawData)
      .Binary("CData", &TXStreamObject::HasCompressedData, &TXStreamObject::WriteCompressedData,
              &TXStreamObject::ReadCompressedData);
}

void TXStreamObject::Clear() {
  ClearData();
}

void TXStreamObject::ClearData() {
  DataClass.clear();
  DataStream.Clear();
  FileName.clear();
  Version.clear();
  Size = 0;
  TimeStamp = 0;
}

void TXStreamObject::Assign(const TXStreamObject& source) {
  if (&source == this) return;
  DataClass = source.DataClass;
  DataStream.Assign(source.Bytes());
  FileName = source.FileName;
  Version = source.Version;
  TimeStamp = source.TimeStamp;
  Compressed = source.Compressed;
  Size = DataStream.Size();
}

void TXStreamObject::CopyFrom(const TXPersistent& source) {
  if (&source == this) return;
  const auto* other = dynamic_cast<const TXStreamObject*>(&source);
  if (other == nullptr) {
    TXPersistent::CopyFrom(source);
    return;
  }
  // The published properties of the classes both share; the bytes directly,
  // so that a compressed object is not packed and unpacked on the way.
  const TXClass* common = &ClassInfo();
  while (common != nullptr && !other->ClassInfo().InheritsFrom(*common)) common = common->Parent();
  if (common != nullptr) {
    for (const TXProperty& property : common->Properties()) property.CopyValue(*this, source);
  }
  DataStream.Assign(other->Bytes());
}

bool TXStreamObject::LoadData(const std::string& data_class, TStream& source) {
  if (&source == &DataStream) {
    const std::vector<uint8_t> bytes = DataStream.Bytes();
    return LoadData(data_class, bytes);
  }
  Clear();
  if (!DataStream.LoadFromStream(source)) {
    Clear();
    return Fail(kErrRead, "data cannot be read");
  }
  DataClass = data_class;
  Size = DataStream.Size();
  return true;
}

bool TXStreamObject::LoadData(const std::string& data_class, std::span<const uint8_t> bytes) {
  try {
    std::vector<uint8_t> copy(bytes.begin(), bytes.end());  // bytes may be our own
    Clear();
    DataStream.Assign(std::move(copy));
  } catch (const std::bad_alloc&) {
    Clear();
    return Fail(kErrRead, "data too large");
  }
  DataClass = data_class;
  Size = DataStream.Size();
  return true;
}

bool TXStreamObject::LoadDataFile(const std::string& file_name) {
  Clear();
  TFileStream file;
  if (!file.Open(file_name, FileOpen::kRead, FileShare::kDenyWrite)) {
    return Fail(kErrFileOpen, file_name);
  }
  if (!DataStream.LoadFromStream(file)) {
    Clear();
    return Fail(kErrRead, file_name);
  }
  DataClass = LowerExtension(file_name);
  FileName = file_name;
  Size = DataStream.Size();
  return true;
}

bool TXStreamObject::SaveData(TStream& destination) const {
  if (!DataStream.SaveToStream(destination)) return Fail(kErrWrite, "data cannot be written");
  return true;
}

bool TXStreamObject::HasRawData() const {
  return stored_ && !IsEmpty() && !Compressed;
}
bool TXStreamObject::HasCompressedData() const {
  return stored_ && !IsEmpty() && Compressed;
}

void TXStreamObject::WriteRawData(std::vector<uint8_t>& bytes) const {
  bytes.assign(Bytes().begin(), Bytes().end());
}

void TXStreamObject::ReadRawData(std::span<const uint8_t> bytes) {
  DataStream.Assign(bytes);
  // Kept, but not passed off as sound: written again, the object would carry a
  // Size that its own bytes contradict.
  if (Size > 0 && Size != DataStream.Size()) SetFirstError(kErrRead, 0, "data differs from Size");
}

void TXStreamObject::WriteCompressedData(std::vector<uint8_t>& bytes) const {
  TMemoryStream packed;
  TXZCompressionStream zip(packed, TXCompressionLevel::clDefault);
  zip.WriteBuffer(Bytes().data(), static_cast<int64_t>(Bytes().size()));
  zip.Finish();
  bytes = packed.TakeBytes();
}

void TXStreamObject::ReadCompressedData(std::span<const uint8_t> bytes) {
  DataStream.Clear();
  // Size is read before the binary data, so the bound is known before the
  // first byte is inflated. Objects stored without a Size (0) are bounded by
  // what deflate can make of the bytes and by the read's budget only.
  const int64_t most = MaxInflatedSize(static_cast<int64_t>(bytes.size()));
  if (Size > most) {
    // No zlib stream of this length comes out that large: damaged data, and
    // not worth inflating at all.
    SetFirstError(kErrRead, 0, "Size larger than the compressed data can hold");
    return;
  }
  TReadOnlyMemoryStream source(bytes);
  bool complete = false;
  try {
    const int64_t budget = TXInflateBudget::Remaining();
    if (budget >= 0 && Size > budget) TXInflateBudget::Refuse("Size larger than the read allows");
    const int64_t limit = CombineLimits(Size > 0 ? Size : -1, CombineLimits(most, budget));
    TXZDecompressionStream unzip(source);
    const auto buffer = std::make_unique_for_overwrite<uint8_t[]>(kInflateStep);
    int64_t total = 0;
    for (;;) {
      // One byte past the bound tells that the data is larger than allowed.
      const int64_t want = std::min(kInflateStep - 1, limit - total) + 1;
      const int64_t n = unzip.ReadBuffer(buffer.get(), want);
      if (n <= 0) break;
      if (total + n > limit) TXInflateBudget::Refuse("compressed data larger than its Size");
      if (!TXInflateBudget::Charge(n)) TXInflateBudget::Refuse("inflate budget exhausted");
      DataStream.WriteBuffer(buffer.get(), n);
      total += n;
    }
    complete = unzip.Ended() && (Size <= 0 || total == Size);
  } catch (const EInflateLimit&) {
    DataStream.Clear();
    SetFirstError(kErrRead, 0, "compressed data larger than allowed");
    throw;
  } catch (const std::exception&) {
    // Broken data: what was inflated so far stays.
  }
  DataStream.SeekTo(0);
  // The bytes are kept as they came out, but a damaged payload is not passed
  // off as a sound one: the reader can see it in the last-error store.
  if (!complete) SetFirstError(kErrRead, 0, "compressed data is damaged");
}

// ---- TXCustomSizeStreamObject ---------------------------------------------------

VANTOR_CLASS_TABLE(TXCustomSizeStreamObject, table) {
  table.Property("Width", &TXCustomSizeStreamObject::Width)
      .Default(0)
      .Property("Height", &TXCustomSizeStreamObject::Height)
      .Default(0);
}

void TXCustomSizeStreamObject::ClearData() {
  TXStreamObject::ClearData();
  Width = 0;
  Height = 0;
}

void TXCustomSizeStreamObject::Assign(const TXStreamObject& source) {
  if (&source == this) return;
  TXStreamObject::Assign(source);
  const auto* sized = dynamic_cast<const TXCustomSizeStreamObject*>(&source);
  Width = sized != nullptr ? sized->Width : 0;
  Height = sized != nullptr ? sized->Height : 0;
}

// ---- TXImageObject --------------------------------------------------------------

VANTOR_CLASS_TABLE(TXImageObject, table) {}

bool TXImageObject::Measure(const std::string& graphic_class) {
  ImageSize size;
  if (!MeasureImage(Bytes(), ImageFormatOfClass(graphic_class), size)) return false;
  Width = size.width;
  Height = size.height;
  return true;
}

bool TXImageObject::LoadImage(const IXGraphic& graphic) {
  Clear();
  try {
    DataClass = graphic.IsJpeg() ? GraphicClassOf(ImageFormat::kJpeg) : graphic.GraphicClassName();
    if (!graphic.SaveGraphic(DataStream)) throw EStreamError("graphic cannot be saved");
    DataStream.SeekTo(0);
    Width = graphic.GraphicWidth();
    Height = graphic.GraphicHeight();
  } catch (const std::exception&) {
    Clear();
    return Fail(kErrRead, "graphic cannot be saved");
  }
  Size = DataStream.Size();
  return true;
}

bool TXImageObject::LoadImageData(const std::string& graphic_class, TStream& source) {
  if (!LoadData(graphic_class, source)) return false;
  if (Measure(graphic_class)) return true;
  Clear();
  return Fail(kErrRead, "not a picture of class " + graphic_class);
}

bool TXImageObject::LoadImageData(const std::string& graphic_class,
                                  std::span<const uint8_t> bytes) {
  if (!LoadData(graphic_class, bytes)) return false;
  if (Measure(graphic_class)) return true;
  Clear();
  return Fail(kErrRead, "not a picture of class " + graphic_class);
}

bool TXImageObject::LoadImageFile(const std::string& file_name) {
  if (!LoadDataFile(file_name)) return false;
  const std::string graphic_class = GraphicClassOf(ImageFormatOfExtension(DataClass));
  if (graphic_class.empty() || !Measure(graphic_class)) {
    Clear();
    return Fail(kErrRead, file_name);
  }
  DataClass = graphic_class;
  return true;
}

}  // namespace vantor
