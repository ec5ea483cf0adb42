#include "setup/items_registry.h"

namespace vantor {

const TXClass& TXUICustomXIniItem::StaticClass() {
  static const TXClass cls =
      TXClass::Derive<TXUICustomXIniItem, TXUICustomItem>("TXUICustomXIniItem")
          .Property("FileName", &TXUICustomXIniItem::FileName)
          .Property("ObjectName", &TXUICustomXIniItem::ObjectName)
          .Property("ObjectClass", &TXUICustomXIniItem::ObjectClass)
          .Property("ValueName", &TXUICustomXIniItem::ValueName);
  return cls;
}

void TXUICustomXIniItem::ExpandPaths() {
  ExpandEach({&FileName, &ValueName});
}

const TXClass& TXUIXIniItem::StaticClass() {
  static const TXClass cls = TXClass::Derive<TXUIXIniItem, TXUICustomXIniItem>("TXUIXIniItem")
                                 .Property("Value", &TXUIXIniItem::Value)
                                 .Property("Options", &TXUIXIniItem::Options);
  return cls;
}

void TXUIXIniItem::ExpandPaths() {
  ExpandEach({&FileName, &ValueName, &Value});
}

const TXClass& TXUIDelXIniItem::StaticClass() {
  static const TXClass cls =
      TXClass::Derive<TXUIDelXIniItem, TXUICustomXIniItem>("TXUIDelXIniItem");
  return cls;
}

const TXClass& TXUICustomRegItem::StaticClass() {
  static const TXClass cls = TXClass::Derive<TXUICustomRegItem, TXUICustomItem>("TXUICustomRegItem")
                                 .Property("RootID", &TXUICustomRegItem::RootID)
                                 .Property("Options", &TXUICustomRegItem::Options)
                                 .Property("KeyName", &TXUICustomRegItem::KeyName);
  return cls;
}

void TXUICustomRegItem::ExpandPaths() {
  ExpandEach({&KeyName});
}

const TXClass& TXUIRegKeyItem::StaticClass() {
  static const TXClass cls = TXClass::Derive<TXUIRegKeyItem, TXUICustomRegItem>("TXUIRegKeyItem");
  return cls;
}

const TXClass& TXUIDelRegKeyItem::StaticClass() {
  static const TXClass cls =
      TXClass::Derive<TXUIDelRegKeyItem, TXUICustomRegItem>("TXUIDelRegKeyItem");
  return cls;
}

const TXClass& TXUICustomRegValItem::StaticClass() {
  static const TXClass cls =
      TXClass::Derive<TXUICustomRegValItem, TXUICustomRegItem>("TXUICustomRegValItem")
          .Property("ValueName", &TXUICustomRegValItem::ValueName);
  return cls;
}

void TXUICustomRegValItem::ExpandPaths() {
  ExpandEach({&KeyName, &ValueName});
}

const TXClass& TXUIRegValItem::StaticClass() {
  static const TXClass cls = TXClass::Derive<TXUIRegValItem, TXUICustomRegValItem>("TXUIRegValItem")
                                 .Property("Value", &TXUIRegValItem::Value)
                                 .Property("ValueType", &TXUIRegValItem::ValueType);
  return cls;
}

void TXUIRegValItem::ExpandPaths() {
  ExpandEach({&KeyName, &ValueName, &Value});
}

const TXClass& TXUIDelRegValItem::StaticClass() {
  static const TXClass cls =
      TXClass::Derive<TXUIDelRegValItem, TXUICustomRegValItem>("TXUIDelRegValItem");
  return cls;
}

const TXClass& TXUISysParametersItem::StaticClass() {
  static const TXClass cls =
      TXClass::Derive<TXUISysParametersItem, TXUICustomItem>("TXUISysParametersItem")
          .Property("Options", &TXUISysParametersItem::Options)
          .Property("Action", &TXUISysParametersItem::Action)
          .Property("uiParam", &TXUISysParametersItem::uiParam);
  return cls;
}

const TXClass& TXUISysProfilesItem::StaticClass() {
  static const TXClass cls =
      TXClass::Derive<TXUISysProfilesItem, TXUICustomItem>("TXUISysProfilesItem")
          .Property("ProfileType", &TXUISysProfilesItem::ProfileType)
          .Property("SectionName", &TXUISysProfilesItem::SectionName)
          .Property("KeyName", &TXUISysProfilesItem::KeyName)
          .Property("Value", &TXUISysProfilesItem::Value)
          .Property("FileName", &TXUISysProfilesItem::FileName);
  return cls;
}

void TXUISysProfilesItem::ExpandPaths() {
  ExpandEach({&SectionName, &KeyName, &Value, &FileName});
}

}  // namespace vantor
