#pragma once
// Helpers for assets loaded asynchronously by key.
#include <string>

#include "engine/base/Log.h"
#include "engine/resources/Resources.h"

namespace nookery {

class AddressableExtensions {
public:
    // False when the load succeeded; otherwise logs "FAILED TO LOAD <name> \n ERROR: <error>" and gives true.
    template <class T>
    static bool CheckForFail(const engine::AssetHandle<T>& handle, const std::string& name) {
        if (handle.Status() == engine::AsyncStatus::Succeeded) return false;
        engine::Log::Error("FAILED TO LOAD " + name + " \n ERROR: " + handle.OperationException());
        return true;
    }
    // Lets go of what the handle loaded.
    template <class T>
    static void Release(engine::AssetHandle<T>& handle) {
        handle.Release();
    }
};

}  // namespace nookery
