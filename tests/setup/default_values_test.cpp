// Properties left out of the object form read back as a fresh object's value.
// Every script property whose fresh value is not its kind's zero is set to
// that zero, written and read back: it must come back as written.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "setup/app_items.h"
#include "setup/install.h"
#include "setup/script_classes.h"
#include "setup/undo.h"
#include "storage/collection.h"
#include "storage/object_xml.h"
#include "storage/persistent_class.h"

namespace vantor {
namespace {

// Every class a script or record can hold: the registered ones and what their
// object properties and collections hold, however deep.
void Reach(TXPersistent& object, std::set<const TXClass*>& classes) {
  if (!classes.insert(&object.ClassInfo()).second) return;
  for (const TXProperty& property : object.ClassInfo().Properties()) {
    if (property.IsSimple()) continue;
    if (TXPersistent* held = property.Access().GetObject(object)) Reach(*held, classes);
  }
  if (TXCollection* collection = object.AsCollection()) {
    if (TXCollectionItem* item = collection->AddItem()) Reach(*item, classes);
  }
}

// Sets the property to its kind's zero; false for kinds without one here.
bool SetZero(const TXProperty& property, TXPersistent& object) {
  switch (property.Kind()) {
    case TXPropertyKind::kInteger:
    case TXPropertyKind::kInt64:
    case TXPropertyKind::kEnumeration:
    case TXPropertyKind::kBoolean:
    case TXPropertyKind::kSet:
      property.Access().SetOrdinal(object, 0);
      return true;
    case TXPropertyKind::kFloat:
      property.Access().SetFloat(object, 0);
      return true;
    case TXPropertyKind::kString:
      property.Access().SetString(object, "");
      return true;
    default:
      return false;
  }
}

TEST(DefaultValues, ZeroValuesOfPropertiesWithOtherFreshValuesSurviveTheRoundTrip) {
  std::set<const TXClass*> classes;
  std::vector<std::unique_ptr<TXPersistent>> roots;
  for (const TXClass* cls : ScriptClasses()) roots.push_back(cls->Create());
  roots.push_back(std::make_unique<TXUIAppItem>());
  for (auto& root : roots) {
    if (root) Reach(*root, classes);
  }

  std::vector<std::string> covered;
  for (const TXClass* cls : classes) {
    if (!cls->CanCreate()) continue;
    const std::unique_ptr<TXPersistent> fresh = cls->Create();
    ASSERT_NE(fresh, nullptr) << cls->Name();
    for (const TXProperty& property : cls->Properties()) {
      if (!property.IsStored(*fresh)) continue;
      std::unique_ptr<TXPersistent> object = cls->Create();
      if (!SetZero(property, *object) || property.ValueEquals(*object, *fresh)) continue;
      const std::string name = cls->Name() + "." + property.Name();
      SCOPED_TRACE(name);
      covered.push_back(name);
      std::string first;
      ASSERT_TRUE(StoreObject(*object, first));
      std::unique_ptr<TXPersistent> back = cls->Create();
      ASSERT_TRUE(LoadIntoObject(first, *back));
      EXPECT_TRUE(property.ValueEquals(*back, *object))
          << "came back as \"" << property.GetText(*back) << "\"";
      std::string second;
      ASSERT_TRUE(StoreObject(*back, second));
      EXPECT_EQ(second, first);
    }
  }
  // The application entry's launch operation ("open" when fresh) showed the fault.
  EXPECT_NE(std::find(covered.begin(), covered.end(), "TXUIAppItem.LaunchOperation"),
            covered.end());
  EXPECT_GT(covered.size(), 5u);
}

}  // namespace
}  // namespace vantor
