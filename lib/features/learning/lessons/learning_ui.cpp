#include "features/learning/lessons/learning_ui.h"

#include "core/translation/tr.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/translated_text.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace kavsar::learning {

void showBar(QWidget* context, const QString& text, const QColor& color, std::chrono::milliseconds duration) {
    if (!context || !context->isVisible())
        return;
    NoticeBar::show(context, QString(), text, color, NoticeBar::Edge::Bottom, duration,
                    QStringLiteral("learningNotice"));
}

QFrame* cardFrame(QWidget* parent, const QString& objectName) {
    auto* card = new QFrame(parent);
    card->setObjectName(objectName);
    card->setProperty("learningCard", true);
    card->setStyleSheet(QStringLiteral("QFrame[learningCard=\"true\"]{background:#FFFFFF;border-radius:12px;"
                                       "border:1px solid #E0E0E0;}"));
    return card;
}

QPushButton* textButton(const Tr& tr, const QString& key, QWidget* parent, const QString& objectName,
                        const QString& role, const QString& icon) {
    auto* button = new QPushButton(parent);
    button->setObjectName(objectName);
    if (!role.isEmpty())
        button->setProperty("role", role);
    if (!icon.isEmpty())
        AppStyle::setIcon(*button, icon, role.isEmpty() ? QColor(0x1565C0) : QColor(Qt::white), 18);
    bindText(*button, tr, key);
    return button;
}

QLabel* textLabel(const Tr& tr, const QString& key, QWidget* parent, const QString& objectName) {
    QLabel* label = plainLabel(QString(), parent, objectName, LabelWrap::Words);
    bindText(*label, tr, key);
    return label;
}

}  // namespace kavsar::learning
