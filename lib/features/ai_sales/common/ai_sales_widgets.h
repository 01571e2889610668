#pragma once

// Small pieces the AI sales pages share: pills, titled sections, icon buttons, notices and
// the picture file chooser.

#include "core/page_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <QColor>
#include <QCoroTask>
#include <QFrame>
#include <QString>
#include <QStringList>
#include <QTime>

#include <chrono>
#include <functional>
#include <optional>

namespace kavsar::ai_sales {

// Chooses picture files (jpg, jpeg, png, webp): several or one; none when cancelled.
using PickPictures = std::function<QCoro::Task<QStringList>(QWidget* context, bool several)>;
PickPictures desktopPicturePicker();

// A pill of `color` text on the same colour at 12 % (plain text), drawn by the sheet from the
// colour's ink name.
QLabel* makeChip(const QString& text, const QColor& color, QWidget* parent);
// The name the sheet knows one of the pages' inks by ("green", "blue", ...); empty for another colour.
QString inkName(const QColor& color);
// A label of plain text, bold and larger by `pointsMore` when asked.
QLabel* textLabel(const QString& text, QWidget* parent, bool bold = false, qreal pointsMore = 0, bool wrap = false);
// A flat icon button with a translated tool tip.
QToolButton* iconButton(const Tr& tr, const QString& icon, const QColor& color, const QString& toolTipKey,
                        const QString& objectName, QWidget* parent);
// A push button with an icon and a translated text; `role` "primary" or "danger" fills it.
QPushButton* textButton(const Tr& tr, const QString& key, const QString& icon, const QString& objectName,
                        QWidget* parent, const QString& role = {});

// A time of day chosen in a small dialog opened on `initial`; none when cancelled. Named
// `objectName`, its field `objectName` + "Field" and its OK button `objectName` + "Ok".
QCoro::Task<std::optional<QTime>> pickTimeOfDay(const Tr& tr, QWidget* context, QTime initial, QString objectName);

// A white card with a thin border: a bold title and a grey subtitle over the body.
class SectionCard : public QFrame {
    Q_OBJECT

public:
    SectionCard(const Tr& tr, const QString& titleKey, const QString& subtitleKey, QWidget* parent = nullptr);

    QVBoxLayout* body() const { return m_body; }
    // A button on the title's right.
    void setTrailing(QWidget* trailing);

private:
    QVBoxLayout* m_body;
    QWidget* m_titleRow;
};

// The notice bar of a page, only while the page is shown: green, or red for an error.
void showNotice(QWidget* page, const QString& text, bool error, bool atTop, std::chrono::milliseconds duration);

}  // namespace kavsar::ai_sales
