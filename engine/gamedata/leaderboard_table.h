// The identifiers of the game's leaderboards at the outside score service, by leaderboard name.
#pragma once
#include <map>
#include <string>

class VCLeaderboardTable {
 public:
  // Every child of the file's first element with both "name" and "leaderboard_id"; the first
  // identifier of a name stays. A missing or malformed file ends the program.
  void load(const std::string& resourceName);
  // "" when the name is unknown.
  std::string leaderboardId(const std::string& name) const;

  std::map<std::string, std::string> ids;
};
