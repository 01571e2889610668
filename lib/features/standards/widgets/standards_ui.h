#pragma once

// What the standards and scores pages share: the objects they are built over, their notice
// bars, cards and the console they report failures to.

#include "core/page_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <QLoggingCategory>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

class QMenu;

namespace kavsar::staff {
class PageStack;
}

namespace kavsar::standards {

Q_DECLARE_LOGGING_CATEGORY(lcStandards)

struct StandardsContext {
    ApiClient& client;
    const Tr& tr;
};

// A dark bar at the bottom of the window for 4 s, as a snack bar.
void standardsSnack(QWidget* context, const QString& text);
// A bar at the top of the window: green with a check, or red with an error sign.
void standardsNotice(QWidget* context, const QString& text, bool error, std::chrono::milliseconds duration);

// Hides a page's own title once it stands in a page stack, whose bar names it already.
void hideTitleWhenStacked(QWidget& page, QWidget& title);

// A list page's base, the first page of its page stack: a column, named `baseName`, that starts
// with the bold title (hidden when stacked) and a refresh button, over the scroll area the page
// fills. The title's, button's and scroll's object names begin with `name`.
struct ListPageBase {
    std::unique_ptr<QWidget> widget;
    QVBoxLayout* column;
    QScrollArea* scroll;
};
ListPageBase listPageBase(QWidget& page, const Tr& tr, const QString& baseName, const QString& titleKey,
                          const QString& name, std::function<void()> refresh);

// Ends the base with its scroll and a primary "+ " button at the bottom right, named `addName`
// and saying `addKey` in `tr`'s language, and puts it under a page stack that fills `page`.
// The button's click is the caller's.
struct StackedListPage {
    staff::PageStack* stack;
    QPushButton* add;
};
StackedListPage stackListPage(QWidget& page, const Tr& tr, ListPageBase base, const QString& addName,
                              const QString& addKey);
// A card's flat three-dot button ("Amallar") at the top of `row`, named `objectName`, whose
// click opens the menu it gives at once, without the arrow Qt draws beside such a button.
QMenu* addCardMenu(QHBoxLayout& row, QWidget* card, const Tr& tr, const QString& objectName);

// Puts `body` in the scroll area; the previous body is deleted later, since the click or menu
// entry being handled may be one of its widgets.
void replaceScrollBody(QScrollArea& area, QWidget* body);

// A white card with a light border; its layout is the caller's.
QWidget* standardsCard(QWidget* parent, const QString& objectName);
// Adds `field` to `column` under a label of the translation of `key`, which shares the field's
// parent and is named after it ("<name>Label").
void addUnderLabel(QVBoxLayout& column, const Tr& tr, const QString& key, QWidget& field);
// A box for a few lines of text, holding `text`: two lines high, growing to four.
QPlainTextEdit* fewLinesEditor(const QString& text, QWidget* parent, const QString& objectName);
// Asks before something named `name` is deleted: `titleKey` over the quoted name and the text of
// `questionKey`, with a red "Ha, o‘chirish". Runs `remove` on it while `page` still stands.
void askToDelete(QWidget& page, const Tr& tr, const QString& titleKey, const QString& name, const QString& questionKey,
                 std::function<void()> remove);
// A card's text under its `name` in `texts`, cut with an ellipsis to two lines of the name's font.
void addTwoLineText(QVBoxLayout& texts, const QLabel& name, const QString& text, const QString& objectName);
// A round badge with a position in a list (1, 2, ...).
QLabel* positionBadge(qsizetype position, QWidget* parent);
// A small rounded chip of text in its tone's colour on a light ground of it.
enum class ChipTone { blue, green };
QLabel* standardsChip(const QString& text, QWidget* parent, const QString& objectName, ChipTone tone = ChipTone::blue);

// A score as the history and the panel write it: "+" before 0 and above.
QString signedScore(qint64 score);

}  // namespace kavsar::standards
