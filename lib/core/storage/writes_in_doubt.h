#pragma once

// What the program knows of the writes that move money or stock, beyond any one form: the
// writes whose answer said nothing (dropped, cut, a 5xx), and which like writes the server is
// known to hold. It lives below the widgets and in the preferences store, so that a form left
// and opened again, another form of the same write, or the program started again after a
// crash still asks the server's records before such a write goes out a second time.

#include <QString>

#include <memory>
#include <optional>

class QSettings;

namespace kavsar {

// How far before its sending a lost write's stored time may lie: the server stamps records
// with its own clock, which need not agree with the client's.
inline constexpr qint64 kLostWriteClockSlackMs = 10 * 60 * 1000;

// A write in doubt is given up after this long: a look-up that never came by then would
// find nothing the shop still remembers, and the store must not grow without end.
inline constexpr qint64 kDoubtLifetimeMs = 48LL * 60 * 60 * 1000;

// Writes are grouped by kind ("trade", "customer-repayment", ...): writes of one kind are
// alike when their identity is the same text, and records of one kind are counted by a key of
// what they show. Times are the sender's clock in epoch milliseconds. Identities and keys are
// kept as digests, so the store holds no amounts or names.
class WritesInDoubt {
public:
    // The writes sent to the server `server` names (its origin: a doubt about a write belongs
    // to the server it went to). `store` null: kept in memory only.
    WritesInDoubt(std::shared_ptr<QSettings> store, const QString& server);
    ~WritesInDoubt();
    WritesInDoubt(const WritesInDoubt&) = delete;
    WritesInDoubt& operator=(const WritesInDoubt&) = delete;

    // A write that went out and whose answer said nothing: the records must be asked before
    // a write of the same identity goes out.
    void addDoubt(const QString& kind, const QString& identity, qint64 sentAtMs);
    // When a write of that identity is in doubt: the earliest sending not yet looked up.
    std::optional<qint64> doubtAbout(const QString& kind, const QString& identity) const;
    // The records said whether that sending is stored: it is no longer in doubt.
    void settle(const QString& kind, const QString& identity, qint64 sentAtMs);
    // Whether any write of the kind is in doubt.
    bool holdsDoubt(const QString& kind) const;

    // The server holds a write of this key, sent at `sentAtMs`: its answer said so, or a
    // look-up found it.
    void addKnown(const QString& kind, const QString& key, qint64 sentAtMs);
    // Whether the records, holding `held` entries like `key` since a lost write was sent (with
    // the clocks' slack), hold it too: more of them than the ones known since then. Found, it
    // is known from now on.
    bool claim(const QString& kind, const QString& key, qint64 sentAtMs, qsizetype held);

    // A stored record of the kind is this client's own write, answered or found: a look-up for
    // another lost write must not take it.
    void addKnownId(const QString& kind, const QString& id, qint64 atMs);
    bool knowsId(const QString& kind, const QString& id) const;

    // The time from which records may show a write sent at `sentAtMs`.
    static qint64 since(qint64 sentAtMs) { return sentAtMs - kLostWriteClockSlackMs; }

private:
    struct Book;
    Book read(const QString& kind) const;
    void write(const QString& kind, Book book);

    QString storeKey(const QString& kind) const;

    struct Memory;
    std::shared_ptr<QSettings> m_store;
    QString m_server;
    // Without a store.
    std::unique_ptr<Memory> m_memory;
};

}  // namespace kavsar
