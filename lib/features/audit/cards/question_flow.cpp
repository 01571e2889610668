#include "features/audit/cards/question_flow.h"

#include "core/repositories/failure_text.h"
#include "core/translation/tr.h"
#include "features/audit/models/audit_question.h"
#include "features/audit/service/audit_question_service.h"
#include "kit/style/app_toast.h"
#include "kit/style/dialog_result.h"
#include "kit/widgets/app_dialog.h"

#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include <chrono>
#include <memory>
#include <optional>

namespace kavsar::audit {

namespace {

constexpr std::chrono::seconds kQuestionFlowNoticeTime{2};

// One button per category, by its name; the chosen category's position, none when the
// dialog was closed otherwise.
QCoro::Task<std::optional<qsizetype>> chooseQuestionCategory(QWidget* window, const Tr& tr,
                                                             const QList<boost::json::object>& categories) {
    auto* dialog = new AppDialog(tr.text(QStringLiteral("Biznes yo'nalishini tanlang")), window);
    dialog->setObjectName(QStringLiteral("questionCategoryChoice"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto chosen = std::make_shared<std::optional<qsizetype>>();
    for (qsizetype i = 0; i < categories.size(); ++i) {
        auto* pick = new QPushButton(jsonText(categories.at(i), "name"), dialog);
        pick->setObjectName(QStringLiteral("questionCategory_%1").arg(i));
        QObject::connect(pick, &QPushButton::clicked, dialog, [dialog, chosen, i] {
            *chosen = i;
            dialog->accept();
        });
        dialog->content()->addWidget(pick);
    }
    DialogResult closed{dialog};
    dialog->show();
    co_await closed;
    co_return std::optional<qsizetype>(*chosen);
}

}  // namespace

QCoro::Task<void> startQuestionFlow(QWidget* context, ApiClient& client, const Tr& tr, OpenQuestionPage open) {
    // The entry may sit in a side menu that closes at the tap: the window stays.
    const QPointer<QWidget> window(context ? context->window() : nullptr);
    AuditQuestionService service(client);
    try {
        QCoro::Task<QList<boost::json::object>> readingCategories = service.categories();
        const QList<boost::json::object> categories = co_await readingCategories;
        if (!window)
            co_return;
        if (categories.isEmpty()) {
            AppNotice::show(window, tr.text(QStringLiteral("Hech qanday yo'nalish topilmadi")),
                            kQuestionFlowNoticeTime);
            co_return;
        }
        QCoro::Task<std::optional<qsizetype>> choosing = chooseQuestionCategory(window, tr, categories);
        const std::optional<qsizetype> chosen = co_await choosing;
        if (!window || !chosen)
            co_return;
        const QString categoryId = jsonText(categories.at(*chosen), "id");
        QCoro::Task<QList<boost::json::object>> readingQuestions = service.questions(categoryId);
        const QList<boost::json::object> questions = co_await readingQuestions;
        if (!window)
            co_return;
        if (questions.isEmpty()) {
            AppNotice::show(window, tr.text(QStringLiteral("Hozircha savollar mavjud emas")), kQuestionFlowNoticeTime);
            co_return;
        }
        const QString location =
            QStringLiteral("/question-answer?categoryId=") + QString::fromLatin1(QUrl::toPercentEncoding(categoryId));
        if (open)
            open(location, questionsToVariant(questions));
    } catch (const std::exception& error) {
        if (window)
            AppNotice::show(window, tr.text(QStringLiteral("Xatolik yuz berdi: ")) + shownReason(error),
                            kQuestionFlowNoticeTime);
    }
}

}  // namespace kavsar::audit
