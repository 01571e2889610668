#include "features/stock_pages/unsold/unsold_widgets.h"
#include "kit/widgets/repolish.h"

#include "core/translation/tr.h"
#include "features/stock_pages/unsold/unsold_figures.h"
#include "features/stock_pages/widgets/report_page_parts.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frame_kinds.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/translated_text.h"

#include <QConicalGradient>
#include <QEasingCurve>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <cmath>

namespace kavsar::stock_pages {

namespace {

constexpr double kDialStart = 135.0;  // degrees, clockwise from three o'clock
constexpr double kDialSweep = 270.0;
const QString kRobotPicture = QStringLiteral(":/stock_pages/robot.png");

// A caption after its translation, shown above a value; both follow the language.
QWidget* figureBox(QWidget* parent, const Tr& tr, const QString& name, const QString& icon, const QColor& tint,
                   std::function<QString()> caption, std::function<QString()> value) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setProperty("tint", tintKey(tint));
    auto* row = insetRow(frame, {10, 8, 10, 8});
    auto* picture = new QLabel(frame);
    AppStyle::setIcon(*picture, icon, tint, 20);
    row->addWidget(picture);
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    auto* captionLabel = reportLabel(frame, name + QStringLiteral("Caption"), {}, 12, false, AppColors::mutedText);
    followLanguage(*captionLabel, tr, [captionLabel, caption] { captionLabel->setText(caption()); });
    column->addWidget(captionLabel);
    auto* valueLabel = reportLabel(frame, name + QStringLiteral("Value"), {}, 14, true, tint);
    followLanguage(*valueLabel, tr, [valueLabel, value] { valueLabel->setText(value()); });
    column->addWidget(valueLabel);
    row->addLayout(column, 1);
    return frame;
}

QVariantAnimation* rotationDriver(QObject* owner) {
    auto* driver = new QVariantAnimation(owner);
    driver->setStartValue(0.0);
    driver->setEndValue(360.0);
    driver->setDuration(2000);
    driver->setLoopCount(-1);
    return driver;
}

}  // namespace

ProfitDial::ProfitDial(QWidget* parent) : QWidget(parent), m_needle(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("unsoldProfitDial"));
    setMinimumSize(150, 150);
    m_needle->setDuration(1000);
    m_needle->setEasingCurve(QEasingCurve::InOutCubic);
    connect(m_needle, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_shown = value.toDouble();
        update();
    });
}

void ProfitDial::setValue(double value, const QString& text) {
    m_value = dialValue(value);
    m_text = text;
    m_needle->stop();
    m_needle->setStartValue(m_shown);
    m_needle->setEndValue(m_value);
    m_needle->start();
    update();
}

