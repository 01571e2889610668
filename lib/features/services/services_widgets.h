#pragma once

// The look the two services pages share: the title bar, the list of row cards under a loading
// ring, a row card with its edit and delete buttons, the floating add button and the notice bar
// at the top of the window.

#include "core/page_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <QColor>
#include <QString>

#include <functional>

namespace boost::json {
class array;
class object;
}  // namespace boost::json

namespace kavsar {
class AppDialog;
}  // namespace kavsar

namespace kavsar::services {

// A label showing translation key `key`, re-set when the language changes.
QLabel* translatedLabel(const Tr& tr, const QString& key, QWidget* parent, const QString& objectName = {});

// The page's title bar with `titleKey` in bold.
QWidget* titleBar(const Tr& tr, const QString& titleKey, QWidget* parent);

// A services page's column: the title bar with `titleKey`; the body, the loading ring named
// `loadingName` first, then the cards' column in a scroll area named `listName`, with room
// under it for the round "+" button named `addName`, which floats in the bottom right corner
// and runs `onAdd`. `onFirstShow` runs the first time the page is shown.
struct CardPage {
    QStackedWidget* body = nullptr;
    QVBoxLayout* list = nullptr;
    QPushButton* add = nullptr;
};
CardPage cardPage(const Tr& tr, QWidget* page, const QString& titleKey, const QString& loadingName,
                  const QString& listName, const QString& addName, std::function<void()> onAdd,
                  std::function<void()> onFirstShow);

// The page's loading ring while `loading`; otherwise its list holding, in order, the card
// `card` makes for each object of `rows`.
void showCards(const CardPage& page, bool loading, const boost::json::array& rows,
               const std::function<QFrame*(const boost::json::object& row, QWidget* parent)>& card);

// A form's dialog named `objectName`, deleted when closed, titled `editTitleKey` when it edits
// and `newTitleKey` when it adds, following the language.
AppDialog* formDialog(const Tr& tr, QWidget* window, bool editing, const QString& editTitleKey,
                      const QString& newTitleKey, const QString& objectName, int minimumWidth);

// The two-line description box of a form.
QPlainTextEdit* descriptionEdit(const QString& text, const QString& objectName, QWidget* dialog);

// The cancel and save buttons under a form, the save button its default; the save button, for
// the caller to wire.
QPushButton* formButtons(const Tr& tr, AppDialog* dialog, const QString& cancelName, const QString& saveName);

struct RowCard {
    QFrame* card;
    QLabel* title;
    QLabel* subtitle;
};

// A white card: the icon, `title` in bold over `subtitle` (both plain text), and the edit and
// delete buttons, which run `onEdit` and `onDelete`.
RowCard rowCard(const Tr& tr, const QString& icon, const QString& title, const QString& subtitle,
                std::function<void()> onEdit, std::function<void()> onDelete, QWidget* parent);

struct SentChange;

// A form's end once its change was sent: nothing when `page` or `form` is gone by then (null);
// otherwise `pressed` usable again and, when the change was not taken, the form left open with
// what was typed and the user told `failureKey` and why, in the notice `noticeName`; when it
// was, the form closed. Whether it closed.
bool closeSentForm(QWidget* page, AppDialog* form, QPushButton* pressed,
                   const Tr& tr, const SentChange& sent, const QString& failureKey, const QString& noticeName);

// The notices of the pages: a bar at the top of the window for 3 s, the white icon on the colour.
struct Notice {
    static inline const QColor kSuccess = QColor::fromRgba(0xFF388E3C);
    static inline const QColor kDeletion = QColor::fromRgba(0xFFF57C00);
    static inline const QColor kError = QColor::fromRgba(0xFFD32F2F);
};
void showNotice(QWidget* context, const QString& message, const QColor& colour, const QString& icon,
                const QString& name);

}  // namespace kavsar::services
