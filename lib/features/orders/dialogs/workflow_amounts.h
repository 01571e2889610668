#pragma once

#include "core/page_fwd.h"
#include "core/orders/waiting_service.h"

#include <QList>
#include <QString>

#include <optional>

namespace kavsar {
class AppNumberFormatter;
}  // namespace kavsar

namespace kavsar::orders {

// The product lines a status change edits and sends (see WaitingProductUpdate).
using WorkflowProductLines = QList<WaitingProductUpdate>;

// The lines a status change starts from: the order's lines with their stock figure, the total
// of each recomputed and rounded to the minor unit.
WorkflowProductLines workflowProductLines(const Waiting& order);

// A number as the order dialogs write it: digits grouped by three with a space, and two
// decimals only when the value is not whole (4321 -> "4 321", 4321.5 -> "4 321.50").
QString workflowNumber(double value);
// A sum of money in `money`'s format followed by " so‘m" (the unit in the interface language).
QString workflowMoney(const Tr& tr, const AppNumberFormatter& money, double value);
// Typed amount text: spaces dropped and "," read as "."; none for none and for text that is
// not a number (also "nan", "inf" and overflow).
std::optional<double> parseWorkflowNumber(const std::optional<QString>& text);

// Σ quantity × salePrice over the lines.
double workflowProductsTotal(const WorkflowProductLines& lines);
// What is still to pay after the advance, never below 0; both sides are rounded to the
// minor unit first, so a remainder of a fraction of a tiyin never asks for a payment.
double workflowRemainingAfterProducts(const WorkflowProductLines& lines, double advancePayment);
// Some line that carries a stock figure ("availableAmount") asks for more than it.
bool workflowHasInsufficientProduct(const WorkflowProductLines& lines);

// The amount field's formatting as the user types: spaces and "," accepted, the whole part
// grouped by three, anything else refused by keeping the previous text.
class WorkflowAmountInputFormatter {
public:
    struct Value {
        QString text;
        int cursor = 0;
        bool operator==(const Value&) const = default;
    };

    Value formatEditUpdate(const Value& oldValue, const Value& newValue) const;
};

}  // namespace kavsar::orders
