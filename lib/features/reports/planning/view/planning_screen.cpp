#include "features/reports/planning/view/planning_screen.h"

#include "core/api_client/api_client.h"
#include "core/api_client/server_call.h"
#include "core/translation/tr.h"
#include "features/reports/planning/service/planning_service.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/style/sized_font.h"
#include "kit/style/surface.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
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
    m_http = std::make_unique<HttpClient>(planningHttpSettings(m_client));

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
    try {
        auto business = m_client.businessId();
        const QString businessId = co_await std::move(business);
        if (!self)
            co_return;
        auto reading = m_client.currentToken();
        const std::optional<AccessToken> token = co_await std::move(reading);
        if (!self)
            co_return;
        if (!token) {
            qCInfo(lcPlanning).noquote() << "Biznes ID yoki token topilmadi";
            m_loading = false;
            render();
            co_return;
        }
        auto asking = getBusinessPlanStatus(businessId, token->accessToken);
        const bool hasPlan = co_await std::move(asking);
        if (!self)
            co_return;
        m_loading = false;
        render();
        if (hasPlan) {
            // Once this frame is out, as a page must not be replaced while it is being shown.
            QTimer::singleShot(0, this, [this] {
                if (m_hooks.showPlanPage)
                    m_hooks.showPlanPage();
            });
        }
    } catch (const std::exception& failure) {
        qCInfo(lcPlanning).noquote() << "Xatolik yuz berdi:" << failure.what();
        if (!self)
            co_return;
        m_loading = false;
        render();
    }
}

QCoro::Task<bool> PlanningScreen::getBusinessPlanStatus(QString businessId, QString token) {
    try {
        HttpRequest request;
        request.path = QStringLiteral("planning/branch-and-sales-details/") + pathSegment(businessId);
        request.setHeader("Content-Type", "application/json");
        request.setHeader("Authorization", "Bearer " + token.toUtf8());
        request.acceptStatus = [](int status) { return status >= 200 && status < 300; };
        qCInfo(lcPlanning).noquote() << "API so'rovi yuborilmoqda:" << m_http->urlFor(request).toString();
        auto sending = m_http->send(std::move(request));
        HttpResponse response = co_await std::move(sending);
        const int status = response.status;
        const QByteArray reason = response.reason;
        const std::optional<ServerAnswer> answer = acceptedAnswer(std::move(response), Accepts::envelope());
        if (!answer) {
            qCInfo(lcPlanning).noquote() << "API so'rovi muvaffaqiyatsiz. Status:" << status << ", Xabar:" << reason;
            co_return false;
        }
        qCInfo(lcPlanning).noquote() << "API so'rovi muvaffaqiyatli. Javob:" << answer->response().raw;
        const boost::json::value& plan = answer->object();
        if (!plan.is_object())
            co_return false;
        const toolkit::json::Reader reader(plan.get_object());
        if (!reader.has("createdAt"))
            co_return false;
        const boost::json::value* count = reader.find("planningSalesCount");
        if (!count || !count->is_number())
            throw toolkit::json::JsonTypeError("planningSalesCount", "number",
                                               count ? toolkit::json::kindName(*count) : "nothing");
        co_return count->to_number<double>() > 0;
    } catch (const std::exception& failure) {
        qCInfo(lcPlanning).noquote() << "Xatolik yuz berdi:" << failure.what();
        co_return false;
    }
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
    m_busy->setVisible(m_loading);
    m_viewport->setVisible(!m_loading);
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
