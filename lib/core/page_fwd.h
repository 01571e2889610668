#pragma once

// The two names nearly every page's header takes by reference, declared once: the shared
// client of the server and the interface's texts.

namespace kavsar {
class ApiClient;
class Tr;
}  // namespace kavsar
