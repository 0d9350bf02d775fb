#pragma once
// The base record of every game analytics event. A game event derives from it and lists its own public
// fields once; they become the JSON keys of the event's data, in that order. The backend client adds the
// common blocks (date_time, player_info, app_info) when it posts the event.
//
//   struct RoomEnterEvent : LegacyRecord<RoomEnterEvent> {
//       std::string room; bool tutorial = false;
//       template <class V> void Fields(V& v) const { v("room", room); v("tutorial", tutorial); }
//   };
#include <nlohmann/json.hpp>
#include <string>

namespace Quillforge {

using OrderedJson = nlohmann::ordered_json;

class LegacyEvent {
public:
    virtual ~LegacyEvent() = default;
    // The record's own fields as a JSON object, in declaration order (a bare event has none).
    virtual OrderedJson OwnFields() const { return OrderedJson::object(); }
};

// Writes each listed field under its name.
struct LegacyFieldWriter {
    OrderedJson& out;
    template <class T>
    void operator()(const char* name, const T& value) {
        out[name] = value;
    }
};

template <class Derived>
class LegacyRecord : public LegacyEvent {
public:
    OrderedJson OwnFields() const override {
        OrderedJson j = OrderedJson::object();
        LegacyFieldWriter w{j};
        static_cast<const Derived&>(*this).Fields(w);
        return j;
    }
};

}  // namespace Quillforge
