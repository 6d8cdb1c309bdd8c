// The effects of a conversation: places, books, information, hiring, ransoms, titles, clans,
// relations, armies and other campaign windows.
#include <algorithm>
#include <string>

#include "battle/characters/ai/sc_bot_town.h"
#include "battle/characters/soldier/sc_man.h"
#include "battle/characters/soldier/sc_take_object.h"
#include "battle/game/manager/sc_game.h"
#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/global_windows.h"
#include "campaign/windows/gwn_window.h"
#include "data/functions.h"
#include "data/records/battle.h"
#include "data/sc_info.h"
#include "dialogue/sc_dialog.h"
#include "dialogue/dialog_lists.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/io/numtext.h"
#include "language/sc_language.h"

using dialog_lists::At;
using dialog_lists::Replaced;

// Runs the elements in order and does not stop when one of them returns reset, so later effects
// still apply after an answer or a new node has been loaded. The result is the last one that was
// not none, and _log is printed only in that case.
EnumDialogFunctionReturn sc_dialog::Function(const std::shared_ptr<ClassDialogFunction>& _function,
                                             const std::string& _log) {
  if (!_function) return EnumDialogFunctionReturn::none;
  EnumDialogFunctionReturn last = EnumDialogFunctionReturn::none;
  for (const auto& e : _function->element) {
    if (!e) continue;
    const EnumDialogFunctionReturn r = FunctionElement(*e);
    if (r != EnumDialogFunctionReturn::none) last = r;
  }
  if (last != EnumDialogFunctionReturn::none && !_log.empty()) eng::LogInfo("dialog: \"" + _log + "\" took over");
  return last;
}

// Picks one of the given text rows at random. The range excludes its upper bound, so the offset
// stays inside the list; the list must hold at least one row.
std::string sc_dialog::PickRow(std::initializer_list<int> _rows) const {
  return GetLanguageDialog(*(_rows.begin() + eng::Random::Range(0, static_cast<int>(_rows.size()))));
}

// Builds a one-off insert for the unit's ending and puts its text in place of _symbol. If the same
// text has other placeholders to fill, give the ending a symbol of its own, as GetHeroPosition
// does with "$".
std::string sc_dialog::WithEnding(std::string _text, EnumInsertUnit _unit, EnumAnswerInsert _ending,
                                  const char* _symbol) {
  auto e = CreateInsert(_ending, _unit, _symbol);
  return Replaced(std::move(_text), _symbol, Insert(*e));
}

// Fame goes to the battle manager if there is one and to the campaign otherwise, not to both. The
// feed line is written in either case.
void sc_dialog::FameGain(int _amount) {
  if (sc_game* g = BattleGame())
    g->AddFame(_amount);
  else if (sc_global_game* gg = GlobalGame())
    gg->AddFame(_amount);
  Feed(Row(&sc_language::gwn_info, 0) + Functions::GetColorText(" +" + std::to_string(_amount), eng::Color::green()));
}

// The sign is written as part of the text, so the negative branch prints the absolute value: -5
// becomes " -" followed by 5, not a double minus.
void sc_dialog::StandingLine(int _label_row, const eng::Color& _label_color, int _value) {
  const std::string label = Row(&sc_language::gwn_info, _label_row);
  if (_value >= 1)
    Feed(Functions::GetColorText(label, _label_color) + Functions::GetColorText(" +", eng::Color::green()) +
         Colored(std::to_string(_value), 0));
  else
    Feed(Functions::GetColorText(label + " -", eng::Color::red()) + Colored(std::to_string(std::abs(_value)), 0));
}

