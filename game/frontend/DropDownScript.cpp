/*
 * Turns three list choices into a date of birth, derives an age from it and lets the player on to
 * the main menu. OkButton offers the select button only for a real date; SelectButton then builds
 * the text again, stores the age through Main and starts the routine that loads the menu. The
 * stored "AgedSaved" flag links the steps: Main sets it, while Start and the routine read it.
 */
#include "game/frontend/DropDownScript.h"

#include <array>
#include <charconv>
#include <limits>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Graphic.h"
#include "game/ads/AdManagers.h"
#include "game/common/ProgressKeys.h"

namespace game {

namespace {

constexpr const char* kWho = "DropDownScript";
constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Plain decimal digits only, `maxDigits` at most.
std::optional<int> Digits(std::string_view text, std::size_t minDigits, std::size_t maxDigits) {
    if (text.size() < minDigits || text.size() > maxDigits) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text: in "7a" from_chars stops after the 7 without an error,
    // and only the end check rejects it.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string Entry(const std::vector<std::string>& options, const engine::Dropdown* list) {
    // The text comes from the options vector, not from the list itself. A missing list counts as
    // index 0, and an index beyond the vector gives an empty entry, which ReadDate refuses.
    const int index = list ? list->value() : 0;
    return index >= 0 && static_cast<std::size_t>(index) < options.size() ? options[index] : std::string();
}

int Saturated(std::int64_t v) {
    constexpr std::int64_t lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    return static_cast<int>(v < lo ? lo : v > hi ? hi : v);
}

}  // namespace

std::vector<std::string> DropDownScript::DefaultMonthOptions() {
    std::vector<std::string> options{"Select"};
    for (std::string_view m : kMonths) options.emplace_back(m);
    return options;
}

std::vector<std::string> DropDownScript::DefaultDayOptions() {
    std::vector<std::string> options{"Select"};
    for (int d = 1; d <= 31; ++d) options.push_back(std::to_string(d));
    return options;
}

std::vector<std::string> DropDownScript::DefaultYearOptions() {
    std::vector<std::string> options{"Select"};
    for (int y = 1950; y <= 2019; ++y) options.push_back(std::to_string(y));
    return options;
}

std::optional<engine::DateTime> DropDownScript::ReadDate(const std::string& text) {
    const std::string_view all = text;
    const std::size_t first = all.find('/');
    if (first == std::string_view::npos) return std::nullopt;
    const std::size_t second = all.find('/', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    const std::string_view name = all.substr(0, first);
    int monthNumber = 0;
    for (std::size_t i = 0; i < kMonths.size(); ++i)
        if (kMonths[i] == name) monthNumber = static_cast<int>(i) + 1;
    // For "Mar/7/1994" the slashes are at 3 and 5, so the day is the one character at 4 and the
    // year runs from 6 on. A third slash would land in the year text and make Digits fail.
    const std::optional<int> dayNumber = Digits(all.substr(first + 1, second - first - 1), 1, 2);
    const std::optional<int> yearNumber = Digits(all.substr(second + 1), 4, 4);
    if (monthNumber == 0 || !dayNumber || !yearNumber) return std::nullopt;
    if (!engine::DateTime::IsValidDate(*yearNumber, monthNumber, *dayNumber)) return std::nullopt;
    return engine::DateTime{*yearNumber, monthNumber, *dayNumber, 0, 0, 0};
}

std::int64_t DropDownScript::AgeOn(const engine::DateTime& today, const engine::DateTime& birth) {
    const engine::DateTime t = today.Date(), b = birth.Date();
    // A month counts as 31 days and a year as 12 * 31 = 372, so no real month lengths are needed.
    // Born 7 March 1994, on 6 March 2020: 26 * 372 - 1 = 9671, and dividing by 372 gives 25; a day
    // later 9672 gives 26.
    std::int64_t age = ((std::int64_t{t.year} - b.year) * 372 + (std::int64_t{t.month} - b.month) * 31 +
                        (std::int64_t{t.day} - b.day)) /
                       372;
    // Cutting toward zero is too high for a birth date part of a year ahead: 1 April seen from 1
    // January of the same year is -93 / 372 = 0, and this step makes it -1. For a birth a year or
    // more back the comparison by days fails and the age stays.
    if (b > t.AddYears(-age) && b > t.AddMonths(-age) && b > t.AddDays(-age)) --age;
    return age;
}

bool DropDownScript::Main(const std::string& text) {
    const std::optional<engine::DateTime> birth = ReadDate(text);
    if (!birth) {
        engine::Debug::LogWarning(std::string(kWho) + ": \"" + text +
                                  "\" is no calendar date; no age stored");
        return false;
    }
    const int age = Saturated(AgeOn(engine::DateTime::Today(), *birth));
    engine::Debug::Log("Age Checkkk" + std::to_string(age));
    Progress::SetSavedAge(age);
    // Written last, so the flag is never set before the age it vouches for.
    Progress::SetAgedSaved(1);
    return true;
}

void DropDownScript::Awake() {
    engine::Debug::Log("Check Age Indexxxxxxxxx" + std::to_string(Progress::AgedSaved()));
}

void DropDownScript::Start() {
    ageVarification_Pnl->SetActive(Progress::AgedSaved() <= 0);
    selectButton->SetActive(false);
    FillDropdowns();
}

void DropDownScript::FillDropdowns() {
    // These calls append, so the lists must hold no entries of their own; otherwise a list's value
    // would no longer index the matching options vector in Entry.
    month->AddOptions(monthOptions);
    day->AddOptions(dayOptions);
    year->AddOptions(yearOptions);
}

std::string DropDownScript::ChosenText() const {
    return Entry(monthOptions, month.get()) + "/" + Entry(dayOptions, day.get()) + "/" +
           Entry(yearOptions, year.get());
}

void DropDownScript::ColourCaption(engine::Dropdown* list) const {
    if (!list) return;
    engine::Transform* t = list->transform();
    engine::Text* caption =
        t->childCount() > 0 ? t->GetChild(0)->gameObject()->GetComponent<engine::Text>() : nullptr;
    if (caption) caption->color = engine::Color(list->value() != 0 ? kChosen : kNotChosen);
}

void DropDownScript::OkButton(int /*unused*/) {
    const bool allChosen = month->value() != 0 && day->value() != 0 && year->value() != 0;
    selectButton->SetActive(allChosen && ReadDate(ChosenText()).has_value());
    ColourCaption(month.get());
    ColourCaption(day.get());
    ColourCaption(year.get());
}

void DropDownScript::SelectButton() {
    dateOfBirth = ChosenText();
    // Checked before the panel hides: Main would store nothing for a bad date, the routine would
    // then end on an unset flag, and the player would be left with neither gate nor menu.
    if (!ReadDate(dateOfBirth)) {
        engine::Debug::LogWarning(std::string(kWho) + ": \"" + dateOfBirth +
                                  "\" is no calendar date; the age gate stays");
        return;
    }
    ageVarification_Pnl->SetActive(false);
    Main(dateOfBirth);
    engine::Debug::Log("Check Age Indexxxxxxxxx" + std::to_string(Progress::SavedAge()));
    if (AdmobAds_Custom* ads = BannerManagerFor(kWho, "the first banner and interstitial requests")) {
        ads->RequestBanner();
        // Requested now so that it can load during the wait before the routine tries to show it.
        ads->RequestInterstitial(false);
    }
    engine::Debug::Log("Req Sent Press Okkkkkkkkkkkkkk");
    StartRoutine(LoadMainMenuRoutine());
}

engine::Routine DropDownScript::LoadMainMenuRoutine() {
    co_await engine::WaitForSeconds{kAdSeconds};
    if (Progress::AgedSaved() <= 0) co_return;
    // Looked up afresh instead of carried over the wait, during which the manager could have gone.
    // An interstitial that has not loaded is skipped and the menu load still follows.
    AdmobAds_Custom* ads = BannerManagerFor(kWho, "the interstitial after the age gate");
    if (ads && ads->IsInterstitialLoaded()) {
        ads->ShowInterstitial();
        engine::Debug::Log("Press Ok Ad Showwwwwwwwwwwwwwwww");
    }
    co_await engine::WaitForSeconds{kLoadSeconds};
    engine::SceneManager::LoadScene("MainMenu");
}

void DropDownScript::Reflect(engine::TypeBuilder<DropDownScript>& t) {
    using D = DropDownScript;
    t.Field("month", &D::month)
        .Field("day", &D::day)
        .Field("year", &D::year)
        .Field("ageVarification_Pnl", &D::ageVarification_Pnl)
        .Field("selectButton", &D::selectButton)
        .Field("dateOfBirth", &D::dateOfBirth)
        .Field("monthOptions", &D::monthOptions)
        .Field("dayOptions", &D::dayOptions)
        .Field("yearOptions", &D::yearOptions)
        .Op("OkButton", &D::OkButton)
        .Op("SelectButton", &D::SelectButton)
        .Op("FillDropdowns", &D::FillDropdowns);
}

}  // namespace game
