#pragma once

// What the expense tests share: the REST client over the fake server on 127.0.0.1 with the
// session stores in a temporary folder (ShellFixture), the repositories and services the
// expense screens are built from, a window to open dialogs over, and the toasts and
// requests to look at.

#include "support/http/client_fixture.h"

#include "core/formats/number_format.h"
#include "core/repositories/image_repository.h"
#include "core/repositories/outlay_repository.h"
#include "core/repositories/user_repository.h"
#include "features/expenses/common/outlay_services.h"

#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QTest>
#include <QWidget>

#include <memory>

namespace kavsar::testing {

inline const QByteArray kOk = R"({"success":true,"message":"OK","object":null})";

class OutlayFixture {
public:
    OutlayFixture() {
        ApiClientSettings settings;
        settings.http.baseUrl = shell.server.url(QStringLiteral("/api/"));
        settings.http.connectTimeout = std::chrono::seconds(2);
        settings.http.receiveTimeout = std::chrono::seconds(2);
        settings.checker = std::make_shared<ReachabilityChecker>(
            QList<ProbeTarget>{{QStringLiteral("127.0.0.1"), shell.server.port()}}, std::chrono::seconds(2));
        images = std::make_unique<ImageRepository>(*shell.userStorage, settings);
        outlays = std::make_unique<OutlayRepository>(*shell.client);
        users = std::make_unique<UserRepository>(*shell.client, *shell.userStorage);
        formats = std::make_unique<NumberFormatStore>(shell.preferences());
        shell.signIn();
        shell.setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {},
                         {branch(QStringLiteral("b-1"), QStringLiteral("Markaz")),
                          branch(QStringLiteral("b-2"), QStringLiteral("Chilonzor"))});
        window.resize(1200, 800);
        window.show();
    }

    expenses::OutlayServices services() {
        return expenses::OutlayServices{*shell.client, *outlays, *users, *images, *shell.tr, *formats};
    }

    FakeHttpServer& server() { return shell.server; }

    // The requests to the API, "METHOD target" each, in order.
    QList<QByteArray> requestLines() const {
        QList<QByteArray> lines;
        for (const RecordedRequest& request : shell.server.requests())
            lines.append(request.method + ' ' + request.target);
        return lines;
    }
    // The last request with that method and path.
    std::optional<RecordedRequest> lastRequest(const QByteArray& method, const QString& path) const {
        const QList<RecordedRequest> all = shell.server.requests();
        for (auto it = all.rbegin(); it != all.rend(); ++it) {
            if (it->method == method && it->path == path)
                return *it;
        }
        return std::nullopt;
    }
    int count(const QByteArray& method, const QString& path) const {
        int n = 0;
        for (const RecordedRequest& request : shell.server.requests())
            n += request.method == method && request.path == path ? 1 : 0;
        return n;
    }

    // The toast messages shown in the window so far, oldest first.
    QStringList toasts() const {
        QStringList texts;
        for (QFrame* toast : window.findChildren<QFrame*>(QStringLiteral("appToast"))) {
            if (auto* message = toast->findChild<QLabel*>(QStringLiteral("appToastMessage")))
                texts.append(message->text());
        }
        return texts;
    }

    template <typename T>
    T* dialog(const QString& name) const {
        return window.findChild<T*>(name);
    }

    ShellFixture shell;
    std::unique_ptr<ImageRepository> images;
    std::unique_ptr<OutlayRepository> outlays;
    std::unique_ptr<UserRepository> users;
    std::unique_ptr<NumberFormatStore> formats;
    QWidget window;
};

}  // namespace kavsar::testing
