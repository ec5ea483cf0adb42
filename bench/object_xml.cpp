// The XML object form with 10,000 collection items, against pugixml parsing
// and serialising the same document (the library floor under our reader, and
// the nearest library writer).
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <sstream>
#include <string>

#include "../tests/storage/persistent_test_classes.h"
#include "storage/object_xml.h"

namespace vantor {
namespace {

constexpr int kItems = 10000;

const TXTestObject& BigObject() {
  static const TXTestObject* object = [] {
    RegisterTestClasses();
    auto* result = new TXTestObject();
    result->Title = "Ten thousand items";
    result->Colors = {tcRed, tcBlue};
    result->Ratio = 0.1;
    result->bytes.assign(4096, 0x5A);
    for (int i = 0; i < kItems; ++i) {
      auto& item = result->Items.Add();
      item.Name = "Item number " + std::to_string(i);
      item.Size = i * 7;
    }
    return result;
  }();
  return *object;
}

const std::string& BigDocument() {
  static const std::string document = [] {
    std::string xml;
    StoreObject(BigObject(), xml);
    return xml;
  }();
  return document;
}

void BM_StoreObject(benchmark::State& state) {
  const TXTestObject& object = BigObject();
  std::string xml;
  for (auto _ : state) {
    StoreObject(object, xml);
    benchmark::DoNotOptimize(xml.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * BigDocument().size()));
}
BENCHMARK(BM_StoreObject)->Unit(benchmark::kMillisecond);

void BM_LoadIntoObject(benchmark::State& state) {
  const std::string& xml = BigDocument();
  TXTestObject target;
  for (auto _ : state) {
    LoadIntoObject(xml, target);
    benchmark::DoNotOptimize(target.Items.Count());
  }
  if (target.Items.Count() != kItems) state.SkipWithError("wrong item count");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * xml.size()));
}
BENCHMARK(BM_LoadIntoObject)->Unit(benchmark::kMillisecond);

// Baseline: pugixml alone parses the same document...
void BM_PugixmlParse(benchmark::State& state) {
  const std::string& xml = BigDocument();
  for (auto _ : state) {
    pugi::xml_document document;
    document.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata);
    benchmark::DoNotOptimize(document.first_child());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * xml.size()));
}
BENCHMARK(BM_PugixmlParse)->Unit(benchmark::kMillisecond);

// ...and serialises it again from its DOM.
void BM_PugixmlSerialise(benchmark::State& state) {
  const std::string& xml = BigDocument();
  pugi::xml_document document;
  document.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata);
  for (auto _ : state) {
    std::ostringstream out;
    document.save(out, "", pugi::format_raw);
    benchmark::DoNotOptimize(out.tellp());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * xml.size()));
}
BENCHMARK(BM_PugixmlSerialise)->Unit(benchmark::kMillisecond);

void BM_PugixmlParseAndSerialise(benchmark::State& state) {
  const std::string& xml = BigDocument();
  for (auto _ : state) {
    pugi::xml_document document;
    document.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata);
    std::ostringstream out;
    document.save(out, "", pugi::format_raw);
    benchmark::DoNotOptimize(out.tellp());
  }
}
BENCHMARK(BM_PugixmlParseAndSerialise)->Unit(benchmark::kMillisecond);

void BM_StoreAndLoad(benchmark::State& state) {
  const TXTestObject& object = BigObject();
  std::string xml;
  TXTestObject target;
  for (auto _ : state) {
    StoreObject(object, xml);
    LoadIntoObject(xml, target);
    benchmark::DoNotOptimize(target.Items.Count());
  }
}
BENCHMARK(BM_StoreAndLoad)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vantor
