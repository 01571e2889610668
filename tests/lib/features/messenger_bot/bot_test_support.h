#pragma once

// What the messenger bot's tests share: the fake server's answers as test data.

#include "support/http/fake_http_server.h"

#include <QMetaType>

