#pragma once

// The small controls of the purchase form: a line's two currency switches, a captioned value,
// a line's expiry date, the purchase date and the purchase note. Those that change the
// purchase send their events to the editor's state container; the others call their owner.

#include "core/page_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QDateTime>
#include <QFrame>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QDateEdit;

namespace kavsar {
class NumberFormatStore;
}  // namespace kavsar

namespace kavsar::purchases {

class EditPurchaseBloc;

// A number typed into a purchase field in the chosen number format (a decimal comma counts
// where the comma does not group digits); none when the text does not read.
std::optional<double> readPurchaseNumber(const NumberFormatStore& formats, const QString& text);

// The two currency switches of a line, sharing the width: "Harid narxi dollordami?" and
// "Sotish narxi dollordami?". Each reports the opposite of its flag.
class DollarToggleRow : public QWidget {
    Q_OBJECT

public:
    DollarToggleRow(bool isBuyDollar, bool isSaleDollar, std::function<void(bool)> onBuyChanged,
                    std::function<void(bool)> onSaleChanged, QWidget* parent = nullptr);

    // Marks `button` as a currency switch showing `on`: the sheet fills it in the primary colour
    // while its flag is on, white with a grey border while it is off.
    static void markPill(QPushButton& button, bool on);

    QPushButton* buyButton() const { return m_buy; }
    QPushButton* saleButton() const { return m_sale; }

private:
    QPushButton* m_buy;
    QPushButton* m_sale;
};

// A captioned value in a white rounded box with its icon in a light blue square; both texts
// end in an ellipsis when the box is too narrow.
class InfoPill : public QFrame {
    Q_OBJECT

public:
    InfoPill(const QString& icon, const QString& label, const QString& value, QWidget* parent = nullptr);

    QString label() const { return m_label; }
    QString value() const { return m_value; }
    void setValue(const QString& value);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void elide();

    QString m_label;
    QString m_value;
    QLabel* m_caption;
    QLabel* m_shown;
};

// A line's expiry date drawn like an info pill across its parent's width: "Yaroqlilik
// muddati" over the day, or "Tanlang" while there is none. A click opens a calendar from
// yesterday to 1 January 2100; a chosen day goes to `onChanged` first and then to the line
// (found again by its id, since lines may move while the calendar is open).
class ProductExpirationPill : public QFrame {
    Q_OBJECT

public:
    ProductExpirationPill(EditPurchaseBloc& bloc, QString lineId, std::optional<QDateTime> date,
                          std::function<void(const QDateTime&)> onChanged = {}, QWidget* parent = nullptr);

    // The day as "yyyy-MM-dd" (the date part of its ISO text), "Tanlang" without one.
    static QString format(const std::optional<QDateTime>& date);

    QString valueText() const;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QCoro::Task<void> pick();

    EditPurchaseBloc& m_bloc;
    QString m_lineId;
    std::optional<QDateTime> m_date;
    std::function<void(const QDateTime&)> m_onChanged;
    InfoPill* m_pill;
    bool m_picking = false;
};

// The purchase date under the "payment_date" header, following the editor's state. While
// the purchase has no date (a new or cleared form) it shows today and, once it is on screen,
// dates the purchase now.
class PurchaseDatePicker : public QWidget {
    Q_OBJECT

public:
    PurchaseDatePicker(EditPurchaseBloc& bloc, const Tr& tr, QWidget* parent = nullptr);

    QDateEdit* field() const { return m_field; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void follow();

    EditPurchaseBloc& m_bloc;
    QDateEdit* m_field;
    bool m_datingQueued = false;
};

// The purchase note: one to three lines with the hint "purchase_form.note_hint" and a clear
// button at its end. It takes the note of the state when first shown; every edit and the
// clear button send the whole text. A note the form replaced (cleared, a draft restored) is
// shown unless the user is typing in it.
class DescriptionTextfield : public QWidget {
    Q_OBJECT

public:
    DescriptionTextfield(EditPurchaseBloc& bloc, const Tr& tr, QWidget* parent = nullptr);

    QPlainTextEdit* field() const { return m_field; }
    QToolButton* clearButton() const { return m_clear; }

private:
    void follow();
    void fitLines();

    EditPurchaseBloc& m_bloc;
    QPlainTextEdit* m_field;
    QToolButton* m_clear;
    bool m_shownOnce = false;
};

}  // namespace kavsar::purchases
