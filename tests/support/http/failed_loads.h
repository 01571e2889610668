#pragma once

// The ways a read fails that a page must tell from data: a server fault with its error body,
// a refusal, a proxy's HTML page sent with 200, and a connection dropped without an answer.
// For a `_data()` table: one column "failure" of FakeResponse, one row per way.

#include "support/http/fake_http_server.h"

#include <QTest>

namespace kavsar::testing {

inline void addFailedLoadRows() {
    QTest::addColumn<FakeResponse>("failure");
    QTest::newRow("500") << FakeResponse::json(
        500, QByteArray(R"({"success":false,"message":"Ichki xatolik","object":null})"));
    QTest::newRow("403") << FakeResponse::json(403, QByteArray(R"({"success":false,"object":[]})"));
    QTest::newRow("HTML with 200") << FakeResponse::text(
        200, QByteArray("<html><body><h1>502 Bad Gateway</h1></body></html>"), "text/html");
    QTest::newRow("dropped") << FakeResponse::drop();
}

}  // namespace kavsar::testing
