/*
 * Turns the dialog's typed fields into checked settings and settings back into text, and keeps the
 * buttons' state and texts and a bounded log. Validate passes each field through the readers below
 * in dialog order and stops at the first failure, so a FieldError always names one field and out
 * is written only when every field passes. Each change of a button or text calls onChanged.
 * AddToLog shortens long lines and long entries, drops the oldest entries once the log holds more
 * than kMaxLogLines lines, keeps a count of dropped lines in a note as the first entry, and hands
 * only the new entry to onLog.
 */
#include "extsolver/MelvaneDlgModel.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <iterator>

namespace Melvane {

namespace {

// Strips leading and trailing white space; an all-blank text gives an empty string. The cast to
// unsigned char keeps std::isspace defined for bytes above 127.
std::string Trimmed(const std::string& text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && std::isspace(static_cast<unsigned char>(text[first])))
        ++first;
    while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1])))
        --last;
    return text.substr(first, last - first);
}

// A number of seconds as a user writes it ("5", "0.5"), whatever the program's locale.
std::string Shown(double seconds) {
    // std::to_chars writes the shortest text that reads back as the same double, so 5.0 gives "5"
    // and 0.5 gives "0.5"; 32 bytes hold any double in that form.
    char text[32];
    const auto end = std::to_chars(std::begin(text), std::end(text), seconds).ptr;
    return std::string(text, end);
}

// An unsigned field as the framework reads it: digits only, then the range.
std::optional<FieldError> ReadUnsigned(const std::string& text, unsigned max, MelvaneField field,
                                       unsigned& out) {
    const std::string digits = Trimmed(text);
    // Ten digits at most, so the loop's value stays far below the range of unsigned long long and
    // the 32-bit check below cannot be fooled by an overflow; signs, spaces inside and an empty
    // field fail.
    bool ok = !digits.empty() && digits.size() <= 10;
    unsigned long long value = 0;
    for (char ch : digits) {
        if (ch < '0' || ch > '9') {
            ok = false;
            break;
        }
        value = value * 10 + static_cast<unsigned>(ch - '0');
    }
    // "4294967296" passes the length check but is above 0xFFFFFFFF, so it gets the general message
    // rather than the range message.
    if (!ok || value > 0xFFFFFFFFull) return FieldError{field, "Please enter a positive integer."};
    // For the port, "10000" is a valid 32-bit number but above max 9999, so it gets the message
    // with the range.
    if (value > max)
        return FieldError{field, "Please enter an integer between 0 and " + std::to_string(max) + "."};
    out = static_cast<unsigned>(value);
    return std::nullopt;
}

// A number of seconds: digits with at most one decimal point, then the range.
std::optional<FieldError> ReadSeconds(const std::string& text, MelvaneField field, double& out) {
    const std::string number = Trimmed(text);
    // A lone "." is refused here because the loop alone would accept it; a second point falls into
    // the else branch and fails, since '.' is not a digit.
    bool ok = !number.empty() && number.size() <= 12 && number != ".";
    bool point = false;
    for (char ch : number) {
        if (ch == '.' && !point)
            point = true;
        else if (ch < '0' || ch > '9')
            ok = false;
    }
    double value = 0;
    // Read whatever the program's locale: the field always takes a decimal point.
    if (ok) ok = std::from_chars(number.data(), number.data() + number.size(), value).ec == std::errc();
    if (!ok) return FieldError{field, "Please enter a number."};
    // "0.05" is refused as below 0.1, and "100000" passes the format check but is above 99999.
    if (value < MelvaneDlgModel::kMinTimeLimit || value > MelvaneDlgModel::kMaxTimeLimit)
        return FieldError{field, "Please enter a number between " + Shown(MelvaneDlgModel::kMinTimeLimit) +
                                     " and " + Shown(MelvaneDlgModel::kMaxTimeLimit) + "."};
    out = value;
    return std::nullopt;
}

std::optional<FieldError> ReadName(const std::string& text, MelvaneField field, std::string& out) {
    // Only the length is checked, counted in bytes of the text; an empty name passes and nothing
    // is trimmed.
    if (text.size() > MelvaneDlgModel::kMaxNameLength)
        return FieldError{field, "Please enter no more than " +
                                     std::to_string(MelvaneDlgModel::kMaxNameLength) + " characters."};
    out = text;
    return std::nullopt;
}

} // namespace

MelvaneDlgModel::MelvaneDlgModel(const std::string& hostName)
    : serverName(!hostName.empty() && hostName.size() <= kMaxNameLength ? hostName : "localhost") {
    m_enabled[Index(MelvaneButton::Connect)] = true;
}

