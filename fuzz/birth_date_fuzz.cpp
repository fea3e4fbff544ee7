// The age gate's date text ("Mar/7/1994", built from the scene's option lists): bytes ->
// DropDownScript::ReadDate; a date it accepts is a real one, and its age on a day read from the
// first bytes is counted without overflow or a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/DateTime.h"
#include "fuzz/FuzzSupport.h"
#include "game/frontend/DropDownScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(fuzz::AsText(data, size));
    const auto birth = game::DropDownScript::ReadDate(text);
    if (!birth) return 0;
    if (!engine::DateTime::IsValidDate(birth->year, birth->month, birth->day)) std::abort();
    const std::int64_t dayNumber = size >= 2 ? (data[0] << 8 | data[1]) * 97 : 0;
    const engine::DateTime today = engine::DateTime::FromDaysSinceEpoch(dayNumber - 30000);
    const std::int64_t age = game::DropDownScript::AgeOn(today, *birth);
    if (today >= *birth && age < 0) std::abort();
    if (today < *birth && age >= 0) std::abort();
    return 0;
}
