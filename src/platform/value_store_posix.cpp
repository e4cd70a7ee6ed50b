#include "platform/value_store.h"

namespace kv {

// No system registry here: the registry.reg file is the only store.
std::unique_ptr<ValueStore> createSystemRegistryStore() {
    return nullptr;
}

}  // namespace kv
