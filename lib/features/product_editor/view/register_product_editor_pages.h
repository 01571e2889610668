#pragma once

#include "core/page_fwd.h"
#include "features/catalogue/list/view/register_product_pages.h"
#include "shell/router/page_registration.h"

namespace kavsar::product_editor {

struct ProductEditorContext;

// The product forms' page ("EditProductPage": the add form, the one-scroll form and the edit
// form).
void registerProductEditorPages(PageRegistry& pages, App& app);
// What the catalogue's product list opens of the editor.
catalogue::ProductEditorOpeners productEditorOpeners(App& app);
// What the product editor is built with, for editors opened outside the router (whose way
// out the opener then sets).
ProductEditorContext productEditorOf(App& app, ApiClient& client);

}  // namespace kavsar::product_editor
