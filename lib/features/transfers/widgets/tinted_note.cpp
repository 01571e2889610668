#include "features/transfers/widgets/tinted_note.h"

#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/style/surface.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kavsar::transfers {

namespace {

// The note's colour, faint, as its ground and its edge. By the box's own name: the labels inside
// are frames too.
QString noteSheet(const QString& name, const QColor& colour, double fill, double border) {
    const QString rgb = QStringLiteral("%1, %2, %3").arg(colour.red()).arg(colour.green()).arg(colour.blue());
    return QStringLiteral(
               ".QFrame#%1 { background: rgba(%2, %3); border: 1px solid rgba(%2, %4); "
               "border-radius: 10px; }")
        .arg(name, rgb)
        .arg(fill)
        .arg(border);
}

}  // namespace

TintedNote::TintedNote(double fill, double border, QWidget* parent)
    : QFrame(parent), m_fill(fill), m_border(border), m_icon(new QLabel(this)) {
    auto* row = new QHBoxLayout(this);
    row->addWidget(m_icon, 0, Qt::AlignTop);
    auto* words = new QVBoxLayout;
    words->setSpacing(2);
    m_title = plainLabel(QString(), this, QStringLiteral("tintedNoteTitle"), LabelWrap::Words);
    m_text = plainLabel(QString(), this, QStringLiteral("tintedNoteText"), LabelWrap::Words);
    words->addWidget(m_title);
    words->addWidget(m_text);
    row->addLayout(words, 1);
}

void TintedNote::setNote(const QString& icon, quint32 argb, const QString& title, const QString& text) {
    const QColor colour = QColor::fromRgba(argb);
    setStyleSheet(noteSheet(objectName(), colour, m_fill, m_border));
    AppStyle::setIcon(*m_icon, icon, colour, 22);
    m_title->setText(title);
    setTextColour(*m_title, QColor::fromRgb(argb));
    m_text->setText(text);
}

QString TintedNote::title() const {
    return m_title->text();
}

QString TintedNote::text() const {
    return m_text->text();
}

}  // namespace kavsar::transfers
