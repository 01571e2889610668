#include "features/assistant/widgets/answer_popups.h"

#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/widgets/flush_layouts.h"

#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <algorithm>

namespace kavsar::assistant {

namespace {

constexpr int kPopupHeight = 240;
constexpr int kPopupMaxWidth = 280;
constexpr int kAboveAnchor = 200;

bool listed(AnswerPopup popup, const CustomAIResponseModel& response) {
    const QString type = response.actionType.value_or(QString());
    switch (popup) {
    case AnswerPopup::Faq:
        return type == QLatin1String("faq");
    case AnswerPopup::DialogActions: {
        // Only Latin capitals and Cyrillic А–Я: a question opening with Ў, Ғ, Қ or Ҳ is left out.
        static const QRegularExpression capital(QStringLiteral("^[A-ZА-Я]"));
        return type == QLatin1String("dialog") && capital.match(response.question.trimmed()).hasMatch();
    }
    case AnswerPopup::Screens:
        return type == QLatin1String("navigate");
    }
    return false;
}

QString rowIcon(AnswerPopup popup) {
    switch (popup) {
    case AnswerPopup::Faq:
        return QStringLiteral("help");
    case AnswerPopup::DialogActions:
        return QStringLiteral("add");
    case AnswerPopup::Screens:
        return QStringLiteral("launch");
    }
    return {};
}

// Closes its popup on a press outside it; the press itself goes on.
class OutsidePress : public QObject {
public:
    explicit OutsidePress(QFrame* popup) : QObject(popup), m_popup(popup) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonPress || !m_popup)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget == m_popup || m_popup->isAncestorOf(widget))
            return false;
        m_popup->hide();
        m_popup->deleteLater();
        return false;
    }

private:
    QPointer<QFrame> m_popup;
};

}  // namespace

CustomAIResponses answerPopupEntries(AnswerPopup popup, const CustomAIResponses& responses) {
    CustomAIResponses entries;
    for (const CustomAIResponseModel& response : responses) {
        if (entries.size() == kAnswerPopupEntries)
            break;
        if (listed(popup, response))
            entries << response;
    }
    return entries;
}

QFrame* showAnswerPopup(AnswerPopup popup, QWidget* anchor, QLineEdit* controller, const CustomAIResponses& responses,
                        std::function<void(const QString& question)> onSelected) {
    if (!anchor || !anchor->window())
        return nullptr;
    QWidget* window = anchor->window();
    auto* box = new QFrame(window);
    box->setObjectName(QStringLiteral("assistantAnswerPopup"));
    box->setProperty("popup", static_cast<int>(popup));
    auto* column = paddedColumn(box, 4);
    auto* rows = new QListWidget(box);
    rows->setObjectName(QStringLiteral("assistantAnswerPopupRows"));
    rows->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    const QIcon icon = AppStyle::icon(rowIcon(popup), AppColors::blue, 20);
    for (const CustomAIResponseModel& entry : answerPopupEntries(popup, responses))
        rows->addItem(new QListWidgetItem(icon, entry.question));
    column->addWidget(rows);
    QPointer<QLineEdit> input(controller);
    QObject::connect(rows, &QListWidget::itemClicked, box,
                     [box, input, onSelected = std::move(onSelected)](QListWidgetItem* item) {
                         const QString question = item->text();
                         box->hide();
                         box->deleteLater();
                         if (input)
                             input->setText(question);
                         if (onSelected)
                             onSelected(question);
                     });
    new OutsidePress(box);
    // It belongs to the window, but goes with the input it serves.
    QObject::connect(anchor, &QObject::destroyed, box, &QObject::deleteLater);

    const int width = std::min(kPopupMaxWidth, window->width() * 6 / 10);
    // A short list takes only its rows' height; a long one stops at the box's full height and scrolls.
    int listed = 2 * rows->frameWidth();
    for (int row = 0; row < rows->count(); ++row)
        listed += rows->sizeHintForRow(row);
    const QMargins margins = column->contentsMargins();
    const int height = std::min(kPopupHeight, listed + margins.top() + margins.bottom());
    QPoint at = anchor->mapTo(window, QPoint(0, -kAboveAnchor));
    at.setX(std::clamp(at.x(), 0, std::max(0, window->width() - width)));
    at.setY(std::clamp(at.y(), 0, std::max(0, window->height() - height)));
    box->setGeometry(at.x(), at.y(), width, height);
    box->show();
    box->raise();
    return box;
}

}  // namespace kavsar::assistant
