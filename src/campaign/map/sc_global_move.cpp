// sc_global_move: until the army's movement lands, an order only records where it goes.
#include "campaign/map/sc_global_unit.h"

void sc_global_move::Go(const eng::Vector3& _position, eng::Transform* _target) {
  target = _target;
  move = true;
  target_position = _position;
  script_target = nullptr;
  if (_target) {
    target_position = _target->position();
    script_target = _target->gameObject()->GetComponent<sc_global_unit>();
  }
}