void ProfitDial::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(width(), height()) - 8.0;
    const QRectF ring((width() - side) / 2, (height() - side) / 2, side, side);
    const QPointF centre = ring.center();
    const double radius = side / 2;
    // Qt counts angles counter-clockwise from three o'clock, in sixteenths of a degree.
    const auto qtAngle = [](double clockwise) { return int(-clockwise * 16); };
    QConicalGradient band(centre, -kDialStart);
    band.setColorAt(0.0, QColor(0x90, 0xCA, 0xF9));
    band.setColorAt(0.75, QColor(0x0D, 0x47, 0xA1));
    painter.setPen(QPen(QBrush(band), 10, Qt::SolidLine, Qt::RoundCap));
    const QRectF bandRect = ring.adjusted(8, 8, -8, -8);
    painter.drawArc(bandRect, qtAngle(kDialStart), qtAngle(kDialSweep));

    QFont font = painter.font();
    font.setPixelSize(9);
    painter.setFont(font);
    for (int step = 0; step <= 50; ++step) {
        const double value = step * 2.0;
        const double angle = qDegreesToRadians(kDialStart + kDialSweep * value / 100.0);
        const bool major = step % 5 == 0;
        const double outer = radius - 16;
        const double inner = outer - (major ? 8 : 4);
        const QPointF direction(std::cos(angle), std::sin(angle));
        painter.setPen(QPen(AppColors::mutedText, major ? 1.5 : 1));
        painter.drawLine(centre + direction * inner, centre + direction * outer);
        if (major) {
            const QPointF at = centre + direction * (inner - 10);
            painter.drawText(QRectF(at.x() - 12, at.y() - 6, 24, 12), Qt::AlignCenter, QString::number(int(value)));
        }
    }
    const double needle = qDegreesToRadians(kDialStart + kDialSweep * m_shown / 100.0);
    painter.setPen(QPen(QColor(0xD3, 0x2F, 0x2F), 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(centre, centre + QPointF(std::cos(needle), std::sin(needle)) * (radius - 30));
    painter.setBrush(QColor(0xD3, 0x2F, 0x2F));
    painter.drawEllipse(centre, 5, 5);
    font.setPixelSize(11);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(AppColors::text);
    painter.drawText(QRectF(ring.left(), centre.y() + radius * 0.45, ring.width(), radius * 0.55), Qt::AlignCenter,
                     m_text);
}

LossAndProfitCard::LossAndProfitCard(const Tr& tr, double frozenCapital, double frozenPercent, double profitPercent,
                                     QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("lossAndProfitCard"));
    setMaximumHeight(180);
    auto* row = insetRow(this, {16, 8, 16, 8});
    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    auto* capitalCaption =
        reportLabel(this, QStringLiteral("unsoldCapitalCaption"), {}, 13, false, AppColors::mutedText);
    bindText(*capitalCaption, tr, QStringLiteral("Muzlab qolgan kapital:"));
    column->addWidget(capitalCaption);
    column->addWidget(reportLabel(this, QStringLiteral("unsoldCapital"), unsoldMoney(tr, frozenCapital), 20, true,
                                  QColor(0x0D, 0x47, 0xA1)));
    column->addSpacing(8);
    auto* budgetCaption = reportLabel(this, QStringLiteral("unsoldBudgetCaption"), {}, 13, false, AppColors::mutedText);
    bindText(*budgetCaption, tr, QStringLiteral("Biznes byudjetiga ta'siri:"));
    column->addWidget(budgetCaption);
    column->addWidget(reportLabel(this, QStringLiteral("unsoldBudget"),
                                  unsoldPercent(frozenPercent, QStringLiteral(" %")), 18, true,
                                  QColor(0xF5, 0x7C, 0x00)));
    column->addStretch(1);
    row->addLayout(column, 1);
    auto* dial = new ProfitDial(this);
    followLanguage(*dial, tr, [dial, &tr, profitPercent] {
        dial->setValue(profitPercent, tr.text(QStringLiteral("Biznes foyda")) + u'\n' +
                                          unsoldPercent(profitPercent, QStringLiteral("%")));
    });
    row->addWidget(dial);
}

