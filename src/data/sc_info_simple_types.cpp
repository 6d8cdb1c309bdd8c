// Type descriptions of the records in sc_info_simple.h, compiled once here.
#include "data/sc_info_simple.h"
#include "engine/core/fields.h"

// Each string is the name under which a member is described, independent of the C++ identifier:
// renaming the member alone leaves the described name as it was.
void ClassAvatarPack::Reflect(eng::TypeBuilder<ClassAvatarPack>& t) {
  t.Field("pack", &ClassAvatarPack::pack).Field("name", &ClassAvatarPack::name);
}
// Pairs with ENG_RECORD inside the class in the header.
ENG_DEFINE_RECORD(ClassAvatarPack)

void ClassRewardProduct::Reflect(eng::TypeBuilder<ClassRewardProduct>& t) {
  t.Field("id", &ClassRewardProduct::id).Field("consume", &ClassRewardProduct::consume);
}
ENG_DEFINE_RECORD(ClassRewardProduct)

void sc_info_simple::Reflect(eng::TypeBuilder<sc_info_simple>& t) {
  // Members set at run time are left out: cp comes with the profile, save_path from FindSavePath
  // and current_fight_opt from SetFightOpt. symbol is absent too and keeps its MakeSymbols
  // default. The static members couldn't be listed this way, because the address of a static
  // member is an ordinary pointer, not a pointer to member. For the same reason SaveControllInfo,
  // an instance method, stands in for the static StoreControllInfo.
  t.Field("save_old_type", &sc_info_simple::save_old_type)
      .Field("prifile_info", &sc_info_simple::prifile_info)
      .Field("mod", &sc_info_simple::mod)
      .Field("map", &sc_info_simple::map)
      .Field("game_mod", &sc_info_simple::game_mod)
      .Field("clan", &sc_info_simple::clan)
      .Field("avatar", &sc_info_simple::avatar)
      .Field("p_avatar", &sc_info_simple::p_avatar)
      .Field("quality", &sc_info_simple::quality)
      .Field("armor", &sc_info_simple::armor)
      .Field("buy_products", &sc_info_simple::buy_products)
      .Field("fight_opt", &sc_info_simple::fight_opt)
      .Field("objects", &sc_info_simple::objects)
      .Field("p", &sc_info_simple::p)
      .Field("t_avatar_texture", &sc_info_simple::t_avatar_texture)
      .Field("t_avatar_sprite", &sc_info_simple::t_avatar_sprite)
      .Field("current_mod", &sc_info_simple::current_mod)
      .Field("current_game_mod", &sc_info_simple::current_game_mod)
      .Field("current_map", &sc_info_simple::current_map)
      .Field("current_fo", &sc_info_simple::current_fo)
      .Field("info_simple", &sc_info_simple::info_simple)
      .Method("Load", &sc_info_simple::Load)
      .Method("SetFightOpt", &sc_info_simple::SetFightOpt)
      .Method("FindSavePath", &sc_info_simple::FindSavePath)
      .Method("CreateSaveFiles", &sc_info_simple::CreateSaveFiles)
      .Method("LoadProfile", &sc_info_simple::LoadProfile)
      .Method("SaveProfile", &sc_info_simple::SaveProfile)
      .Method("LoadControllInfo", &sc_info_simple::LoadControllInfo)
      .Method("SaveControllInfo", &sc_info_simple::SaveControllInfo)
      .Method("CommandAddAvatars", &sc_info_simple::CommandAddAvatars);
}
// The component counterpart of the two record definitions above, matching ENG_COMPONENT in the
// header.
ENG_DEFINE_COMPONENT(sc_info_simple)
