#pragma once
// The age gate of the first scene: three drop-down lists (month, day, year of birth) and a select
// button on ageVarification_Pnl.
//
// At creation: log "Check Age Indexxxxxxxxx" + stored "AgedSaved". Before the first frame: the
// panel is shown exactly while "AgedSaved" is not above 0 (0, never stored, or a negative value
// that some old save may hold: all count as not answered, so the gate is never hidden without the
// loader taking over), the select button is hidden and FillDropdowns appends monthOptions,
// dayOptions and yearOptions to month, day and year. Value 0 of a list ("Select") is no choice.
//
// OkButton (each list's value change): the select button is shown when all three lists hold a
// choice and together they name a calendar date (no 30 February, 31 April, 29 February of a
// common year); then the captions (each list's child 0 Text) turn kChosen for a list with a
// choice and kNotChosen for one without, month, day, year in this order.
//
// SelectButton: dateOfBirth = month entry + "/" + day entry + "/" + year entry ("Mar/7/1994").
// A text that is no calendar date stores nothing and leaves the gate as it is, with a warning.
// Otherwise: the panel hides; Main(dateOfBirth); log "Check Age Indexxxxxxxxx" + stored
// "SavedAge"; a banner request, then an interstitial request; log
// "Req Sent Press Okkkkkkkkkkkkkk"; LoadMainMenuRoutine starts.
//
// Main(text) reads "Mon/D/YYYY" (English three-letter month names whatever the device's language),
// takes today from the engine's wall clock, logs "Age Checkkk" + the age, writes "SavedAge" = age
// and then "AgedSaved" = 1. Age = ((ty - by) * 372 + (tm - bm) * 31 + (td - bd)) / 372 cut toward
// zero, less 1 when the birth date is later than today moved back by age years, by age months and
// by age days (AgeOn). So the birthday itself counts the year just completed, 29 February 2000 on
// 28 February 2001 is 0, and a birth date less than a year ahead is -1. Counts are 64-bit; an age
// outside int range saturates. Text that names no date: nothing stored, false.
//
// LoadMainMenuRoutine: kAdSeconds of game time; unless "AgedSaved" is no longer above 0 (the
// routine ends), a loaded interstitial is shown with the log "Press Ok Ad Showwwwwwwwwwwwwwwww";
// kLoadSeconds of game time later "MainMenu" loads: 8 s after the press. Without an ad manager the
// ad calls are skipped with a warning.
//
// Scene fields: month, day, year, ageVarification_Pnl, selectButton, dateOfBirth, monthOptions,
// dayOptions, yearOptions.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/ui/Dropdown.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class DropDownScript : public engine::Behaviour {
public:
    static constexpr float kAdSeconds = 6.0f;    ///< s of game time from the press to the ad
    static constexpr float kLoadSeconds = 2.0f;  ///< s of game time from the ad to the load
    static constexpr engine::Color32 kChosen{52, 115, 45, 255};
    static constexpr engine::Color32 kNotChosen{255, 0, 8, 255};

    engine::Ref<engine::Dropdown> month;
    engine::Ref<engine::Dropdown> day;
    engine::Ref<engine::Dropdown> year;
    engine::Ref<engine::GameObject> ageVarification_Pnl;  ///< the age gate panel
    engine::Ref<engine::GameObject> selectButton;
    std::string dateOfBirth;  ///< the chosen date as SelectButton built it
    std::vector<std::string> monthOptions = DefaultMonthOptions();
    std::vector<std::string> dayOptions = DefaultDayOptions();
    std::vector<std::string> yearOptions = DefaultYearOptions();

    /// "Select", "Jan" .. "Dec".
    static std::vector<std::string> DefaultMonthOptions();
    /// "Select", "1" .. "31".
    static std::vector<std::string> DefaultDayOptions();
    /// "Select", "1950" .. "2019".
    static std::vector<std::string> DefaultYearOptions();

    /// The date that "Mon/D/YYYY" names, or null (unknown month, not a number, no such day).
    static std::optional<engine::DateTime> ReadDate(const std::string& text);
    /// Age in whole years on `today` of someone born on `birth` (both valid dates).
    static std::int64_t AgeOn(const engine::DateTime& today, const engine::DateTime& birth);
    /// Computes and stores the age for the date text; false (nothing stored) when it names no date.
    static bool Main(const std::string& text);

    void OkButton(int unused);
    void SelectButton();
    void FillDropdowns();
    engine::Routine LoadMainMenuRoutine();

    void Awake() override;
    void Start() override;

    static void Reflect(engine::TypeBuilder<DropDownScript>& t);

private:
    std::string ChosenText() const;
    void ColourCaption(engine::Dropdown* list) const;
};

}  // namespace game
