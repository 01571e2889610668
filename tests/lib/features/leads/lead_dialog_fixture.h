#pragma once

// A leads page state over the fake server with a few statuses, reasons, users and leads, shown
// over a host widget, for the tests of the leads' dialogs.

#include "support/http/client_fixture.h"

#include "features/leads/page/lids_page_state.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <memory>

namespace kavsar::testing {

inline leads::LidStatus leadFixtureStatus(const QString& id, const QString& name, bool callbackRequired = false,
                                          bool hidden = false) {
    leads::LidStatus status;
    status.id = id;
    status.name = name;
    status.callbackRequired = callbackRequired;
    status.hidden = hidden;
    status.color = QStringLiteral("#12B76A");
    return status;
}

inline leads::LidItem leadFixtureLid(const QString& id, const QString& statusId, const QString& name) {
    leads::LidItem lid;
    lid.id = id;
    lid.lidStatusId = statusId;
    lid.lidStatusName = statusId;
    lid.userName = name;
    return lid;
}

inline QByteArray leadEnvelope(bool success, const QByteArray& object = "null",
                               const QByteArray& message = "ok") {
    return "{\"success\":" + QByteArray(success ? "true" : "false") + ",\"message\":\"" + message +
           "\",\"object\":" + object + "}";
}

// Deletes the dialogs a test left open; a dialog over another one goes with it, so each is
// watched through a guard.
inline void closeLeadDialogs() {
    QList<QPointer<QWidget>> open;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<QDialog*>(widget))
            open << widget;
    for (const QPointer<QWidget>& dialog : open)
        delete dialog.data();
}

class LeadDialogFixture {
public:
    LeadDialogFixture() {
        fixture.signIn();
        fixture.setSession(QStringLiteral("biz-1"), QStringLiteral("user-9"), {});
        host = std::make_unique<QWidget>();
        host->resize(1000, 700);
        host->show();
        state = std::make_unique<leads::LidsPageState>(*fixture.client, *fixture.tr);
        state->setHost(host.get());
        state->businessId = QStringLiteral("biz-1");
        state->loading = false;
        state->statuses = {leadFixtureStatus("new", "Yangi"), leadFixtureStatus("talk", "Suhbat"),
                           leadFixtureStatus("call", "Qo‘ng‘iroq", true), leadFixtureStatus("rej", "Rejection"),
                           leadFixtureStatus("gone", "Eski", false, true)};
        state->rejectionReasons = {{QStringLiteral("r1"), QStringLiteral("Qimmat"), QStringLiteral("biz-1"), true},
                                   {QStringLiteral("r2"), QStringLiteral("Uzoq"), QStringLiteral("biz-1"), true}};
        state->responsibleUsers = {{QStringLiteral("u1"), QStringLiteral("Aziz")},
                                   {QStringLiteral("u2"), QStringLiteral("Dilnoza")}};
        state->lidsByStatus.insert(QStringLiteral("new"), {leadFixtureLid("l1", "new", "Ali"),
                                                            leadFixtureLid("l2", "new", "Vali")});
        state->lidsByStatus.insert(QStringLiteral("talk"), {leadFixtureLid("l3", "talk", "Soli")});
        state->rebuildAggregatedPage();
    }

    // The one dialog of `T` now shown, waiting for it to appear.
    template <typename T>
    T* waitForDialog() {
        for (int waited = 0; waited < 300; ++waited) {
            if (T* found = visible<T>())
                return found;
            QTest::qWait(10);
        }
        return nullptr;
    }
    template <typename T>
    static T* visible() {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<T*>(widget); dialog && dialog->isVisible())
                return dialog;
        return nullptr;
    }
    leads::LidItem lid(const QString& id) const { return state->findLoadedLid(id).value_or(leads::LidItem()); }

    ShellFixture fixture;
    std::unique_ptr<QWidget> host;
    std::unique_ptr<leads::LidsPageState> state;
};

}  // namespace kavsar::testing
