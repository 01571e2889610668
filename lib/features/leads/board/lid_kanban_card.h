#pragma once

#include "core/page_fwd.h"
#include "features/leads/models/lid_records.h"
#include "features/leads/page/lid_page_hooks.h"
#include "kit/widgets/widget_fwd.h"

#include <QColor>
#include <QFrame>
#include <QList>
#include <QString>

#include <optional>

class QMenu;

namespace kavsar::leads {

// The first letters of the title's first two words, upper-cased; "L" for a blank title.
QString lidInitials(const QString& title);
// The probability bar's colour: green from 70, amber from 40, the card's colour below.
QColor lidProbabilityColor(int value, const QColor& cardColor);
// A column's width for the width the board is given (none: unbounded).
int lidColumnWidth(std::optional<int> boardWidth);
// A colour as the value of a card part's "tint" property ("12b76a").
QString lidTintKey(const QColor& color);
// The tints a card may use whatever its colour: the probability's green and amber, the
// reason's red.
QList<QColor> lidFixedTints();
// The rules that give the cards' tinted parts (pills, initials, call button, probability) each
// of `colors`, for the one sheet of the list that holds the cards: a sheet of each card's own
// would restyle its whole subtree once per card.
QString lidCardTintSheet(const QList<QColor>& colors);

// What one card shows, worked out once per build of the card.
struct LidCardData {
    LidItem lid;
    QString title;
    QString dateLine;
    std::optional<QString> phone;
    std::optional<QString> email;
    QColor color;
    bool selected = false;

    bool operator==(const LidCardData&) const = default;
};

// One lead on the board: head row with selection, initials, title and menu; the phone, e-mail,
// responsible, call-back, status, reason, probability and note rows below. A tap on the body
// opens the details (through the board's drag controller, which tells taps from drags).
class LidKanbanCard : public QFrame {
    Q_OBJECT

public:
    LidKanbanCard(LidCardData data, const LidCardActions& actions, const Tr& tr, QWidget* parent = nullptr);

    const LidCardData& data() const { return m_data; }

Q_SIGNALS:
    void selectionToggled(const kavsar::leads::LidItem& lid, bool selected);

private:
    void addActionMenu(QLayout* row, const LidCardActions& actions, const Tr& tr);
    QMenu* makeActionMenu(QToolButton& button, const LidCardActions& actions, const Tr& tr);

    LidCardData m_data;
    QCheckBox* m_select = nullptr;
};

}  // namespace kavsar::leads
