#pragma once

// The board of the return approvals page: one column per status, a request decided by
// dragging its card into another column (with the boards' shared card drag).

#include "core/page_fwd.h"

#include <boost/json/object.hpp>

#include <QList>
#include <QMap>
#include <QString>
#include <QWidget>
#include <vector>

#include <functional>
#include <optional>

class QFrame;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace kavsar {
class CardDrag;
}  // namespace kavsar

namespace kavsar::returns {

class ReturnBoard : public QWidget {
    Q_OBJECT

public:
    using CardFactory = std::function<QWidget*(const boost::json::object& request, QWidget* parent)>;
    using DropHandler = std::function<void(const boost::json::object& request, const QString& status)>;

    static const QStringList& statuses();

    ReturnBoard(const Tr& tr, CardFactory cards, DropHandler onDrop, QWidget* parent = nullptr);

    // The visible requests, grouped by status in list order; a column's count is the
    // server's count of that status when it has been read, else its number of cards.
    void showRequests(const std::vector<boost::json::object>& visible, const QMap<QString, int>& counts);
    QScrollArea* scrollArea() const { return m_scroll; }
    // The column a card would land in at `globalPos`, or the empty text.
    QString columnAt(const QPoint& globalPos) const;

private:
    struct Column {
        QString status;
        QFrame* frame = nullptr;
        QLabel* count = nullptr;
        QVBoxLayout* cards = nullptr;
    };
    void rebuild(const std::vector<boost::json::object>& visible, const QMap<QString, int>& counts);
    void highlight(const QString& status);

    const Tr& m_tr;
    CardFactory m_cards;
    DropHandler m_onDrop;
    QScrollArea* m_scroll;
    QList<Column> m_columns;
    std::vector<boost::json::object> m_requests;  // of the cards that can be picked up
    CardDrag* m_drag;
    // What came to be shown while a card was held; shown once it is let go.
    struct Pending {
        std::vector<boost::json::object> visible;
        QMap<QString, int> counts;
    };
    std::optional<Pending> m_pending;
};

}  // namespace kavsar::returns
