#pragma once
// One kind of food of the feeding game: how it looks on the table and in the blender, the colour it gives
// the drink, and what it adds to each of Bunno's reaction sums.
#include <vector>

#include "engine/base/Enum.h"
#include "engine/base/Math.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/art/Sprite.h"

namespace nookery {

enum class FoodType {
    Apple = 0,
    Banana = 1,
    Orange = 2,
    Corn = 3,
    Pickle = 4,
    Chilli = 5,
    Sardine = 6,
    ChocolateIceCream = 7,
    StrawberryIceCream = 8,
    VanillaIceCream = 9
};
ENGINE_ENUM(FoodType, Apple, Banana, Orange, Corn, Pickle, Chilli, Sardine, ChocolateIceCream, StrawberryIceCream,
            VanillaIceCream)

enum class FoodReaction { Error = -1, Liked = 0, Disliked = 1, Spicy = 2, Cold = 3 };
ENGINE_ENUM(FoodReaction, Error, Liked, Disliked, Spicy, Cold)

struct FoodStruct {
    FoodType food = FoodType::Apple;
    engine::Sprite* wholeFoodSprite = nullptr;  // its name is what the photo steps ask for
    std::vector<engine::Sprite*> choppedFoodSprites;
    engine::Color foodColour{1, 1, 1, 1};
    engine::Ref<engine::GameObject> particle;  // shown while this food blends
    int amountLiked = 0;
    int amountDisliked = 0;
    int cold = 0;
    int spicyness = 0;
    template <class V>
    void Fields(V& v) {
        v("food", food);
        v("wholeFoodSprite", wholeFoodSprite);
        v("choppedFoodSprites", choppedFoodSprites);
        v("foodColour", foodColour);
        v("particle", particle);
        v("amountLiked", amountLiked);
        v("amountDisliked", amountDisliked);
        v("cold", cold);
        v("spicyness", spicyness);
    }
};

}  // namespace nookery