SpinningShimmeringStar::SpinningShimmeringStar(QVariantAnimation* driver, int pointSize, QWidget* parent)
    : QWidget(parent), m_driver(driver), m_size(pointSize) {
    setObjectName(QStringLiteral("spinningShimmeringStar"));
    if (driver)
        connect(driver, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

void SpinningShimmeringStar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double turn = m_driver ? m_driver->currentValue().toDouble() : 0.0;
    painter.translate(width() / 2.0, height() / 2.0);
    painter.rotate(turn);
    QFont font = painter.font();
    font.setPointSize(m_size);
    QPainterPath star;
    star.addText(0, 0, font, QStringLiteral("✨"));
    const QRectF bounds = star.boundingRect();
    star.translate(-bounds.center());
    // The light sweeps from left to right once a cycle.
    const double sweep = turn / 360.0;
    QLinearGradient light(star.boundingRect().topLeft(), star.boundingRect().topRight());
    light.setColorAt(0.0, QColor(0xFF, 0x8F, 0x00));
    light.setColorAt(std::clamp(sweep, 0.01, 0.99), QColor(0xFF, 0xF5, 0x9D));
    light.setColorAt(1.0, QColor(0xFF, 0x8F, 0x00));
    painter.fillPath(star, light);
}

TypingWithRobotAnimation::TypingWithRobotAnimation(const Tr& tr, QString text, QColor highlight,
                                                   std::chrono::milliseconds startDelay, std::chrono::milliseconds step,
                                                   std::function<void()> finished, QWidget* parent)
    : QWidget(parent),
      m_text(std::move(text)),
      m_highlight(std::move(highlight)),
      m_onFinished(std::move(finished)),
      m_driver(rotationDriver(this)),
      m_typing(new QTimer(this)) {
    setObjectName(QStringLiteral("typingWithRobot"));
    auto* layout = flushColumn(this);
    m_waiting = new QWidget(this);
    auto* waitingRow = flushRow(m_waiting);
    auto* pencil = new QLabel(m_waiting);
    AppStyle::setIcon(*pencil, QStringLiteral("edit"), AppColors::blue, 18);
    waitingRow->addWidget(pencil);
    auto* writing =
        reportLabel(m_waiting, QStringLiteral("typingWithRobotWaiting"), {}, 13, false, AppColors::mutedText);
    bindText(*writing, tr, QStringLiteral("Robot yozmoqda..."));
    waitingRow->addWidget(writing);
    waitingRow->addWidget(new SpinningShimmeringStar(m_driver, 30, m_waiting));
    waitingRow->addStretch(1);
    layout->addWidget(m_waiting);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("typingWithRobotText"));
    // Rich text built by styledRuns alone, every character of the advice escaped.
    m_label->setTextFormat(Qt::RichText);
    m_label->setWordWrap(true);
    m_label->hide();
    layout->addWidget(m_label);
    m_typing->setInterval(step);
    connect(m_typing, &QTimer::timeout, this, &TypingWithRobotAnimation::tick);
    m_driver->start();
    QTimer::singleShot(startDelay, this, &TypingWithRobotAnimation::start);
}

void TypingWithRobotAnimation::start() {
    m_started = true;
    m_driver->stop();
    m_waiting->hide();
    m_label->show();
    if (!m_finished)
        m_typing->start();
    render();
}

void TypingWithRobotAnimation::tick() {
    if (m_shown.size() < m_text.size()) {
        m_shown = m_text.left(m_shown.size() + 1);
        render();
        return;
    }
    m_typing->stop();
    finish();
}

void TypingWithRobotAnimation::finish() {
    m_finished = true;
    if (m_onFinished)
        m_onFinished();
}

void TypingWithRobotAnimation::showAllTextImmediately() {
    if (m_finished)
        return;
    m_typing->stop();
    m_shown = m_text;
    render();
    finish();
}

void TypingWithRobotAnimation::mousePressEvent(QMouseEvent* event) {
    showAllTextImmediately();
    QWidget::mousePressEvent(event);
}

void TypingWithRobotAnimation::render() {
    if (m_started)
        m_label->setText(styledRuns(m_shown, m_highlight));
}

QString TypingWithRobotAnimation::styledRuns(const QString& text, const QColor& highlight) {
    const auto marked = [](QChar c) { return (c >= u'0' && c <= u'9') || c == u'.'; };
    QString html;
    qsizetype i = 0;
    while (i < text.size()) {
        const bool bright = marked(text[i]);
        qsizetype end = i;
        while (end < text.size() && marked(text[end]) == bright)
            ++end;
        const QString run = text.mid(i, end - i).toHtmlEscaped().replace(u'\n', QStringLiteral("<br>"));
        if (bright)
            html += QStringLiteral("<span style=\"color:%1; font-weight:700\">%2</span>").arg(highlight.name(), run);
        else
            html += QStringLiteral("<span style=\"color:%1; font-weight:600\">%2</span>")
                        .arg(QColor(Qt::black).name(), run);
        i = end;
    }
    return html;
}

