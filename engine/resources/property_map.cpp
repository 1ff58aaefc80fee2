#include "engine/resources/property_map.h"

#include <cstring>
#include <pugixml.hpp>

#include "engine/platform/member_callback.h"
#include "engine/platform/text_conversion.h"

void VCProperty::notify() {
  if (changeFunction) changeFunction(owner, this);
}

void VCProperty::setBool(bool value) {
  i = value ? 1 : 0;
  u = value ? 1u : 0u;
  f = value ? 1.0f : 0.0f;
  text = boolToString(value);
  v = VS_VECTOR2{};
}

void VCProperty::setInt(std::int32_t value) {
  i = value;
  u = static_cast<std::uint32_t>(value);
  f = static_cast<float>(value);
  text = intToString(value);
  v = VS_VECTOR2{};
  notify();
}

void VCProperty::setUnsigned(std::uint32_t value) {
  i = static_cast<std::int32_t>(value);
  u = value;
  f = static_cast<float>(value);
  text = unsignedToString(value);
  v = VS_VECTOR2{};
  notify();
}

void VCProperty::setFloat(float value) {
  i = truncateToInt(value);
  u = truncateToUnsigned(value);
  f = value;
  text = floatToString(value);
  v = VS_VECTOR2{};
  notify();
}

void VCProperty::setString(const std::string& value) {
  i = 0;
  u = 0;
  f = 0.0f;
  parseInt(i, value);
  parseUnsigned(u, value);
  parseFloat(f, value);
  text = value;
  v = VS_VECTOR2{};
  parseVector2(value, v);
  notify();
}

VCPropertyMap::VCPropertyMap(const VCPropertyMap& other)
    : listenerData(other.listenerData), listener(other.listener), entries_(other.entries_) {
  bindValues();
}

VCPropertyMap& VCPropertyMap::operator=(const VCPropertyMap& other) {
  if (this == &other) return *this;
  entries_ = other.entries_;
  listenerData = other.listenerData;
  listener = other.listener;
  bindValues();
  return *this;
}

void VCPropertyMap::bindValues() {
  for (auto& entry : entries_) {
    entry.second.owner = this;
    entry.second.changeFunction = VEL::memberCallback<&VCPropertyMap::notifyChanged>;
  }
}

template <typename Setter>
void VCPropertyMap::set(const std::string& key, Setter setter) {
  const auto found = entries_.find(key);
  if (found != entries_.end()) {
    setter(found->second);
    return;
  }
  // Set before binding, so that a new key is never reported.
  VCProperty value;
  setter(value);
  VCProperty& stored = entries_.emplace(key, std::move(value)).first->second;
  stored.owner = this;
  stored.changeFunction = VEL::memberCallback<&VCPropertyMap::notifyChanged>;
}

void VCPropertyMap::setBool(const std::string& key, bool value) {
  set(key, [value](VCProperty& p) { p.setBool(value); });
}

void VCPropertyMap::setInt(const std::string& key, std::int32_t value) {
  set(key, [value](VCProperty& p) { p.setInt(value); });
}

void VCPropertyMap::setUnsigned(const std::string& key, std::uint32_t value) {
  set(key, [value](VCProperty& p) { p.setUnsigned(value); });
}

void VCPropertyMap::setFloat(const std::string& key, float value) {
  set(key, [value](VCProperty& p) { p.setFloat(value); });
}

void VCPropertyMap::setString(const std::string& key, const char* value) {
  const std::string text = value ? value : "";
  set(key, [&text](VCProperty& p) { p.setString(text); });
}

void VCPropertyMap::setPair(const std::string& key, const std::string& value) {
  set(key, [&value](VCProperty& p) { p.setString(value); });
}

void VCPropertyMap::setName(const std::string& name) { setPair("name", name); }

void VCPropertyMap::notifyChanged(VCProperty* value) {
  if (!listener) return;
  for (auto& entry : entries_) {
    if (&entry.second == value) {
      listener(listenerData, entry.first, value);
      return;
    }
  }
}

void VCPropertyMap::loadXml(const pugi::xml_node& element) {
  for (const pugi::xml_node child : element.children()) {
    if (child.type() != pugi::node_element) continue;
    const char* key = child.attribute("key").value();
    const char* value = child.attribute("value").value();
    if (std::strcmp(value, "true") == 0)
      setBool(key, true);
    else if (std::strcmp(value, "false") == 0)
      setBool(key, false);
    else
      setString(key, value);
  }
}

void VCPropertyMap::saveXml(pugi::xml_node& element) const {
  for (const auto& entry : entries_) {
    pugi::xml_node param = element.append_child("param");
    if (!param) return;  // not an element or document
    param.append_attribute("key").set_value(entry.first.c_str());
    param.append_attribute("value").set_value(entry.second.text.c_str());
  }
}

VCProperty* VCPropertyMap::find(const std::string& key) {
  const auto found = entries_.find(key);
  return found == entries_.end() ? nullptr : &found->second;
}

const VCProperty* VCPropertyMap::find(const std::string& key) const {
  const auto found = entries_.find(key);
  return found == entries_.end() ? nullptr : &found->second;
}

bool VCPropertyMap::erase(const std::string& key) { return entries_.erase(key) != 0; }
