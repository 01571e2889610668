#include "features/staff/widgets/list_read.h"

#include "kit/style/plain_label.h"
#include "kit/widgets/read_pages.h"

#include <QLabel>
#include <QStackedWidget>

namespace kavsar::staff {

void showListRead(QStackedWidget& body, bool loading, QWidget* failure) {
    if (!showReadPage(body, {.busy = body.widget(0), .failure = failure},
                      {.loading = loading, .failed = failure != nullptr}))
        body.setCurrentIndex(1);
}

QLabel* emptyListNote(const QString& text, const QString& objectName) {
    QLabel* note = plainLabel(text, nullptr, objectName);
    note->setAlignment(Qt::AlignCenter);
    return note;
}

}  // namespace kavsar::staff
