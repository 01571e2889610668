#pragma once

// What the catalogue's pages and dialogs are built with: the application's client and
// repositories, and the texts behind translation keys.

namespace kavsar {
class ApiClient;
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
};

}  // namespace kavsar::catalogue
