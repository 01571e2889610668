#pragma once

#include <QLabel>

namespace kavsar {

// One line of plain text that ends in an ellipsis where it does not fit.
class ElidedLabel : public QLabel {
public:
    ElidedLabel(QString text, QWidget* parent);

    const QString& fullText() const { return m_full; }
    // A new text (a change of language, say), cut to the width the label has now.
    void setFullText(QString text);
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QString m_full;
};

}  // namespace kavsar
