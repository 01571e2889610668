#pragma once

// What crosses the wire for stock-taking: the history of a branch's counts, the products
// not counted in a period, one count's lines, and the saving of a new count.

#include "core/page_fwd.h"
#include "features/stock_counts/reviziya_model.h"

#include <QByteArray>
#include <QCoroTask>
#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace kavsar {
class WriteOnce;
}  // namespace kavsar

namespace kavsar::stock_counts {

class StockCount;

// How a save ended: saved, refused by the server (with its text), not delivered, or not known
// whether the server stored it (its answer was lost and the history could not say).
struct CountSaveOutcome {
    enum class Kind { Saved, Refused, Failed, Unknown };
    Kind kind = Kind::Failed;
    QString message;
};

class ReviziyaService {
public:
    // The kind of a stock count among the writes in doubt.
    static constexpr const char* kCountWrites = "stock-count";

    explicit ReviziyaService(ApiClient& client) : m_client(client) {}

    // The first 10 counts of a branch, signed with the stored token; empty for an empty branch
    // id. A refusal, a failure and an answer of another shape are thrown, never read as no counts.
    QCoro::Task<QList<ReviziyaModel>> getLosses(QString branchId);
    // One page (from 1) of the products of a branch not counted from `start` to `end`
    // (the day after the period's last). None for an empty branch; a refusal, a failure and
    // an answer of another shape are thrown, never read as no products.
    QCoro::Task<std::optional<UnrevisedSummaryModel>> getUnrevisedSummary(QString branchId, QDate start, QDate end,
                                                                          int page, QString search);
    // The lines of one count; any answer but 200 with "success" true and a list is thrown.
    QCoro::Task<std::vector<boost::json::object>> lossDetails(QString countId, QString branchId);
    // POST "/loss" of `count`'s body written already (StockCount::writeSaveBody, with
    // `comment`); 200 and 201 save. `progress` hears how much of the body has gone out. A count
    // carries nothing that tells a resend from a new one, so one whose answer was lost is
    // looked for in the branch's history (a count of the comment, made since it was sent,
    // whose lines are the same products and differences) beyond those `counts` saw stored,
    // before anything more goes out.
    QCoro::Task<CountSaveOutcome> save(WriteOnce& counts, const StockCount& count, QString comment, QByteArray body,
                                       std::function<void(qint64 sent, qint64 total)> progress = {});

private:
    ApiClient& m_client;
};

}  // namespace kavsar::stock_counts
