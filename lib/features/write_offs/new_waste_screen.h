#pragma once

// The form that writes spoilt products off one branch's stock: products found by name or a
// scanned code, a quantity each, one reason for all, one write-off per product. A save that
// fails part-way keeps only the lines not yet written off, so a retry never writes a line
// off twice. What is entered outlives a session the server ends: the same user's write-offs
// page opens the form with it again.

#include "core/page_fwd.h"
#include "core/repositories/lost_answer.h"
#include "features/write_offs/waste_service.h"
#include "kit/widgets/widget_fwd.h"

#include <QList>
#include <QWidget>

#include <optional>

class QTimer;

namespace kavsar {
class SessionDrafts;
}  // namespace kavsar

namespace kavsar::write_offs {

// A write-off being entered, as it is kept when the server ends the session.
struct WasteDraft {
    QString branchId;
    QString reason;
    QList<WasteLine> lines;

    QString toText() const;
    // None for a text that does not read as a draft.
    static std::optional<WasteDraft> fromText(const QString& text);
};

// The preference key under which a write-off being entered is kept.
inline constexpr const char* kWriteOffDraftKey = "write_off_draft";

class NewWasteScreen : public QWidget {
    Q_OBJECT

public:
    // With `drafts` what is entered is kept when the server ends the session; the form starts
    // from `kept` (of the same branch) when one is given.
    NewWasteScreen(ApiClient& client, const Tr& tr, QString branchId, QWidget* parent = nullptr,
                   SessionDrafts* drafts = nullptr, std::optional<WasteDraft> kept = std::nullopt);

    const QList<WasteLine>& lines() const { return m_lines; }
    QString message() const;

Q_SIGNALS:
    void finished(bool saved);

private:
    void searchProducts(const QString& text);
    void addProduct(const WasteLine& line);
    void chooseAmong(const QList<boost::json::object>& entries);
    void submit();
    void renderLines();
    // The sheet's colour of a message: red for what went wrong, green for a write-off done.
    enum class Tone { Bad, Good };
    // The message is kept as its key so that it follows a language change.
    void say(const QString& key, Tone tone, const QString& argument = {});
    void showMessage();
    std::optional<QString> draftText() const;

    ApiClient& m_client;
    const Tr& m_tr;
    QString m_branchId;
    QString m_messageKey;
    QString m_messageArgument;
    QList<WasteLine> m_lines;
    QLineEdit* m_search;
    QLineEdit* m_reason;
    QTableWidget* m_table;
    QLabel* m_message;
    QPushButton* m_save;
    QTimer* m_searchTimer;
    // A write-off carries nothing that tells a resend from a new one.
    WriteOnce m_writeOffs;
    bool m_filling = false;
    bool m_saving = false;
};

}  // namespace kavsar::write_offs
