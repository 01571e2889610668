#pragma once

#include <QFrame>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>
#include <optional>

class QLabel;

namespace kavsar {
class Tr;
}

namespace kavsar::purchases {

// The explanation box of a divider: a dark card floating over the window whose texts are
// typed out, first the plain one and a second after it the highlighted one. A tap on a text
// being typed shows it whole, and a tap during the pause ends the pause.
class TooltipContent : public QFrame {
    Q_OBJECT

public:
    static constexpr int kMaxWidth = 260;

    TooltipContent(const Tr& tr, const QString& imageAsset, QString plainText, QString coloredText,
                   std::function<void()> onClose, QWidget* parent);

    QString shownPlain() const;
    QString shownColored() const;
    bool coloredStarted() const { return m_coloredStarted; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void step();
    void startColored();

    QString m_plainText;
    QString m_coloredText;
    bool m_coloredStarted = false;
    QLabel* m_plain;
    QLabel* m_colored;
    QTimer m_typing;
    QTimer m_pause;
};

// A section caption with a thin line to the end of the row and, when the section has an
// explanation, a help icon that shows it in a floating box; the box goes with the divider.
class LabeledDivider : public QWidget {
    Q_OBJECT

public:
    // The texts are translation keys (a key without a translation shows itself); without
    // `tooltipPlain` there is no help icon. `imageAsset` is a resource path.
    LabeledDivider(const Tr& tr, const QString& label, std::optional<QString> tooltipPlain = std::nullopt,
                   std::optional<QString> tooltipColored = std::nullopt,
                   std::optional<QString> imageAsset = std::nullopt, QWidget* parent = nullptr);
    ~LabeledDivider() override;

    TooltipContent* tooltip() const { return m_tooltip; }

private:
    void showOverlayTooltip();
    void hideTooltip();

    const Tr& m_tr;
    std::optional<QString> m_tooltipPlain;
    std::optional<QString> m_tooltipColored;
    std::optional<QString> m_imageAsset;
    QPointer<TooltipContent> m_tooltip;
};

}  // namespace kavsar::purchases
