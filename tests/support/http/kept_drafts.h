#pragma once

// The work kept when the server ends a session, wired as the application wires it: whatever
// the open pages hold is kept each time the client's token is refused. It starts with no
// kept work for the signed-in user and no draft of the key under test.

#include "core/api_client/steps/token_step.h"
#include "core/storage/persistent_storage.h"
#include "core/storage/session_drafts.h"
#include "support/http/client_fixture.h"
#include "support/http/run_task.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace kavsar::testing {

class KeptDrafts {
    // Before the drafts, which keep in it.
    PersistentStorage m_storage;

public:
    KeptDrafts(ClientFixture& fixture, QString draftKey, QString userId = QStringLiteral("u-1"))
        : m_storage(fixture.preferences()),
          drafts(m_storage, *fixture.userStorage),
          m_fixture(fixture),
          m_draftKey(std::move(draftKey)),
          m_userId(std::move(userId)) {
        runTask(m_storage.remove(m_draftKey));
        runTask(m_storage.remove(SessionDrafts::slotKey(m_userId)));
        QObject::connect(&fixture.client->tokenStep(), &TokenStep::tokenRefused, &m_wiring,
                         [this] { drafts.keepOpenWork(); });
    }

    // What the end of a session kept for the user, as stored; none when nothing was kept.
    std::optional<QString> keptWork() const { return runTask(m_storage.read(SessionDrafts::slotKey(m_userId))); }
    bool keptForTheUser() const { return keptWork().has_value(); }
    // Whether the draft under test stands as its key's draft (given back and not yet taken).
    bool draftStands() const { return runTask(m_storage.read(m_draftKey)).has_value(); }
    // `userId` signs in (with a fresh token): the keys given back to it.
    QStringList signIn(const QString& userId) {
        m_fixture.signIn();
        runTask(m_fixture.userStorage->setUserId(userId));
        return runTask(drafts.restoreForSignedInUser());
    }
    // The keys the user of the session that ended is given back.
    QStringList signInAgain() { return signIn(m_userId); }
    const QString& draftKey() const { return m_draftKey; }

    SessionDrafts drafts;

private:
    ClientFixture& m_fixture;
    QString m_draftKey;
    QString m_userId;
    QObject m_wiring;
};

}  // namespace kavsar::testing
