#pragma once
// The boiling-oil cauldron on a castle wall, a wall weapon of the defenders. Switched on by
// the castle dressing, it reloads, then looks every few seconds for enough living attackers
// under its spout; when it finds them it tips over, and while the oil flows it scalds every
// attacker in range that nothing covers.
#include "engine/core/object.h"

class sc_game;
namespace eng {
class Animator;
class AudioSource;
class ParticleSystem;
}  // namespace eng

class sc_katel : public eng::Behaviour {
  ENG_COMPONENT(sc_katel, eng::Behaviour)
 public:
  bool fire = false;   // oil is flowing
  int team = 0;        // the defenders
  int team_enemy = 0;  // the side it scalds
  int damage = 500;    // power per metre from the landing point
  int min_enemy = 3;   // attackers in range needed to pour
  float fire_range = 4;
  float fire_rate = 10;              // reload time
  float damage_rate = 2;             // seconds between scalds while pouring
  eng::Ref<sc_game> script_game;     // found as "Game" at start when not linked
  eng::Ref<eng::Animator> animator;  // its pour has the boolean "fire"
  eng::Ref<eng::AudioSource> audio_source;
  eng::Ref<eng::ParticleSystem> particle, particle2;
  eng::Ref<eng::Transform> hit_point;   // centre of the search
  eng::Ref<eng::Transform> fire_point;  // where the oil lands: centre of the scald
  int layer_mask = 0;                   // what the downward ray over a soldier may hit
  bool can_fire = false;                // reloaded
  float fire_rate_timer = 0, damage_rate_timer = 0, find_enemy_timer = 0;

  static constexpr float kSearchSeconds = 5;
  // The ray that tells whether anything covers a soldier starts this high above him.
  static constexpr float kCoverHeight = 50, kCoverReach = 100;

  void Start() override;
  // Scalding while the oil flows, else searching while reloaded, else reloading.
  void Update() override;

  // Defends `_team`; scalds the other of sides 0 and 1.
  void SetTeam(int _team);
  // Starts the pour unless the oil flows already; the cauldron must reload after it.
  void Fire();
  // The pour animation's events: the oil starts and stops.
  void StartFire();
  void FireFalse();
  // Pours when min_enemy living attackers stand within range of hit_point.
  void FindEnemy();
  // Every living attacker within range of fire_point, and his horse, that the downward ray
  // reaches first, takes the distance times `damage`. Only offline or on the master client:
  // the soldier's damage reaches the other copies by itself.
  void Damage();

  static void Reflect(eng::TypeBuilder<sc_katel>& t);
};