UnsoldProductCard::UnsoldProductCard(const Tr& tr, const UnsoldItem& item, double profitPercent, QWidget* parent)
    : QFrame(parent),
      m_tr(tr),
      m_item(std::make_unique<UnsoldItem>(item)),
      m_profitPercent(profitPercent),
      m_starController(rotationDriver(this)),
      m_starTimer(new QTimer(this)) {
    setObjectName(QStringLiteral("unsoldProductCard"));
    m_starTimer->setSingleShot(true);
    m_starTimer->setInterval(kStarTurn);
    connect(m_starTimer, &QTimer::timeout, this, [this] {
        m_starController->stop();
        m_starShown = false;
        m_buttonsShown = true;
        render();
    });
    auto* layout = insetColumn(this, {14, 12, 14, 12}, 10);
    auto* heading = new QHBoxLayout;
    auto* cart = new QLabel(this);
    AppStyle::setIcon(*cart, QStringLiteral("shopping_cart"), AppColors::blue, 22);
    heading->addWidget(cart);
    auto* name = reportLabel(this, QStringLiteral("unsoldProductName"), item.name, 16, true);
    name->setWordWrap(true);
    heading->addWidget(name, 1);
    m_toggle = new QPushButton(this);
    m_toggle->setObjectName(QStringLiteral("unsoldProductToggle"));
    m_toggle->setFlat(true);
    connect(m_toggle, &QPushButton::clicked, this, &UnsoldProductCard::toggle);
    heading->addWidget(m_toggle);
    layout->addLayout(heading);

    const QColor orange = kTintOrange;
    const QColor lossTint = item.loss ? kTintRed : kTintGreen;
    auto* grid = new QGridLayout;
    grid->setSpacing(8);
    const auto caption = [&tr](const QString& key) { return [&tr, key] { return tr.text(key); }; };
    const auto fixed = [](const QString& text) { return [text] { return text; }; };
    grid->addWidget(figureBox(this, tr, QStringLiteral("unsoldDays"), QStringLiteral("hourglass_bottom"), orange,
                              caption(QStringLiteral("stock_pages.unsold_for")),
                              [&tr, days = QString::number(item.daysUnsold)] {
                                  return days + tr.text(QStringLiteral("stock_pages.days"));
                              }),
                    0, 0);
    grid->addWidget(figureBox(this, tr, QStringLiteral("unsoldFrozen"), QStringLiteral("savings"), AppColors::blue,
                              caption(QStringLiteral("Jami muzlagan")), fixed(unsoldMoney(tr, item.frozenSum()))),
                    0, 1);
    grid->addWidget(figureBox(this, tr, QStringLiteral("unsoldGrowth"), QStringLiteral("trending_up"), orange,
                              caption(QStringLiteral("Tannarx oshgan")), fixed(unsoldPercent(item.costGrowth()))),
                    1, 0);
    const QString lossKey = item.loss ? QStringLiteral("stock_pages.loss") : QStringLiteral("stock_pages.profit");
    const QString lossType = item.lossType;
    grid->addWidget(figureBox(
                        this, tr, QStringLiteral("unsoldLoss"), QStringLiteral("money_off"), lossTint,
                        [&tr, lossKey, lossType] {
                            return tr.text(lossKey) + QStringLiteral(" (") + unsoldLossTypeName(tr, lossType) + u')';
                        },
                        fixed(unsoldMoney(tr, std::abs(item.lossAmount)))),
                    1, 1);
    layout->addLayout(grid);

    m_details = new QWidget(this);
    m_details->setObjectName(QStringLiteral("unsoldDetails"));
    auto* details = flushColumn(m_details);
    auto* divider = horizontalRule(m_details);
    details->addWidget(divider);
    const QColor green = kTintGreen;
    const QColor red = kTintRed;
    auto* mini = new QGridLayout;
    mini->setSpacing(8);
    mini->addWidget(figureBox(m_details, tr, QStringLiteral("unsoldBuyPrice"), QStringLiteral("sell"), kTintBrown,
                              caption(QStringLiteral("Boshlang'ich tannarx")), fixed(unsoldMoney(tr, item.buyPrice))),
                    0, 0);
    mini->addWidget(figureBox(m_details, tr, QStringLiteral("unsoldInitialMargin"), QStringLiteral("percent"),
                              item.initialMargin() >= 0 ? green : red, caption(QStringLiteral("Boshlang'ich foyda %")),
                              fixed(unsoldPercent(item.initialMargin()))),
                    0, 1);
    mini->addWidget(
        figureBox(m_details, tr, QStringLiteral("unsoldCurrentCost"), QStringLiteral("price_change"), kTintAmber,
                  caption(QStringLiteral("Joriy tannarx")), fixed(unsoldMoney(tr, item.currentUnitCost))),
        1, 0);
    mini->addWidget(figureBox(m_details, tr, QStringLiteral("unsoldCurrentMargin"), QStringLiteral("percent"),
                              item.lossMarginPercent >= 0 ? green : red, caption(QStringLiteral("Amaldagi foyda %")),
                              fixed(unsoldPercent(item.lossMarginPercent))),
                    1, 1);
    details->addLayout(mini);

    auto* advice = new QFrame(m_details);
    advice->setObjectName(QStringLiteral("unsoldAdvice"));
    auto* adviceColumn = new QVBoxLayout(advice);
    auto* adviceRow = new QHBoxLayout;
    auto* robot = new QLabel(advice);
    robot->setObjectName(QStringLiteral("unsoldRobot"));
    const QPixmap picture(kRobotPicture);
    robot->setPixmap(picture.scaled(45, 45, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    robot->setFixedSize(45, 45);
    adviceRow->addWidget(robot, 0, Qt::AlignTop);
    m_adviceSlot = new QWidget(advice);
    flushColumn(m_adviceSlot);
    adviceRow->addWidget(m_adviceSlot, 1);
    adviceColumn->addLayout(adviceRow);
    m_star = new SpinningShimmeringStar(m_starController, 40, advice);
    adviceColumn->addWidget(m_star, 0, Qt::AlignHCenter);
    m_buttons = new QWidget(advice);
    auto* buttons = flushRow(m_buttons);
    // Neither button does anything: the advice has no answer to send.
    auto* accept = new QPushButton(m_buttons);
    accept->setObjectName(QStringLiteral("unsoldAdviceAccept"));
    accept->setIcon(AppStyle::icon(QStringLiteral("check"), green, 18));
    bindText(*accept, tr, QStringLiteral("stock_pages.accept"));
    auto* reject = new QPushButton(m_buttons);
    reject->setObjectName(QStringLiteral("unsoldAdviceReject"));
    reject->setIcon(AppStyle::icon(QStringLiteral("close"), red, 18));
    bindText(*reject, tr, QStringLiteral("stock_pages.reject"));
    buttons->addWidget(accept, 1);
    buttons->addWidget(reject, 1);
    adviceColumn->addWidget(m_buttons);
    details->addWidget(advice);
    layout->addWidget(m_details);
    followLanguage(*this, tr, [this] { render(); });
}

UnsoldProductCard::~UnsoldProductCard() = default;

void UnsoldProductCard::toggle() {
    m_expanded = !m_expanded;
    if (m_expanded) {
        // A new box each time: it types the advice again from its pause.
        m_typing = new TypingWithRobotAnimation(
            m_tr, unsoldAdvice(m_tr.text(kUnsoldAdviceKey), *m_item, m_profitPercent), QColor(0x15, 0x65, 0xC0),
            std::chrono::seconds(2), std::chrono::milliseconds(10), [this] { typingEnded(); }, m_adviceSlot);
        m_adviceSlot->layout()->addWidget(m_typing);
    } else if (m_typing) {
        m_typing->hide();
        m_typing->deleteLater();
        m_typing = nullptr;
    }
    render();
}

void UnsoldProductCard::typingEnded() {
    m_starShown = true;
    m_starController->start();
    m_starTimer->start();
    render();
}

void UnsoldProductCard::render() {
    // Only the card itself takes its new look; its children keep theirs.
    if (property("expanded").toBool() != m_expanded) {
        setProperty("expanded", m_expanded);
        repolish(*this);
    }
    m_toggle->setText(
        m_tr.text(m_expanded ? QStringLiteral("stock_pages.close") : QStringLiteral("stock_pages.details")));
    m_toggle->setIcon(AppStyle::icon(m_expanded ? QStringLiteral("expand_less") : QStringLiteral("expand_more"),
                                     AppColors::blue, 18));
    m_details->setVisible(m_expanded);
    m_star->setVisible(m_starShown);
    m_buttons->setVisible(m_buttonsShown);
}

}  // namespace kavsar::stock_pages
