#pragma once

// The small pieces the bot's pages and dialog share: the titled card, the switch row, the
// translated field, and the notice bar a caller waits for.

#include "kit/widgets/input_filters.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QFrame>
#include <QString>

#include <exception>
#include <functional>
#include <optional>

namespace kavsar {
class IosTextField;
class Tr;
enum class KeyboardType;
}  // namespace kavsar

namespace kavsar::messenger_bot {

// A white card with a thin border, its title in bold and the content under it.
class SectionCard : public QFrame {
    Q_OBJECT

public:
    // `title` is a translation key (the Uzbek text).
    SectionCard(const Tr& tr, const QString& title, QWidget* parent = nullptr);

    QVBoxLayout* body() const { return m_body; }
    QLabel* titleLabel() const { return m_title; }

private:
    QLabel* m_title;
    QVBoxLayout* m_body;
};

// A row of a bold title over a grey line, with the switch at its right; named `name`, its
// switch `name` + "Switch".
struct SwitchRow {
    QWidget* row = nullptr;
    QAbstractButton* toggle = nullptr;
    QLabel* icon = nullptr;
};
SwitchRow switchRow(const Tr& tr, const QString& name, const QString& title, const QString& line,
                    const QString& iconName, QWidget* parent);

// The shared rounded field, its label and hint in the interface language.
IosTextField* botField(const Tr& tr, const QString& name, const QString& label, const QString& hint, int minLines,
                       int maxLines, QList<InputFilter> filters = {}, std::optional<KeyboardType> keyboard = {},
                       bool counter = false, QWidget* parent = nullptr);

// A grey (or red, for an error) line in the interface language.
QLabel* noteLabel(const Tr& tr, const QString& name, const QString& text, QWidget* parent);
// A red line in the interface language, hidden until there is something to say; `bold` for the
// one over a whole settings page.
QLabel* errorNote(const Tr& tr, const QString& name, const QString& text, QWidget* parent, bool bold = false);

// The red tutorial button of `link` labelled with the translation of "tutorial_video"; none
// when the link is not set.
QWidget* tutorialButton(const Tr& tr, const QString& name, const QString& link, QWidget* parent);

// The top bar of a list page: its bold title `titleKey`, the tutorial button of `videoLink`
// when there is one, and a flat refresh button named `refreshName`.
struct ListPageBar {
    QHBoxLayout* row = nullptr;
    QWidget* tutorial = nullptr;
    QPushButton* refresh = nullptr;
};
ListPageBar listPageBar(const Tr& tr, const QString& titleKey, const QString& tutorialName, const QString& videoLink,
                        const QString& refreshName, QWidget* page);

// The page's primary button with the add sign before `textKey`, floating over the page at its
// lower right: it goes back there whenever the page changes size or the language its text.
// A page that adds widgets over it calls moveToLowerRight to raise it above them again.
QPushButton* floatingAddButton(const Tr& tr, const QString& objectName, const QString& textKey, QWidget* page);
void moveToLowerRight(QPushButton& button);

// Shows `page`, named `objectName`, over the whole of the window it was made in, on its own
// filled background.
void showOverWindow(QWidget& page, const QString& objectName);

// The closing row of the bot's settings, side by side at equal widths: "Bekor qilish", named
// `name` + "Cancel", and the save button, named `name` + "Save", whose text its owner sets.
struct SettingsFooter {
    QPushButton* cancel = nullptr;
    QPushButton* save = nullptr;
};
SettingsFooter addSettingsFooter(QBoxLayout& row, const Tr& tr, const QString& name, std::function<void()> cancel,
                                 std::function<void()> save, QWidget* parent);

// The bar at the top of the window for 2 s: green with a tick, or red with an error sign;
// completes once it has gone. Nothing is shown without a window.
QCoro::Task<void> showBotNotice(QWidget* context, QString text, bool error);

// A scroll area over a column at most `maxWidth` wide, centred in it; the column's layout, whose
// items are 12 apart, goes to `list`.
QScrollArea* centredList(int maxWidth, QVBoxLayout*& list, QWidget* parent);

// Puts "Sozlamalar o‘qilmadi: " and the failure on the label, shows it and gives the text.
QString showReadFailure(QLabel& label, const Tr& tr, std::exception_ptr error);

}  // namespace kavsar::messenger_bot
