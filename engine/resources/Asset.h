#pragma once
// A data asset: an object made from a file under assets/data/ (its fields read through the class's
// Fields() list), shared by everyone who loads it by path.
#include <string>

#include "engine/object/Object.h"

namespace engine {

class Asset : public Object {
    ENGINE_OBJECT(Asset, Object)
public:
    std::string assetPath;  // "Challenges/Kitchen" for assets/data/Challenges/Kitchen.json
    // After the fields were read from the file, and after a clone was made.
    virtual void OnAfterLoad() {}
};

}  // namespace engine
