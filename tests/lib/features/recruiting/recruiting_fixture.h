#pragma once

// What the recruiting tests share: a client over the fake server and its canned answers as
// table data.

#include "support/http/client_fixture.h"

