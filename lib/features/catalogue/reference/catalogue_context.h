#pragma once

// What the catalogue's pages and dialogs are built with: the application's client and
// repositories, the texts behind translation keys and the chosen number format.

namespace kavsar {
class ApiClient;
class NumberFormatStore;
class ProductRepository;
class Tr;
class UnitRepository;
class UserRepository;
}  // namespace kavsar

namespace kavsar::catalogue {

struct CatalogueContext {
    ApiClient& client;
    ProductRepository& products;
    UserRepository& users;
    UnitRepository& units;
    Tr& tr;
    const NumberFormatStore& formats;
};

}  // namespace kavsar::catalogue
