#include "features/bot_posts/campaigns/campaign_create_dialog.h"

#include "core/config/deployment_config.h"
#include "core/records/json/json_converters.h"
#include "core/translation/tr.h"
#include "features/bot_posts/campaigns/campaign_api_service.h"
#include "kit/style/app_style.h"
#include "kit/style/open_until_accepted.h"
#include "kit/style/plain_label.h"
#include "kit/style/shown_units.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_submit.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/line_field.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/youtube_dialog_button.h"
#include "toolkit/json/json.h"
#include "toolkit/numbers/money.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>

namespace kavsar::bot_posts {

namespace {

const QString kBot = QStringLiteral("BOT");
const QString kGroup = QStringLiteral("GROUP");
const QString kChannel = QStringLiteral("CHANNEL");

bool bound(const boost::json::object& binding, std::string_view key) {
    return !isAbsent(binding.if_contains(key));
}

QString withoutAt(QString name) {
    return name.remove(u'@');
}

QLabel* createLabel(const QString& text, const QString& name, QWidget* parent) {
    QLabel* label = plainLabel(QString(), parent, name, LabelWrap::Words);
    label->setText(text);
    return label;
}

// A heading, a grey hint line and the control.
void labeled(QVBoxLayout* column, const QString& title, const QString& hint, QWidget* control, const Tr& tr,
             QWidget* parent) {
    column->addWidget(createLabel(tr.text(title), QStringLiteral("campaignFormHeading"), parent));
    column->addWidget(createLabel(tr.text(hint), QStringLiteral("campaignFormHint"), parent));
    column->addWidget(control);
}

}  // namespace

QString decideDefaultCampaignType(const QString& botUsername, bool channelBound, bool groupBound) {
    if (!botUsername.isEmpty())
        return kBot;
    if (groupBound)
        return kGroup;
    if (channelBound)
        return kChannel;
    return kBot;
}

QString campaignTargetInfo(const QString& type, const boost::json::object& binding, const QString& botUsername) {
    if (type == kBot)
        return botUsername.isEmpty() ? QStringLiteral("Bot username topilmadi") : u'@' + botUsername;
    if (type == kGroup)
        return bound(binding, "allowedGroupId") ? QStringLiteral("chatId: ") + looseText(binding.if_contains("allowedGroupId"))
                                                : QStringLiteral("Guruh ID sozlanmagan");
    return bound(binding, "allowedChannelId") ? QStringLiteral("chatId: ") + looseText(binding.if_contains("allowedChannelId"))
                                              : QStringLiteral("Kanal ID sozlanmagan");
}

QString keepBudgetPrefix(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^\\d*\\.?\\d{0,2}"));
    return pattern.match(text).captured(0);
}

QString campaignTargetRefusal(const QString& type, const boost::json::object& binding, const QString& botUsername) {
    if (type == kBot && botUsername.isEmpty())
        return QStringLiteral("Bot username sozlanmagan. Sozlamalardan bog‘lab keling.");
    if (type == kGroup && !bound(binding, "allowedGroupId"))
        return QStringLiteral("Guruh ID sozlanmagan. Binding sahifasida bog‘lang.");
    if (type == kChannel && !bound(binding, "allowedChannelId"))
        return QStringLiteral("Kanal ID sozlanmagan. Binding sahifasida bog‘lang.");
    return {};
}

boost::json::object campaignCreateBody(const CampaignForm& form, const boost::json::object& binding,
                                       const QString& businessId, const QString& botUsername) {
    boost::json::object body;
    body["businessId"] = toolkit::json::toJsonString(businessId);
    body["name"] = toolkit::json::toJsonString(form.name.trimmed());
    body["destinationType"] = toolkit::json::toJsonString(form.type);
    if (form.type == kBot)
        body["botUsername"] = toolkit::json::toJsonString(botUsername);
    if (form.type == kGroup || form.type == kChannel) {
        const boost::json::value* target =
            binding.if_contains(form.type == kGroup ? std::string_view("allowedGroupId") : std::string_view("allowedChannelId"));
        body["targetChatId"] = target ? *target : boost::json::value();
        body["createsJoinRequest"] = form.type == kChannel ? true : form.approval;
    }
    const QString budget = form.budget.trimmed();
    if (!budget.isEmpty()) {
        const std::optional<qint64> whole = parseIntegerText(budget);
        const std::optional<double> amount = parseDecimalText(budget);
        // Money goes out rounded to two decimals.
        body["budgetAmount"] = whole    ? boost::json::value(*whole)
                               : amount ? boost::json::value(toolkit::numbers::roundMoney(*amount))
                                        : boost::json::value();
        body["currency"] = toolkit::json::toJsonString(form.currency);
    }
    const QString audience = form.audience.trimmed();
    if (!audience.isEmpty()) {
        const std::optional<qint64> size = parseIntegerText(audience);
        body["audienceSize"] = size ? boost::json::value(*size) : boost::json::value();
    }
    return body;
}

QCoro::Task<std::optional<boost::json::object>> showCampaignCreateDialog(QWidget* context, boost::json::object binding,
                                                                         QString businessId,
                                                                         boost::json::object settings, const Tr& tr,
                                                                         SendCampaign send) {
    const boost::json::value* stored = settings.if_contains("botUsername");
    const QString botUsername = isAbsent(stored) ? QString() : withoutAt(looseText(stored));
    auto form = std::make_shared<CampaignForm>();
    form->type = decideDefaultCampaignType(botUsername, bound(binding, "allowedChannelId"), bound(binding, "allowedGroupId"));
    form->approval = form->type == kChannel;

    auto* dialog = new AppDialog(tr.text(QStringLiteral("Yangi link")), context);
    dialog->setObjectName(QStringLiteral("campaignCreateDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setTitleIcon(QStringLiteral("link"), QColor(0x33, 0x7A, 0xFF));
    dialog->resize(520, 700);
    QScrollArea* scroll = framelessScroll(dialog);
    auto* body = new QWidget(scroll);
    auto* column = new QVBoxLayout(body);

    auto* name = lineField(body, QStringLiteral("campaignName"), tr.text(QStringLiteral("Kampaniya nomi")));
    labeled(column, QStringLiteral("Nomi"), QStringLiteral("Masalan: Instagram Sentyabr"), name, tr, body);
    QLabel* nameError = createLabel(tr.text(QStringLiteral("Nomi kerak")), QStringLiteral("campaignNameError"), body);
    nameError->hide();
    column->addWidget(nameError);

    auto* segments = new QWidget(body);
    auto* segmentRow = flushRow(segments);
    auto* group = new QButtonGroup(segments);
    const std::pair<QString, QString> types[] = {{kBot, QStringLiteral("Bot (deep-link)")},
                                                 {kGroup, QStringLiteral("Guruh (invite)")},
                                                 {kChannel, QStringLiteral("Kanal (invite)")}};
    const QString icons[] = {QStringLiteral("smart_toy"), QStringLiteral("groups"), QStringLiteral("campaign")};
    int index = 0;
    for (const auto& [value, label] : types) {
        auto* segment = new QPushButton(tr.text(label), segments);
        segment->setObjectName(QStringLiteral("campaignType_") + value);
        segment->setProperty("botPostSegment", true);
        segment->setCheckable(true);
        segment->setChecked(value == form->type);
        segment->setIcon(AppStyle::icon(icons[index++], QColor(0x33, 0x7A, 0xFF), 18));
        group->addButton(segment);
        segmentRow->addWidget(segment, 1);
    }
    labeled(column, QStringLiteral("Target turi"), QStringLiteral("Link qayerga olib boradi?"), segments, tr, body);
    QLabel* info = createLabel({}, QStringLiteral("campaignTargetInfo"), body);
    column->addWidget(info);
    auto* approval = new QCheckBox(tr.text(QStringLiteral("Approve (join request) bilan yaratsin")), body);
    approval->setObjectName(QStringLiteral("campaignApproval"));
    QLabel* approvalHint = createLabel({}, QStringLiteral("campaignFormHint"), body);
    column->addWidget(approval);
    column->addWidget(approvalHint);

    auto* budget = lineField(body, QStringLiteral("campaignBudget"), tr.text(QStringLiteral("Budjet")));
    labeled(column, QStringLiteral("Budjet"), QStringLiteral("Masalan: 1500000"), budget, tr, body);
    auto* currency = new QComboBox(body);
    currency->setObjectName(QStringLiteral("campaignCurrency"));
    // Shown by name; the server is sent the code.
    currency->addItem(ShownUnits::som(tr), QStringLiteral("UZS"));
    currency->addItem(QStringLiteral("USD"), QStringLiteral("USD"));
    currency->addItem(QStringLiteral("EUR"), QStringLiteral("EUR"));
    labeled(column, QStringLiteral("Valyuta"), QStringLiteral("Budjet birligi"), currency, tr, body);
    auto* audience = lineField(body, QStringLiteral("campaignAudience"), tr.text(QStringLiteral("Auditoriya")));
    audience->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), audience));
    labeled(column, QStringLiteral("Auditoriya soni"), QStringLiteral("Opsional, taxminiy ko‘rsatkich"), audience, tr, body);
    column->addStretch(1);
    scroll->setWidget(body);
    dialog->content()->addWidget(scroll, 1);

