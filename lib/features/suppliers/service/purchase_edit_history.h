#pragma once

// One edit of a purchase as its edit history shows it: who and when, the total and the debt
// before and after, and how the quantity of every earlier line changed. The records come
// from the supplier's history as the server wrote them.

#include <QDateTime>
#include <QList>
#include <QString>

namespace kavsar::purchases {
struct HistoryProductModel;
struct HistoryPurchaseModel;
}  // namespace kavsar::purchases

namespace kavsar::suppliers {

enum class LineChange { unchanged, changed, deleted };

struct EditedLine {
    QString productName;
    double oldQuantity = 0.0;
    double newQuantity = 0.0;
    double buyPrice = 0.0;
    LineChange change = LineChange::unchanged;
};

struct PurchaseEdit {
    QString editor = QStringLiteral("Noma'lum");
    QDateTime editDate;
    double oldTotal = 0.0;
    double newTotal = 0.0;
    double oldDebt = 0.0;
    double newDebt = 0.0;
    QList<EditedLine> lines;  // the lines before the edit, in their order
};

// Reads one record (a JSON object text with "editor", "editDate" and "oldData"). A record
// that is not of that form raises toolkit::json::JsonTypeError or JsonParseError; the
// dialog marks it as unreadable.
PurchaseEdit readPurchaseEdit(const QString& record, const purchases::HistoryPurchaseModel& purchase,
                              const QList<purchases::HistoryProductModel>& currentLines);

// A quantity as the history writes it: the shortest exact form with a decimal ("5.0").
QString historyQuantity(double value);

}  // namespace kavsar::suppliers
