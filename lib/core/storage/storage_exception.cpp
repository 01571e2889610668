#include "core/storage/storage_exception.h"

namespace kavsar {

StorageException::StorageException(std::string cause)
    : m_cause(std::move(cause)), m_text("StorageException: " + m_cause) {}

}  // namespace kavsar
