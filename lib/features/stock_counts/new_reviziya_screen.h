#pragma once

// One stock count of a branch: products found by name or by a scanned code (a scanner
// types into the search box), the amount really found for each, a comment, and the save.
// The lines are the stock-taking page's count, edited in place, so lines entered here stay
// when the screen is left without saving.

#include "core/page_fwd.h"
#include "core/repositories/lost_answer.h"
#include "kit/widgets/widget_fwd.h"

#include <boost/json/object.hpp>

#include <QList>
#include <QWidget>

class QTimer;

namespace kavsar::stock_counts {

class StockCount;
struct CountLine;

class NewReviziyaScreen : public QWidget {
    Q_OBJECT

public:
    // The comment field starts with `comment`.
    NewReviziyaScreen(ApiClient& client, const Tr& tr, StockCount& count, QWidget* parent = nullptr,
                      const QString& comment = QString());
    ~NewReviziyaScreen() override;

    // The last message shown at the foot of the screen.
    QString message() const;
    QString comment() const;
    // Whether a save whose answer was lost may have stored the count.
    bool holdsLostCount() const { return m_counts.holdsLost(); }

Q_SIGNALS:
    // The screen is done: `saved` after a count the server took.
    void finished(bool saved);

private:
    void searchProducts(const QString& text);
    void addEntries(const QList<boost::json::object>& entries, const QString& searched);
    void chooseAmong(const QList<boost::json::object>& entries, const QString& searched);
    void submit();
    void renderLines();
    void fillRow(int row);
    void renderRow(int row);
    void renderTotals();
    void say(const QString& text, const char* tone);

    ApiClient& m_client;
    const Tr& m_tr;
    StockCount& m_count;
    QLineEdit* m_search;
    QLineEdit* m_comment;
    QTableWidget* m_lines;
    QLabel* m_totals;
    QLabel* m_message;
    QPushButton* m_save;
    QProgressBar* m_progress;
    QTimer* m_searchTimer;
    // A count carries nothing that tells a resend from a new one.
    WriteOnce m_counts;
    bool m_filling = false;
    bool m_saving = false;
};

}  // namespace kavsar::stock_counts
