#include "setup/items_registry.h"

namespace vantor {

VANTOR_CLASS_TABLE(TXUICustomXIniItem, table) {
  table.Property("FileName", &TXUICustomXIniItem::FileName)
      .Expanded()
      .Property("ObjectName", &TXUICustomXIniItem::ObjectName)
      .Property("ObjectClass", &TXUICustomXIniItem::ObjectClass)
      .Property("ValueName", &TXUICustomXIniItem::ValueName)
      .Expanded();
}

VANTOR_CLASS_TABLE(TXUIXIniItem, table) {
  table.Property("Value", &TXUIXIniItem::Value)
      .Expanded()
      .Property("Options", &TXUIXIniItem::Options);
}

VANTOR_CLASS_TABLE(TXUIDelXIniItem, table) {}

VANTOR_CLASS_TABLE(TXUICustomRegItem, table) {
  table.Property("RootID", &TXUICustomRegItem::RootID)
      .Property("Options", &TXUICustomRegItem::Options)
      .Property("KeyName", &TXUICustomRegItem::KeyName)
      .Expanded();
}

VANTOR_CLASS_TABLE(TXUIRegKeyItem, table) {}

VANTOR_CLASS_TABLE(TXUIDelRegKeyItem, table) {}

VANTOR_CLASS_TABLE(TXUICustomRegValItem, table) {
  table.Property("ValueName", &TXUICustomRegValItem::ValueName).Expanded();
}

VANTOR_CLASS_TABLE(TXUIRegValItem, table) {
  table.Property("Value", &TXUIRegValItem::Value)
      .Expanded()
      .Property("ValueType", &TXUIRegValItem::ValueType);
}

VANTOR_CLASS_TABLE(TXUIDelRegValItem, table) {}

VANTOR_CLASS_TABLE(TXUISysParametersItem, table) {
  table.Property("Options", &TXUISysParametersItem::Options)
      .Property("Action", &TXUISysParametersItem::Action)
      .Property("uiParam", &TXUISysParametersItem::uiParam);
}

VANTOR_CLASS_TABLE(TXUISysProfilesItem, table) {
  table.Property("ProfileType", &TXUISysProfilesItem::ProfileType)
      .Property("SectionName", &TXUISysProfilesItem::SectionName)
      .Expanded()
      .Property("KeyName", &TXUISysProfilesItem::KeyName)
      .Expanded()
      .Property("Value", &TXUISysProfilesItem::Value)
      .Expanded()
      .Property("FileName", &TXUISysProfilesItem::FileName)
      .Expanded();
}

}  // namespace vantor
