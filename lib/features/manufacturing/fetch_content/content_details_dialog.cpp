#include "features/manufacturing/fetch_content/content_details_dialog.h"

#include "core/formats/number_format.h"
#include "core/records/manufacturing/single_content_model_new.h"
#include "core/repositories/manufacture_repository.h"
#include "core/translation/tr.h"
#include "features/manufacturing/common/cost_chart.h"
#include "features/manufacturing/common/manufacture_errors.h"
#include "features/manufacturing/common/typed_amount.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/bold_font.h"
#include "kit/style/dialog_result.h"
#include "kit/style/plain_label.h"
#include "kit/style/shown_units.h"
#include "kit/style/sized_font.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frame_kinds.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/role_button.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

namespace kavsar::manufacturing {

namespace {

// Server texts, shown as typed and wrapped.
QLabel* detailsLabel(const QString& text, QWidget* parent, const QString& name = {}) {
    return plainLabel(text, parent, name, LabelWrap::Words);
}

// Whole so'm in `money`'s format.
QString detailsSum(const AppNumberFormatter& money, double value, const QString& unit) {
    return money.format(value, 0) + u' ' + unit;
}

}  // namespace

ContentDetailsDialog::ContentDetailsDialog(const Tr& tr, const AppNumberFormatter& money,
                                           const SingleContentModelNew& recipe, QWidget* parent)
    : AppDialog(QString(), parent) {
    setObjectName(QStringLiteral("contentDetailsDialog"));
    setModal(true);
    setMaximumSize(600, 600);
    const ContentModelNew& content = recipe.content;
    const QString measurement = content.mainMeasurementName.value_or(QString()).isEmpty()
                                    ? tr.text(QStringLiteral("units.piece"))
                                    : *content.mainMeasurementName;
    QVBoxLayout* outer = AppDialog::content();
    QScrollArea* scroll = framelessScroll(this);
    auto* body = new QWidget(scroll);
    auto* layout = new QVBoxLayout(body);
    QLabel* title = detailsLabel(content.product.name, body, QStringLiteral("contentDetailsTitle"));
    setPointFont(*title, title->font().pointSize() + 5, QFont::Bold);
    layout->addWidget(title);

    auto* tiles = new QGridLayout;
    tiles->setSpacing(12);
    const QString som = ShownUnits::som(tr, ShownUnits::Spelling::TurnedComma);
    const struct {
        QString label;
        QString value;
        const char* name;
    } shown[] = {
        {tr.text(QStringLiteral("cost_analysis.content_quantity")),
         decimalText(content.quantity) + QLatin1Char(' ') + measurement, "contentDetailsQuantity"},
        {tr.text(QStringLiteral("cost_analysis.pure_material_cost")), detailsSum(money, content.contentPrice, som),
         "contentDetailsMaterial"},
        {tr.text(QStringLiteral("cost_analysis.additional_costs")), detailsSum(money, content.cost, som),
         "contentDetailsCosts"},
        {tr.text(QStringLiteral("cost_analysis.total_cost")), detailsSum(money, content.totalPrice, som),
         "contentDetailsTotal"},
    };
    for (int i = 0; i < 4; ++i) {
        auto* tile = new QFrame(body);
        tile->setFrameShape(QFrame::StyledPanel);
        auto* tileLayout = new QVBoxLayout(tile);
        tileLayout->addWidget(detailsLabel(shown[i].label, tile));
        tileLayout->addWidget(detailsLabel(shown[i].value, tile, QString::fromLatin1(shown[i].name)));
        tiles->addWidget(tile, i / 2, i % 2);
    }
    layout->addLayout(tiles);

    if (content.quantity > 0) {
        auto* card = new QFrame(body);
        card->setObjectName(QStringLiteral("contentDetailsUnitCost"));
        auto* row = new QHBoxLayout(card);
        auto* icon = new QLabel(card);
        AppStyle::setIcon(*icon, QStringLiteral("calculate"), QColor(0x2E, 0x7D, 0x32), 24);
        row->addWidget(icon);
        QString unitText = tr.text(QStringLiteral("cost_analysis.unit_cost"));
        if (unitText.contains(QStringLiteral("%1")))
            unitText = unitText.arg(measurement);
        row->addWidget(detailsLabel(unitText, card), 1);
        QLabel* value = detailsLabel(detailsSum(money, content.totalPrice / content.quantity, som), card,
                                     QStringLiteral("contentDetailsUnit"));
        makeBold(*value);
        row->addWidget(value);
        layout->addWidget(card);
    }
    layout->addWidget(horizontalRule(body));

    if (!content.contentProducts.isEmpty()) {
        layout->addWidget(detailsLabel(tr.text(QStringLiteral("production2.content_products")), body));
        int index = 0;
        for (const ContentProductModelNew& line : content.contentProducts) {
            auto* row = new QHBoxLayout;
            QLabel* badge = detailsLabel(line.byProduct ? QStringLiteral("Y") : QStringLiteral("H"), body);
            badge->setObjectName(QStringLiteral("contentDetailsBadge"));
            badge->setAlignment(Qt::AlignCenter);
            badge->setFixedSize(28, 28);
            badge->setProperty("byProduct", line.byProduct);
            row->addWidget(badge);
            row->addWidget(detailsLabel(line.product.name + QLatin1Char('\n') + decimalText(line.quantity) +
                                            QLatin1Char(' ') + line.measurementName.value_or(QString()),
                                        body, QStringLiteral("contentDetailsLine_%1").arg(index)),
                           1);
            row->addWidget(detailsLabel(detailsSum(money, line.totalPrice, ShownUnits::som(tr)), body,
                                        QStringLiteral("contentDetailsLineTotal_%1").arg(index)));
            layout->addLayout(row);
            ++index;
        }
        layout->addWidget(horizontalRule(body));
    }

    if (!content.costGetDtoList.isEmpty()) {
        layout->addWidget(detailsLabel(tr.text(QStringLiteral("cost_analysis.title")), body));
        addCostChart(layout, content.costGetDtoList, content.cost, QStringLiteral("contentDetailsChart"), tr, money,
                     body);
    }

    auto* close = roleButton(tr.text(QStringLiteral("common.close")), body, QStringLiteral("contentDetailsClose"),
                             ButtonRole::danger);
    AppStyle::setIcon(*close, QStringLiteral("close"), Qt::white, 18);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(close, 0, Qt::AlignRight);
    scroll->setWidget(body);
    outer->addWidget(scroll);
}

QCoro::Task<void> showContentDetailsDialog(QWidget* context, ManufactureServices services, QString contentId) {
    const QPointer<QWidget> caller(context);
    if (!caller || !caller->isVisible())
        co_return;
    // Waits for the recipe; the user cannot close it.
    QPointer<AppDialog> loading = new AppDialog(QString(), caller->window());
    loading->setObjectName(QStringLiteral("contentDetailsLoading"));
    loading->setAttribute(Qt::WA_DeleteOnClose);
    loading->setClosable(false);
    loading->content()->addWidget(progressRing(loading, QStringLiteral("contentDetailsRing")));
    loading->open();
    std::optional<SingleContentModelNew> recipe;
    QString failure;
    try {
        QCoro::Task<SingleContentModelNew> reading = services.manufacture.fetchContentByIdNew(contentId);
        recipe = co_await reading;
    } catch (...) {
        failure = manufactureFailureText(std::current_exception());
    }
    if (loading)
        loading->done(QDialog::Accepted);
    if (!caller || !caller->isVisible())
        co_return;
    if (!recipe) {
        auto* alert = new AppDialog(services.tr.text(QStringLiteral("error1.title")), caller->window());
        alert->setObjectName(QStringLiteral("contentDetailsError"));
        alert->setAttribute(Qt::WA_DeleteOnClose);
        QString text = services.tr.text(QStringLiteral("error1.data_not_loaded"));
        text = text.contains(QStringLiteral("%1")) ? text.arg(failure) : text + QLatin1Char('\n') + failure;
        alert->content()->addWidget(detailsLabel(text, alert, QStringLiteral("contentDetailsErrorText")));
        auto* ok = new QPushButton(services.tr.text(QStringLiteral("common.ok")), alert);
        ok->setObjectName(QStringLiteral("contentDetailsErrorOk"));
        QObject::connect(ok, &QPushButton::clicked, alert, &QDialog::accept);
        alert->content()->addWidget(ok, 0, Qt::AlignRight);
        alert->open();
        co_return;
    }
    auto* details = new ContentDetailsDialog(services.tr, services.formats.formatter(), *recipe, caller->window());
    details->setAttribute(Qt::WA_DeleteOnClose);
    details->open();
    DialogResult closed{details};
    co_await closed;
}

}  // namespace kavsar::manufacturing
