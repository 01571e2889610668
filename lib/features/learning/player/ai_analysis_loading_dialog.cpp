#include "features/learning/player/ai_analysis_loading_dialog.h"

#include "core/translation/tr.h"
#include "features/learning/lessons/learning_ui.h"
#include "kit/style/app_style.h"
#include "kit/widgets/form_widgets.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kavsar::learning {

AiAnalysisLoadingDialog::AiAnalysisLoadingDialog(const Tr& tr, QWidget* parent) : AppDialog(QString(), parent) {
    setObjectName(QStringLiteral("aiAnalysisLoadingDialog"));
    setClosable(false);
    setModal(true);
    QVBoxLayout* column = content();
    column->setAlignment(Qt::AlignHCenter);
    auto* badge = new QLabel(this);
    badge->setObjectName(QStringLiteral("aiAnalysisBadge"));
    AppStyle::setIcon(*badge, QStringLiteral("auto_awesome"), QColor(0x7E57C2), 32);
    // After the icon, which sizes its label to itself: the round badge is larger than its sign.
    badge->setFixedSize(64, 64);
    badge->setAlignment(Qt::AlignCenter);
    column->addWidget(badge, 0, Qt::AlignHCenter);
    column->addWidget(progressRing(this, QStringLiteral("aiAnalysisSpinner")), 0, Qt::AlignHCenter);
    QLabel* heading =
        textLabel(tr, QStringLiteral("Natijalar tahlil qilinmoqda..."), this, QStringLiteral("aiAnalysisHeading"));
    heading->setAlignment(Qt::AlignCenter);
    column->addWidget(heading);
    QLabel* first = textLabel(tr, QStringLiteral("Sun'iy intellekt sizning javoblaringizni o'rganib,"), this,
                              QStringLiteral("aiAnalysisLine1"));
    QLabel* second =
        textLabel(tr, QStringLiteral("shaxsiy tavsiyalar tayyorlamoqda."), this, QStringLiteral("aiAnalysisLine2"));
    for (QLabel* line : {first, second}) {
        line->setAlignment(Qt::AlignCenter);
        column->addWidget(line);
    }
}

}  // namespace kavsar::learning
