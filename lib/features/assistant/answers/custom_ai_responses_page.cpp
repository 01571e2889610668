#include "features/assistant/answers/custom_ai_responses_page.h"

#include "core/api_client/api_client.h"
#include "core/api_client/server_request.h"
#include "core/repositories/failure_text.h"
#include "core/repositories/failure_words.h"
#include "core/translation/tr.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/bold_font.h"
#include "kit/style/plain_label.h"
#include "kit/style/sized_font.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/dialog_buttons.h"
#include "kit/widgets/first_shown.h"
#include "kit/widgets/form_submit.h"
#include "kit/widgets/frame_kinds.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/load_failure.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/translated_text.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <chrono>

namespace kavsar::assistant {

namespace {

Q_LOGGING_CATEGORY(lcCustomAnswersPage, "kavsar.assistant.answers")

QLabel* plainLine(const QString& text, QWidget* parent, const QString& name) {
    QLabel* label = plainLabel(text, parent, name, LabelWrap::Words);
    return label;
}

}  // namespace

CustomAIResponsesPage::CustomAIResponsesPage(ApiClient& client, Tr& tr, QWidget* parent)
    : QWidget(parent), m_tr(tr), m_service(client) {
    setObjectName(QStringLiteral("customAiResponsesPage"));
    auto* column = new QVBoxLayout(this);
    auto* header = new QHBoxLayout;
    auto* title = plainLine(QString(), this, QStringLiteral("customAiResponsesTitle"));
    bindText(*title, m_tr, QStringLiteral("Custom AI Javoblar"));
    setPixelFont(*title, 18, true);
    auto* add = tippedToolButton(this, QStringLiteral("customAiResponseAdd"), QStringLiteral("add"), AppColors::blue,
                                 24, m_tr, QStringLiteral("Yangi javob"));
    connect(add, &QToolButton::clicked, this, [this] { showEditDialog(std::nullopt); });
    header->addWidget(title, 1);
    header->addWidget(add);
    column->addLayout(header);

    m_progress = plainLine(QString(), this, QStringLiteral("customAiResponsesLoading"));
    bindText(*m_progress, m_tr, QStringLiteral("assistant.loading"));
    m_progress->setAlignment(Qt::AlignCenter);
    m_progress->hide();
    column->addWidget(m_progress);

    QScrollArea* scroll = framelessScroll(this);
    m_list = new QWidget(scroll);
    m_listLayout = new QVBoxLayout(m_list);
    m_listLayout->addStretch(1);
    scroll->setWidget(m_list);
    column->addWidget(scroll, 1);
    runWhenFirstShown(*this, [this] { fetchResponses(); });
}

void CustomAIResponsesPage::notify(const QString& text) {
    NoticeBar::show(this, {}, text, AppColors::blue, NoticeBar::Edge::Top, std::chrono::seconds(2),
                    QStringLiteral("customAiResponsesNotice"), QStringLiteral("info"));
}

QCoro::Task<void> CustomAIResponsesPage::fetchResponses() {
    QPointer<CustomAIResponsesPage> self(this);
    const quint64 generation = ++m_generation;
    m_loading = true;
    m_progress->show();
    try {
        auto loading = m_service.getCustomResponses(m_tr.language());
        CustomAIResponses loaded = co_await std::move(loading);
        if (!self)
            co_return;
        // Only the newest load is shown: an older one that ends later would bring back
        // what a save since has changed.
        if (generation == m_generation) {
            m_responses = std::move(loaded);
            m_failure = nullptr;
            rebuildList();
        }
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        qCInfo(lcCustomAnswersPage) << "The custom answers could not be loaded:" << error.what();
        if (generation == m_generation) {
            m_failure = std::current_exception();
            rebuildList();
        }
    }
    if (generation == m_generation) {
        m_loading = false;
        m_progress->hide();
    }
}

void CustomAIResponsesPage::rebuildList() {
    while (m_listLayout->count() > 1) {
        QLayoutItem* item = m_listLayout->takeAt(0);
        delete item->widget();
        delete item;
    }
    if (m_failure) {
        // Answers that could not be read are not told as none.
        m_listLayout->insertWidget(0, loadFailureView(
                                          m_tr, m_failure, [this] { fetchResponses(); }, m_list));
        return;
    }
    for (const CustomAIResponseModel& response : m_responses) {
        auto* card = panelFrame(m_list, QStringLiteral("customAiResponseCard"));
        auto* row = new QHBoxLayout(card);
        auto* texts = new QVBoxLayout;
        auto* question = plainLine(response.question, card, QStringLiteral("customAiResponseQuestion"));
        makeBold(*question);
        texts->addWidget(question);
        texts->addWidget(plainLine(response.answer, card, QStringLiteral("customAiResponseAnswer")));
        row->addLayout(texts, 1);
        auto* more = tippedToolButton(card, QStringLiteral("customAiResponseMenu"), QStringLiteral("more_vert"),
                                      AppColors::text, 20, m_tr, QStringLiteral("assistant.answer_actions"));
        auto* menu = new QMenu(more);
        QAction* edit = menu->addAction(m_tr.text(QStringLiteral("Tahrirlash")));
        edit->setObjectName(QStringLiteral("edit"));
        QAction* remove = menu->addAction(m_tr.text(QStringLiteral("O‘chirish")));
        remove->setObjectName(QStringLiteral("delete"));
        connect(edit, &QAction::triggered, this, [this, response] { showEditDialog(response); });
        connect(remove, &QAction::triggered, this, [this, id = response.id] { deleteResponse(id); });
        connect(more, &QToolButton::clicked, menu,
                [more, menu] { menu->popup(more->mapToGlobal(QPoint(0, more->height()))); });
        row->addWidget(more, 0, Qt::AlignTop);
        m_listLayout->insertWidget(m_listLayout->count() - 1, card);
    }
}

AppDialog* CustomAIResponsesPage::showEditDialog(const std::optional<CustomAIResponseModel>& response) {
    if (response) {
        m_fields = {response->question, response->answer, response->keywords.value_or(QString()),
                    response->actionType.value_or(QString()), response->actionTarget.value_or(QString())};
    } else {
        m_fields = {};
    }
    auto* dialog =
        new AppDialog(m_tr.text(response ? QStringLiteral("Javobni tahrirlash") : QStringLiteral("Yangi javob")), this);
    dialog->setObjectName(QStringLiteral("customAiResponseDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    const std::array<QString, 5> labels{
        QStringLiteral("assistant.field_question"), QStringLiteral("assistant.field_answer"),
        QStringLiteral("assistant.field_keywords"), QStringLiteral("assistant.field_action_type"),
        QStringLiteral("assistant.field_action_target")};
    const std::array<QString, 5> names{QStringLiteral("fieldQuestion"), QStringLiteral("fieldAnswer"),
                                       QStringLiteral("fieldKeywords"), QStringLiteral("fieldActionType"),
                                       QStringLiteral("fieldActionTarget")};
    std::array<QLineEdit*, 5> edits{};
    for (std::size_t at = 0; at < labels.size(); ++at) {
        auto* edit = new QLineEdit(m_fields[at], dialog);
        edit->setObjectName(names[at]);
        bindPlaceholder(*edit, m_tr, labels[at]);
        connect(edit, &QLineEdit::textChanged, this, [this, at](const QString& text) { m_fields[at] = text; });
        dialog->content()->addWidget(edit);
        edits[at] = edit;
    }
    QPushButton* save = addCancelPrimaryRow(dialog->content(), dialog, m_tr,
                                            {QStringLiteral("customAiResponseCancel"), QStringLiteral("Bekor qilish")},
                                            {QStringLiteral("customAiResponseSave"), QStringLiteral("Saqlash")});
    const std::optional<QString> id = response ? std::optional<QString>(response->id) : std::nullopt;
    connect(save, &QPushButton::clicked, dialog, [this, dialog, save, id] {
        const CustomAIResponseDraft draft{m_fields[question], m_fields[answer], m_fields[actionType],
                                          m_fields[actionTarget], m_fields[keywords]};
        submitForm(*dialog, *save, [this, id, draft] { return addOrUpdate(id, draft); });
    });
    dialog->show();
    return dialog;
}

QCoro::Task<std::optional<QString>> CustomAIResponsesPage::addOrUpdate(std::optional<QString> id,
                                                                       CustomAIResponseDraft draft) {
    if (draft.question.trimmed().isEmpty() || draft.answer.trimmed().isEmpty())
        co_return m_tr.text(QStringLiteral("Savol va javob to‘ldirilishi kerak"));
    QPointer<CustomAIResponsesPage> self(this);
    std::exception_ptr failure;
    try {
        auto saving = m_service.save(id, draft);
        co_await std::move(saving);
    } catch (const std::exception&) {
        failure = std::current_exception();
    }
    if (!self)
        co_return std::nullopt;
    // The form stays open with the typed answer and says why.
    if (failure)
        co_return failureText(m_tr.text(QStringLiteral("Xatolik yuz berdi")), failure);
    m_fields = {};
    fetchResponses();
    notify(m_tr.text(id ? QStringLiteral("Savol-javob yangilandi") : QStringLiteral("Yangi savol-javob qo‘shildi")));
    co_return std::nullopt;
}

QCoro::Task<void> CustomAIResponsesPage::deleteResponse(QString id) {
    QPointer<CustomAIResponsesPage> self(this);
    QString failure;
    try {
        auto removing = m_service.remove(id);
        co_await std::move(removing);
    } catch (const NoStoredToken&) {
        failure = m_tr.text(QStringLiteral("Iltimos, qayta kiring"));
    } catch (const ServerRefusal& refusal) {
        failure = m_tr.text(QStringLiteral("O‘chirishda xatolik: ")) + QString::number(refusal.status());
    } catch (const std::exception&) {
        failure = m_tr.text(QStringLiteral("O‘chirishda xatolik yuz berdi: ")) +
                  shownReason(std::current_exception(), m_tr);
    }
    if (!self)
        co_return;
    if (!failure.isEmpty()) {
        notify(failure);
        co_return;
    }
    fetchResponses();
    notify(m_tr.text(QStringLiteral("Savol-javob o‘chirildi")));
}

}  // namespace kavsar::assistant
