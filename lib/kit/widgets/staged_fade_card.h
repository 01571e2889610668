#pragma once

#include <QList>
#include <QWidget>

#include <memory>

namespace kavsar {

class StagedFadeIn;

// A figure card whose parts fade in one after another (StagedFadeIn) the first time it is shown.
class StagedFadeCard : public QWidget {
    Q_OBJECT

public:
    explicit StagedFadeCard(QWidget* parent = nullptr);
    ~StagedFadeCard() override;

    // The opacity of the part at `part` among those the card fades in, in their order.
    double opacityOf(int part) const;

protected:
    // The parts that fade in, in the order they appear; set once, when the card is built.
    void fadeIn(const QList<QWidget*>& parts);
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<StagedFadeIn> m_fade;
};

}  // namespace kavsar
