#pragma once
// The battle scene's connection logic. So far it keeps the administrator flag and the ban
// list the score list shows; joins, kicks and bans come with online play.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"

// A banned player.
class ClassBanList {
  ENG_RECORD(ClassBanList)
 public:
  std::string name;
  std::string id;
  static void Reflect(eng::TypeBuilder<ClassBanList>& t);
};

class sc_net_work : public eng::Behaviour {
  ENG_COMPONENT(sc_net_work, eng::Behaviour)
 public:
  bool admin = false;  // the local client is an administrator (a scene value)
  std::vector<std::shared_ptr<ClassBanList>> ban_list;

  static void Reflect(eng::TypeBuilder<sc_net_work>& t);
};
