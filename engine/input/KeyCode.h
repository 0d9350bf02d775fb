/*
 * Numbers the keys that input events carry and gives them names through ENGINE_ENUM, so that the
 * recorder can write a key as text and the replayer can read it back.
 */
#pragma once
// Keyboard keys by name (the names are also what replay files write).
#include "engine/base/Enum.h"

namespace engine {

enum class KeyCode {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    Escape, Space, Return,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};
// Repeats the list above by hand, without Count, which is no key.
ENGINE_ENUM(KeyCode, None, A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z, Alpha0,
            Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9, UpArrow, DownArrow, LeftArrow,
            RightArrow, Escape, Space, Return, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12)

}  // namespace engine
