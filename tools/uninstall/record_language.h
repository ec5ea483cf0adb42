// The built-in languages, and the choice of the one a record was written in.
#pragma once

#include <cstdint>
#include <memory>

namespace vantor::uninstall_tool {

class Languages {
 public:
  Languages();
  ~Languages();
  Languages(const Languages&) = delete;
  Languages& operator=(const Languages&) = delete;

  // Makes the language of `lg_id` current: the same id, else the same
  // primary language, else English. Without built-in languages nothing changes.
  void Select(uint32_t lg_id);

 private:
  struct Data;
  std::unique_ptr<Data> data_;
};

}  // namespace vantor::uninstall_tool
