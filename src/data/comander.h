#pragma once
// Editor-time tools on the campaign database's object: Comander copies and normalises the
// authored content of sc_info and sc_info_simple on the same object, ComanderCopyElement
// copies object lists out of the shop window's market lists, and CommanderHelper holds the
// references other authoring commands need. The running game never calls them.
//
// Commands that index clans check first: content too small for one is left as it was, the
// refusal logged and kept in sc_info::command_refusal.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/records/units.h"
#include "data/sc_info.h"
#include "data/sc_info_simple.h"
#include "engine/core/object.h"

class Comander : public eng::Behaviour {
  ENG_COMPONENT(Comander, eng::Behaviour)
 public:
  // The market lists of the shop window AddArmor and AddWeapon read; unset until the
  // campaign has a shop window, and the two commands then do nothing.
  std::vector<std::shared_ptr<ClassListInt>>* shop_objects = nullptr;

  void AddClan();
  void CopyClan();
  void SquadType();
  void AddSquadType();
  void HomeOwnerNull();
  // Every pair i <= j of the era's clans, in list order, a clan's pair with itself too.
  void AddClansRespect();
  void CopyHistory();
  void ResetOwner();
  void SetSquadType();
  void SetPriceIndex();
  void AddUnitBooty();
  void SetNextSoldierAll();
  // Draws from the game's generator: seed it first for a repeatable run.
  void SetLevelAll();
  void SetSquadTypeAllClans();
  void CopyClanShop();
  // Logs the object's name and puts the text on the system clipboard.
  void CopyText(const std::string& text);
  void AddArmor();
  void AddWeapon();
  void Replace();
  void CopyGlobalUnits() {}
  void CopyGlobalUnits2() {}
  void CopyGlobalUnits3() {}
  void SetObjectsInfo() {}
  void ObjectsResources() {}
  void ImageResources() {}
  void ImageResourcesFlag() {}
  void Button() {}

  static void Reflect(eng::TypeBuilder<Comander>& t);

 private:
  sc_info* Database() const { return GetComponent<sc_info>(); }
  sc_info_simple* Profile() const { return GetComponent<sc_info_simple>(); }
};

class ComanderCopyElement : public eng::Behaviour {
  ENG_COMPONENT(ComanderCopyElement, eng::Behaviour)
 public:
  int array_int_index = 0;
  std::vector<int> array_int;
  int list_int_index = 0;
  std::vector<int> list_int;
  int copy_index = 0;
  int paste_index = 0;
  std::vector<std::shared_ptr<ClassListInt>> classList_int;
  // The shop window's market lists; unset, the copy commands copy nothing.
  std::vector<std::shared_ptr<ClassListInt>>* shop_objects = nullptr;

  void CommandCopyArayInt();
  void CommandCopyListInt();
  void CommandCopyClassListInt();
  void CommandPasteArrayInt();
  void CommandPasteListInt();
  void CommandPasteClassListInt();

  static void Reflect(eng::TypeBuilder<ComanderCopyElement>& t);
};

class CommanderHelper : public eng::Behaviour {
  ENG_COMPONENT(CommanderHelper, eng::Behaviour)
 public:
  eng::Ref<sc_info_simple> script_info_simple;
  int value_int = 0;
  std::vector<eng::AssetRef<eng::Texture>> textures;
  void CommandSetAvatars();

  static void Reflect(eng::TypeBuilder<CommanderHelper>& t);
};

// The authoring commands by name, for the content tool: those of sc_info and of the
// Comander on the same object.
struct ContentCommand {
  const char* name;
  std::function<void(sc_info&, Comander&)> run;
  bool random;  // draws from the game's generator
};
const std::vector<ContentCommand>& ContentCommands();
const ContentCommand* FindContentCommand(const std::string& name);
