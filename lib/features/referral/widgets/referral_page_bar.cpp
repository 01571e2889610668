#include "features/referral/widgets/referral_page_bar.h"

#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/translated_label.h"

#include <QColor>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace kavsar::referral {

QWidget* referralPageBar(const Tr& tr, const QString& titleKey, const QString& name, LabelWrap wrap,
                         std::function<void()> refresh, QWidget* parent) {
    auto* bar = new QWidget(parent);
    bar->setObjectName(name + QStringLiteral("Bar"));
    auto* row = insetRow(bar, 16, 8);
    row->addWidget(translatedLabel(tr, titleKey, bar, name + QStringLiteral("Title"), wrap), 1);
    QToolButton* again =
        tippedToolButton(bar, name + QStringLiteral("Refresh"), QStringLiteral("refresh"), QColor(0x1F, 0x29, 0x37), 22,
                         tr, QStringLiteral("referral_programme.refresh"));
    QObject::connect(again, &QToolButton::clicked, bar, std::move(refresh));
    row->addWidget(again);
    return bar;
}

}  // namespace kavsar::referral
