#include "storage/class_registry.h"

#include <map>
#include <mutex>
#include <stdexcept>

#include "storage/ascii_case.h"
#include "storage/persistent_class.h"

namespace vantor {
namespace {

struct Registry {
  std::mutex mutex;
  std::map<std::string, const TXClass*, std::less<>> classes;  // by lower-case name
};

Registry& TheRegistry() {
  static Registry* registry = new Registry();  // outlives every static destructor
  return *registry;
}

}  // namespace

bool RegisterClass(const TXClass& cls) {
  if (cls.Name().empty()) return false;
  if (cls.CanCreate()) {
    // A class whose instances report another class would be stored under the
    // wrong name: refuse it now rather than write unreadable data later.
    auto probe = cls.Create();
    if (probe != nullptr && &probe->ClassInfo() != &cls) return false;
  }
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  auto [it, inserted] = registry.classes.emplace(AsciiLowerCopy(cls.Name()), &cls);
  return inserted || it->second == &cls;
}

bool RegisterClasses(std::initializer_list<const TXClass*> classes) {
  bool ok = true;
  for (const TXClass* cls : classes) ok = cls != nullptr && RegisterClass(*cls) && ok;
  return ok;
}

void RegisterClassTable(const TXClass& cls) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  auto [it, inserted] = registry.classes.emplace(AsciiLowerCopy(cls.Name()), &cls);
  if (!inserted && it->second != &cls) {
    throw std::logic_error("two persistent classes are named " + cls.Name());
  }
}

std::vector<const TXClass*> RegisteredClasses() {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  std::vector<const TXClass*> classes;
  classes.reserve(registry.classes.size());
  for (const auto& [name, cls] : registry.classes) classes.push_back(cls);
  return classes;
}

const TXClass* FindClass(std::string_view name) {
  if (name.empty()) return nullptr;
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  auto it = registry.classes.find(AsciiLowerCopy(name));
  return it != registry.classes.end() ? it->second : nullptr;
}

std::unique_ptr<TXPersistent> CreateObject(std::string_view class_name) {
  const TXClass* cls = FindClass(class_name);
  return cls != nullptr ? cls->Create() : nullptr;
}

}  // namespace vantor
