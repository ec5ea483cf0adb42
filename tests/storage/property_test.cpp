// Class tables, value conversions, CopyFrom / Equals / Clear and the registry.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "storage/class_registry.h"
#include "storage/object_component.h"
#include "storage/object_xml.h"
#include "storage/persistent_class.h"
#include "storage/persistent_test_classes.h"

namespace vantor {
namespace {

TEST(PropertyTable, ParentsFirstInDeclarationOrderWithInferredKinds) {
  struct Expected {
    const char* name;
    TXPropertyKind kind;
  };
  const Expected expected[] = {
      {"LgID", TXPropertyKind::kInteger},    {"Title", TXPropertyKind::kString},
      {"Count", TXPropertyKind::kInteger},   {"Small", TXPropertyKind::kInteger},
      {"Big", TXPropertyKind::kInteger},     {"Huge", TXPropertyKind::kInt64},
      {"Enabled", TXPropertyKind::kBoolean}, {"Color", TXPropertyKind::kEnumeration},
      {"Colors", TXPropertyKind::kSet},      {"Ratio", TXPropertyKind::kFloat},
      {"Stamp", TXPropertyKind::kFloat},     {"Lines", TXPropertyKind::kStringList},
      {"Child", TXPropertyKind::kObject},    {"Extra", TXPropertyKind::kObject},
      {"Items", TXPropertyKind::kObject},    {"Hidden", TXPropertyKind::kString},
      {"Label", TXPropertyKind::kString},
  };
  const auto& properties = TXTestObject::StaticClass().Properties();
  ASSERT_EQ(properties.size(), std::size(expected));
  for (size_t i = 0; i < properties.size(); ++i) {
    EXPECT_EQ(properties[i].Name(), expected[i].name) << i;
    EXPECT_EQ(properties[i].Kind(), expected[i].kind) << expected[i].name;
  }
  EXPECT_EQ(TXTestObject::StaticClass().Parent(), &TXLocalizedPersistent::StaticClass());
  EXPECT_TRUE(TXTestObject::StaticClass().InheritsFrom(TXPersistent::StaticClass()));
  EXPECT_FALSE(TXPersistent::StaticClass().InheritsFrom(TXTestObject::StaticClass()));
  ASSERT_EQ(TXTestObject::StaticClass().BinaryProperties().size(), 1u);
  EXPECT_EQ(TXTestObject::StaticClass().BinaryProperties()[0].Name(), "Data");
  EXPECT_EQ(TXTestDrawing::StaticClass().FindProperty("Source")->Kind(),
            TXPropertyKind::kInterface);
}

TEST(PropertyTable, FindsNamesCaseInsensitively) {
  const TXClass& cls = TXTestObject::StaticClass();
  EXPECT_EQ(cls.FindProperty("title"), cls.FindProperty("Title"));
  EXPECT_EQ(cls.FindProperty("LGID")->Name(), "LgID");
  EXPECT_EQ(cls.FindProperty("Titl"), nullptr);
  EXPECT_EQ(cls.FindProperty(""), nullptr);
}

TEST(PropertyTable, DuplicateNameIsAProgrammingError) {
  struct TXDup : TXPersistent {
    std::string A;
    std::string B;
  };
  EXPECT_THROW((void)TXClass(TXClass::Derive<TXDup, TXPersistent>("TXDup")
                                 .Property("A", &TXDup::A)
                                 .Property("a", &TXDup::B)),
               std::logic_error);
  EXPECT_THROW(
      (void)TXClass(
          TXClass::Derive<TXDup, TXPersistent>("TXDup").Property("A", &TXDup::A).Default(0)),
      std::logic_error);
}

TEST(StoredFloat, GeneralFormatWithFifteenDigits) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {2.5, "2.5"},  // noon on 1 January 1900
      {0.1, "0.1"},
      {0, "0"},
      {-0.0, "0"},
      {-0.5, "-0.5"},
      {100, "100"},
      {1.0 / 3, "0.333333333333333"},
      {999999999999999.0, "999999999999999"},
      {1e15, "1E15"},
      {1234567890123456.0, "1.23456789012346E15"},
      {1e20, "1E20"},
      {0.0001, "0.0001"},
      {0.00001, "1E-5"},
      {1.5e-7, "1.5E-7"},
      {-2.5e-300, "-2.5E-300"},
      {std::numeric_limits<double>::infinity(), "INF"},
      {-std::numeric_limits<double>::infinity(), "-INF"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatStoredFloat(c.value), c.text) << c.value;
    // 15 digits do not carry every double: back within rounding.
    if (std::isinf(c.value)) {
      EXPECT_EQ(ParseStoredFloat(c.text), c.value);
    } else if (c.value != 0) {
      EXPECT_NEAR(ParseStoredFloat(c.text), c.value, std::fabs(c.value) * 1e-14) << c.text;
    }
  }
  EXPECT_EQ(FormatStoredFloat(std::nan("")), "NAN");
  EXPECT_TRUE(std::isnan(ParseStoredFloat("NAN")));
}

