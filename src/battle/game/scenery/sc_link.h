#pragma once
// Link openers that canvas buttons call by name: they open a configured web address in the
// device's browser.
#include <string>
#include <vector>

#include "engine/core/object.h"

class sc_link : public eng::Behaviour {
  ENG_COMPONENT(sc_link, eng::Behaviour)
 public:
  std::vector<std::string> link;

  // Opens link number `index`. An index outside the list is the caller's mistake: refused
  // with a log line.
  void OpenURL(int index);

  static void Reflect(eng::TypeBuilder<sc_link>& t);
};

class sc_link_simple : public eng::Behaviour {
  ENG_COMPONENT(sc_link_simple, eng::Behaviour)
 public:
  std::string link;

  // Opens the link when there is one.
  void OpenURL();

  static void Reflect(eng::TypeBuilder<sc_link_simple>& t);
};
