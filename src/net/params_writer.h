// Parameter writers: build the field list of a form request (POST writers, one
// "name=value" line per field) or a query text (GET writer). Nothing is escaped
// here; the form encoding does that when the request is sent.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/managed_object.h"
#include "storage/string_list.h"

namespace vantor {

class IXHTTPParamsWriter : public IXInterface {
 public:
  virtual Ref<IXHTTPParamsWriter> Add(std::string_view name, std::string_view value) = 0;
  // lg, lgiso, loc, locp, lociso: the current language and the user's locale.
  virtual Ref<IXHTTPParamsWriter> AddLocale() = 0;
  // scr ("1920x1080") and scrr (first decimal of width/height); nothing without a size.
  virtual Ref<IXHTTPParamsWriter> AddScreen() = 0;
  // version: the running program's file version.
  virtual Ref<IXHTTPParamsWriter> AddVersion() = 0;
  virtual Ref<IXHTTPParamsWriter> AddSystem() = 0;
  virtual Ref<IXHTTPParamsWriter> AddApp(std::string_view app, std::string_view release,
                                         std::string_view cgi) = 0;
  virtual std::string GetParamsText() = 0;
};

// The composite operations, over the one primitive Add.
class TXCustomHTTPParamsWriter : public TXImplements<TXManagedObject, IXHTTPParamsWriter> {
 public:
  Ref<IXHTTPParamsWriter> AddLocale() override;
  Ref<IXHTTPParamsWriter> AddScreen() override;
  Ref<IXHTTPParamsWriter> AddVersion() override;
  Ref<IXHTTPParamsWriter> AddSystem() override;
  Ref<IXHTTPParamsWriter> AddApp(std::string_view app, std::string_view release,
                                 std::string_view cgi) override;

 protected:
  TXCustomHTTPParamsWriter() : TXImplements(TXLifetime::AtomicCounted) {}
  Ref<IXHTTPParamsWriter> Self() { return Ref<IXHTTPParamsWriter>(this); }
};

// Appends lines to a list the caller owns and keeps alive.
class TXPostParamsStringsWriter : public TXCustomHTTPParamsWriter {
 public:
  explicit TXPostParamsStringsWriter(TXStringList& list) : list_(&list) {}
  Ref<IXHTTPParamsWriter> Add(std::string_view name, std::string_view value) override;
  std::string GetParamsText() override { return list_->Text(); }
  TXStringList& List() { return *list_; }

 protected:
  TXStringList* list_;
};

// The same over a list of its own.
class TXPostParamsWriter : public TXPostParamsStringsWriter {
 public:
  TXPostParamsWriter() : TXPostParamsStringsWriter(own_) {}
  explicit TXPostParamsWriter(const TXStringList& options) : TXPostParamsWriter() {
    own_ = options;
  }

 private:
  TXStringList own_;
};

class TXGetParamsWriter : public TXCustomHTTPParamsWriter {
 public:
  explicit TXGetParamsWriter(std::string query = {}) : query_(std::move(query)) {}
  Ref<IXHTTPParamsWriter> Add(std::string_view name, std::string_view value) override;
  std::string GetParamsText() override { return query_; }

 private:
  std::string query_;
};

class IXHTTPParamsService : public IXInterface {
 public:
  virtual Ref<IXHTTPParamsWriter> CreatePostWriter(TXStringList& list) = 0;
  virtual Ref<IXHTTPParamsWriter> AttachPostWriter(TXStringList& list) = 0;
  virtual Ref<IXHTTPParamsWriter> CreateOwnPostWriter(const TXStringList& options) = 0;
  virtual Ref<IXHTTPParamsWriter> CreateOwnPostWriter() = 0;
  virtual Ref<IXHTTPParamsWriter> CreateGetWriter() = 0;
  virtual Ref<IXHTTPParamsWriter> CreateGetWriter(std::string_view query) = 0;
};

class TXHTTPParamsService : public TXImplements<TXManagedObject, IXHTTPParamsService> {
 public:
  TXHTTPParamsService() : TXImplements(TXLifetime::Owned) {}
  // Empties the list first.
  Ref<IXHTTPParamsWriter> CreatePostWriter(TXStringList& list) override;
  // Keeps the list's lines.
  Ref<IXHTTPParamsWriter> AttachPostWriter(TXStringList& list) override;
  Ref<IXHTTPParamsWriter> CreateOwnPostWriter(const TXStringList& options) override;
  Ref<IXHTTPParamsWriter> CreateOwnPostWriter() override;
  Ref<IXHTTPParamsWriter> CreateGetWriter() override;
  Ref<IXHTTPParamsWriter> CreateGetWriter(std::string_view query) override;
};

// The process-wide service, alive from start-up to shutdown. It keeps no
// per-request state, so every thread may use it.
IXHTTPParamsService& HTTPParamsService();

}  // namespace vantor
