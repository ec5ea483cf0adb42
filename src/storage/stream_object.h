// Data objects: a byte payload (a language file, an image, the content of a
// file to install) with a few properties describing it. They persist their
// bytes through a custom binary property: raw as "Data", or as a zlib stream
// as "CData" when Compressed is set.
//
//   TXStreamObject data;
//   data.LoadDataFile("english.xlg");     // DataClass ".xlg", Size, FileName
//   data.Compressed = true;               // stored form carries "CData"
//   data.SetStored(false);                // ... or no bytes at all
//
// Every load starts by clearing, so a failed load leaves an empty object.
// Compressed data that would inflate past a bound (Size, what deflate can make
// of the bytes, the read's TXInflateBudget) throws EInflateLimit out of the
// reader, which fails the whole read with 44.
// Load failures answer false and record 4 (file cannot be opened) or 44 (the
// bytes cannot be read, or are no picture of the named class).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "storage/memory_stream.h"
#include "storage/persistent.h"
#include "storage/stream.h"

namespace vantor {

class TXStreamObject : public TXLocalizedPersistent {
  VANTOR_PERSISTENT_CLASS(TXStreamObject, TXLocalizedPersistent);

  // Published, in this order (DataStream is published too but, being a
  // stream, never part of the stored form).
  std::string Name;
  bool Compressed = false;
  // A file extension with its dot (".xlg") or a graphic class ("TPngImage").
  std::string DataClass;
  TMemoryStream DataStream;
  std::string FileName;
  std::string Version;
  // Set whenever bytes are loaded. Reading "CData" never inflates beyond it
  // (when not 0); a Size the compressed bytes cannot produce leaves the object
  // empty with 44 recorded, as other damaged data does.
  int64_t Size = 0;
  // Days since 30 December 1899.
  double TimeStamp = 0;

  // Whether the bytes are persisted at all (run time, default true).
  bool Stored() const { return stored_; }
  void SetStored(bool stored) { stored_ = stored; }

  bool IsEmpty() const { return DataStream.IsEmpty(); }
  std::span<const uint8_t> Bytes() const { return DataStream.View(); }

  // Empties DataClass, the bytes, FileName, Version, Size and TimeStamp
  // (Name, Compressed and LgID stay).
  void Clear() override;
  // Copies DataClass, the bytes, FileName, Version, TimeStamp and Compressed
  // (and the pixel size between sized objects); Size becomes the number of
  // bytes copied.
  virtual void Assign(const TXStreamObject& source);
  // Every published property as stored plus the bytes, whether or not the
  // source persists them.
  void CopyFrom(const TXPersistent& source) override;

  // Clears, then takes the whole source (from its start) as data_class.
  bool LoadData(const std::string& data_class, TStream& source);
  bool LoadData(const std::string& data_class, std::span<const uint8_t> bytes);
  // Clears, then reads the file; DataClass is its extension in lower case,
  // dot included ("" without one), FileName the name given.
  bool LoadDataFile(const std::string& file_name);
  // Writes the bytes at the destination's position.
  bool SaveData(TStream& destination) const;

 protected:
  // Clear for the properties of this class only; sized objects add theirs.
  virtual void ClearData();

 private:
  bool HasRawData() const;
  bool HasCompressedData() const;
  void WriteRawData(std::vector<uint8_t>& bytes) const;
  void ReadRawData(std::span<const uint8_t> bytes);
  void WriteCompressedData(std::vector<uint8_t>& bytes) const;
  void ReadCompressedData(std::span<const uint8_t> bytes);

  bool stored_ = true;
};

// A payload with a pixel size (images).
class TXCustomSizeStreamObject : public TXStreamObject {
  VANTOR_PERSISTENT_CLASS(TXCustomSizeStreamObject, TXStreamObject);

  int32_t Width = 0;
  int32_t Height = 0;

  void Assign(const TXStreamObject& source) override;

 protected:
  void ClearData() override;
};

// A picture to show once the user interface creates a graphic of the class
// named by DataClass from the bytes (LoadImage hands one in the other way).
class IXGraphic {
 public:
  virtual ~IXGraphic() = default;
  // The graphic's class ("TIcon", "TPngImage", "TBitmap", ...).
  virtual std::string GraphicClassName() const = 0;
  // JPEG graphics are stored under the one JPEG class whatever their own.
  virtual bool IsJpeg() const { return false; }
  virtual int32_t GraphicWidth() const = 0;
  virtual int32_t GraphicHeight() const = 0;
  // Writes the picture in its file format; false when it cannot.
  virtual bool SaveGraphic(TStream& destination) const = 0;
};

// An image payload: DataClass names the graphic class that reads the bytes,
// Width and Height are measured from the bytes when they are loaded.
class TXImageObject : public TXCustomSizeStreamObject {
  VANTOR_PERSISTENT_CLASS(TXImageObject, TXCustomSizeStreamObject);

  // Clears, then stores the graphic's bytes under its class, with its size.
  bool LoadImage(const IXGraphic& graphic);
  // As LoadData, then measures the picture as graphic_class reads it; a
  // picture that class cannot open clears the object and fails.
  bool LoadImageData(const std::string& graphic_class, TStream& source);
  bool LoadImageData(const std::string& graphic_class, std::span<const uint8_t> bytes);
  // As LoadDataFile, then DataClass becomes the graphic class that opens the
  // file (chosen by its extension, as picture files are opened), measured.
  bool LoadImageFile(const std::string& file_name);

 private:
  bool Measure(const std::string& graphic_class);
};

}  // namespace vantor