TEST(StoredFloat, InvalidTextGivesZero) {
  for (const char* text : {"", "abc", "1,5", "1.5x", "--1", "+-1", "1e", " ", "0x10", "1 2"}) {
    EXPECT_EQ(ParseStoredFloat(text), 0.0) << text;
  }
  EXPECT_EQ(ParseStoredFloat(" 2.5 "), 2.5);
  EXPECT_EQ(ParseStoredFloat("+1"), 1.0);
  EXPECT_EQ(ParseStoredFloat("1.5e-7"), 1.5e-7);
  EXPECT_EQ(ParseStoredFloat(".5"), 0.5);
}

// The stored grammar, whatever the C library's strtod would also take.
TEST(StoredFloat, DecimalParseTakesTheWholeStoredFormOnly) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {"2.5", true, 2.5},
      {"-0.5", true, -0.5},
      {".5", true, 0.5},
      {"5.", true, 5},
      {"1.5E-7", true, 1.5e-7},
      {"1e20", true, 1e20},
      {"-2.5E-300", true, -2.5e-300},
      {"4.9E-324", true, 4.9e-324},  // the smallest denormal is a value
      {"INF", true, inf},
      {"-INF", true, -inf},
      {"infinity", true, inf},
      {"", false, 0},
      {"-", false, 0},
      {"+1", false, 0},
      {" 1", false, 0},
      {"\t1", false, 0},
      {"\n1", false, 0},
      {"1 ", false, 0},
      {"0x10", false, 0},
      {"-0X1p3", false, 0},
      {"1e400", false, 0},   // overflow
      {"-1e400", false, 0},  // overflow
      {"1e-400", false, 0},  // underflow to zero
      {"1,5", false, 0},
      {"1e", false, 0},
      {"e5", false, 0},
      {"--1", false, 0},
      {"INFx", false, 0},
  };
  for (const Case& c : cases) {
    double value = -7;
    EXPECT_EQ(ParseDecimalFloat(c.text, value), c.ok) << c.text;
    EXPECT_EQ(value, c.ok ? c.value : -7) << c.text;
  }
  double value = 0;
  EXPECT_TRUE(ParseDecimalFloat("NAN", value));
  EXPECT_TRUE(std::isnan(value));
  // A NUL inside the text ends strtod early: the rest must not be ignored.
  EXPECT_FALSE(ParseDecimalFloat(std::string_view("1\0"
                                                  "5",
                                                  3),
                                 value));
}

