#pragma once

// The ways a read fails that a page must tell from data: a server fault with its error body,
// a refusal, a proxy's HTML page sent with 200, and a connection dropped without an answer;
// and what a page shows for them: the kit's load failure in place of the data.

#include "kit/style/error_and_retry.h"
#include "support/http/fake_http_server.h"

#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <optional>

namespace kavsar::testing {

// For a `_data()` table: one column "failure" of FakeResponse, one row per way.
inline void addFailedLoadRows() {
    QTest::addColumn<FakeResponse>("failure");
    QTest::newRow("500") << FakeResponse::json(
        500, QByteArray(R"({"success":false,"message":"Ichki xatolik","object":null})"));
    QTest::newRow("403") << FakeResponse::json(403, QByteArray(R"({"success":false,"object":[]})"));
    QTest::newRow("HTML with 200") << FakeResponse::text(
        200, QByteArray("<html><body><h1>502 Bad Gateway</h1></body></html>"), "text/html");
    QTest::newRow("dropped") << FakeResponse::drop();
}

// Every request whose path starts with one of `prefixes` is answered with `failure` (its route
// still runs); the others as their routes say. An empty list lets every answer through again.
inline void failRequestsTo(FakeHttpServer& server, const QStringList& prefixes, const FakeResponse& failure) {
    if (prefixes.isEmpty()) {
        server.setAnswerFilter({});
        return;
    }
    server.setAnswerFilter([prefixes, failure](const RecordedRequest& request, FakeResponse answer) {
        for (const QString& prefix : prefixes)
            if (request.path.startsWith(prefix))
                return failure;
        return answer;
    });
}

// The load failure `page` shows, or none.
inline ErrorAndRetry* shownLoadFailure(QWidget* page) {
    for (auto* view : page->findChildren<ErrorAndRetry*>(QStringLiteral("loadFailure")))
        if (view->isVisibleTo(page))
            return view;
    return nullptr;
}

// Presses the retry of the load failure `page` shows.
inline bool retryShownLoad(QWidget* page) {
    ErrorAndRetry* failure = shownLoadFailure(page);
    auto* button = failure ? failure->findChild<QPushButton*>(QStringLiteral("errorAndRetryButton")) : nullptr;
    if (!button)
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

}  // namespace kavsar::testing
