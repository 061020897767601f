#pragma once

#include <string>
#include <vector>

namespace levels {

/// The usage text of every command.
extern const char* const kUsage;

/// Prints "clearway-levels: <problem>" and the usage to stderr; returns the exit code 2.
int Usage(const std::string& problem);
/// Prints "clearway-levels: <message>" to stderr; returns the exit code 1.
int Fail(const std::string& message);

// One function per command; each gets the words after the command's name and returns the exit
// code: 0 done, 1 the work failed (a level that cannot be cleared, a file that cannot be read),
// 2 bad arguments.
int RunImport(const std::vector<std::string>& args);
int RunSolve(const std::vector<std::string>& args);
int RunVerify(const std::vector<std::string>& args);
int RunGenerate(const std::vector<std::string>& args);
int RunReport(const std::vector<std::string>& args);
int RunRender(const std::vector<std::string>& args);
int RunHint(const std::vector<std::string>& args);
int RunDaily(const std::vector<std::string>& args);

}  // namespace levels
