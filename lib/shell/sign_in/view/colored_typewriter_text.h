#pragma once

#include <QLabel>
#include <QString>

class QVariantAnimation;

namespace kavsar {

// The heading of the business-category choice, typed out once in n × 30 ms for n characters.
// Once the highlight is typed in full it shows bold in the primary blue at size 20; the rest,
// and everything before that, black at size 16.
class ColoredTypewriterText : public QLabel {
    Q_OBJECT

public:
    ColoredTypewriterText(const QString& fullText, const QString& highlight, QWidget* parent = nullptr);

    int durationMs() const;
    // The markup of the first `count` characters of `text`; plain text escaped.
    static QString markupOf(const QString& text, const QString& highlight, qsizetype count);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QString m_fullText;
    QString m_highlight;
    QVariantAnimation* m_animation;
};

}  // namespace kavsar
