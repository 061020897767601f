/*
 * Polls a text file that another process is writing, reading it from the start each time and
 * keeping no position between calls. Text feeds Lines, and Count and WaitFor search those lines. A
 * file that does not exist yet gives no lines, so waiting may begin before the writer creates it.
 */
#include "LogFile.h"

#include <fstream>
#include <sstream>
#include <thread>

#include "ChildProcess.h"

namespace clearway::e2e {

std::string LogFile::Text() const {
    std::ifstream in(path_);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::vector<std::string> LogFile::Lines() const {
    std::vector<std::string> lines;
    std::istringstream in(Text());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

size_t LogFile::Count(const std::string& text) const {
    size_t n = 0;
    // A line counts once even if it holds the text twice, which matches how WaitFor numbers
    // occurrences.
    for (const auto& line : Lines()) n += line.find(text) != std::string::npos ? 1 : 0;
    return n;
}

std::optional<std::string> LogFile::WaitFor(const std::string& text,
                                            std::chrono::milliseconds timeout,
                                            ChildProcess* process, size_t occurrence) const {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        size_t seen = 0;
        for (const auto& line : Lines()) {
            // Occurrences are numbered from 1 at the top of the file, so a line written before the
            // call also counts.
            if (line.find(text) != std::string::npos && ++seen == occurrence) return line;
        }
        // Tested after the read, so a timeout of 0 still searches the file once.
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        if (process && !process->running()) {
            // One last read: the line may have been written just before the end.
            size_t last = 0;
            for (const auto& line : Lines()) {
                if (line.find(text) != std::string::npos && ++last == occurrence) return line;
            }
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

}  // namespace clearway::e2e
