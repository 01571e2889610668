#pragma once

#include "core/page_fwd.h"
#include "features/messenger_bot/buttons/models/bot_button_dto.h"
#include "kit/widgets/widget_fwd.h"

#include <QList>
#include <QWidget>

namespace kavsar::messenger_bot {

// The bot's menu buttons in memory: add, remove (a built-in one is only hidden), reorder by
// dragging a row's handle, and edit each row. Every change is reported with the whole list;
// the owner writes it to the server.
class BotButtonsEditor : public QWidget {
    Q_OBJECT

public:
    BotButtonsEditor(const Tr& tr, QString businessId, QWidget* parent = nullptr);

    // A fresh copy of `buttons`, reported at once; the removed ids are kept.
    void setButtons(const QList<BotButtonDto>& buttons);
    const QList<BotButtonDto>& buttons() const { return m_items; }
    // The ids of the saved buttons removed, in the order removed.
    const QList<qint64>& deletedIds() const { return m_deletedIds; }
    // A removed button the server has deleted: not to be deleted again.
    void forgetDeleted(qint64 id) { m_deletedIds.removeAll(id); }
    // A button the server has just created keeps its new id.
    void setSavedId(int index, qint64 id);

    void setDefaultButtonShow(const QString& buttonKey, bool show);
    void setDefaultButtonWebApp(bool webApp);
    void addButton();
    void removeAt(int index);
    // The row at `from` dropped at `to` (a position in the list before the move).
    void move(int from, int to);

Q_SIGNALS:
    void changed(const QList<kavsar::messenger_bot::BotButtonDto>& buttons);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void render();
    QWidget* row(int index);
    void report();
    void renumber();
    void updateInfo(int index);

    const Tr& m_tr;
    QString m_businessId;
    QList<BotButtonDto> m_items;
    QList<qint64> m_deletedIds;
    QVBoxLayout* m_rows;
    QList<QWidget*> m_rowWidgets;
    int m_dragging = -1;
};

}  // namespace kavsar::messenger_bot