// Carries out one effect. value_int means something different for each kind: an index, an amount,
// a window number or a value to store. Most effects that set their own answer return reset;
// hero_leaves_squad, hero_stays_in_squad and no_money call LoadResetElement yet return none. Where
// a side or manager is missing, the cases skip their work or log it, and the conversation goes on.
EnumDialogFunctionReturn sc_dialog::FunctionElement(const ClassDialogFunctionElement& f) {
  using R = EnumDialogFunctionReturn;
  sc_info* info = script_info.get();
  sc_global_game* game = GlobalGame();
  const int v = f.value_int;
  const auto warn = [&](const char* what) {
    eng::LogWarning("dialog: function " + std::to_string(static_cast<int>(f.type)) + " has no " + what);
  };
  // A colour slot the campaign does not have, or a conversation without a campaign, falls back to
  // white.
  const auto info_colour = [&](size_t i) {
    return game && i < game->color_info.size() ? static_cast<eng::Color>(game->color_info[i]) : eng::Color::white();
  };
  switch (f.type) {
    case EnumDialogFunction::none:
      return R::none;
    case EnumDialogFunction::back:
      BackElement();
      return R::reset;
    // Two lookups: v picks a place in the clan's unit list, and the number found there is an index
    // into the campaign's map units. A failure at either step passes null to GetNearBuild, which
    // then answers with its "not found" row.
    case EnumDialogFunction::lord_location: {
      const ClassClan* c = info ? At(info->clan, RespondentClan()) : nullptr;
      const int lord = c && v >= 0 && static_cast<size_t>(v) < c->unit.size() ? c->unit[static_cast<size_t>(v)] : -1;
      SetAnswer(GetNearBuild(info && lord >= 0 && static_cast<size_t>(lord) < info->global_unit.size()
                                 ? info->global_unit[static_cast<size_t>(lord)]
                                 : nullptr));
      return R::reset;
    }
    case EnumDialogFunction::respondent_king_location: {
      const ClassClan* c = info ? At(info->clan, RespondentClan()) : nullptr;
      SetAnswer(GetNearBuild(c && c->king >= 0 && static_cast<size_t>(c->king) < info->global_unit.size()
                                 ? info->global_unit[static_cast<size_t>(c->king)]
                                 : nullptr));
      return R::reset;
    }
    case EnumDialogFunction::dialog_param:
      // The reward depends on the old value, so this test must come before SetDialog. Once a
      // non-zero value is stored, the 10 fame is not given again.
      if (f.dialog_param == EnumDialogParam::acquainted && GetDialog(f.unit, EnumDialogParam::acquainted) == 0)
        FameGain(10);
      SetDialog(f.unit, f.dialog_param, v);
      return R::none;
    case EnumDialogFunction::player_clan:
      // Writes the clan number alone and leaves old_clan as it was, which is what
      // player_clan_unchanged compares with. The oath cases go through NewClan instead.
      if (global_player) global_player->clan = v;
      return R::none;
    case EnumDialogFunction::respondent_clan:
      if (global_respondent) global_respondent->clan = v;
      return R::none;
    case EnumDialogFunction::open_window:
      // Authored data names the window: the manager refuses an id outside its table.
      if (script_global_windows)
        script_global_windows->ActivateWindow(true, v, true);
      else
        warn("campaign window manager");
      return R::none;
    case EnumDialogFunction::player_life_offer:
      return LifeOffer(true, v);
    case EnumDialogFunction::respondent_life_offer:
      return LifeOffer(false, v);
    case EnumDialogFunction::reset:
      // Starts the same tree again through the regular opening, so its conditions are tested anew
      // against whatever this conversation has changed.
      LoadDialog(current_dialog);
      return R::reset;
    case EnumDialogFunction::close:
      ButtonClose();
      return R::reset;
    case EnumDialogFunction::hire_hero:
      return Hire(false);
    case EnumDialogFunction::offer_book: {
      // v is a place in the book list; the book in turn holds the index of its inventory object,
      // where the price and the figures are. Both lookups must succeed before anything is shown.
      const ClassBook* book = info ? At(info->book, v) : nullptr;
      const ClassObject* object = book ? At(info->objects, book->index) : nullptr;
      if (!object) {
        warn("book");
        return R::reset;
      }
      std::string skill = Row(&sc_language::skills, static_cast<int>(book->skill_first));
      if (book->skill_second != EnumSkill::None) skill += ", " + Row(&sc_language::skills, static_cast<int>(book->skill_second));
      // Row 168 has three placeholders: "*" takes the skill names, "&" the object's first figure
      // (0 if it has none) and "$" the price.
      std::string text = GetLanguageDialog(168);
      text = Replaced(text, "*", Colored(skill, 6));
      text = Replaced(text, "&", Colored(object->info.empty() ? "0" : eng::FormatFloatG7(object->info[0]), 3));
      text = Replaced(text, "$", Colored(std::to_string(object->price), 4));
      SetAnswer(text);
      ResetButtons();
      // The button carries the same book index on to buy_book. It has no price condition, so
      // whether the player can pay is decided there.
      CreateButton(0, GetLanguageDialog(169), CreateFunction(EnumDialogFunction::buy_book, false, v, 0));
      CreateButtonBack();
      return R::reset;
    }
    case EnumDialogFunction::buy_book: {
      const ClassBook* book = info ? At(info->book, v) : nullptr;
      const ClassObject* object = book ? At(info->objects, book->index) : nullptr;
      if (!object) {
        warn("book");
        return R::reset;
      }
      // Checked at the moment of purchase; when the money is short, nothing leaves the stock or
      // the purse and one of three refusal rows is shown.
      if (info->CheckMoney(object->price)) {
        if (build_info) {
          // Removes a single matching entry, so further copies of the same title stay on sale. A
          // book missing from the stock list is still sold.
          auto it = std::find(build_info->books.begin(), build_info->books.end(), v);
          if (it != build_info->books.end()) build_info->books.erase(it);
        }
        info->AddInventoryOld(4, book->index, 100, 100);
        SetAnswer(GetLanguageDialog(167));
        AddMoney(-object->price);
        Feed(Row(&sc_language::gwn_info, 28) + Functions::GetColorText(" +1", eng::Color::green()));
      } else {
        SetAnswer(PickRow({20, 163, 165}));
      }
      LoadResetElement();
      return R::reset;
    }
    case EnumDialogFunction::hero_location:
      // Differs from tavern_visitor only in the flag: here the paid reply also gets a no_money
      // function as its condition_function, while there it gets none.
      return HeroLocation(v, true);
    case EnumDialogFunction::tavern_visitor:
      return HeroLocation(v, false);
    case EnumDialogFunction::tell_hero_location: {
      ClassFIHeroInfo* h = build_info ? At(build_info->heroes_info, v) : nullptr;
      if (h) {
        // From now on HeroLocation finds the hero known and nothing owed, and answers at once
        // without asking for the price again. The price itself is handled by the player_paid
        // condition on the button that leads here.
        h->know = true;
        h->pay = false;
      }
      SetAnswer(GetHeroPosition(v));
      LoadResetElement();
      return R::reset;
    }
    case EnumDialogFunction::play_melody:
      SetAnswer(GetLanguageDialog(175));
      // The melody plays only if the respondent carries a sc_take_object; any other carried object
      // makes the cast null, and the answer appears without sound.
      if (script_respondent)
        if (auto* carried = dynamic_cast<sc_take_object*>(script_respondent->script_take_object.get()))
          carried->PlaySound(v);
      return R::reset;
    case EnumDialogFunction::bot_dialog_param: {
      if (!script_talk_man) {
        warn("townsman");
        return R::none;
      }
      auto& m = script_talk_man->dialog;
      const size_t slot = static_cast<size_t>(f.dialog_param_bot);
      // The list must reach the slot before the next line reads it. That line gives the 3 fame
      // while the old value is still 0, so it has to stay ahead of the write.
      if (slot >= m.size()) m.resize(slot + 1, 0);
      if (f.dialog_param_bot == EnumBotTownDialog::acquaintance && m[slot] == 0) FameGain(3);
      m[slot] = v;
      return R::none;
    }
    case EnumDialogFunction::hire_soldier:
      return Hire(true);
    case EnumDialogFunction::escape:
      if (sc_global_unit* army = Army(f.unit); army && army->script_move) army->script_move->RandomNearPosition(v);
      return R::none;
    case EnumDialogFunction::fame:
    // Both kinds are accepted in authored data but change nothing.
    case EnumDialogFunction::squad_fatigue:
      return R::none;
    case EnumDialogFunction::respect:
      if (game) game->AddRespect(v);
      return R::none;
    case EnumDialogFunction::fighting_spirit:
      if (game) game->AddSpirit(v);
      return R::none;
    case EnumDialogFunction::throne_right:
      // The respondent's memory gets a plain 1 whatever v is, so a dialog_param condition can
      // later ask whether this has happened. The amount v goes to the campaign total and the feed
      // line.
      SetDialog(EnumInsertUnit::respondent, EnumDialogParam::throne_right, 1);
      if (game) game->AddThrone(v);
      StandingLine(2, info_colour(4), v);
      return R::none;
    case EnumDialogFunction::lords_support:
      SetDialog(EnumInsertUnit::respondent, EnumDialogParam::lords_support, 1);
      if (game) game->AddLordSupport(v);
      StandingLine(8, eng::Color::cyan(), v);
      return R::none;
    case EnumDialogFunction::dismiss_random_soldiers: {
      sc_global_unit* army = Army(f.unit);
      if (!army || !army->global_unit) {
        warn("army");
        return R::none;
      }
      // Brings the character count up to date before the loop relies on it.
      army->ColculateCharacters();
      for (int i = 0; i < v; ++i) {
        // Both numbers are read again in each pass because removing a soldier changes the squad.
        // The pick starts at character_counts, which spares the entries before it: with 3
        // characters in a squad of 10, only places 3 to 9 can be drawn. When no soldiers are left,
        // the remaining passes do nothing.
        const int first = army->global_unit->character_counts;
        const int count = static_cast<int>(army->global_unit->unit.size());
        if (first < count) army->RemoveSolders(eng::Random::Range(first, count));
      }
      army->ColculateSolders();
      return R::none;
    }
    case EnumDialogFunction::oath: {
      if (!info || !script_global_player) {
        warn("player army");
        return R::none;
      }
      const int clan = RespondentClan();
      info->ResetLordDialog();
      // The title is set to 0, the value the no_title condition looks for, before the player's
      // army joins the respondent's clan.
      info->SetKing(script_global_player.get(), 0);
      script_global_player->NewClan(clan);
      if (auto record = info->GetRespectRecord(0, clan))
        record->respect = std::clamp(record->respect + eng::Random::Range(5, 15), -100, 100);
      return R::none;
    }
    case EnumDialogFunction::renounce_oath: {
      if (!info || !script_global_player) {
        warn("player army");
        return R::none;
      }
      const int clan = RespondentClan();
      info->ResetLordDialog();
      // The player's army moves to clan 0 first, so the war declared below, between the
      // respondent's clan and clan 0, applies to the player's new side.
      script_global_player->NewClan(0);
      info->SetKing(script_global_player.get(), 1);
      if (game) game->DeclareWarSingle(clan, 0, true, 11, "");
      return R::none;
    }
    case EnumDialogFunction::follow_player:
      if (script_global_respondent && script_global_respondent->script_move)
        script_global_respondent->script_move->TargetFriend(script_global_player.get());
      return R::none;
    case EnumDialogFunction::attack_castle:
    case EnumDialogFunction::go_to_place:
      if (!script_global_windows) {
        warn("campaign window manager");
        return R::none;
      }
      {
        // Both kinds open the same window; this flag is all that tells it which of the two was
        // asked for.
        const bool attack = f.type == EnumDialogFunction::attack_castle;
        const auto set = [&] {
          const ClassGWSit* entry = script_global_windows->Entry(static_cast<int>(EnumGWN::go_to_castle));
          // The window may not have been made yet, in which case the first call of set finds
          // nothing and the second one does the work.
          if (entry && entry->window)
            if (auto* castle = entry->window->gameObject()->GetComponent<gwn_gocastle>()) castle->attack = attack;
        };
        set();  // before the window's activation reads it
        script_global_windows->ActivateWindow(true, static_cast<int>(EnumGWN::go_to_castle), true);
        set();  // a window made by that activation
      }
      return R::none;
    case EnumDialogFunction::replenish_squad:
      if (!script_global_windows) {
        warn("campaign window manager");
        return R::none;
      }
      // Set ahead of the activation so that the window opens with this value in place.
      script_global_windows->body_screen_interior = 0;
      script_global_windows->ActivateWindow(true, static_cast<int>(EnumGWN::units_town), true);
      return R::none;
    case EnumDialogFunction::persuade_king:
      return Persuade(true);
    case EnumDialogFunction::persuade_warlord:
      return Persuade(false);
    case EnumDialogFunction::hero_leaves_squad: {
      if (script_global_player && global_type_respondent) {
        // The squad's totals and skills are recalculated only after the hero is gone; otherwise
        // they would still include him.
        script_global_player->RemoveSolder(global_type_respondent);
        script_global_player->ColculateSolders();
        script_global_player->SetSquadSkills();
      }
      if (ClassUnitInfo* ui = info && unit_respondent ? At(info->unit_info, unit_respondent->unit_info) : nullptr) {
        // Marks the hero as Left with a timer of 30 to 59. A hero who stays keeps his status and
        // only gets a new timer, 15 to 29.
        ui->status = EnumUnitStatus::Left;
        ui->timer = eng::Random::Range(30, 60);
      }
      // The same line goes to the campaign's information list and to this conversation's feed.
      const std::string line =
          Functions::GetColorText(unit_respondent ? unit_respondent->name_text : "", eng::Color::green()) + " " +
          Functions::GetColorText(Row(&sc_language::gwn_info, 35), eng::Color::red());
      if (game) game->InfoAdd(line);
      Feed(line);
      LoadResetElement();
      return R::none;
    }
    case EnumDialogFunction::hero_stays_in_squad:
      if (ClassUnitInfo* ui = info && unit_respondent ? At(info->unit_info, unit_respondent->unit_info) : nullptr)
        ui->timer = eng::Random::Range(15, 30);
      LoadResetElement();
      return R::none;
    case EnumDialogFunction::no_money:
      SetAnswer(PickRow({20, 163, 165}));
      LoadResetElement();
      return R::none;
  }
  return R::none;  // kinds outside the table
}

