#pragma once

// What the tests of returns approval, stock-taking and write-offs share: a signed-in owner
// of two branches on the fake server on 127.0.0.1, the application's client over it, the
// texts, and a window to show pages in.

#include "core/formats/number_format.h"
#include "support/http/client_fixture.h"
#include "toolkit/json/json.h"

#include <QTest>
#include <QWidget>

namespace kavsar::testing {

class StockFixture : public ShellFixture {
public:
    StockFixture() {
        signIn();
        setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {},
                   {branch(QStringLiteral("b-1"), QStringLiteral("Markaz")),
                    branch(QStringLiteral("b-2"), QStringLiteral("Chilonzor"))});
        window.resize(1200, 800);
        window.show();
    }

    // The number format of the preferences, spaceDot2 until a test chooses another.
    std::unique_ptr<NumberFormatStore> formats = std::make_unique<NumberFormatStore>(preferences());

    static FakeResponse ok(const boost::json::value& object) {
        return FakeResponse::json(200, boost::json::value(boost::json::object{{"success", true}, {"object", object}}));
    }

    // The requests of `method` to `path`, in order.
    QList<RecordedRequest> sent(const QByteArray& method, const QString& path) const {
        QList<RecordedRequest> found;
        for (const RecordedRequest& request : server.requests()) {
            if (request.method == method && request.path == path)
                found.append(request);
        }
        return found;
    }

    static QByteArray bodyText(const RecordedRequest& request) { return toolkit::json::toBytes(request.json()); }

    QWidget window;
};

}  // namespace kavsar::testing
