#pragma once

// Qt WebEngine is far the largest library the program uses, and the first pages (the sign-in
// page, the home page) do not use it: the views on it live in a library of their own, the web
// library, loaded by the first page that shows a web page. Its parts register here as it loads.

#include "kit/web/web_page_host.h"

namespace kavsar {

using WebEnginePageHostMaker = std::unique_ptr<WebPageHost> (*)(WebPageOptions options, QWidget* parent);

// Called by the web library as it loads.
void registerWebEnginePageHostMaker(WebEnginePageHostMaker maker);

// Loads the web library unless it is loaded (a program that links it, as the tests do, has it
// from the start). False, with the reason logged, when it cannot be loaded.
bool loadWebEngine();

}  // namespace kavsar