    auto* actions = new QHBoxLayout;
    auto* cancel = new QPushButton(tr.text(QStringLiteral("Bekor")), dialog);
    cancel->setObjectName(QStringLiteral("campaignCancel"));
    actions->addWidget(cancel);
    const QString tutorial = DeploymentConfig::current().campaignTutorialVideoLink;
    if (!tutorial.isEmpty())
        actions->addWidget(new YouTubeDialogButton(tutorial, tr.text(QStringLiteral("tutorial_video")), {}, {}, dialog));
    actions->addStretch(1);
    auto* create = new QPushButton(tr.text(QStringLiteral("Yaratish")), dialog);
    create->setObjectName(QStringLiteral("campaignCreate"));
    create->setProperty("role", QStringLiteral("primary"));
    create->setIcon(AppStyle::icon(QStringLiteral("check"), Qt::white, 18));
    actions->addWidget(create);
    dialog->content()->addLayout(actions);
    // As tall as the form needs, up to the first height: no empty band above the buttons. The
    // join-approval rows of group and channel links count, so switching type does not scroll.
    approval->show();
    approvalHint->setText(tr.text(QStringLiteral("Admin tasdig‘i bilan qo‘shiladi")));
    approvalHint->show();
    const int formHeight = body->sizeHint().height();
    scroll->setMinimumHeight(std::min(formHeight, 560));
    dialog->resize(520, std::min(dialog->sizeHint().height(), 700));

