#include "features/orders/agent/oylik_section.h"

#include "core/api_client/api_client.h"
#include "core/api_client/http/api_path.h"
#include "core/api_client/server_call.h"
#include "core/translation/tr.h"
#include "features/orders/agent/agent_divider.h"
#include "features/orders/agent/agent_texts.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/style/shown_units.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/translated_button.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/json/json.h"
#include "toolkit/json/object_lists.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <boost/json.hpp>

#include <chrono>

Q_LOGGING_CATEGORY(lcOylikSection, "kavsar.orders.agent_salary")

namespace kavsar::orders {

namespace {

const QString kOylikHelp = QStringLiteral("Ishga kelganinigizni qayd etish uchun ushbu knopkani yoqing.");
const QString kOylikHelpMore = QStringLiteral("Bu joyda sizda ikki hil maosh turi bo'lishi mumkin");
constexpr std::chrono::milliseconds kOylikNoticeTime{4000};
const QColor kOylikWarning = QColor::fromRgba(0xFFFF9800);
const QColor kOylikInformation = QColor::fromRgba(0xFF2196F3);

// A member in its text form, or nothing when it is absent or null.
std::optional<QString> memberText(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = object.if_contains(key);
    if (!value || value->is_null())
        return std::nullopt;
    try {
        return toolkit::json::anyAsText(*value, key);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

QLabel* translatedLabel(const Tr& tr, const QString& key, QWidget* parent, const QString& objectName) {
    QLabel* label = plainLabel(QString(), parent, objectName);
    bindText(*label, tr, key);
    return label;
}

// A box of the agreement: an optional icon, a caption and a value under it.
QFrame* agreementBox(const Tr& tr, const QString& icon, const QString& caption, QLabel* value, QWidget* parent) {
    auto* box = new QFrame(parent);
    box->setObjectName(QStringLiteral("salaryAgreementBox"));
    auto* row = insetRow(box, 12, 10);
    if (!icon.isEmpty()) {
        auto* glyph = new QLabel(box);
        glyph->setObjectName(QStringLiteral("salaryKindIcon"));
        AppStyle::setIcon(*glyph, icon, AppColors::blue, 22);
        row->addWidget(glyph);
    }
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    column->addWidget(translatedLabel(tr, caption, box, QStringLiteral("salaryBoxCaption")));
    value->setParent(box);
    column->addWidget(value);
    row->addLayout(column, 1);
    return box;
}

// The pay date and its marker on one line, the marker in its own colour, cut with an ellipsis
// where the label is narrower than both; text() keeps the whole line.
class PayDateLabel : public QLabel {
public:
    using QLabel::QLabel;

    void setParts(const QString& date, const QString& marker, const QColor& markerColour) {
        m_date = date;
        m_markerColour = markerColour;
        setText(marker.isEmpty() ? date : date + u' ' + marker);
    }
    QColor markerColour() const { return m_markerColour; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QRect area = contentsRect();
        const QFontMetrics metrics = fontMetrics();
        const QColor ink = palette().color(QPalette::WindowText);
        if (metrics.horizontalAdvance(text()) > area.width() || !m_markerColour.isValid()) {
            painter.setPen(ink);
            painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter,
                             metrics.elidedText(text(), Qt::ElideRight, area.width()));
            return;
        }
        painter.setPen(ink);
        painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, m_date);
        painter.setPen(m_markerColour);
        painter.drawText(area.adjusted(metrics.horizontalAdvance(m_date), 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         text().mid(m_date.size()));
    }
    QSize minimumSizeHint() const override { return {1, QLabel::minimumSizeHint().height()}; }

private:
    QString m_date;
    QColor m_markerColour;
};

}  // namespace

SalaryAgreementWidget::SalaryAgreementWidget(const Tr& tr, const boost::json::object& agreement, QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("salaryAgreement"));
    const SalaryKind kind = salaryKind(memberText(agreement, "salaryStatus"));
    auto* row = flushRow(this, 8);
    // The kinds the table knows are translated; any other is the server's own text.
    QLabel* label = translatedLabel(tr, kind.label, this, QStringLiteral("salaryKindLabel"));
    row->addWidget(agreementBox(tr, kind.icon, QStringLiteral("Maosh turi"), label, this), 1);
    const QString price = memberText(agreement, "price").value_or(QStringLiteral("-"));
    QLabel* value = plainLabel(price + QStringLiteral("%"), this, QStringLiteral("salaryPrice"));
    if (!kind.share)
        ShownUnits::bindSom(*value, tr, price);
    row->addWidget(agreementBox(tr, {}, kind.share ? QStringLiteral("Ulush") : QStringLiteral("Summa"), value, this),
                   1);
}

SalaryBreakdownCard::SalaryBreakdownCard(const Tr& tr, const boost::json::object& salary, QWidget* parent)
    : QFrame(parent), m_tr(tr), m_rows(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("salaryBreakdownCard"));
    m_rows->setContentsMargins(12, 10, 12, 10);
    m_rows->setSpacing(6);
    const auto sum = [&salary](std::string_view key) { return memberText(salary, key).value_or(QStringLiteral("-")); };
    buildRow(QStringLiteral("account_balance_wallet"), QStringLiteral("Umumiy maosh"), sum("salary"),
             QColor::fromRgba(0xFF4CAF50));
    buildRow(QStringLiteral("payments"), QStringLiteral("Berilgan avans"), sum("payedSum"),
             QColor::fromRgba(0xFFFF9800));
    buildRow(QStringLiteral("hourglass_bottom"), QStringLiteral("Qolgan summa"), sum("remainingSum"),
             QColor::fromRgba(0xFFF44336));
}

