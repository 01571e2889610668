#pragma once

// What the manufacturing tests share: the REST client over the fake server on 127.0.0.1 with
// the session stores in a temporary folder (ShellFixture), the manufacturing repository on the
// same server, a window to open dialogs over, and the toasts and requests to look at.

#include "support/http/client_fixture.h"

#include "core/formats/number_format.h"
#include "core/repositories/manufacture_repository.h"
#include "core/repositories/user_repository.h"
#include "features/manufacturing/common/manufacture_services.h"

#include <QFrame>
#include <QLabel>
#include <QTest>
#include <QWidget>

#include <memory>

namespace kavsar::testing {

class ManufactureFixture {
public:
    ManufactureFixture() {
        ApiClientSettings settings;
        settings.http.baseUrl = shell.server.url(QStringLiteral("/api/"));
        settings.http.connectTimeout = std::chrono::seconds(2);
        settings.http.receiveTimeout = std::chrono::seconds(2);
        settings.checker = std::make_shared<ReachabilityChecker>(
            QList<ProbeTarget>{{QStringLiteral("127.0.0.1"), shell.server.port()}}, std::chrono::seconds(2));
        manufacture = std::make_unique<ManufactureRepository>(*shell.userStorage, settings);
        users = std::make_unique<UserRepository>(*shell.client, *shell.userStorage);
        formats = std::make_unique<NumberFormatStore>(shell.preferences());
        shell.signIn();
        shell.setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {},
                         {branch(QStringLiteral("b-1"), QStringLiteral("Markaz")),
                          branch(QStringLiteral("b-2"), QStringLiteral("Chilonzor"))});
        window.resize(1200, 800);
        window.show();
    }

    manufacturing::ManufactureServices services() { return {*manufacture, *users, *shell.tr, *formats}; }
    FakeHttpServer& server() { return shell.server; }

    int count(const QByteArray& method, const QString& path) const {
        int n = 0;
        for (const RecordedRequest& request : shell.server.requests())
            n += request.method == method && request.path == path ? 1 : 0;
        return n;
    }

    QStringList toasts() const {
        QStringList texts;
        for (QFrame* toast : window.findChildren<QFrame*>(QStringLiteral("appToast"))) {
            if (auto* message = toast->findChild<QLabel*>(QStringLiteral("appToastMessage")))
                texts.append(message->text());
        }
        return texts;
    }

    ShellFixture shell;
    std::unique_ptr<ManufactureRepository> manufacture;
    std::unique_ptr<UserRepository> users;
    std::unique_ptr<NumberFormatStore> formats;
    QWidget window;
};

}  // namespace kavsar::testing