// Settles a ransom in either direction: with _player set the player pays, otherwise the respondent
// does. An offer has to pass a chance based on _value and then the player's persuasion roll; the
// roll is the player's in both directions. Failing either one leads to the shared insulted ending.
EnumDialogFunctionReturn sc_dialog::LifeOffer(bool _player, int _value) {
  sc_global_unit* army = _player ? script_global_player.get() : script_global_respondent.get();
  // The price steps run in opposite directions. With an army power of 500 and _value 1, the
  // respondent pays step 1, (20 + 100) x 5 = 600, while the player pays step 3, (60 + 100) x 5 =
  // 800.
  const int price = GetPriceGlobalUnit(army, _player ? 4 - _value : _value);
  std::string text;
  // A _value of 0 or 1 is not refused here, since the only possible draw is 0. A _value of 3 is
  // refused on draws 1 and 2, that is two times in three.
  bool refused = _value > 0 && eng::Random::Range(0, _value) != 0;
  if (refused) {
    text = GetLanguageDialog(_player ? 127 : 122);
  } else if (PersuasionRoll(player)) {
    SetAnswer(Replaced(GetLanguageDialog(_player ? 128 : 123), "*", Colored(std::to_string(price), 4)));
    SetDialog(EnumInsertUnit::respondent,
              _player ? EnumDialogParam::player_paid_for_life : EnumDialogParam::paid_for_life, 1);
    // The side that was paid is told to ignore the side that paid: the respondent's army ignores
    // the player's, or the other way round.
    sc_global_unit* other = _player ? script_global_respondent.get() : script_global_player.get();
    sc_global_unit* ignored = _player ? script_global_player.get() : script_global_respondent.get();
    if (other && ignored) other->SetIgnoreUnit(ignored->index);
    AddMoney(_player ? -price : price);
    // A player who has bought his way out gets LoadQuitElement; after the respondent has paid,
    // LoadResetElement is called instead.
    if (_player)
      LoadQuitElement();
    else
      LoadResetElement();
    return EnumDialogFunctionReturn::reset;
  } else {
    text = WithEnding(PickRow({111, 112, 113}), EnumInsertUnit::player, EnumAnswerInsert::ending_l_la, "*");
  }
  // Both kinds of failure end here: the reason chosen above is joined to a random closing row that
  // depends on who was to pay.
  SetAnswer(text + " " + (_player ? PickRow({117, 118, 119}) : PickRow({114, 115, 116})));
  SetDialog(EnumInsertUnit::respondent, EnumDialogParam::insulted, 1);
  LoadResetElement();
  return EnumDialogFunctionReturn::reset;
}