void SalaryBreakdownCard::buildRow(const QString& icon, const QString& caption, const QString& value,
                                   const QColor& colour) {
    auto* row = new QHBoxLayout;
    auto* glyph = new QLabel(this);
    AppStyle::setIcon(*glyph, icon, colour, 20);
    row->addWidget(glyph);
    row->addWidget(translatedLabel(m_tr, caption, this, QStringLiteral("salaryRowCaption")), 1);
    QLabel* sum = plainLabel(QString(), this, QStringLiteral("salaryRowValue"));
    ShownUnits::bindSom(*sum, m_tr, value);
    row->addWidget(sum);
    m_rows->addLayout(row);
}

EndDateCardWidget::EndDateCardWidget(const Tr& tr, std::optional<qint64> endDate, const QColor& background,
                                     const QColor& accent, QDateTime now, QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("endDateCard"));
    setAutoFillBackground(true);
    QPalette shade = palette();
    shade.setColor(QPalette::Window, background);
    setPalette(shade);
    auto* row = insetRow(this, 12, 10);
    auto* glyph = new QLabel(this);
    AppStyle::setIcon(*glyph, QStringLiteral("calendar_today"), accent, 20);
    row->addWidget(glyph);
    row->addWidget(
        translatedLabel(tr, QStringLiteral("Maosh berish sanasi: "), this, QStringLiteral("endDateCaption")));
    auto* date = new PayDateLabel(this);
    date->setObjectName(QStringLiteral("endDateValue"));
    date->setTextFormat(Qt::PlainText);
    row->addWidget(date, 1);
    const auto show = [date, &tr, endDate, now] {
        if (!endDate) {
            date->setParts(QStringLiteral("-"), {}, {});
            return;
        }
        const PayDayMarker marker = payDayMarker(daysUntil(*endDate, now));
        const QString day =
            QDateTime::fromMSecsSinceEpoch(*endDate).toLocalTime().toString(QStringLiteral("dd.MM.yyyy"));
        date->setParts(day, tr.text(marker.key).replace(QStringLiteral("{days}"), QString::number(marker.days)),
                       marker.colour);
    };
    followLanguage(*date, tr, show);
}

OylikSection::OylikSection(ApiClient& client, const Tr& tr, std::function<std::unique_ptr<QWidget>()> taskBoard,
                           QWidget* parent)
    : QWidget(parent), m_client(client), m_tr(tr), m_taskBoard(std::move(taskBoard)), m_column(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("oylikSection"));
    m_column->setContentsMargins(20, 20, 20, 20);
    m_column->setSpacing(12);
    m_column->addWidget(progressRing(this, QStringLiteral("oylikSectionLoading")), 0, Qt::AlignCenter);
    fetchStats();
}

