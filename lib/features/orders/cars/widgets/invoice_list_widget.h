#pragma once

#include "core/page_fwd.h"

#include <QDate>
#include <QList>
#include <QWidget>

#include <boost/json/fwd.hpp>

#include <optional>

namespace kavsar::orders {

// The car's expenses of one day, in the order the server sent them, each a card with its
// amount, note, pay method and time. An expense without an integer "createdAt" (epoch
// milliseconds) belongs to no day and is never listed.
class InvoiceListWidget : public QWidget {
    Q_OBJECT

public:
    InvoiceListWidget(const QList<boost::json::object>& invoices, QDate day, const Tr& tr, QWidget* parent = nullptr);

    qsizetype cardCount() const { return m_cards; }

    // An amount as the server wrote it: an integer its digits, a decimal number its shortest
    // form with at least one decimal digit ("150000.0"); none when absent.
    static std::optional<QString> amountText(const boost::json::value* amount);

private:
    qsizetype m_cards = 0;
};

}  // namespace kavsar::orders
