#pragma once

// What an area's page registration is handed: the registry its factories go into and the
// application whose shared objects the pages are built from. Declared, not included, so the
// header every area's registration sits behind stays as light as the call it names.
namespace kavsar {
class App;
class PageRegistry;
}  // namespace kavsar
