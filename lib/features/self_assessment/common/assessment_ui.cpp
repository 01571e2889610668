#include "features/self_assessment/common/assessment_ui.h"

#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <chrono>

namespace kavsar::self_assessment {

namespace {

void showAssessmentBar(QWidget* context, const QString& text, const QColor& color, const QString& icon) {
    if (!context || !context->isVisible())
        return;
    NoticeBar::show(context, QString(), text, color, NoticeBar::Edge::Bottom, std::chrono::seconds(3),
                    QStringLiteral("assessmentNotice"), icon);
}

}  // namespace

void showFailure(QWidget* context, const QString& text, const QString& icon) {
    showAssessmentBar(context, text, NoticeBar::kRed, icon);
}

void showSuccess(QWidget* context, const QString& text) {
    showAssessmentBar(context, text, NoticeBar::kGreen, QString());
}

QFrame* cardFrame(QWidget* parent, const QString& objectName) {
    auto* card = new QFrame(parent);
    card->setObjectName(objectName);
    card->setProperty("assessmentCard", true);

    return card;
}

QLabel* keyLabel(const Tr& tr, const QString& key, QWidget* parent, const QString& objectName) {
    return translatedLabel(tr, key, parent, objectName, LabelWrap::Words);
}

ScrolledColumn scrolledColumn(QWidget* parent, const QString& objectName) {
    QScrollArea* scroll = framelessScroll(parent);
    scroll->setObjectName(objectName);
    auto* inner = new QWidget(scroll);
    auto* column = paddedColumn(inner, 16, 12);
    return {scroll, inner, column};
}

void showOwnTitleUnlessStacked(const QWidget& page, QWidget& title) {
    title.setVisible(!page.property("titledByStack").toBool());
}

}  // namespace kavsar::self_assessment
