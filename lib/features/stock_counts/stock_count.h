#pragma once

// A count in progress of one branch: its lines in the order added, kept unique, with the
// totals of what the counted amounts differ from the stock kept up to date line by line, so
// a scan into a count of many thousands of products costs no more than into a short one.

#include "features/stock_counts/reviziya_model.h"

#include <QByteArray>
#include <QDate>
#include <QFuture>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace kavsar::stock_counts {

class StockCount {
public:
    // Which lines count as the same product: the new-count screen wants both ids equal, the
    // uncounted products tab one of them.
    enum class Sameness { BothIds, EitherId };

    struct Totals {
        int lines = 0;
        int unreadable = 0;   // lines whose counted field is blank, not a number or below 0
        double shortage = 0;  // sum of the differences below 0 (negative)
        double surplus = 0;   // sum of the differences above 0
        bool operator==(const Totals&) const = default;
    };

    explicit StockCount(QString branchId = QString()) : m_branchId(std::move(branchId)) {}

    const QString& branchId() const { return m_branchId; }
    const QList<CountLine>& lines() const { return m_lines; }
    bool isEmpty() const { return m_lines.isEmpty(); }
    const Totals& totals() const { return m_totals; }

    // False, and nothing changes, when the same product is listed already.
    bool add(CountLine line, Sameness sameness = Sameness::BothIds);
    // The line listed for a scanned code, or -1.
    int indexOfBarcode(const QString& code) const;
    void setQuantityText(int index, const QString& text);
    void remove(int index);
    // Empties the count and gives it to another branch.
    void restart(QString branchId);

    // Why the count cannot be saved as it stands, or none.
    std::optional<QString> problem() const;

    // The body of POST "/loss": one element per line with counted minus stock in both
    // "amount" and "quantity"; a variant is sent by its variant id alone.
    boost::json::object saveBody(const QString& userId, const QDate& date, const QString& comment) const;
    // The comment as saveBody sends it.
    static QString sentComment(const QString& comment);
    static boost::json::object lossProductDto(const CountLine& line);
    // saveBody() as the bytes that go out, written on a worker thread from a copy of the
    // count: a count of 20,000 lines takes about a third of a second to write, which the
    // event thread would stand still for. Changes to the count meanwhile do not reach it.
    QFuture<QByteArray> writeSaveBody(const QString& userId, const QDate& date, const QString& comment) const;

private:
    static QString bothKey(const CountLine& line);
    void count(const CountLine& line, int sign);
    void reindex();
    // Files `line`, standing at `index`, under its ids and barcode.
    void indexLine(const CountLine& line, int index);

    QString m_branchId;
    QList<CountLine> m_lines;
    QHash<QString, int> m_byBothIds;
    QHash<QString, int> m_byProductId;
    QHash<QString, int> m_byVariantId;
    QHash<QString, int> m_byBarcode;
    Totals m_totals;
};

}  // namespace kavsar::stock_counts