    const Tr* texts = &tr;
    const auto refresh = [form, info, approval, approvalHint, binding, botUsername, texts] {
        info->setText(texts->text(campaignTargetInfo(form->type, binding, botUsername)));
        const bool joins = form->type != kBot;
        approval->setVisible(joins);
        approvalHint->setVisible(joins);
        approval->setChecked(form->approval);
        // A channel's link always asks for approval.
        approval->setEnabled(form->type == kGroup);
        approvalHint->setText(texts->text(form->type == kChannel ? QStringLiteral("Kanal uchun majburiy")
                                                                 : QStringLiteral("Admin tasdig‘i bilan qo‘shiladi")));
    };
    refresh();
    QObject::connect(group, &QButtonGroup::buttonClicked, dialog, [form, refresh](QAbstractButton* button) {
        form->type = button->objectName().mid(QStringLiteral("campaignType_").size());
        if (form->type == kChannel)
            form->approval = true;
        refresh();
    });
    QObject::connect(approval, &QCheckBox::toggled, dialog, [form](bool on) {
        if (form->type == kGroup)
            form->approval = on;
    });
    QObject::connect(budget, &QLineEdit::textEdited, budget, [budget](const QString& text) {
        const QString kept = keepBudgetPrefix(text);
        if (kept != text)
            budget->setText(kept);
    });
    QObject::connect(currency, &QComboBox::currentIndexChanged, dialog, [form, currency] {
        const QString code = currency->currentData().toString();
        form->currency = code.isEmpty() ? QStringLiteral("UZS") : code;
    });
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    auto result = std::make_shared<std::optional<boost::json::object>>();
    QObject::connect(create, &QPushButton::clicked, dialog,
                     [dialog, create, form, name, nameError, budget, audience, binding, businessId, botUsername, texts,
                      result, send] {
                         form->name = name->text();
                         if (form->name.trimmed().isEmpty()) {
                             nameError->show();
                             name->setProperty("error", true);
                             return;
                         }
                         nameError->hide();
                         const QString refusal = campaignTargetRefusal(form->type, binding, botUsername);
                         if (!refusal.isEmpty()) {
                             NoticeBar::show(dialog, {}, texts->text(refusal), NoticeBar::kRed, NoticeBar::Edge::Top,
                                             std::chrono::seconds(3), QStringLiteral("campaignNotice"),
                                             QStringLiteral("error"));
                             return;
                         }
                         form->budget = budget->text();
                         form->audience = audience->text();
                         boost::json::object body = campaignCreateBody(*form, binding, businessId, botUsername);
                         *result = body;
                         submitForm(*dialog, *create, [send, body] { return send(body); });
                     });
    QCoro::Task<bool> opening = openUntilAccepted(dialog);
    const bool accepted = co_await opening;
    std::optional<boost::json::object> created;
    if (accepted)
        created = *result;
    co_return created;
}

}  // namespace kavsar::bot_posts
