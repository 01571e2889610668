#pragma once

// The look the two services pages share: the title bar, the list of row cards under a loading
// ring, a row card with its edit and delete buttons, the floating add button and the notice bar
// at the top of the window.

#include "kit/widgets/widget_fwd.h"

#include <QColor>
#include <QString>

#include <functional>

namespace kavsar {
class Tr;
}

namespace kavsar::services {

// A label showing translation key `key`, re-set when the language changes.
QLabel* translatedLabel(const Tr& tr, const QString& key, QWidget* parent, const QString& objectName = {});

// The page's title bar with `titleKey` in bold.
QWidget* titleBar(const Tr& tr, const QString& titleKey, QWidget* parent);

// The page's body: the loading ring named `loadingName` first, then the cards' column in a
// scroll area named `listName`, with room under it for the floating button.
struct CardList {
    QStackedWidget* body;
    QVBoxLayout* list;
};
CardList cardList(QWidget* parent, const QString& loadingName, const QString& listName);

struct RowCard {
    QFrame* card;
    QLabel* title;
    QLabel* subtitle;
};

// A white card: the icon, `title` in bold over `subtitle` (both plain text), and the edit and
// delete buttons, which run `onEdit` and `onDelete`.
RowCard rowCard(const Tr& tr, const QString& icon, const QString& title, const QString& subtitle,
                std::function<void()> onEdit, std::function<void()> onDelete, QWidget* parent);

// The round "+" button that floats in the bottom right corner of `page`.
QPushButton* floatingAddButton(const Tr& tr, QWidget* page, const QString& objectName);
void placeFloatingButton(QPushButton& button);

// The notices of the pages: a bar at the top of the window for 3 s, the white icon on the colour.
struct Notice {
    static inline const QColor kSuccess = QColor::fromRgba(0xFF388E3C);
    static inline const QColor kDeletion = QColor::fromRgba(0xFFF57C00);
    static inline const QColor kError = QColor::fromRgba(0xFFD32F2F);
};
void showNotice(QWidget* context, const QString& message, const QColor& colour, const QString& icon,
                const QString& name);

}  // namespace kavsar::services
