#include "features/catalogue/reference/reference_list.h"

#include "features/catalogue/reference/catalogue_widgets.h"
#include "kit/widgets/retire_widget.h"

#include <QVBoxLayout>

namespace kavsar::catalogue {

ReferenceListView::ReferenceListView(CatalogueContext context, QWidget* parent)
    : QWidget(parent), m_context(context), m_layout(new QVBoxLayout(this)) {}

void ReferenceListView::addHeader(const QString& title, QPushButton* add) {
    m_layout->addWidget(catalogueHeader(title, add, this));
}

void ReferenceListView::redrawBody(const std::function<QWidget*()>& build) {
    retireWidget(m_body);
    m_body = build();
    m_layout->addWidget(m_body, 1);
}

}  // namespace kavsar::catalogue
