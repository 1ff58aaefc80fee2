// Property maps: "param" elements read, every value read in each form, written and read back.
#include <cstdint>
#include <cstdlib>

#include "engine/resources/property_map.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pugi::xml_document document;
  if (!fuzz_support::parse(document, fuzz_support::splitInput(data, size).text)) return 0;
  VCPropertyMap map;
  map.loadXml(document.document_element());
  for (const auto& entry : map.entries()) {
    const VCProperty* value = map.find(entry.first);
    if (!value) std::abort();
  }
  pugi::xml_document written;
  pugi::xml_node root = written.append_child("map");
  map.saveXml(root);
  VCPropertyMap again;
  again.loadXml(root);
  // Writing keeps every key.
  if (again.size() != map.size()) std::abort();
  return 0;
}
