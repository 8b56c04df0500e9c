// Invitations, the bug board and the news, as the web API sends them. Dates are "yyyy-MM-dd
// HH:mm:ss".
#pragma once

#include <string>
#include <vector>

#include "base/record.h"

namespace tharn {

// An invitation into a friend's room; `tharn`, `level`, `username` and `skin` describe the inviter.
struct Invite {
  int id = 0;
  int user_id = 0;
  int friend_id = 0;
  int accepted = 0, refused = 0;
  int tharn = 0;
  int level = 0;
  std::string date;
  std::string username;
  std::string skin;

  THARN_RECORD(id, user_id, friend_id, accepted, refused, tharn, level, date, username, skin)
};

struct InviteList {
  std::vector<Invite> list;

  THARN_RECORD(list)
};

struct BugsData {
  int id = 0;
  int vote = 0;  // The reader's own vote: 1 up, -1 down, 2 not fixed.
  int score = 0;
  int is_fixed = 0;
  std::string title;
  std::string content;
  std::string created_at;
  std::string version;
  std::string reporter_name;

  THARN_RECORD(id, vote, score, is_fixed, title, content, created_at, version, reporter_name)
};

struct BugsList {
  std::vector<BugsData> list;

  THARN_RECORD(list)
};

struct NewsData {
  int id = 0;
  std::string title;
  std::string content;
  std::string created_at;
  std::string version;

  THARN_RECORD(id, title, content, created_at, version)
};

struct NewsList {
  std::vector<NewsData> list;

  THARN_RECORD(list)
};

}  // namespace tharn