TEST(StoredInteger, ParsesDecimalAndHexWithinRange) {
  struct Case {
    const char* text;
    bool ok;
    int64_t value;
  };
  const Case cases[] = {
      {"42", true, 42},
      {"-7", true, -7},
      {" 5 ", true, 5},
      {"+3", true, 3},
      {"$1F", true, 31},
      {"0x10", true, 16},
      {"-$10", true, -16},
      {"", false, 0},
      {"-", false, 0},
      {"12a", false, 0},
      {"1.0", false, 0},
      {"$", false, 0},
      {"2147483647", true, 2147483647},
      {"2147483648", false, 0},
      {"-2147483648", true, -2147483648LL},
      {"-2147483649", false, 0},
      {"99999999999999999999999", false, 0},
  };
  for (const Case& c : cases) {
    int64_t value = -99;
    EXPECT_EQ(ParseStoredInteger(c.text, INT32_MIN, INT32_MAX, value), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
  int64_t value = 0;
  EXPECT_TRUE(ParseStoredInteger("-9223372036854775808", INT64_MIN, INT64_MAX, value));
  EXPECT_EQ(value, INT64_MIN);
  EXPECT_FALSE(ParseStoredInteger("9223372036854775808", INT64_MIN, INT64_MAX, value));
}

TEST(StoredText, EachKindConvertsLikeTheStoredForm) {
  TXTestObject object;
  const TXClass& cls = object.ClassInfo();
  struct Case {
    const char* property;
    const char* text;
    const char* expected;  // GetText afterwards
  };
  const Case cases[] = {
      {"Count", "42", "42"},
      {"Count", "junk", "0"},
      {"Count", "4294967295", "0"},  // out of the signed range
      {"Big", "4294967295", "4294967295"},
      {"Big", "-1", "4294967295"},
      {"Small", "300", "44"},  // kept to the member's width
      {"Huge", "-9000000000", "-9000000000"},
      {"Huge", "x", "0"},
      {"Enabled", "True", "True"},
      {"Enabled", "false", "False"},
      {"Enabled", "yes", "False"},  // unknown identifier: unchanged
      {"Color", "tcBlue", "tcBlue"},
      {"Color", "TCRED", "tcRed"},
      {"Color", "tcPurple", "tcRed"},  // unchanged
      {"Colors", "[tcRed,tcBlue]", "[tcRed,tcBlue]"},
      {"Colors", "[]", "[]"},
      {"Colors", "[ tcBlue , tcGreen ]", "[tcGreen,tcBlue]"},
      {"Colors", "tcGreen", "[tcGreen]"},
      {"Colors", "[tcRed,tcPurple]", "[tcGreen]"},  // unchanged
      {"Colors", "[tcRed,,tcBlue]", "[tcGreen]"},
      {"Colors", "[tcRed", "[tcGreen]"},
      {"Ratio", "0.1", "0.1"},
      {"Ratio", "bad", "0"},
      {"Title", " a&b ", " a&b "},
      {"Lines", "a\r\nb\nc\rd\r\n", "a\r\nb\r\nc\r\nd"},
      {"Label", "via setter", "via setter"},
  };
  for (const Case& c : cases) {
    const TXProperty* property = cls.FindProperty(c.property);
    ASSERT_NE(property, nullptr) << c.property;
    property->SetText(object, c.text);
    EXPECT_EQ(property->GetText(object), c.expected) << c.property << " <- " << c.text;
  }
}

TEST(StoredText, DefaultsDecideWhatIsLeftOut) {
  TXTestObject object;
  const TXClass& cls = object.ClassInfo();
  auto holds_default = [&](const char* name) {
    return cls.FindProperty(name)->HoldsDefault(object);
  };
  EXPECT_TRUE(holds_default("LgID"));    // declared 0
  EXPECT_FALSE(holds_default("Count"));  // no declared default: always written
  EXPECT_FALSE(holds_default("Enabled"));
  EXPECT_FALSE(holds_default("Colors"));
  EXPECT_TRUE(holds_default("Color"));  // declared tcGreen
  EXPECT_TRUE(holds_default("Title"));  // empty string
  EXPECT_TRUE(holds_default("Huge"));   // zero
  EXPECT_TRUE(holds_default("Ratio"));
  EXPECT_FALSE(holds_default("Lines"));  // class-typed: always visited
  EXPECT_FALSE(holds_default("Child"));
  object.LgID = 1050;
  object.Color = tcRed;
  object.Title = "x";
  object.Huge = 1;
  object.Ratio = 0.5;
  for (const char* name : {"LgID", "Color", "Title", "Huge", "Ratio"}) {
    EXPECT_FALSE(holds_default(name)) << name;
  }
  EXPECT_FALSE(cls.FindProperty("Hidden")->IsStored(object));
  EXPECT_TRUE(cls.FindProperty("Title")->IsStored(object));
}

// Fresh values that are not their kind's zero, one property of each kind;
// the Boolean, enumeration and set also declare a default unlike their fresh
// value, as a careless table might.
class TXFreshDefaults : public TXPersistent {
 public:
  static const TXClass& StaticClass() {
    static const TXClass cls = TXClass::Derive<TXFreshDefaults, TXPersistent>("TXFreshDefaults")
                                   .Property("Operation", &TXFreshDefaults::Operation)
                                   .Property("Limit", &TXFreshDefaults::Limit)
                                   .Property("Scale", &TXFreshDefaults::Scale)
                                   .Property("Visible", &TXFreshDefaults::Visible)
                                   .Default(false)
                                   .Property("Tint", &TXFreshDefaults::Tint)
                                   .Default(tcRed)
                                   .Property("Tints", &TXFreshDefaults::Tints)
                                   .Default(0)
                                   .Property("Level", &TXFreshDefaults::Level)
                                   .Default(0);
    return cls;
  }
  const TXClass& ClassInfo() const override { return StaticClass(); }

  std::string Operation = "open";
  int64_t Limit = 100;
  double Scale = 1.5;
  bool Visible = true;
  TXTestColor Tint = tcBlue;
  TXTestColors Tints = {tcGreen};
  int32_t Level = 3;
};

TEST(StoredText, ZeroValuesSurviveTheRoundTripWhateverTheFreshValue) {
  struct Case {
    const char* property;
    const char* zero;
  };
  const Case cases[] = {
      {"Operation", ""}, {"Limit", "0"},  {"Scale", "0"}, {"Visible", "False"},
      {"Tint", "tcRed"}, {"Tints", "[]"}, {"Level", "0"},
  };
  const TXClass& cls = TXFreshDefaults::StaticClass();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.property);
    const TXProperty* property = cls.FindProperty(c.property);
    ASSERT_NE(property, nullptr);
    TXFreshDefaults object;
    EXPECT_FALSE(property->HoldsDefault(object)) << "the fresh value is not the kind's zero";
    ASSERT_TRUE(property->SetText(object, c.zero));
    EXPECT_FALSE(property->HoldsDefault(object)) << "left out, it would read back changed";
    std::string first;
    ASSERT_TRUE(StoreObject(object, first));
    TXFreshDefaults back;
    ASSERT_TRUE(LoadIntoObject(first, back));
    EXPECT_EQ(property->GetText(back), c.zero);
    EXPECT_TRUE(back.Equals(object)) << FirstDifference(back, object);
    std::string second;
    ASSERT_TRUE(StoreObject(back, second));
    EXPECT_EQ(second, first);
  }
}