// Hires the respondent as a soldier or as a hero. The respondent's clan and type identify whom to
// add; without a respondent or the campaign record there is nobody to price, and only a warning is
// logged.
EnumDialogFunctionReturn sc_dialog::Hire(bool _soldier) {
  sc_info* info = script_info.get();
  if (!info || !respondent) {
    eng::LogWarning("dialog: nobody to hire");
    return EnumDialogFunctionReturn::reset;
  }
  // Slot 6 of the townsman's memory multiplies a soldier's price: level 3, price index 20 and a
  // slot value of 5 make 3 x 20 x 5 = 300. Without a townsman, or with fewer than seven slots, the
  // factor is 0. Heroes do not use it; their cost is level times the common hero price.
  const int slot = script_talk_man && script_talk_man->dialog.size() > 6 ? script_talk_man->dialog[6] : 0;
  const int cost = _soldier ? respondent->level * respondent->price_index * slot
                            : respondent->level * info->hero_info->price;
  if (info->CheckMoney(cost)) {
    SetAnswer(WithEnding(GetLanguageDialog(162), EnumInsertUnit::respondent, EnumAnswerInsert::ending_en_na, "*"));
    if (_soldier) {
      info->AddSolder(respondent->clan, respondent->type);
      // Marks the deal in the townsman's own memory, where a bot_dialog_param condition can read
      // it. The size test is needed because the list may be shorter.
      if (script_talk_man && script_talk_man->dialog.size() > 2) script_talk_man->dialog[2] = 1;
    } else {
      info->AddHero(respondent->clan, respondent->type);
    }
    Feed(Row(&sc_language::gwn_info, 5) + Functions::GetColorText(" +1", eng::Color::green()));
    if (cost != 0) AddMoney(-cost);
  } else {
    SetAnswer(PickRow({20, 163, 164, 165}));
  }
  LoadResetElement();
  return EnumDialogFunctionReturn::reset;
}

