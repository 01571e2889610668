#pragma once

// A generated product-list answer of the size the point of sale loads for a branch.

#include <cstddef>
#include <string>

namespace bench {

// A JSON array of product objects of about `targetBytes` bytes, the same for every call.
std::string productArrayJson(std::size_t targetBytes);

}  // namespace bench