void Fill(TXTestObject& object) {
  object.LgID = 1050;
  object.Title = "Title";
  object.Count = -5;
  object.Small = 200;
  object.Big = 4000000000u;
  object.Huge = -1234567890123LL;
  object.Enabled = true;
  object.Color = tcBlue;
  object.Colors = {tcRed, tcBlue};
  object.Ratio = 0.1;
  object.Stamp = 2.5;
  object.Lines = {"one", "", "three"};
  object.Child.Caption = "child";
  object.Child.Count = 7;
  object.Extra = std::make_unique<TXTestChild>();
  object.Extra->Caption = "extra";
  auto& a = object.Items.Add();
  a.Name = "A";
  a.Size = 1;
  auto& b = object.Items.Add();
  b.Name = "B";
  b.Size = 2;
  object.Hidden = "hidden";
  object.SetLabel("label");
  object.bytes = {0, 1, 2, 0xFF};
}

TEST(CopyFrom, ReproducesEveryPublishedProperty) {
  TXTestObject source;
  Fill(source);
  TXTestObject copy;
  copy.CopyFrom(source);
  EXPECT_TRUE(copy.Equals(source)) << FirstDifference(copy, source);
  EXPECT_EQ(FirstDifference(copy, source), "");
  ASSERT_NE(copy.Extra, nullptr);
  EXPECT_NE(copy.Extra.get(), source.Extra.get());  // a copy, not shared
  EXPECT_EQ(copy.Items.Count(), 2);
  EXPECT_EQ(copy.Items[1].Collection(), &copy.Items);
  EXPECT_EQ(copy.Hidden, "hidden");  // not stored, but published
  EXPECT_EQ(copy.bytes, source.bytes);

  // Copying again replaces the items instead of adding to them.
  copy.CopyFrom(source);
  EXPECT_EQ(copy.Items.Count(), 2);

  auto clone = source.Clone();
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(&clone->ClassInfo(), &TXTestObject::StaticClass());
  EXPECT_TRUE(clone->Equals(source));
}