// Three outcomes: a hero who is unknown or not listed gets the "don't know" row, one with nothing
// owed is located at once, and one whose pay flag is set is offered for a price. The flag means
// that the price is still open, not that it has been paid.
EnumDialogFunctionReturn sc_dialog::HeroLocation(int _index, bool _fallback) {
  ClassFIHeroInfo* h = build_info ? At(build_info->heroes_info, _index) : nullptr;
  if (!h || !h->know) {
    SetAnswer(GetLanguageDialog(170));
  } else if (!h->pay) {
    SetAnswer(GetHeroPosition(_index));
  } else {
    SetAnswer(Replaced(GetLanguageDialog(171), "*", Colored(std::to_string(h->pay_price), 4)));
    ResetButtons();
    // The reply ties the price to the answer: player_paid tests and takes pay_price on the press,
    // and tell_hero_location then gives the place. player_paid does not read the dialog parameter,
    // so acquainted only fills the argument.
    CreateButton(0, WithEnding(GetLanguageDialog(173), EnumInsertUnit::player, EnumAnswerInsert::ending_en_na, "*"),
                 CreateFunction(EnumDialogFunction::tell_hero_location, false, _index, 0),
                 CreateCondition(EnumAnswerCondition::player_paid, true, h->pay_price, 0, EnumDialogParam::acquainted),
                 _fallback ? CreateFunction(EnumDialogFunction::no_money, false, 0, 0) : nullptr);
    CreateButtonBack();
  }
  return EnumDialogFunctionReturn::reset;
}

