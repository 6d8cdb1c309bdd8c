#include "menu/widgets/ui_feeds.h"

void ui_info::Update() {}
void ui_kills_list::Update() {}
