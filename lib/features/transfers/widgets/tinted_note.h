#pragma once

// A note tinted with its colour: the fill and the border are the colour at their shares, the
// icon and the bold title are in the colour, the text under the title in dark blue-grey.
// The transfer list explains its chosen filter in one, the editor its operation.

#include <QFrame>

class QLabel;

namespace kavsar::transfers {

class TintedNote : public QFrame {
public:
    // `fill` and `border` are the shares (0 to 1) of the colour's opacity.
    TintedNote(double fill, double border, QWidget* parent = nullptr);

    void setNote(const QString& icon, quint32 argb, const QString& title, const QString& text);
    QString title() const;
    QString text() const;

private:
    double m_fill;
    double m_border;
    QLabel* m_icon;
    QLabel* m_title;
    QLabel* m_text;
};

}  // namespace kavsar::transfers
