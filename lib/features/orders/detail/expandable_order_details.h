#pragma once

#include "core/page_fwd.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

namespace kavsar::orders {

// Labelled facts of an order as tiles, in the order given; the caller chooses the labels.
class ExpandableOrderDetails : public QWidget {
    Q_OBJECT

public:
    using Entries = QList<QPair<QString, QString>>;  // label, value
    static constexpr int kTwoColumnsFrom = 620;

    ExpandableOrderDetails(Entries entries, const Tr& tr, QWidget* parent = nullptr);

    // The icon of a label, in Uzbek or in the current language; a general one for any other.
    static QString getIcon(const QString& label, const Tr& tr);
};

}  // namespace kavsar::orders
