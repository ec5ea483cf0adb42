#include "lang/lg_header.h"

#include "storage/ascii_case.h"
#include "storage/class_registry.h"

namespace vantor {

const TXClass& TXBI::StaticClass() {
  static const TXClass cls = TXClass::Derive<TXBI, TXStreamItem>("TXBI");
  return cls;
}

const TXClass& TXBCollection::StaticClass() {
  static const TXClass cls = TXClass::Derive<TXBCollection, TXCollection>("TXBCollection");
  return cls;
}

TXBI* TXBCollection::Find(std::string_view name) const {
  for (int i = 0; i < Count(); ++i) {
    if (AsciiEqualNoCase(Item(i).Name, name)) return &Item(i);
  }
  return nullptr;
}

const TXClass& TXLgHeader::StaticClass() {
  static const TXClass cls = TXClass::Derive<TXLgHeader, TXPersistent>("TXLgHeader")
                                 .Property("Name", &TXLgHeader::Name)
                                 .Property("LgID", &TXLgHeader::LgID)
                                 .Property("AppID", &TXLgHeader::AppID)
                                 .Property("AppVer", &TXLgHeader::AppVer)
                                 .Property("Revision", &TXLgHeader::Revision)
                                 .Property("Author", &TXLgHeader::Author)
                                 .Property("Contact", &TXLgHeader::Contact)
                                 .Property("Comments", &TXLgHeader::Comments)
                                 .Property("Data", &TXLgHeader::Data);
  return cls;
}

const TXClass& TXLgProject::StaticClass() {
  static const TXClass cls = TXClass::Derive<TXLgProject, TXLgHeader>("TXLgProject");
  return cls;
}

void RegisterLanguageClasses() {
  RegisterClasses({&TXLgHeader::StaticClass(), &TXLgProject::StaticClass(), &TXBI::StaticClass(),
                   &TXBCollection::StaticClass()});
}

}  // namespace vantor