TEST(Equals, ReportsTheFirstDifferenceByPath) {
  TXTestObject a;
  TXTestObject b;
  Fill(a);
  Fill(b);
  ASSERT_TRUE(a.Equals(b));
  struct Case {
    void (*change)(TXTestObject&);
    const char* path;
  };
  const Case cases[] = {
      {[](TXTestObject& o) { o.Title = "other"; }, "Title"},
      {[](TXTestObject& o) { o.Colors.Exclude(tcRed); }, "Colors"},
      {[](TXTestObject& o) { o.Lines.Add("x"); }, "Lines"},
      {[](TXTestObject& o) { o.Child.Count = 8; }, "Child.Count"},
      {[](TXTestObject& o) { o.Extra.reset(); }, "Extra"},
      {[](TXTestObject& o) { o.Items[1].Size = 3; }, "Items[1].Size"},
      {[](TXTestObject& o) { o.Items.Add(); }, "Items<count>"},
      {[](TXTestObject& o) { o.bytes.push_back(9); }, "Data<binary>"},
      {[](TXTestObject& o) { o.SetLabel("x"); }, "Label"},
  };
  for (const Case& c : cases) {
    TXTestObject changed;
    changed.CopyFrom(a);
    c.change(changed);
    EXPECT_FALSE(changed.Equals(a)) << c.path;
    EXPECT_EQ(FirstDifference(a, changed), c.path);
  }
  TXTestChild other;
  EXPECT_FALSE(a.Equals(other));
  EXPECT_EQ(FirstDifference(a, other), "<class>");
}

TEST(Clear, ResetsToTheValuesOfAFreshInstance) {
  TXTestObject object;
  Fill(object);
  object.bytes.clear();  // binary data is the class's own to reset
  object.Clear();
  TXTestObject fresh;
  EXPECT_TRUE(object.Equals(fresh)) << FirstDifference(object, fresh);
  EXPECT_EQ(object.Items.Count(), 0);
}

TEST(ObjectList, CopiesElementsByClassAndKeepsToItsBaseClass) {
  TXTestDrawing drawing;
  auto circle = std::make_unique<TXTestCircle>();
  circle->Radius = 1.5;
  drawing.Shapes.Add(std::move(circle));
  drawing.Shapes.Add(std::make_unique<TXTestSquare>());
  EXPECT_EQ(drawing.Shapes.Add(std::make_unique<TXTestChild>()), nullptr);  // not a shape
  EXPECT_EQ(drawing.Shapes.Count(), 2);

  TXTestDrawing copy;
  copy.CopyFrom(drawing);
  ASSERT_EQ(copy.Shapes.Count(), 2);
  ASSERT_NE(copy.Shapes.As<TXTestCircle>(0), nullptr);
  EXPECT_EQ(copy.Shapes.As<TXTestCircle>(0)->Radius, 1.5);
  EXPECT_NE(copy.Shapes.As<TXTestSquare>(1), nullptr);
  EXPECT_TRUE(copy.Equals(drawing));

  copy.Shapes.Reverse();
  EXPECT_FALSE(copy.Equals(drawing));
  EXPECT_EQ(FirstDifference(drawing, copy), "Shapes[0]<class>");

  TXObjectList target(&TXTestShape::StaticClass());
  target.AppendFrom(copy.Shapes);
  EXPECT_EQ(target.Count(), 2);
  EXPECT_EQ(copy.Shapes.Count(), 0);
}

