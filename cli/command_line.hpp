#pragma once
// The command line: finding out and converting files with no display and no window, over the same
// library as the window's dialog.
//   orvenka --detect FILE...
//   orvenka --convert [--to ENCODING] [--stdout | --output-dir DIR | --in-place] FILE...
//   orvenka --help
// Messages are one line each, in Czech where the locale (LC_ALL, LC_MESSAGES, LANG) is Czech.
#include <cstdio>

namespace orvenka {

inline constexpr int kCommandDone = 0;
inline constexpr int kCommandNotConfident = 1; // some files were not converted: nothing written for them
inline constexpr int kCommandFailed = 2;       // a usage or I/O error; the other files were still done

// True when the first argument asks for the command line (--detect, --convert, --help, -h); any
// other start leaves the program to its window.
bool wantsCommandLine(int argc, const char *const *argv);

// Runs the command line and gives the exit status. The converted text of --stdout goes to `out`,
// as the file's bytes.
int runCommandLine(int argc, const char *const *argv, std::FILE *out = stdout, std::FILE *err = stderr);

} // namespace orvenka
