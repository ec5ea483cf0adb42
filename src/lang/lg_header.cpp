#include "lang/lg_header.h"

#include "storage/ascii_case.h"

namespace vantor {

VANTOR_CLASS_TABLE(TXBI, table) {}

VANTOR_CLASS_TABLE(TXBCollection, table) {}

TXBI* TXBCollection::Find(std::string_view name) const {
  for (int i = 0; i < Count(); ++i) {
    if (AsciiEqualNoCase(Item(i).Name, name)) return &Item(i);
  }
  return nullptr;
}

VANTOR_CLASS_TABLE(TXLgHeader, table) {
  table.Property("Name", &TXLgHeader::Name)
      .Property("LgID", &TXLgHeader::LgID)
      .Property("AppID", &TXLgHeader::AppID)
      .Property("AppVer", &TXLgHeader::AppVer)
      .Property("Revision", &TXLgHeader::Revision)
      .Property("Author", &TXLgHeader::Author)
      .Property("Contact", &TXLgHeader::Contact)
      .Property("Comments", &TXLgHeader::Comments)
      .Property("Data", &TXLgHeader::Data);
}

VANTOR_CLASS_TABLE(TXLgProject, table) {}

}  // namespace vantor
