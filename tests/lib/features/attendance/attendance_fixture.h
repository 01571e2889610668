#pragma once

// What the attendance tests share: the REST client over the fake server on 127.0.0.1 with a
// signed-in session of one business and two branches, and the answers the server gives.

#include "support/http/client_fixture.h"

#include "toolkit/json/json.h"

#include <QWidget>

namespace kavsar::testing {

inline QByteArray attendanceEnvelope(const boost::json::value& object) {
    return toolkit::json::toBytes(boost::json::object{{"success", true}, {"message", "OK"}, {"object", object}});
}

// One employee's month as the month list sends it, with `records` as its work times.
inline boost::json::object monthRow(const QString& firstName, const boost::json::array& records = {}) {
    return {{"userId", toolkit::json::toJsonString(firstName.toLower())},
            {"firstName", toolkit::json::toJsonString(firstName)},
            {"lastName", "Karimov"},
            {"username", toolkit::json::toJsonString(firstName.toLower())},
            {"year", 2026},
            {"month", 3},
            {"workTimes", records}};
}

inline QByteArray monthPage(int rows, int from = 0) {
    boost::json::array content;
    for (int index = 0; index < rows; ++index)
        content.push_back(monthRow(QStringLiteral("Hodim%1").arg(from + index)));
    return toolkit::json::toBytes(boost::json::object{{"content", content}});
}

class AttendanceFixture {
public:
    AttendanceFixture() {
        shell.signIn();
        BranchModel first;
        first.id = QStringLiteral("br-1");
        first.name = QStringLiteral("Markaziy filial");
        BranchModel second;
        second.id = QStringLiteral("br-2");
        second.name = QStringLiteral("Chilonzor filiali");
        shell.setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {}, {first, second});
        window.resize(1000, 800);
        window.show();
    }

    FakeHttpServer& server() { return shell.server; }

    QList<RecordedRequest> requestsTo(const QString& pathStart) const {
        QList<RecordedRequest> found;
        for (const RecordedRequest& request : shell.server.requests())
            if (request.path.startsWith(pathStart))
                found.append(request);
        return found;
    }

    ShellFixture shell;
    QWidget window;
};

}  // namespace kavsar::testing
