// Small persistent classes covering every property kind, shared by the
// persistence tests, the object XML fuzz target and its benchmark.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "storage/class_registry.h"
#include "storage/collection.h"
#include "storage/object_list.h"
#include "storage/persistent_class.h"

namespace vantor {

enum TXTestColor : uint8_t { tcRed, tcGreen, tcBlue };
template <>
struct EnumIdentifiers<TXTestColor> {
  static constexpr std::array kNames =
      std::to_array<std::string_view>({"tcRed", "tcGreen", "tcBlue"});
};
using TXTestColors = TXSet<TXTestColor, uint16_t>;

class TXTestItem : public TXCollectionItem {
 public:
  static const TXClass& StaticClass() {
    static const TXClass cls = TXClass::Derive<TXTestItem, TXCollectionItem>("TXTestItem")
                                   .Property("Name", &TXTestItem::Name)
                                   .Property("Size", &TXTestItem::Size);
    return cls;
  }
  const TXClass& ClassInfo() const override { return StaticClass(); }
  std::string GetDisplayName() const override { return Name; }
  void SetDisplayName(const std::string& name) override { Name = name; }

  std::string Name;
  int32_t Size = 0;
};

class TXTestChild : public TXPersistent {
 public:
  static const TXClass& StaticClass() {
    static const TXClass cls = TXClass::Derive<TXTestChild, TXPersistent>("TXTestChild")
                                   .Property("Caption", &TXTestChild::Caption)
                                   .Property("Count", &TXTestChild::Count)
                                   .Default(0);
    return cls;
  }
  const TXClass& ClassInfo() const override { return StaticClass(); }

  std::string Caption;
  int32_t Count = 0;
};

// Every kind, with and without declared defaults, plus custom binary data.
class TXTestObject : public TXLocalizedPersistent {
 public:
  static const TXClass& StaticClass() {
    static const TXClass cls =
        TXClass::Derive<TXTestObject, TXLocalizedPersistent>("TXTestObject")
            .Property("Title", &TXTestObject::Title)
            .Property("Count", &TXTestObject::Count)
            .Property("Small", &TXTestObject::Small)
            .Default(0)
            .Property("Big", &TXTestObject::Big)
            .Default(0)
            .Property("Huge", &TXTestObject::Huge)
            .Property("Enabled", &TXTestObject::Enabled)
            .Property("Color", &TXTestObject::Color)
            .Default(tcGreen)
            .Property("Colors", &TXTestObject::Colors)
            .Property("Ratio", &TXTestObject::Ratio)
            .Property("Stamp", &TXTestObject::Stamp)
            .Property("Lines", &TXTestObject::Lines)
            .Property("Child", &TXTestObject::Child)
            .Property("Extra", &TXTestObject::Extra)
            .Property("Items", &TXTestObject::Items)
            .Property("Hidden", &TXTestObject::Hidden)
            .NotStored()
            .Property("Label", &TXTestObject::GetLabel, &TXTestObject::SetLabel)
            .Binary("Data", &TXTestObject::HasData, &TXTestObject::WriteData,
                    &TXTestObject::ReadData);
    return cls;
  }
  const TXClass& ClassInfo() const override { return StaticClass(); }

  std::string Title;
  int32_t Count = 0;
  uint8_t Small = 0;
  uint32_t Big = 0;
  int64_t Huge = 0;
  bool Enabled = false;
  TXTestColor Color = tcGreen;
  TXTestColors Colors;
  double Ratio = 0;
  double Stamp = 0;  // a date-time: days since 30 December 1899
  TXStringList Lines;
  TXTestChild Child;
  std::unique_ptr<TXTestChild> Extra;
  TXCollectionOf<TXTestItem> Items;
  std::string Hidden;
  std::vector<uint8_t> bytes;

  const std::string& GetLabel() const { return label_; }
  void SetLabel(const std::string& label) { label_ = label; }
  bool HasData() const { return !bytes.empty(); }
  void WriteData(std::vector<uint8_t>& out) const { out = bytes; }
  void ReadData(std::span<const uint8_t> in) { bytes.assign(in.begin(), in.end()); }

 private:
  std::string label_;
};

// Object-list elements: a small class family, and a node that nests lists.
class TXTestShape : public TXPersistent {
 public:
  static const TXClass& StaticClass() {
    static const TXClass cls = TXClass::Derive<TXTestShape, TXPersistent>("TXTestShape")
                                   .Property("Name", &TXTestShape::Name);
    return cls;
  }
  const TXClass& ClassInfo() const override { return StaticClass(); }
  std::string Name;
};

class TXTestCircle : public TXTestShape {
 public:
  static const TXClass& StaticClass() {
    static const TXClass cls = TXClass::Derive<TXTestCircle, TXTestShape>("TXTestCircle")
                                   .Property("Radius", &TXTestCircle::Radius);
    return cls;
  }
  const TXClass& ClassInfo() const override { return StaticClass(); }
  double Radius = 0;
};

class TXTestSquare : public TXTestShape {
 public:
  static const TXClass& StaticClass() {
    static const TXClass cls = TXClass::Derive<TXTestSquare, TXTestShape>("TXTestSquare")
                                   .Property("Side", &TXTestSquare::Side);
    return cls;
  }
  const TXClass& ClassInfo() const override { return StaticClass(); }
  int32_t Side = 0;
};

class TXTestDrawing : public TXPersistent {
 public:
  static const TXClass& StaticClass() {
    static const TXClass cls = TXClass::Derive<TXTestDrawing, TXPersistent>("TXTestDrawing")
                                   .Property("Name", &TXTestDrawing::Name)
                                   .Property("Shapes", &TXTestDrawing::Shapes)
                                   .Interface("Source", &TXTestDrawing::SourceObject);
    return cls;
  }
  const TXClass& ClassInfo() const override { return StaticClass(); }

  std::string Name;
  TXObjectList Shapes{&TXTestShape::StaticClass()};
  // The object behind an interface-typed property.
  TXTestChild* SourceObject() const { return source_.get(); }

 private:
  std::unique_ptr<TXTestChild> source_ = std::make_unique<TXTestChild>();
};

class TXTestNode : public TXPersistent {
 public:
  static const TXClass& StaticClass() {
    static const TXClass cls = TXClass::Derive<TXTestNode, TXPersistent>("TXTestNode")
                                   .Property("Children", &TXTestNode::Children);
    return cls;
  }
  const TXClass& ClassInfo() const override { return StaticClass(); }
  TXObjectList Children;
};

inline bool RegisterTestClasses() {
  return RegisterClasses({&TXTestItem::StaticClass(), &TXTestChild::StaticClass(),
                          &TXTestObject::StaticClass(), &TXTestShape::StaticClass(),
                          &TXTestCircle::StaticClass(), &TXTestSquare::StaticClass(),
                          &TXTestDrawing::StaticClass(), &TXTestNode::StaticClass()});
}

}  // namespace vantor