// Tries once to win the respondent's backing, for the throne with _king set and as a supporter of
// the lords otherwise. Success depends on the player's persuasion roll alone and is worth a fixed
// 20 points.
EnumDialogFunctionReturn sc_dialog::Persuade(bool _king) {
  if (PersuasionRoll(player)) {
    // A random opening row is joined to the row that fits the request. Each part gets its ending
    // before joining, because both use the same "*" placeholder.
    const std::string convinced =
        WithEnding(PickRow({189, 190, 191}), EnumInsertUnit::player, EnumAnswerInsert::ending_l_la, "*");
    SetAnswer(convinced + " " +
              WithEnding(GetLanguageDialog(_king ? 8 : 31), EnumInsertUnit::player, EnumAnswerInsert::ending_l_la, "*"));
    SetDialog(EnumInsertUnit::respondent, EnumDialogParam::insulted, 1);
    // Stores the success in the same memory slot that the throne_right and lords_support functions
    // write, so conditions on it see no difference between the two ways.
    SetDialog(EnumInsertUnit::respondent, _king ? EnumDialogParam::throne_right : EnumDialogParam::lords_support, 1);
    sc_global_game* game = GlobalGame();
    if (_king) {
      if (game) game->AddThrone(20);
      const eng::Color label = game && game->color_info.size() > 4 ? static_cast<eng::Color>(game->color_info[4])
                                                                  : eng::Color::white();
      Feed(Functions::GetColorText(Row(&sc_language::gwn_info, 2), label) +
           Functions::GetColorText(" +", eng::Color::green()) + "20");
    } else {
      if (game) game->AddLordSupport(20);
      Feed(Functions::GetColorText(Row(&sc_language::gwn_info, 8), eng::Color::cyan()) +
           Functions::GetColorText(" +", eng::Color::green()) + "20");
    }
  } else {
    SetAnswer(WithEnding(PickRow({111, 112, 113}), EnumInsertUnit::player, EnumAnswerInsert::ending_l_la, "*"));
    SetDialog(EnumInsertUnit::respondent, EnumDialogParam::insulted, 1);
  }
  LoadResetElement();
  return EnumDialogFunctionReturn::reset;
}

