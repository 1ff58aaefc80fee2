// The engine's key/value record: values held in every representation at once, and ordered maps
// of them with a change listener and a "param" key/value XML form.
#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "engine/platform/maths.h"

namespace pugi {
class xml_node;
}

class VCProperty {
 public:
  // Called after a value changes, with the value's owner (its map).
  using ChangeFunction = void (*)(void* owner, VCProperty* value);

  // Each setter rebuilds all five forms; only setBool leaves the change function uncalled.
  void setBool(bool value);
  void setInt(std::int32_t value);
  void setUnsigned(std::uint32_t value);
  // Truncates toward 0, saturating at the integer limits (NaN gives 0).
  void setFloat(float value);
  // Unparsable text leaves the numbers at 0; the vector needs two space-separated parts.
  void setString(const std::string& value);

  std::int32_t i = 0;
  std::uint32_t u = 0;
  float f = 0.0f;
  std::string text;
  VS_VECTOR2 v;
  void* owner = nullptr;
  ChangeFunction changeFunction = nullptr;

 private:
  void notify();
};

class VCPropertyMap {
 public:
  using Listener = void (*)(void* userData, const std::string& key, VCProperty* value);
  using Entries = std::map<std::string, VCProperty>;

  VCPropertyMap() = default;
  // Copies the entries and the listener; the copy's values report to the copy.
  VCPropertyMap(const VCPropertyMap& other);
  VCPropertyMap& operator=(const VCPropertyMap& other);
  virtual ~VCPropertyMap() = default;

  // A new key is set silently; an existing one notifies (setBool never does).
  void setBool(const std::string& key, bool value);
  void setInt(const std::string& key, std::int32_t value);
  void setUnsigned(const std::string& key, std::uint32_t value);
  void setFloat(const std::string& key, float value);
  void setString(const std::string& key, const char* value);  // null reads as ""
  void setPair(const std::string& key, const std::string& value);
  void setName(const std::string& name);  // the key "name"

  // Calls the listener with the key of the given stored value.
  void notifyChanged(VCProperty* value);

  // Each child element's "key" and "value"; "true" and "false" are read as booleans.
  void loadXml(const pugi::xml_node& element);
  // One "param" child per entry, in key order.
  void saveXml(pugi::xml_node& element) const;

  // Null when the key is missing; the pointer stays valid until the key is erased.
  VCProperty* find(const std::string& key);
  const VCProperty* find(const std::string& key) const;
  bool erase(const std::string& key);
  const Entries& entries() const { return entries_; }
  std::size_t size() const { return entries_.size(); }

  void* listenerData = nullptr;
  Listener listener = nullptr;

 private:
  template <typename Setter>
  void set(const std::string& key, Setter setter);
  void bindValues();

  Entries entries_;
};
