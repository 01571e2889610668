#pragma once

// A web page host without a web engine, for the logic of pages that show web content: it
// records what was loaded and every script run, answers scripts as the test says, and lets
// the test finish or fail a load and click links as the page would.

#include "kit/web/web_page_host.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>

namespace kavsar::testing {

class FakeWebPageHost : public WebPageHost {
public:
    explicit FakeWebPageHost(QWidget* parent) : m_view(new QWidget(parent)) {}
    ~FakeWebPageHost() override { delete m_view.data(); }

    QWidget* view() const override { return m_view; }
    void load(const QUrl& address) override {
        loads.append(address);
        m_url = address;
    }
    QUrl url() const override { return m_url; }
    QCoro::Task<QVariant> runScript(QString script) override {
        scripts.append(script);
        if (!scriptError.isEmpty())
            throw WebScriptError(scriptError);
        co_return scriptAnswer ? scriptAnswer(script) : QVariant();
    }

    // What the page does: a finished load of `address` (the page's own by default), a failed
    // one, a link or window it asks for.
    void finishLoad(const QUrl& address = {}) {
        if (!address.isEmpty())
            m_url = address;
        Q_EMIT loadFinished();
    }
    void failLoad(const QString& description) { Q_EMIT loadFailed(description); }
    void requestLink(const QUrl& address) {
        if (!staysInside(address))
            Q_EMIT externalLinkRequested(address);
    }
    bool allows(const QUrl& address) const { return staysInside(address); }

    QList<QUrl> loads;
    QList<QString> scripts;
    // Non-empty: every script fails with this text.
    QString scriptError;
    // What a script gives back (its value in the page); none set: nothing.
    std::function<QVariant(const QString& script)> scriptAnswer;

private:
    QPointer<QWidget> m_view;
    QUrl m_url;
};

// A maker that keeps a pointer to the host it made, for the test to drive.
inline WebPageHostMaker fakeWebPageHostMaker(FakeWebPageHost** made) {
    return [made](QWidget* parent) {
        auto host = std::make_unique<FakeWebPageHost>(parent);
        *made = host.get();
        return std::unique_ptr<WebPageHost>(std::move(host));
    };
}

}  // namespace kavsar::testing
