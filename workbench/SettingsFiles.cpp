/*
 * Reads and writes the parameter blocks as a fixed run of int32 values and the Expert table as
 * whitespace-separated text. Both readers read the whole file under a size cap and fill the
 * caller's output only after every field passes, so Damaged leaves it unchanged;
 * WriteFileReplacing swaps new bytes in through a renamed temporary file.
 */
#include "workbench/SettingsFiles.hpp"

#include "platform/Cancelled.hpp"

#include "workbench/archive/TavArchiveReader.hpp"
#include "workbench/archive/TavArchiveWriter.hpp"
#include "workbench/archive/TavFileError.hpp"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>
#include <unistd.h>

using namespace TavBridges;

namespace TavWorkbench {

namespace {

// Each block is kCount 4-byte values with no header, so a valid file has exactly this size.
constexpr std::size_t kParamsFileSize = kParamBlockCount * AlgParams::kCount * 4;
// Far more than four rows of text can need; a larger file is not an Expert table.
constexpr std::size_t kExpertFileLimit = 64 * 1024;

// A whole decimal int (optional sign), as "%d" reads one field.
bool ParseInt(const std::string& token, int& value) {
    // Without this check an empty token would read as 0, since strtol leaves `end` on the
    // terminating null.
    if (token.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const long parsed = std::strtol(token.c_str(), &end, 10);
    // errno flags overflow of long, the INT bounds catch values that fit long but not int, and
    // `*end` rejects trailing text such as "12x".
    if (errno != 0 || *end != '\0' || parsed < INT_MIN || parsed > INT_MAX) return false;
    value = static_cast<int>(parsed);
    return true;
}

} // namespace

ParamBlocks DefaultParamBlocks() {
    ParamBlocks blocks;
    blocks[0] = AlgParams::Defaults(AlgParams::Family::CompleteSearch);
    blocks[1] = AlgParams::Defaults(AlgParams::Family::GuidedLocalSearch);
    blocks[2] = AlgParams::Defaults(AlgParams::Family::GeneticAlgorithm);
    blocks[3] = AlgParams::Defaults(AlgParams::Family::TabuSearch);
    return blocks;
}

std::string ParamsFileBytes(const ParamBlocks& blocks) {
    TavArchiveWriter out;
    for (const AlgParams& block : blocks)
        for (int id = 0; id < AlgParams::kCount; ++id)
            out.Int32(block.GetParameter(id));
    return out.TakeBytes();
}

SettingsRead ReadParamsFile(const std::filesystem::path& path, ParamBlocks& blocks) {
    std::string bytes;
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return SettingsRead::Missing;
    // With the cap one byte above the exact size, a file one byte too long fails the size check
    // below and a longer one stops reading early: both end Damaged.
    if (!ReadWholeFile(path, kParamsFileSize + 1, bytes)) {
        // Present but unreadable or larger than a parameter file.
        std::ifstream probe(path, std::ios::binary);
        // A file that exists but will not open counts as Missing.
        return probe ? SettingsRead::Damaged : SettingsRead::Missing;
    }
    if (bytes.size() != kParamsFileSize) return SettingsRead::Damaged;
    TavArchiveReader in(bytes, path.string(), "parameter file");
    ParamBlocks read;
    for (AlgParams& block : read)
        for (int id = 0; id < AlgParams::kCount; ++id)
            block.SetParameter(id, in.Int32("a parameter"));
    blocks = read;
    return SettingsRead::Read;
}

ExpertSettings DefaultExpertSettings() {
    ExpertSettings settings;
    settings.interval = 20;
    for (const char* name : {"GFC", "GLS", "GA", "Tabu"})
        settings.rows.push_back({name, 1, 1});
    return settings;
}

std::string ExpertFileText(const ExpertSettings& settings) {
    // Count and interval each end in a newline and every row field in a tab: the defaults give
    // "4\n20\nGFC\t1\t1\tGLS\t...", ending in a tab.
    std::string text = std::to_string(settings.rows.size()) + "\n" + std::to_string(settings.interval) + "\n";
    for (const auto& row : settings.rows)
        text += row.name + "\t" + std::to_string(row.runs) + "\t" + std::to_string(row.successes) + "\t";
    return text;
}

SettingsRead ReadExpertFile(const std::filesystem::path& path, ExpertSettings& settings) {
    std::string text;
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return SettingsRead::Missing;
    if (!ReadWholeFile(path, kExpertFileLimit, text)) {
        std::ifstream probe(path, std::ios::binary);
        return probe ? SettingsRead::Damaged : SettingsRead::Missing;
    }
    std::istringstream in(text);
    std::vector<std::string> tokens;
    // Tabs and newlines are interchangeable here, and tokens past the last row are ignored.
    for (std::string token; in >> token;)
        tokens.push_back(token);
    int count = 0;
    ExpertSettings read;
    if (tokens.size() < 2 || !ParseInt(tokens[0], count) || !ParseInt(tokens[1], read.interval))
        return SettingsRead::Damaged;
    // Checked before the count sizes anything, so a large count in the file cannot drive the loop.
    if (count != kExpertRows || read.interval < 1) return SettingsRead::Damaged;
    // Four rows need 2 + 3 * 4 = 14 tokens; row 2 then starts at token 8.
    if (tokens.size() < 2 + 3 * static_cast<std::size_t>(count)) return SettingsRead::Damaged;
    for (int row = 0; row < count; ++row) {
        ExpertSettings::Row entry;
        const std::size_t at = 2 + 3 * static_cast<std::size_t>(row);
        entry.name = tokens[at];
        if (entry.name.size() > kMaxEngineName) return SettingsRead::Damaged;
        if (!ParseInt(tokens[at + 1], entry.runs) || !ParseInt(tokens[at + 2], entry.successes))
            return SettingsRead::Damaged;
        if (entry.runs < 1 || entry.successes < 0) return SettingsRead::Damaged;
        read.rows.push_back(entry);
    }
    settings = read;
    return SettingsRead::Read;
}

bool WriteFileReplacing(const std::filesystem::path& path, const std::string& bytes) {
    static std::atomic<unsigned> counter{0};
    std::filesystem::path temporary = path;
    // The process id and the atomic counter give each concurrent write its own temporary name.
    temporary += ".~" + std::to_string(::getpid()) + "." + std::to_string(counter++);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes, so a failed flush is caught before the rename.
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code error;
    // On failure the temporary is removed, and this write leaves the file at `path` untouched.
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return false;
    }
    return true;
}

bool ReadWholeFile(const std::filesystem::path& path, std::size_t limit, std::string& bytes,
                   const std::atomic<bool>* stop) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string content;
    // Made in one block when the size is known: a large file's bytes are then not copied again.
    std::error_code unknown;
    // Reserved only when the size is known and within the cap; an oversize file fails in the loop
    // instead.
    if (const auto size = std::filesystem::file_size(path, unknown); !unknown && size <= limit)
        content.reserve(static_cast<std::size_t>(size));
    char buffer[65536];
    while (in) {
        if (stop != nullptr && stop->load(std::memory_order_relaxed)) throw Platform::Cancelled();
        in.read(buffer, sizeof buffer);
        // The read that reaches end of file ends the loop, but gcount still counts its partial
        // chunk, so that chunk is appended.
        const auto got = static_cast<std::size_t>(in.gcount());
        // Checked before appending, so `content` never grows past `limit`.
        if (content.size() + got > limit) return false;
        content.append(buffer, got);
    }
    // Only badbit marks an I/O error; end of file is the normal exit.
    if (in.bad()) return false;
    bytes = std::move(content);
    return true;
}

} // namespace TavWorkbench
