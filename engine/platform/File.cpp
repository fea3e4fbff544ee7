/*
 * Reads, replaces, deletes, dates and lists files, turning file system failures into a plain
 * result plus an optional text. It uses the error_code forms of std::filesystem, which report such
 * failures without throwing. Times cross three clocks on the way: the file system's, the system
 * clock and local calendar time, with whole seconds as the common precision.
 */
#include "engine/platform/File.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Called on failure paths only, so after a success the caller's string still holds whatever it
// held before; test the result, not the text.
void SetError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

// std::tm counts years from 1900 and months from 0, so March 2024 arrives as 124 and 2. Its
// seconds may reach 60 for a leap second, which is cut to 59.
DateTime FromTimeT(std::time_t t) {
    std::tm local{};
    localtime_r(&t, &local);
    return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                    local.tm_hour,        local.tm_min,     local.tm_sec > 59 ? 59 : local.tm_sec};
}

std::time_t ToTimeT(const DateTime& d) {
    std::tm local{};
    local.tm_year = d.year - 1900;
    local.tm_mon = d.month - 1;
    local.tm_mday = d.day;
    local.tm_hour = d.hour;
    local.tm_min = d.minute;
    local.tm_sec = d.second;
    // -1 lets mktime work out whether daylight saving applies on that date; 0 would put summer
    // times an hour off.
    local.tm_isdst = -1;
    return std::mktime(&local);
}

DateTime FromFileTime(fs::file_time_type t) {
    const auto sys = std::chrono::file_clock::to_sys(t);
    // The file clock may tick in a different unit from system_clock, and to_time_t takes only the
    // latter's own time_point, hence the cast. The fraction of a second is lost here.
    return FromTimeT(std::chrono::system_clock::to_time_t(
        std::chrono::time_point_cast<std::chrono::system_clock::duration>(sys)));
}

}  // namespace

bool File::Exists(const std::string& path) {
    std::error_code ec;
    // Links are followed, so a link to a regular file counts. An error while looking is answered
    // as false.
    return !path.empty() && fs::is_regular_file(path, ec);
}

std::optional<std::vector<std::uint8_t>> File::ReadAllBytes(const std::string& path, std::string* error) {
    // Checked first because on Linux a folder can be opened as a stream and fails only when read.
    if (!Exists(path)) {
        SetError(error, "no such file: " + path);
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        SetError(error, "cannot open " + path);
        return std::nullopt;
    }
    // The extra parentheses keep this from being parsed as a function declaration. An empty file
    // gives an empty vector, not none.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        SetError(error, "cannot read " + path);
        return std::nullopt;
    }
    return bytes;
}

bool File::WriteAllBytes(const std::string& path, const std::vector<std::uint8_t>& bytes,
                         std::string* error) {
    static thread_local std::mt19937_64 rng{std::random_device{}()};
    // Beside the target, so the rename stays within one file system. The random suffix makes it
    // unlikely that two writers share a temporary file.
    const std::string temp = path + ".tmp" + std::to_string(rng() % 1000000000ULL);
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            SetError(error, "cannot create " + temp + ": " + std::strerror(errno));
            return false;
        }
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.close();  // a failed close (the disk full at the last block) is a failed write too
        // Stream errors stick, so this one test covers both the write and the close.
        if (!out) {
            SetError(error, "cannot write " + temp);
            std::error_code ec;
            fs::remove(temp, ec);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) {
        // The text is built before the cleanup, since remove() overwrites ec. Whatever was at
        // `path` before is still there.
        SetError(error, "cannot rename " + temp + " to " + path + ": " + ec.message());
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

bool File::Delete(const std::string& path, std::string* error) {
    std::error_code ec;
    // Looks at a link itself rather than its target: a link to a folder is removed as a link, and
    // the folder stays.
    const fs::file_status st = fs::symlink_status(path, ec);
    if (ec || st.type() == fs::file_type::not_found) return true;
    if (st.type() == fs::file_type::directory) {
        SetError(error, path + " is a folder");
        return false;
    }
    // A file that vanished since the status check is no error for remove(), so that still counts
    // as deleted.
    fs::remove(path, ec);
    if (ec) {
        SetError(error, "cannot delete " + path + ": " + ec.message());
        return false;
    }
    return true;
}

// There is no regular-file test here, unlike in SetLastWriteTime, so a folder's time is answered
// too.
std::optional<DateTime> File::GetLastWriteTime(const std::string& path, std::string* error) {
    std::error_code ec;
    const auto t = fs::last_write_time(path, ec);
    if (ec) {
        SetError(error, "cannot read the time of " + path + ": " + ec.message());
        return std::nullopt;
    }
    return FromFileTime(t);
}

bool File::SetLastWriteTime(const std::string& path, const DateTime& time, std::string* error) {
    if (!Exists(path)) {
        SetError(error, "no such file: " + path);
        return false;
    }
    // The reverse of FromFileTime; the stored time has no fraction, so reading it back gives whole
    // seconds again.
    const auto sys = std::chrono::system_clock::from_time_t(ToTimeT(time));
    std::error_code ec;
    fs::last_write_time(path, std::chrono::file_clock::from_sys(sys), ec);
    if (ec) {
        SetError(error, "cannot set the time of " + path + ": " + ec.message());
        return false;
    }
    return true;
}

std::optional<std::vector<Directory::Entry>> Directory::GetFiles(const std::string& folder,
                                                                 std::string* error) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) {
        SetError(error, "cannot list " + folder + ": " + ec.message());
        return std::nullopt;
    }
    std::vector<Entry> files;
    // A failed increment turns `it` into the end iterator, which looks like a normal finish; only
    // the ec test after the loop tells them apart, and the partial list is then dropped.
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        // Kept apart from ec: a file deleted by someone else during the listing is skipped and
        // does not fail the whole call.
        std::error_code typeError;
        // is_regular_file follows links, so links need their own test.
        if (!it->is_regular_file(typeError) || it->is_symlink(typeError)) continue;
        const auto t = it->last_write_time(typeError);
        if (typeError) continue;
        files.push_back(Entry{folder + "/" + it->path().filename().string(), FromFileTime(t)});
    }
    if (ec) {
        SetError(error, "cannot list " + folder + ": " + ec.message());
        return std::nullopt;
    }
    return files;
}

}  // namespace engine