QCoro::Task<void> OylikSection::fetchStats() {
    QPointer<OylikSection> self(this);
    try {
        QCoro::Task<QString> readingId = m_client.userStorage().fetchUserId();
        const QString userId = co_await readingId;
        if (!self)
            co_return;
        m_userId = userId;
        QCoro::Task<std::optional<UserModel>> readingUser = m_client.userStorage().getCurrentUser();
        const std::optional<UserModel> user = co_await readingUser;
        if (!self)
            co_return;
        m_roleId = user ? std::optional<QString>(user->role.id) : std::nullopt;
        // An empty id would ask for the list of every seller's figures.
        if (userId.isEmpty())
            throw std::runtime_error("no signed-in user id");
        HttpRequest request = apiRequest("GET", QStringLiteral("trade/trader-stats/") + pathSegment(userId));
        QCoro::Task<ServerAnswer> calling = callServer(m_client, std::move(request), Accepts::envelope());
        const ServerAnswer answer = co_await calling;
        if (!self)
            co_return;
        const boost::json::object* figures = answer.object().if_object();
        if (!figures)
            throw std::runtime_error("an answer without figures");
        m_agreements = toolkit::json::objectsUnder(*figures, "agreements");
        m_salaries = toolkit::json::objectsUnder(*figures, "salaries");
    } catch (const std::exception& failure) {
        qCWarning(lcOylikSection).noquote() << "❌ Xatolik:" << failure.what();
    }
    if (!self)
        co_return;
    m_loading = false;
    rebuild();
    Q_EMIT loaded();
}

void OylikSection::rebuild() {
    deleteLayoutItems(*m_column);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    QPushButton* rules =
        translatedButton(m_tr, QStringLiteral("Lavozim qoidalari"), this, QStringLiteral("oylikRulesButton"));
    AppStyle::setIcon(*rules, QStringLiteral("rule_folder"), AppColors::blue, 20);
    connect(rules, &QPushButton::clicked, this, &OylikSection::openRulesPage);
    buttons->addWidget(rules, 1);
    QPushButton* history =
        translatedButton(m_tr, QStringLiteral("Ballar tarixim"), this, QStringLiteral("oylikHistoryButton"));
    AppStyle::setIcon(*history, QStringLiteral("history"), AppColors::blue, 20);
    connect(history, &QPushButton::clicked, this, &OylikSection::openHistoryPage);
    buttons->addWidget(history, 1);
    m_column->addLayout(buttons);

    m_column->addWidget(agentDivider(m_tr, QStringLiteral("Maosh turlari"), kOylikHelp, kOylikHelpMore, this));
    for (const boost::json::object& agreement : m_agreements)
        m_column->addWidget(new SalaryAgreementWidget(m_tr, agreement, this));
    if (!m_salaries.isEmpty()) {
        m_column->addWidget(agentDivider(m_tr, QStringLiteral("Oylik va avans"), kOylikHelp, kOylikHelpMore, this));
        for (const boost::json::object& salary : m_salaries)
            m_column->addWidget(new SalaryBreakdownCard(m_tr, salary, this));
    }
    if (!m_agreements.isEmpty()) {
        std::optional<qint64> endDate;
        if (const boost::json::value* found = m_agreements.first().if_contains("endDate"); found && found->is_int64())
            endDate = found->get_int64();
        m_column->addWidget(new EndDateCardWidget(m_tr, endDate, QColor::fromRgba(0xFFEEEEEE),
                                                  QColor::fromRgba(0xFF607D8B), QDateTime::currentDateTime(), this));
    }
    if (m_taskBoard) {
        if (std::unique_ptr<QWidget> board = m_taskBoard())
            m_column->addWidget(board.release());
    }
    m_column->addStretch(1);
}

void OylikSection::openRulesPage() {
    if (!m_roleId) {
        NoticeBar::show(this, QString(), m_tr.text(QStringLiteral("Lavozim aniqlanmadi")), kOylikWarning,
                        NoticeBar::Edge::Top, kOylikNoticeTime);
        return;
    }
    Q_EMIT rulesRequested(*m_roleId);
}

void OylikSection::openHistoryPage() {
    NoticeBar::show(this, QString(), m_tr.text(QStringLiteral("Ballar tarixi hali ishlab chiqilmoqda...")),
                    kOylikInformation, NoticeBar::Edge::Top, kOylikNoticeTime);
}

}  // namespace kavsar::orders
