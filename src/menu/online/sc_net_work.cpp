#include "menu/online/sc_net_work.h"

void sc_net_work::Awake() {}
void sc_net_work::Start() {}
void sc_net_work::Update() {}
void sc_net_work::OnDestroy() {}
void sc_net_work::OnSerializeNetworkView(eng::NetworkStream&) {}
void sc_net_work::OnPlayerLeft(const eng::NetworkPlayerPtr&) {}
