#pragma once

#include "shell/router/page_registration.h"

namespace kavsar::messenger_bot {

// The messenger bot's pages under their route table names, and the profile's way to the bot
// settings dialog.
void registerMessengerBotPages(PageRegistry& pages, App& app);

}  // namespace kavsar::messenger_bot
