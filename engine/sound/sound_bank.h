// The sound bank: named groups of named sounds read from the sound description, one gain per
// group, and playlists that move on to their next sound when the current one has ended.
#pragma once
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <string>

class VCSound;

struct VS_SOUND_ITEM {
  std::string name;
  std::string path;       // resource name of the Ogg Vorbis file
  bool looped = false;    // read and kept; no sound repeats by itself
  bool streamed = false;  // true decodes the file whole when it is loaded
  int cnt_buffers = 0;
  VCSound* sound = nullptr;  // the resource's sound while acquired, else null (not owned)
};

class VCSoundGroup {
 public:
  VCSoundGroup() = default;
  // The playlist keeps a position in its own map, so a group never moves.
  VCSoundGroup(const VCSoundGroup&) = delete;
  VCSoundGroup& operator=(const VCSoundGroup&) = delete;

  // One item per child element, stored under its "name"; a repeated name replaces the earlier.
  void loadItems(const pugi::xml_node& element);
  // The item, or null.
  VS_SOUND_ITEM* find(const std::string& name);
  // Takes the sound of every item that has none from the resources (one more reference each);
  // an item whose file is missing stays silent.
  void acquireSounds();
  // Gives back every item's reference; the items are cleared right after.
  void releaseSounds();
  void clear();
  void deleteItems();

  // Stores the gain and applies it to every item's sound, playing or not.
  void setGain(float gain);
  float gain() const { return gain_; }
  // Starts the first item (nothing is heard at gain 0) and marks the group playing: 1, or -1
  // for an empty group.
  int play();
  // When the current item has ended, moves on to the next (after the last: the first) and
  // starts it.
  void playNext();
  bool playing() const { return playing_; }
  // The current item of the playlist, or null.
  const VS_SOUND_ITEM* currentItem() const;
  const std::map<std::string, VS_SOUND_ITEM>& items() const { return items_; }

 private:
  void startCurrent();

  std::map<std::string, VS_SOUND_ITEM> items_;
  float gain_ = 1.0f;
  bool playing_ = false;
  std::map<std::string, VS_SOUND_ITEM>::iterator current_ = items_.end();
};

class VCSoundBank {
 public:
  // Every child element is a group stored under its "name" (a repeated name replaces the
  // earlier group) with its items. 1.
  int load(const pugi::xml_node& element);
  // The group, or null.
  VCSoundGroup* findGroup(const std::string& name);
  // Plays the item of that name of the group "sounds" from the start: 1 (also when the group's
  // gain is 0 and nothing is heard), -1 when the group, the item or its sound is missing.
  int playSound(const std::string& name);
  // Length in seconds of the item of that name of the group "sounds"; 0 when it has no sound.
  float soundDuration(const std::string& name);
  // Once per frame: every interval, the playing groups move on to their next sound.
  void update();
  void clear();
  void destroy();

  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool enabled() const { return enabled_; }
  void setInterval(float seconds) { interval_ = seconds; }
  float interval() const { return interval_; }
  void setAccumulator(float seconds) { accumulator_ = seconds; }
  float accumulator() const { return accumulator_; }

 private:
  std::map<std::string, std::unique_ptr<VCSoundGroup>> groups_;
  bool enabled_ = false;
  float interval_ = 1.0f;
  float accumulator_ = 0.0f;
};
