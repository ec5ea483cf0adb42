// Classes declared with VANTOR_PERSISTENT_CLASS and VANTOR_CLASS_TABLE, and
// enumerations declared with VANTOR_PUBLISHED_ENUM: what the two lines give.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "storage/class_registry.h"
#include "storage/enum_info.h"
#include "storage/object_xml.h"
#include "storage/persistent_class.h"

namespace vantor {

VANTOR_PUBLISHED_ENUM(TXTableShade, uint8_t, tsLight, tsMedium, tsDark);

class TXTableShape : public TXPersistent {
  VANTOR_PERSISTENT_CLASS(TXTableShape, TXPersistent);

  std::string Label;
  std::string Path;
  TXTableShade Shade = tsMedium;
};

class TXTableCircle : public TXTableShape {
  VANTOR_PERSISTENT_CLASS(TXTableCircle, TXTableShape);

  int32_t Radius = 0;
  TXStringList Folders;
};

VANTOR_CLASS_TABLE(TXTableShape, table) {
  table.Property("Label", &TXTableShape::Label)
      .Property("Path", &TXTableShape::Path)
      .Expanded()
      .Property("Shade", &TXTableShape::Shade);
}

VANTOR_CLASS_TABLE(TXTableCircle, table) {
  table.Property("Radius", &TXTableCircle::Radius)
      .Property("Folders", &TXTableCircle::Folders)
      .Expanded();
}

namespace {

std::vector<std::string> Names(const TXClass& cls) {
  std::vector<std::string> names;
  for (const TXProperty& property : cls.Properties()) names.push_back(property.Name());
  return names;
}

TEST(ClassTable, IsRegisteredByNameWithoutACall) {
  for (const char* name : {"TXTableShape", "txtablecircle"}) {
    const TXClass* cls = FindClass(name);
    ASSERT_NE(cls, nullptr) << name;
    auto object = CreateObject(name);
    ASSERT_NE(object, nullptr) << name;
    EXPECT_EQ(&object->ClassInfo(), cls);
  }
  EXPECT_EQ(FindClass("TXTableCircle"), &TXTableCircle::StaticClass());
  const auto all = RegisteredClasses();
  EXPECT_NE(std::find(all.begin(), all.end(), &TXTableShape::StaticClass()), all.end());
  // The library's own tables too, though nothing here names them in code.
  for (const char* name : {"TXDataIndex", "TXImagesBox", "TXStreamCollection", "TXLgObject"}) {
    EXPECT_NE(FindClass(name), nullptr) << name;
  }
}

TEST(ClassTable, InheritsTheParentTableAndItsMarks) {
  const TXClass& circle = TXTableCircle::StaticClass();
  EXPECT_EQ(circle.Parent(), &TXTableShape::StaticClass());
  EXPECT_EQ(Names(circle),
            (std::vector<std::string>{"Label", "Path", "Shade", "Radius", "Folders"}));
  std::vector<std::string> expanded;
  for (const TXProperty& property : circle.Properties()) {
    if (property.IsExpanded()) expanded.push_back(property.Name());
  }
  EXPECT_EQ(expanded, (std::vector<std::string>{"Path", "Folders"}));

  TXTableCircle object;
  object.Label = "ring";
  object.Shade = tsDark;
  object.Radius = 4;
  std::string xml;
  ASSERT_TRUE(StoreObject(object, xml));
  auto loaded = LoadNewObject(xml);
  ASSERT_NE(loaded, nullptr);
  EXPECT_TRUE(loaded->Equals(object)) << FirstDifference(*loaded, object);
  EXPECT_NE(xml.find("<p name=\"Shade\">tsDark</p>"), std::string::npos) << xml;
}

TEST(ClassTable, OnlyTextPropertiesTakeExpanded) {
  using Builder = TXClassBuilder<TXTableShape>;
  auto probe = [](void (*add)(Builder&)) {
    Builder table = TXClass::Derive<TXTableShape, TXPersistent>("TXTableProbe");
    add(table);
  };
  EXPECT_THROW(probe([](Builder& t) { t.Property("Shade", &TXTableShape::Shade).Expanded(); }),
               std::logic_error);
  EXPECT_NO_THROW(probe([](Builder& t) { t.Property("Label", &TXTableShape::Label).Expanded(); }));
}

// Two tables under one name would make stored data ambiguous.
TEST(ClassTable, ASecondClassOfATakenNameIsRefused) {
  static const TXClass impostor = TXClass::Derive<TXTableShape, TXPersistent>("TXTableShape");
  EXPECT_THROW(RegisterClassTable(impostor), std::logic_error);
  EXPECT_EQ(FindClass("TXTableShape"), &TXTableShape::StaticClass());
  EXPECT_NO_THROW(RegisterClassTable(TXTableShape::StaticClass()));  // itself again is fine
}

TEST(PublishedEnum, NamesComeFromTheDeclarationInOrder) {
  auto names = EnumNames<TXTableShade>();
  ASSERT_EQ(names.size(), 3u);
  EXPECT_EQ(names[0], "tsLight");
  EXPECT_EQ(names[2], "tsDark");
  EXPECT_EQ(EnumName(tsMedium), "tsMedium");
  EXPECT_EQ(static_cast<int>(tsDark), 2);
}

TEST(PublishedEnum, EnumeratorListsSplitLikeTheCompilerReadsThem) {
  using enum_detail::CountEnumerators;
  using enum_detail::SplitEnumerators;
  static_assert(CountEnumerators("a, b, c") == 3);
  static_assert(CountEnumerators("a,\n  b,\n") == 2);  // a trailing comma adds no member
  static_assert(CountEnumerators("single") == 1);
  constexpr auto names = SplitEnumerators<2>(" first ,\tsecond , ");
  EXPECT_EQ(names[0], "first");
  EXPECT_EQ(names[1], "second");
  static_assert(enum_detail::AllPlainIdentifiers("a, b_2, C"));
  static_assert(!enum_detail::AllPlainIdentifiers("a, b = 4"));
}

}  // namespace
}  // namespace vantor
