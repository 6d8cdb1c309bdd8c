#include "menu/online/win_chat.h"

// Placeholder bodies; the window comes next.
void win_chat::Activate() {}
void win_chat::UpdateChat() {}
void win_chat::Update() {}
void win_vote::Activate() {}
void win_vote::Update() {}
