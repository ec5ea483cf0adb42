// An ordered list of text lines, the value of string-list properties.
//
// Persisted as one text: the lines joined by CR LF. Setting the text splits it
// at CR LF, LF or CR; a line break at the very end does not add an empty line.
// Subclasses with extra data override Assign and Equals so that copying and
// comparing persistent objects keep it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vantor {

class TXStringList {
 public:
  TXStringList() = default;
  TXStringList(std::initializer_list<std::string> lines) : lines_(lines) {}
  TXStringList(const TXStringList&) = default;
  TXStringList& operator=(const TXStringList&) = default;
  virtual ~TXStringList() = default;

  int Count() const { return static_cast<int>(lines_.size()); }
  bool Empty() const { return lines_.empty(); }
  const std::string& operator[](int index) const { return lines_[static_cast<size_t>(index)]; }
  std::string& operator[](int index) { return lines_[static_cast<size_t>(index)]; }
  const std::vector<std::string>& Lines() const { return lines_; }
  std::vector<std::string>& Lines() { return lines_; }
  auto begin() const { return lines_.begin(); }
  auto end() const { return lines_.end(); }

  void Add(std::string line) { lines_.push_back(std::move(line)); }
  void Clear() { lines_.clear(); }
  // Index of the first line equal to text (case-sensitive), or -1.
  int IndexOf(std::string_view text) const;

  // The lines joined by CR LF (nothing after the last one).
  std::string Text() const;
  void SetText(std::string_view text);

  virtual void Assign(const TXStringList& source) { lines_ = source.lines_; }
  virtual bool Equals(const TXStringList& other) const { return lines_ == other.lines_; }

 private:
  std::vector<std::string> lines_;
};

}  // namespace vantor
