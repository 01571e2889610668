#pragma once

// The work being entered when the server ends the session (a token it refuses, a refusal
// that signs out), which the sign-in page would otherwise throw away with the pages.

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace kavsar {

class PersistentStorage;
class UserStorage;

// A page names its unsaved work by the preference key under which it keeps its own draft of
// it (the purchase editor's "purchase_draft") and gives it in that draft's form. When the
// server ends the session, what each open page holds is kept in the preferences store, as the
// drafts themselves are, in a slot of the user who was signed in. After that user's next
// sign-in each kept draft becomes its key's draft again, so the page offers it as it offers
// any draft of its own, or goes to the key's own way back (the counter parks a cart);
// another user's sign-in leaves the slot alone.
class SessionDrafts {
public:
    // The page's unsaved work as its draft text, or none when it holds none.
    using Capture = std::function<std::optional<QString>()>;

    SessionDrafts(PersistentStorage& preferences, UserStorage& users);

    // Watches the page `owner` for as long as it lives.
    void watch(QObject* owner, QString draftKey, Capture capture);
    // A kept draft of `draftKey` is handed to `giveBack` instead of becoming that preference.
    void giveBackWith(QString draftKey, std::function<void(const QString& text)> giveBack);

    // The session was ended by the server: what the open pages hold is read at once (they go
    // with the session) and kept for the user of the session.
    QCoro::Task<void> keepOpenWork();

    // A user signed in: the drafts kept for that user become their keys' drafts again.
    // Answers their keys.
    QCoro::Task<QStringList> restoreForSignedInUser();

    // For a form with no draft of its own: the draft of `draftKey` given back after a sign-in,
    // once (it is removed as it is read), or none.
    QCoro::Task<std::optional<QString>> takeDraft(QString draftKey);

    // The preference key of a user's kept drafts.
    static QString slotKey(const QString& userId);

private:
    struct Source {
        QPointer<QObject> owner;
        QString draftKey;
        Capture capture;
    };

    PersistentStorage& m_preferences;
    UserStorage& m_users;
    QList<Source> m_sources;
    QHash<QString, std::function<void(const QString&)>> m_giveBacks;
};

}  // namespace kavsar
