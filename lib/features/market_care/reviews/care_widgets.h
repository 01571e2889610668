#pragma once

// What the customer-care pages share: a text box that stops at its limit with a counter under
// it, the message bar at the bottom of the window, a picture from the server, the bold font,
// the top bar with its refresh button, the failed-load view with its retry button, the search
// row over a list and the glyph an empty or failed view opens with.

#include "core/page_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <QImage>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <exception>
#include <functional>

namespace kavsar {
class MultiLineInput;
}

namespace kavsar::market_care {

// The widget's font in bold, `scale` times its size.
QFont careBold(const QWidget& widget, qreal scale = 1.0);

// The refresh button of a page's top bar; the page connects what it reloads.
QToolButton* careRefreshButton(const Tr& tr, const QString& objectName, QWidget* parent);

// The top bar of a care page: the title `titleKey` in bold and the refresh button.
struct CareAppBar {
    QFrame* bar;
    QToolButton* refresh;
};
CareAppBar careAppBar(const Tr& tr, const QString& titleKey, const QString& titleName, const QString& refreshName,
                      QWidget* page);

// A failed load in the middle of a page: the failure's text over "Qayta urinish", named
// `namePrefix` + "Error", "ErrorText" and "Retry"; the page sets the text and connects the retry.
struct CareErrorView {
    QWidget* view;
    QLabel* text;
    QPushButton* retry;
};
CareErrorView careErrorView(const Tr& tr, const QString& namePrefix, QWidget* parent);

// The blue card a care page opens with (`objectName` in the style sheet): `icon` in white at its
// left, then the column `texts`, taking the rest of `row`, which the page fills.
struct CareIntro {
    QFrame* card;
    QHBoxLayout* row;
    QVBoxLayout* texts;
};
CareIntro careIntroCard(const QString& objectName, const QString& icon, QWidget* parent);

// The search field over a care list, with its magnifier, and the arrow beside it; Enter in the
// field and the arrow both run `search`. Named `namePrefix` + "Search" and "SearchGo".
struct CareSearchRow {
    QHBoxLayout* row;
    QLineEdit* field;
};
CareSearchRow careSearchRow(const Tr& tr, const QString& namePrefix, const QString& hintKey,
                            std::function<void()> search, QWidget* parent);

// The glyph `icon` centred in a label of its own, as the empty and failed views open.
QLabel* careCentredIcon(const QString& icon, const QColor& colour, int size, QWidget* parent);

// A box of `minLines` to `maxLines` lines that takes at most `limit` characters (typed or
// pasted), with "n / limit" under it.
class LimitedTextBox : public QWidget {
    Q_OBJECT

public:
    LimitedTextBox(int limit, int minLines, int maxLines, QWidget* parent = nullptr);

    MultiLineInput* box() const { return m_box; }
    QString text() const;
    void setText(const QString& text);
    int limit() const { return m_limit; }

Q_SIGNALS:
    void textEdited();

private:
    void enforce();

    int m_limit;
    MultiLineInput* m_box;
    QLabel* m_counter;
};

// A failure as the pages show it: the message of the services' own refusals, else what a user
// may be told of it (the server's message, its status or a plain word); never a type name.
QString careFailureText(const std::exception& error);

// The bar at the bottom of the window with `text`; a new one replaces the one shown.
void showCareMessage(QWidget* context, const QString& text, bool error = false, int seconds = 4,
                     const QColor& errorColor = QColor(0xD3, 0x2F, 0x2F));

// A square picture from an address the server gave, cut to fill: fetched only over http(s),
// never with the bearer token; `fallbackIcon` stands in without an address, while it loads
// and when it cannot be had.
class CarePicture : public QWidget {
    Q_OBJECT

public:
    enum class State { fallback, loading, shown };

    CarePicture(int side, QString fallbackIcon, QWidget* parent = nullptr);

    void setAddress(const QString& address);
    State state() const { return m_state; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void ask();

    int m_side;
    QString m_icon;
    QUrl m_address;
    State m_state = State::fallback;
    QImage m_image;
};

}  // namespace kavsar::market_care