TEST(Collection, ItemsKnowTheirCollectionAndPosition) {
  TXCollectionOf<TXTestItem> items;
  auto& a = items.Add();
  auto& b = items.Add();
  EXPECT_EQ(a.Index(), 0);
  EXPECT_EQ(b.Index(), 1);
  EXPECT_EQ(b.Collection(), &items);
  items.Move(1, 0);
  EXPECT_EQ(b.Index(), 0);
  auto extracted = items.Extract(0);
  EXPECT_EQ(extracted.get(), &b);
  EXPECT_EQ(b.Collection(), nullptr);
  EXPECT_EQ(b.Index(), -1);
  EXPECT_EQ(items.Append(std::make_unique<TXCollectionItem>()), nullptr);  // wrong class
  EXPECT_NE(items.Append(std::move(extracted)), nullptr);
  EXPECT_EQ(items.Count(), 2);
  TXCollectionItem plain;
  EXPECT_EQ(plain.GetDisplayName(), "TXCollectionItem");
}

TEST(Registry, FindsRegisteredClassesByNameOnly) {
  ASSERT_TRUE(RegisterTestClasses());
  EXPECT_TRUE(RegisterTestClasses());  // again: fine
  EXPECT_EQ(FindClass("TXTestObject"), &TXTestObject::StaticClass());
  EXPECT_EQ(FindClass("txtestobject"), &TXTestObject::StaticClass());
  EXPECT_EQ(FindClass("TXNoSuchClass"), nullptr);
  EXPECT_EQ(FindClass(""), nullptr);
  auto created = CreateObject("TXTestCircle");
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->ClassName(), "TXTestCircle");
  EXPECT_EQ(CreateObject("TXNoSuchClass"), nullptr);
}

// Forgot to override ClassInfo: would be stored under its parent's name.
class TXForgetful : public TXTestChild {
 public:
  static const TXClass& StaticClass() {
    static const TXClass cls = TXClass::Derive<TXForgetful, TXTestChild>("TXForgetful");
    return cls;
  }
};

class TXImpostor : public TXTestChild {
 public:
  static const TXClass& StaticClass() {
    static const TXClass cls = TXClass::Derive<TXImpostor, TXTestChild>("TXTestObject");
    return cls;
  }
  const TXClass& ClassInfo() const override { return StaticClass(); }
};

TEST(Registry, RefusesBrokenAndClashingClasses) {
  ASSERT_TRUE(RegisterTestClasses());
  EXPECT_FALSE(RegisterClass<TXForgetful>());
  EXPECT_EQ(FindClass("TXForgetful"), nullptr);
  EXPECT_FALSE(RegisterClass<TXImpostor>());
  EXPECT_EQ(FindClass("TXTestObject"), &TXTestObject::StaticClass());
}

TEST(ObjectComponent, ClassNameAndObjectFollowEachOther) {
  ASSERT_TRUE(RegisterTestClasses());
  TXObjectComponent wrapper;
  TXTestChild child;
  wrapper.SetObj(&child);
  EXPECT_EQ(wrapper.GetObjClassName(), "TXTestChild");
  EXPECT_EQ(wrapper.ObjClass(), &TXTestChild::StaticClass());

  wrapper.SetObjClassName("TXTestCircle");
  EXPECT_EQ(wrapper.GetObj(), nullptr);
  EXPECT_EQ(wrapper.ObjClass(), &TXTestCircle::StaticClass());
  TXPersistent* created = wrapper.ObjForReading();
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->ClassName(), "TXTestCircle");
  auto owned = wrapper.TakeCreated();
  EXPECT_EQ(owned.get(), created);
  EXPECT_EQ(wrapper.GetObj(), nullptr);

  wrapper.SetObjClassName("TXUnknown");
  EXPECT_EQ(wrapper.ObjClass(), nullptr);
  EXPECT_EQ(wrapper.ObjForReading(), nullptr);

  wrapper.SetObj(&child);
  wrapper.SetLocked(true);
  wrapper.SetObjClassName("TXTestCircle");  // ignored while locked
  EXPECT_EQ(wrapper.GetObj(), &child);
  EXPECT_EQ(wrapper.GetObjClassName(), "TXTestChild");

  wrapper.SetObj(nullptr);
  EXPECT_EQ(wrapper.GetObjClassName(), "");
  EXPECT_EQ(wrapper.ObjClass(), nullptr);
}

}  // namespace
}  // namespace vantor
