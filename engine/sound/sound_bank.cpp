#include "engine/sound/sound_bank.h"

#include <cstdlib>

#include "engine/platform/app_frame.h"
#include "engine/sound/sound.h"
#include "engine/sound/sound_resources.h"

namespace {

int decimalAttribute(const pugi::xml_node& element, const char* name) {
  return static_cast<int>(std::strtol(element.attribute(name).as_string(), nullptr, 10));
}

// True when the first character is 1, T, t, Y or y.
bool flagAttribute(const pugi::xml_node& element, const char* name) {
  const char first = element.attribute(name).as_string()[0];
  return first == '1' || first == 'T' || first == 't' || first == 'Y' || first == 'y';
}

}  // namespace

void VCSoundGroup::loadItems(const pugi::xml_node& element) {
  for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    VS_SOUND_ITEM item;
    item.name = child.attribute("name").as_string();
    item.path = child.attribute("path").as_string();
    item.looped = flagAttribute(child, "looped");
    item.streamed = flagAttribute(child, "streamed");
    item.cnt_buffers = decimalAttribute(child, "cnt_buffers");
    items_[item.name] = item;
  }
  current_ = items_.end();
}

VS_SOUND_ITEM* VCSoundGroup::find(const std::string& name) {
  const auto found = items_.find(name);
  return found == items_.end() ? nullptr : &found->second;
}

void VCSoundGroup::acquireSounds() {
  for (auto& entry : items_) {
    VS_SOUND_ITEM& item = entry.second;
    if (!item.sound) item.sound = acquireSoundResource(item.path, item.streamed, item.cnt_buffers);
  }
}

void VCSoundGroup::releaseSounds() {
  for (auto& entry : items_) {
    if (entry.second.sound) releaseSoundResource(entry.second.sound);
  }
}

void VCSoundGroup::clear() {
  items_.clear();
  current_ = items_.end();
}

void VCSoundGroup::deleteItems() { clear(); }

void VCSoundGroup::setGain(float gain) {
  gain_ = gain;
  for (auto& entry : items_) {
    if (entry.second.sound) entry.second.sound->setGain(gain);
  }
}

void VCSoundGroup::startCurrent() {
  if (current_ == items_.end()) return;
  VCSound* sound = current_->second.sound;
  if (sound && gain_ > 0.0f) sound->restart(gain_);
}

int VCSoundGroup::play() {
  if (items_.empty()) return -1;
  current_ = items_.begin();
  startCurrent();
  playing_ = true;
  return 1;
}

void VCSoundGroup::playNext() {
  if (!playing_ || items_.empty()) return;
  if (current_ != items_.end() && current_->second.sound && current_->second.sound->isPlaying()) return;
  if (current_ == items_.end() || ++current_ == items_.end()) current_ = items_.begin();
  startCurrent();
}

const VS_SOUND_ITEM* VCSoundGroup::currentItem() const {
  return current_ == items_.end() ? nullptr : &current_->second;
}

int VCSoundBank::load(const pugi::xml_node& element) {
  for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    auto group = std::make_unique<VCSoundGroup>();
    group->loadItems(child);
    groups_[child.attribute("name").as_string()] = std::move(group);
  }
  return 1;
}

VCSoundGroup* VCSoundBank::findGroup(const std::string& name) {
  const auto found = groups_.find(name);
  return found == groups_.end() ? nullptr : found->second.get();
}

int VCSoundBank::playSound(const std::string& name) {
  VCSoundGroup* group = findGroup("sounds");
  if (!group) return -1;
  VS_SOUND_ITEM* item = group->find(name);
  if (!item || !item->sound) return -1;
  if (group->gain() <= 0.0f) return 1;
  item->sound->restart(group->gain());
  return 1;
}

float VCSoundBank::soundDuration(const std::string& name) {
  VCSoundGroup* group = findGroup("sounds");
  VS_SOUND_ITEM* item = group ? group->find(name) : nullptr;
  return item && item->sound ? item->sound->totalTime() : 0.0f;
}

void VCSoundBank::update() {
  if (!enabled_) return;
  accumulator_ += gFrameDelta;
  if (accumulator_ < interval_) return;
  accumulator_ = 0.0f;
  for (auto& entry : groups_) {
    if (entry.second->playing()) entry.second->playNext();
  }
}

void VCSoundBank::clear() { groups_.clear(); }

void VCSoundBank::destroy() { clear(); }
