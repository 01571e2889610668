#pragma once

// The goods lines of the purchase form, drawn from the editor's state: a wide table when the
// window is wider than 900, cards below that. Every edit becomes an event of the editor's
// state container; what the table keeps is the text of its fields (per line, so lines of
// one product keep their own), which cards are open and nothing else.

#include "features/purchases/editor/bloc/edit_purchase_state.h"
#include "features/purchases/editor/view/purchase_services.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <optional>

class QTableWidget;

namespace kavsar::purchases {

class EditPurchaseBloc;
class InfoPill;

class PurchaseLineTable : public QWidget {
    Q_OBJECT

public:
    // The wide table is drawn for windows wider than this.
    static constexpr int kNarrowUpTo = 900;

    PurchaseLineTable(EditPurchaseBloc& bloc, PurchaseServices services, QWidget* parent = nullptr);

    // A line field holds text that does not read as a number: the purchase must not be saved.
    bool hasUnreadable() const { return !m_unreadable.isEmpty(); }
    bool isWide() const { return m_wide; }

    // The wide table's row for a product name: 15 per 30 characters (1 to 8 lines) and 49.
    static int rowHeightFor(const QString& productName);
    // The markup shown from so'm values: one decimal with a plain point, "0" without a buy value.
    static QString marginText(double buySom, double saleSom);
    // The copies of a label print from the typed text: 1 when it does not read, at most 5000.
    static qint64 labelCopies(const QString& text);

Q_SIGNALS:
    // The set of unreadable fields changed.
    void unreadableChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    enum class Field { quantity, buyPrice, salePrice, extraCost };
    struct FieldText {
        QString text;
        bool typed = false;  // typed by the user; otherwise written from the line
    };
    struct LineTexts {
        FieldText fields[4];
    };
    // The prices of a line as its fields read now: in the line's currencies and in so'm.
    struct PriceCheck {
        double buy = 0.0;
        double sale = 0.0;
        double buySom = 0.0;
        double saleSom = 0.0;
        bool belowCost = false;
    };
    // The widgets of one drawn line that change without a rebuild.
    struct DrawnLine {
        QPointer<QLineEdit> fields[4];
        QPointer<QLineEdit> margin;
        QPointer<QLabel> total;
        QPointer<QLabel> buyCaption;
        QPointer<QLabel> saleCaption;
        QPointer<InfoPill> sum;
    };

    void onState();
    // Builds the rows or cards again when `rebuild` or when the lines no longer look the
    // same; otherwise brings the drawn ones up to date.
    void draw(const EditPurchaseState& state, bool rebuild);
    void drawWide(const EditPurchaseState& state);
    void drawNarrow(const EditPurchaseState& state);
    // Brings fields the user has not typed in, totals, markups and marks up to the lines;
    // with `unchangedFrom`, only the lines that differ from it.
    void refresh(const EditPurchaseState& state, const EditPurchaseState* unchangedFrom);
    // The same lines with the same switches, names and (in the cards) details.
    bool looksTheSame(const EditPurchaseState& before, const EditPurchaseState& now) const;
    QString programText(const PurchaseProductsDto& line, Field field) const;
    FieldText& textOf(const QString& lineId, Field field);
    PriceCheck priceCheck(const QString& lineId, const PurchaseProductsDto& line) const;
    QLineEdit* lineField(const QString& lineId, Field field, QWidget* parent);
    void styleField(const QString& lineId, Field field, QLineEdit* edit, bool belowCost) const;
    void onLineEdited(const QString& lineId, Field field, QLineEdit* edit);
    void setUnreadable(const QString& key, bool unreadable);
    void resetPriceText(const QString& lineId, Field field);
    void switchCurrency(const QString& lineId, Field field, bool toDollar);
    void applyMargin(const QString& lineId, QLineEdit* margin);
    void remove(const QString& lineId);
    int indexOf(const QString& lineId) const;
    QCoro::Task<void> editLineProduct(QString lineId);
    QCoro::Task<void> printLabels(QString lineId);
    void watchWindow();

    EditPurchaseBloc& m_bloc;
    PurchaseServices m_services;
    std::optional<EditPurchaseState> m_drawn;
    bool m_wide = false;
    bool m_built = false;
    QHash<QString, LineTexts> m_texts;
    QSet<QString> m_unreadable;  // line id ":" field
    QSet<QString> m_openCards;   // line ids
    QHash<QString, DrawnLine> m_lines;
    QPointer<QWidget> m_window;

    QWidget* m_empty;
    QTableWidget* m_table;
    QScrollArea* m_cards;
    QVBoxLayout* m_cardColumn;
};

}  // namespace kavsar::purchases