std::optional<FieldError> MelvaneDlgModel::Validate(MelvaneSettings& out) const {
    // Starts from MelvaneSettings' defaults and is copied to out only at the end, so a failed
    // check leaves out as it was.
    MelvaneSettings s;
    if (auto e = ReadName(serverName, MelvaneField::ServerName, s.serverName)) return e;
    if (auto e = ReadUnsigned(port, 9999, MelvaneField::Port, s.port)) return e;
    if (auto e = ReadName(solverName, MelvaneField::SolverName, s.solverName)) return e;
    if (auto e = ReadUnsigned(solutions, 9999, MelvaneField::Solutions, s.solutions)) return e;
    if (auto e = ReadSeconds(timeLimit, MelvaneField::TimeLimit, s.timeLimit)) return e;
    if (auto e = ReadUnsigned(lambda, 99999, MelvaneField::Lambda, s.lambda)) return e;
    if (auto e = ReadUnsigned(seed, 99999, MelvaneField::Seed, s.seed)) return e;
    if (auto e = ReadUnsigned(optimise, 99999, MelvaneField::Optimise, s.optimise)) return e;
    s.learning = learning;
    s.deltaUpdate = deltaUpdate;
    s.approxEvaluation = approxEvaluation;
    out = s;
    return std::nullopt;
}

void MelvaneDlgModel::SetFields(const MelvaneSettings& s) {
    serverName = s.serverName;
    port = std::to_string(s.port);
    solverName = s.solverName;
    solutions = std::to_string(s.solutions);
    // Written through Shown, so a limit of 5 appears as "5" rather than with trailing zeros.
    timeLimit = Shown(s.timeLimit);
    lambda = std::to_string(s.lambda);
    seed = std::to_string(s.seed);
    optimise = std::to_string(s.optimise);
    learning = s.learning;
    deltaUpdate = s.deltaUpdate;
    approxEvaluation = s.approxEvaluation;
    // One notification for all the fields rather than one per field.
    Changed();
}

void MelvaneDlgModel::Enable(MelvaneButton b, bool on) {
    // An unchanged state sends no onChanged, so repeated enabling does not redraw the buttons.
    if (m_enabled[Index(b)] == on) return;
    m_enabled[Index(b)] = on;
    Changed();
}

void MelvaneDlgModel::SetConnectText(const std::string& text) {
    m_connectText = text;
    Changed();
}

void MelvaneDlgModel::SetMasterText(const std::string& text) {
    m_masterText = text;
    Changed();
}

void MelvaneDlgModel::AddToLog(const std::string& text) {
    std::string entry;
    std::size_t begin = 0;
    std::size_t lines = 1;
    for (;; ++lines) {
        if (lines > kMaxLogLines) {
            const auto more =
                1 + std::count(text.begin() + static_cast<std::ptrdiff_t>(begin), text.end(), '\n');
            entry += "... (" + std::to_string(more) + " more lines)";
            break;
        }
        // find gives npos on the last line, which the min turns into the end of the text.
        const std::size_t end = std::min(text.find('\n', begin), text.size());
        std::size_t kept = end - begin;
        if (kept > kMaxLogLine) {
            kept = kMaxLogLine;
            // Not inside a character of several bytes.
            while (kept > 0 && (static_cast<unsigned char>(text[begin + kept]) & 0xC0) == 0x80)
                --kept;
        }
        entry.append(text, begin, kept);
        if (kept < end - begin) {
            // Counts bytes that are not continuation bytes, i.e. UTF-8 characters: a 5000-byte
            // ASCII line keeps 4096 and reports 904 more characters.
            const auto left = std::count_if(text.begin() + static_cast<std::ptrdiff_t>(begin + kept),
                                            text.begin() + static_cast<std::ptrdiff_t>(end), [](char ch) {
                                                return (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
                                            });
            entry += " ... (" + std::to_string(left) + " more characters)";
        }
        // The last line gets no line break, so an entry carries breaks only between its lines; an
        // empty text makes one empty line.
        if (end == text.size()) break;
        entry += '\n';
        begin = end + 1;
    }
    m_log.push_back(entry);
    m_logLines += std::min(lines, kMaxLogLines + 1);
    // Drop the oldest entries (past the note) until the log fits again.
    const auto linesOf = [](const std::string& e) {
        return static_cast<std::size_t>(1 + std::count(e.begin(), e.end(), '\n'));
    };
    // Once lines have been dropped, entry 0 is the note and is never dropped, and the limit allows
    // its own line. The loop keeps at least the newest entry, so one entry of 2001 lines stays
    // even though it is above the limit.
    const std::size_t noteAt = m_droppedLines > 0 ? 1 : 0;
    bool dropped = false;
    while (m_logLines > kMaxLogLines + noteAt && m_log.size() > noteAt + 1) {
        const std::size_t n = linesOf(m_log[noteAt]);
        m_logLines -= n;
        m_droppedLines += n;
        m_log.erase(m_log.begin() + static_cast<std::ptrdiff_t>(noteAt));
        dropped = true;
    }
    // Example: 2000 one-line entries plus a new one make 2001 lines; the first entry is dropped
    // (2000), the note is put in front (2001). On the next entry noteAt is 1, m_log[1] goes, and
    // the note becomes "2 earlier lines", still one line, so the count is not changed.
    if (dropped) {
        const std::string note = "... (" + std::to_string(m_droppedLines) + " earlier lines not kept)";
        if (noteAt == 0) {
            m_log.push_front(note);
            ++m_logLines;
        } else {
            m_log.front() = note;
        }
    }
    // The view gets only the new entry, not the note.
    if (onLog) onLog(entry);
}

} // namespace Melvane