// Describes where a map unit is by the nearest building to its army. If the unit, its army, the
// campaign or a building within the search distance is missing, row 63 is the answer. Villages are
// left out of the search. The clan named is the building's owner, which need not be the unit's own
// clan.
std::string sc_dialog::GetNearBuild(const std::shared_ptr<ClassGlobalMapUnit>& _unit) {
  sc_global_game* game = GlobalGame();
  sc_global_unit* army = _unit ? _unit->script_unit.get() : nullptr;
  sc_global_unit* build =
      game && army ? game->FindNearBuild(army->transform()->position(), 10000, EnumFNBtype::WithoutVillages) : nullptr;
  if (!build || !build->global_unit || !script_info) return GetLanguageDialog(63);
  std::string text = GetLanguageDialog(62);
  text = Replaced(text, "*", Colored(script_info->GetGlobalUnitName(build->global_unit), 2));
  return Replaced(text, "&", ClanNameColored(build->global_unit->clan));
}

// Follows the hero from the current mod's list through clan, person and unit to his status record.
// A break anywhere leaves the later links null, so the single test at the end covers the whole
// chain.
std::string sc_dialog::GetHeroPosition(int _index) {
  sc_info* info = script_info.get();
  const ClassUnitIndex* hero = info && info->current_mod ? At(info->current_mod->hero, _index) : nullptr;
  const ClassClan* c = hero ? At(info->clan, hero->clan) : nullptr;
  const ClassGlobalUnit* person = c ? At(c->units, hero->type) : nullptr;
  const ClassUnit* entry = person ? At(info->unit, person->unit) : nullptr;
  const ClassUnitInfo* status = entry ? At(info->unit_info, entry->unit_info) : nullptr;
  // The same index is used for the mod's hero list and the building's heroes_info, so the two
  // lists must keep the same order.
  const ClassFIHeroInfo* h = build_info ? At(build_info->heroes_info, _index) : nullptr;
  // What the building knows may be out of date: a hero who has since been hired or has left no
  // longer has the Tavern status, and row 182 is given instead of an old place.
  if (!status || status->status != EnumUnitStatus::Tavern || !h) return GetLanguageDialog(182);
  std::string place = Row(&sc_language::unit_name, h->build);
  // A second place name is added only for a number of 1 or more; 0 or less means there is none.
  if (h->build_near >= 1) place += " " + Row(&sc_language::unit_name, h->build_near);
  // The ending uses "$" here because "*" and "&" in this row stand for the place and the clan.
  std::string text = WithEnding(GetLanguageDialog(172), EnumInsertUnit::respondent, EnumAnswerInsert::ending_l_la, "$");
  text = Replaced(text, "*", Colored(place, 2));
  return Replaced(text, "&", ClanNameColored(h->clan));
}
