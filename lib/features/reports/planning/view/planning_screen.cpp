#include "features/reports/planning/view/planning_screen.h"

#include "core/api_client/api_client.h"
#include "core/api_client/server_request.h"
#include "core/translation/tr.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/style/sized_font.h"
#include "kit/style/surface.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/load_failure.h"
#include "kit/widgets/retire_widget.h"
#include "kit/widgets/role_button.h"
#include "kit/widgets/translated_button.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/json/json.h"

#include <QEasingCurve>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <boost/json.hpp>

namespace kavsar::reports {

namespace {

Q_LOGGING_CATEGORY(lcPlanning, "kavsar.planning")

constexpr int kSlideCount = 3;

}  // namespace

PlanningScreen::PlanningScreen(ApiClient& client, Tr& tr, Hooks hooks, QWidget* parent)
    : QWidget(parent), m_client(client), m_tr(tr), m_hooks(std::move(hooks)) {
    setObjectName(QStringLiteral("planningScreen"));
    fillBackground(*this, Qt::white);

    auto* layout = flushColumn(this);
    m_busy = progressRing(this, QStringLiteral("planningBusy"));
    layout->addWidget(m_busy, 1, Qt::AlignCenter);
    m_viewport = new QWidget(this);
    m_viewport->setObjectName(QStringLiteral("planningSlides"));
    layout->addWidget(m_viewport, 1);
    m_viewport->installEventFilter(this);
    m_strip = new QWidget(m_viewport);
    m_slides[0] = buildPage(QStringLiteral("plan_title_1"), QStringLiteral("plan_description_1"),
                            QStringLiteral("calculate"), true, false);
    m_slides[1] = buildPage(QStringLiteral("plan_title_2"), QStringLiteral("plan_description_2"),
                            QStringLiteral("trending_up"), true, false);
    m_slides[2] = buildPage(QStringLiteral("plan_title_3"), QStringLiteral("plan_description_3"),
                            QStringLiteral("flag"), false, true);
    m_sliding = new QPropertyAnimation(m_strip, "pos", this);
    m_sliding->setDuration(300);
    m_sliding->setEasingCurve(QEasingCurve::InOutCubic);
    render();
    checkBusinessPlan();
}

PlanningScreen::~PlanningScreen() = default;

QWidget* PlanningScreen::buildPage(const QString& title, const QString& description, const QString& picture,
                                   bool showNext, bool showStartButton) {
    auto* page = new QWidget(m_strip);
    page->setObjectName(QStringLiteral("planningSlide"));
    auto* layout = paddedColumn(page, 20);
    auto* image = new QLabel(page);
    image->setObjectName(QStringLiteral("planningPicture"));
    image->setFixedHeight(300);
    image->setAlignment(Qt::AlignCenter);
    AppStyle::setIcon(*image, picture, AppColors::blue, 220);
    layout->addStretch(1);
    layout->addWidget(image, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    QLabel* heading = translatedLabel(m_tr, title, page, QString(), LabelWrap::Words);
    setPixelFont(*heading, 24, QFont::Bold);
    layout->addWidget(heading);
    layout->addSpacing(16);
    auto* text = plainLabel(QString(), page, LabelWrap::Words);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    bindText(*text, m_tr, description);
    QFont textFont = text->font();
    textFont.setPixelSize(16);
    text->setFont(textFont);
    setTextColour(*text, AppColors::mutedText);
    layout->addWidget(text);
    layout->addStretch(1);
    if (showNext) {
        QPushButton* next =
            translatedButton(m_tr, QStringLiteral("planning.next"), page, QStringLiteral("planningNext"));
        next->setFlat(true);
        connect(next, &QPushButton::clicked, this, &PlanningScreen::nextPage);
        layout->addWidget(next, 0, Qt::AlignRight);
    }
    if (showStartButton) {
        QPushButton* start = roleButton(page, QStringLiteral("planningStart"), m_tr, QStringLiteral("planning.start"),
                                        ButtonRole::primary);
        connect(start, &QPushButton::clicked, this, [this] {
            if (m_hooks.openWizard)
                m_hooks.openWizard();
        });
        layout->addWidget(start);
    }
    return page;
}

QCoro::Task<void> PlanningScreen::checkBusinessPlan() {
    QPointer<PlanningScreen> self(this);
    bool hasPlan = false;
    std::exception_ptr failure;
    try {
        auto asking = getBusinessPlanStatus();
        hasPlan = co_await std::move(asking);
    } catch (const NoStoredToken&) {
        qCInfo(lcPlanning).noquote() << "Biznes ID yoki token topilmadi";
    } catch (const std::exception& error) {
        qCInfo(lcPlanning).noquote() << "Xatolik yuz berdi:" << error.what();
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    m_loading = false;
    m_failure = failure;
    render();
    if (hasPlan) {
        // Once this frame is out, as a page must not be replaced while it is being shown.
        QTimer::singleShot(0, this, [this] {
            if (m_hooks.showPlanPage)
                m_hooks.showPlanPage();
        });
    }
}

QCoro::Task<bool> PlanningScreen::getBusinessPlanStatus() {
    // Another success status carries no plan; a refusal is no answer that the business has none.
    ServerRequest request = ServerRequest::get(QStringLiteral("planning/branch-and-sales-details/") + kBusinessIdSlot,
                                               {}, Accepts::envelope(Accepts::anySuccessStatus().statuses));
    request.needsToken = true;
    request.headers = {{"Content-Type", "application/json"}};
    QCoro::Task<ServerAnswer> sending = sendRequest(m_client, std::move(request));
    const ServerAnswer answer = co_await sending;
    if (answer.status() != 200) {
        qCInfo(lcPlanning).noquote() << "API so'rovi muvaffaqiyatsiz. Status:" << answer.status()
                                     << ", Xabar:" << answer.response().reason;
        co_return false;
    }
    const boost::json::value& plan = answer.object();
    if (!plan.is_object())
        co_return false;
    const toolkit::json::Reader reader(plan.get_object());
    if (!reader.has("createdAt"))
        co_return false;
    const boost::json::value* count = reader.find("planningSalesCount");
    // A count that is no number is read as no plan, as the intro always took it.
    if (!count || !count->is_number()) {
        qCInfo(lcPlanning).noquote() << "Xatolik yuz berdi: planningSalesCount is no number";
        co_return false;
    }
    co_return count->to_number<double>() > 0;
}

void PlanningScreen::nextPage() {
    if (m_slide + 1 >= kSlideCount)
        return;
    ++m_slide;
    m_sliding->stop();
    m_sliding->setStartValue(m_strip->pos());
    m_sliding->setEndValue(QPoint(-m_slide * m_viewport->width(), 0));
    m_sliding->start();
}

void PlanningScreen::render() {
    retireWidget(m_failureView);
    m_failureView = nullptr;
    m_busy->setVisible(m_loading);
    m_viewport->setVisible(!m_loading && !m_failure);
    if (m_loading || !m_failure)
        return;
    m_failureView = loadFailureView(
        m_tr, m_failure,
        [this] {
            m_loading = true;
            m_failure = nullptr;
            render();
            checkBusinessPlan();
        },
        this);
    layout()->addWidget(m_failureView);
}

bool PlanningScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_viewport && event->type() == QEvent::Resize)
        placeSlides();
    return QWidget::eventFilter(watched, event);
}

void PlanningScreen::placeSlides() {
    const QSize size = m_viewport->size();
    m_strip->resize(size.width() * kSlideCount, size.height());
    for (int i = 0; i < kSlideCount; ++i)
        m_slides[i]->setGeometry(i * size.width(), 0, size.width(), size.height());
    if (m_sliding->state() != QAbstractAnimation::Running)
        m_strip->move(-m_slide * size.width(), 0);
}

}  // namespace kavsar::reports
