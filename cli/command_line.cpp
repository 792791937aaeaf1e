/*
 * Runs the program without its window: the arguments are parsed into one structure, the code pages
 * are loaded, and then each file is either detected and listed or detected and converted. A
 * problem with one file is reported and the loop goes on, while the exit status keeps the worst
 * result seen. Usage mistakes travel as exceptions from the parser to the entry point, which
 * prints them with the usage line. Messages go through one object that holds the two streams and
 * the language.
 */
#include "cli/command_line.hpp"

#include "catalogue/czech_code_pages.hpp"
#include "catalogue/encoding_detection.hpp"
#include "catalogue/text_encoding.hpp"
#include "convert/file_conversion.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvenka {

namespace {

// Each value needs a row in kMessages, which is searched by value and not by position. Without
// one, only the "orvenka: " prefix would be printed.
enum class Message {
    Usage,
    UnknownOption,
    MissingValue,
    UnknownEncoding,
    NoFiles,
    StdoutOneFile,
    OneDestination,
    NotAFolder,
    CannotRead,
    NotConfident,
    Missing,
    Undecodable,
    Exists,
    CannotWrite,
    Converted,
    WriteFailed,
    NoCodePages,
};

// Both languages must use the same marks, since the values are filled in after the language is
// chosen.
struct MessageText {
    Message message;
    std::string_view english;
    std::string_view czech;
};

// "%1", "%2" stand for the file, the detail.
constexpr std::array<MessageText, 17> kMessages{{
    {Message::Usage,
     "usage: orvenka --detect FILE... | --convert [--to ENCODING] [--stdout | --output-dir DIR | "
     "--in-place] FILE... | --help",
     "použití: orvenka --detect SOUBOR... | --convert [--to KÓDOVÁNÍ] [--stdout | --output-dir SLOŽKA | "
     "--in-place] SOUBOR... | --help"},
    {Message::UnknownOption, "unknown option: %1", "neznámá volba: %1"},
    {Message::MissingValue, "%1 needs a value", "volba %1 potřebuje hodnotu"},
    {Message::UnknownEncoding, "unknown encoding: %1", "neznámé kódování: %1"},
    {Message::NoFiles, "no files given", "nejsou zadány žádné soubory"},
    {Message::StdoutOneFile, "--stdout takes exactly one file", "--stdout bere právě jeden soubor"},
    {Message::OneDestination, "choose one of --stdout, --output-dir and --in-place",
     "zvolte jen jedno z --stdout, --output-dir a --in-place"},
    {Message::NotAFolder, "%1: not a folder", "%1: není složka"},
    {Message::CannotRead, "%1: cannot read: %2", "%1: nelze číst: %2"},
    {Message::NotConfident, "%1: encoding not certain (%2), not converted",
     "%1: kódování není jisté (%2), soubor nepřeveden"},
    {Message::Missing, "%1: the target encoding lacks %2, not converted",
     "%1: cílové kódování nemá %2, soubor nepřeveden"},
    {Message::Undecodable, "%1: %2 bytes do not read in the encoding found, not converted",
     "%1: %2 bajtů nelze v nalezeném kódování přečíst, soubor nepřeveden"},
    {Message::Exists, "%1: %2 exists already, not converted", "%1: %2 už existuje, soubor nepřeveden"},
    {Message::CannotWrite, "%1: cannot write: %2", "%1: nelze zapsat: %2"},
    {Message::Converted, "%1 -> %2", "%1 -> %2"},
    {Message::WriteFailed, "cannot write to standard output", "na standardní výstup nelze zapisovat"},
    {Message::NoCodePages, "the code pages are not available", "kódové stránky nejsou k dispozici"},
}};

// The help in both languages.
constexpr std::string_view kHelpEnglish =
    "Usage: orvenka [--detect FILE... | --convert [OPTIONS] FILE... | --help]\n"
    "Without arguments Orvenka opens its window, the character map.\n"
    "\n"
    "  --detect FILE...   print for each file its name, a tab, the encoding found\n"
    "                     (UTF-8, UTF-16LE, windows-1250, ISO-8859-2, IBM852, KEYBCS2,\n"
    "                     x-mac-ce, US-ASCII, or a misreading such as\n"
    "                     \"UTF-8 read as windows-1250\") and how certain that is\n"
    "  --convert FILE...  convert each file, by default to UTF-8 next to the original\n"
    "                     (titulky.srt -> titulky.utf8.srt)\n"
    "    --to ENCODING    the target: UTF-8, UTF-16LE, UTF-16BE, windows-1250,\n"
    "                     ISO-8859-2, IBM852, KEYBCS2, x-mac-ce\n"
    "    --stdout         write the converted text of one file to standard output\n"
    "    --output-dir DIR write the converted files into DIR under their own names\n"
    "    --in-place       replace each file, keeping the original as FILE.orig\n"
    "  --help             show this help\n"
    "\n"
    "A file is written whole or not at all, and no existing file is overwritten.\n"
    "Exit status: 0 every file done; 1 some files could not be converted with\n"
    "confidence (nothing written for them); 2 a usage or I/O error (the other\n"
    "files are still done).\n";

constexpr std::string_view kHelpCzech =
    "Použití: orvenka [--detect SOUBOR... | --convert [VOLBY] SOUBOR... | --help]\n"
    "Bez argumentů Orvenka otevře své okno, mapu znaků.\n"
    "\n"
    "  --detect SOUBOR...   vypíše u každého souboru jméno, tabulátor, nalezené kódování\n"
    "                       (UTF-8, UTF-16LE, windows-1250, ISO-8859-2, IBM852, KEYBCS2,\n"
    "                       x-mac-ce, US-ASCII nebo chybné čtení jako\n"
    "                       \"UTF-8 read as windows-1250\") a jak je to jisté\n"
    "  --convert SOUBOR...  převede každý soubor, bez dalších voleb do UTF-8 vedle\n"
    "                       originálu (titulky.srt -> titulky.utf8.srt)\n"
    "    --to KÓDOVÁNÍ      cíl: UTF-8, UTF-16LE, UTF-16BE, windows-1250,\n"
    "                       ISO-8859-2, IBM852, KEYBCS2, x-mac-ce\n"
    "    --stdout           převedený text jednoho souboru na standardní výstup\n"
    "    --output-dir SLOŽKA  převedené soubory do SLOŽKY pod jejich jmény\n"
    "    --in-place         nahradí každý soubor, původní ponechá jako SOUBOR.orig\n"
    "  --help               zobrazí tuto nápovědu\n"
    "\n"
    "Soubor se zapíše celý, nebo vůbec, a žádný existující soubor se nepřepíše.\n"
    "Návratový kód: 0 vše hotovo; 1 některé soubory nešlo s jistotou převést\n"
    "(nic se pro ně nezapsalo); 2 chyba použití nebo vstupu a výstupu (ostatní\n"
    "soubory se přesto zpracovaly).\n";

// Takes the first of the three variables that is set and not empty, and lets it alone decide:
// LC_ALL=en_US.UTF-8 with LANG=cs_CZ.UTF-8 gives English. With none set the answer is English too.
bool czechLocale()
{
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char *value = std::getenv(name);
        if (value && *value)
            return std::string_view(value).starts_with("cs");
    }
    return false;
}

// Borrows both streams and never closes them. The language is read from the environment once, at
// construction, so all messages of a run agree.
class Output {
public:
    Output(std::FILE *out, std::FILE *err) : out_(out), err_(err), czech_(czechLocale()) {}

    void say(Message message, std::string_view first = {}, std::string_view second = {}) const
    {
        std::string text = "orvenka: ";
        for (const MessageText &row : kMessages)
            if (row.message == message)
                text += czech_ ? row.czech : row.english;
        replace(text, "%1", first);
        replace(text, "%2", second);
        text += '\n';
        // Only the report of a finished conversion belongs to the normal output; every other
        // message goes to the error stream, so it can't mix with listed or converted text.
        std::fwrite(text.data(), 1, text.size(), message == Message::Converted ? out_ : err_);
    }
    void help() const
    {
        const std::string_view text = czech_ ? kHelpCzech : kHelpEnglish;
        std::fwrite(text.data(), 1, text.size(), out_);
    }
    bool write(std::string_view bytes) const
    {
        // A short write counts as failure, so the caller learns of text that got out only in part.
        return std::fwrite(bytes.data(), 1, bytes.size(), out_) == bytes.size();
    }
    void line(std::string_view text) const
    {
        std::fwrite(text.data(), 1, text.size(), out_);
        std::fputc('\n', out_);
    }

private:
    static void replace(std::string &text, std::string_view mark, std::string_view value)
    {
        // Fills in the first occurrence only, and leaves a text without the mark as it is, so
        // say() can run both replacements on any message.
        if (const std::size_t at = text.find(mark); at != std::string::npos)
            text.replace(at, mark.size(), value);
    }

    std::FILE *out_;
    std::FILE *err_;
    bool czech_;
};

// Where converted text goes. Stdout has its own path through convertToSink; the other three are
// turned into a Placement for planOutput.
enum class Destination { NextToOriginal, Stdout, OutputDir, InPlace };

// The parsed command line. Neither help nor detect being set means conversion; outputDir is filled
// only together with Destination::OutputDir.
struct Arguments {
    bool help = false;
    bool detect = false;
    FileEncoding target = FileEncoding::Utf8;
    Destination destination = Destination::NextToOriginal;
    std::filesystem::path outputDir;
    std::vector<std::string> files;
};

// Thrown by parse() and caught in runCommandLine(). The detail takes the place of "%1" and stays
// empty for messages that have no mark.
struct UsageError {
    Message message;
    std::string detail;
};

// Reads argv[1] unchecked, so the caller must first make sure there is a command, as
// runCommandLine() does with wantsCommandLine(). Any command other than help and --detect is taken
// as --convert.
Arguments parse(int argc, const char *const *argv)
{
    Arguments arguments;
    const std::string_view command = argv[1];
    arguments.help = command == "--help" || command == "-h";
    arguments.detect = command == "--detect";
    // Help wins over whatever follows it, so the missing files are no error here.
    if (arguments.help)
        return arguments;
    bool destinationChosen = false;
    // Allows one choice of destination for the whole command line. Even the same option given
    // twice is refused, whereas a repeated --to simply replaces the earlier target.
    const auto choose = [&](Destination destination) {
        if (destinationChosen)
            throw UsageError{Message::OneDestination, {}};
        destinationChosen = true;
        arguments.destination = destination;
    };
    bool options = true;
    for (int i = 2; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // Files and options may be mixed in any order. A lone "-" is kept as a file name, and
        // after "--" so is everything else, which lets a file called "--stdout" be named.
        if (!options || !argument.starts_with("-") || argument == "-") {
            arguments.files.emplace_back(argument);
            continue;
        }
        if (argument == "--") {
            // The conversion options below are tested only when not detecting, so "--detect --to
            // UTF-8 a.txt" falls through to the unknown option error.
            options = false;
        } else if (!arguments.detect && (argument == "--to" || argument == "--output-dir")) {
            if (i + 1 >= argc)
                throw UsageError{Message::MissingValue, std::string(argument)};
            // Takes the next argument whatever it looks like and steps over it: "--to --stdout"
            // complains of an unknown encoding "--stdout" and does not choose a destination.
            const std::string_view value = argv[++i];
            if (argument == "--to") {
                const std::optional<FileEncoding> target = fileEncodingFromName(value);
                if (!target)
                    throw UsageError{Message::UnknownEncoding, std::string(value)};
                arguments.target = *target;
            } else {
                choose(Destination::OutputDir);
                arguments.outputDir = std::string(value);
            }
        } else if (!arguments.detect && argument == "--stdout") {
            choose(Destination::Stdout);
        } else if (!arguments.detect && argument == "--in-place") {
            choose(Destination::InPlace);
        } else {
            throw UsageError{Message::UnknownOption, std::string(argument)};
        }
    }
    if (arguments.files.empty())
        throw UsageError{Message::NoFiles, {}};
    // Checked after the loop because files may still follow the option. Several texts in one
    // stream could not be told apart.
    if (arguments.destination == Destination::Stdout && arguments.files.size() != 1)
        throw UsageError{Message::StdoutOneFile, {}};
    return arguments;
}

std::string utf8Character(char32_t character) { return utf8Bytes(character); }

// "Ř (U+0158, line 3), ř (U+0159, line 3)".
std::string missingList(const std::vector<MissingCharacter> &missing)
{
    std::string list;
    for (const MissingCharacter &entry : missing) {
        if (!list.empty())
            list += ", ";
        char code[16];
        // At least four hex digits, so 0x158 prints as U+0158. The highest code point, U+10FFFF,
        // takes nine bytes with its terminator and fits well within the buffer.
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(entry.character));
        list += utf8Character(entry.character) + " (" + code + ")";
    }
    return list;
}

// The worst status so far: an error outranks a file not converted, which outranks success.
void worsen(int &status, int to) { status = std::max(status, to); }

// Prints one line per file, the name and the finding parted by a tab. An unreadable file gets a
// message instead of a line and the rest are still listed.
int detect(const Arguments &arguments, const Output &output, const CodePages &pages)
{
    int status = kCommandDone;
    for (const std::string &file : arguments.files) {
        try {
            const FileDetection detection = detectFile(file, pages);
            output.line(file + '\t' + detection.finding.description());
        } catch (const IoError &error) {
            output.say(Message::CannotRead, file, error.what());
            worsen(status, kCommandFailed);
        }
    }
    return status;
}

// Reports a conversion that did not happen and gives the status it calls for.
int reportRefusal(const ConversionResult &result, const std::string &file, const FileDetection &detection,
                  const OutputPlan &plan, const Output &output)
{
    switch (result.outcome) {
    // Lets callers pass every result through here: success prints nothing and leaves the status
    // unchanged.
    case ConversionOutcome::Done: return kCommandDone;
    case ConversionOutcome::NotConfident:
        output.say(Message::NotConfident, file, detection.finding.description());
        return kCommandNotConfident;
    case ConversionOutcome::MissingCharacters:
        // One outcome covers two causes. Characters the target lacks are listed by name; when that
        // list is empty, the count of bytes that could not be read is reported instead.
        if (!result.missing.empty())
            output.say(Message::Missing, file, missingList(result.missing));
        else
            output.say(Message::Undecodable, file, std::to_string(result.undecodable));
        return kCommandNotConfident;
    case ConversionOutcome::OutputExists:
        // Names only the first of the files in the way. The plan passed for standard output is
        // empty, hence the check before front().
        output.say(Message::Exists, file, plan.existing.empty() ? std::string() : plan.existing.front().string());
        return kCommandFailed;
    case ConversionOutcome::Cancelled:
    case ConversionOutcome::Failed:
        output.say(Message::CannotWrite, file, result.error ? result.error->what() : "");
        return kCommandFailed;
    }
    // Reached only if the outcome holds none of the values listed above; it then counts as a
    // failure.
    return kCommandFailed;
}

int convert(const Arguments &arguments, const Output &output, const CodePages &pages)
{
    // Checked once before the loop, so a wrong folder gives one message and no file is even read.
    if (arguments.destination == Destination::OutputDir && !std::filesystem::is_directory(arguments.outputDir)) {
        output.say(Message::NotAFolder, arguments.outputDir.string());
        return kCommandFailed;
    }
    ConversionRequest request;
    request.target.target = arguments.target;
    int status = kCommandDone;
    for (const std::string &file : arguments.files) {
        // Declared outside the try block because the conversion and its report below both need it.
        FileDetection detection;
        try {
            detection = detectFile(file, pages);
        } catch (const IoError &error) {
            output.say(Message::CannotRead, file, error.what());
            worsen(status, kCommandFailed);
            continue;
        }
        if (arguments.destination == Destination::Stdout) {
            // The sink may be called several times and returns nothing, so a failed write is
            // remembered here: once false, it stays false through the later pieces.
            bool written = true;
            const ConversionResult result = convertToSink(file, detection, request, pages, [&](std::string_view bytes) {
                written &= output.write(bytes);
            });
            // No output file is planned for this destination, so an empty plan is passed. No "->"
            // line is printed either, which leaves standard output holding the converted text
            // alone.
            worsen(status, reportRefusal(result, file, detection, {}, output));
            if (!written) {
                output.say(Message::WriteFailed);
                worsen(status, kCommandFailed);
            }
            continue;
        }
        const Placement placement = arguments.destination == Destination::InPlace     ? Placement::InPlace
                                    : arguments.destination == Destination::OutputDir ? Placement::IntoFolder
                                                                                      : Placement::NextToOriginal;
        // The plan fixes the output path and notes files already there; convertFile() works from
        // it and the messages below quote it, so what is reported matches what was planned.
        const OutputPlan plan = planOutput(file, arguments.target, placement, arguments.outputDir);
        const ConversionResult result = convertFile(file, detection, plan, request, pages);
        if (result.outcome == ConversionOutcome::Done)
            output.say(Message::Converted, file, plan.output.string());
        worsen(status, reportRefusal(result, file, detection, plan, output));
    }
    return status;
}

} // namespace

// Looks at the first argument only: "a.txt --convert" does not count as a command line, nor does a
// call without arguments.
bool wantsCommandLine(int argc, const char *const *argv)
{
    if (argc < 2)
        return false;
    const std::string_view first = argv[1];
    return first == "--detect" || first == "--convert" || first == "--help" || first == "-h";
}

// The order matters: arguments are parsed and help is printed before the code pages are loaded, so
// both work even where the pages can't be had.
int runCommandLine(int argc, const char *const *argv, std::FILE *out, std::FILE *err)
{
    const Output output(out, err);
    if (!wantsCommandLine(argc, argv)) {
        output.say(Message::Usage);
        return kCommandFailed;
    }
    Arguments arguments;
    try {
        arguments = parse(argc, argv);
    } catch (const UsageError &error) {
        output.say(error.message, error.detail);
        output.say(Message::Usage);
        return kCommandFailed;
    }
    if (arguments.help) {
        output.help();
        return kCommandDone;
    }
    // Held in an optional because construction may throw, while the pages must outlive the try
    // block to serve the command below.
    std::optional<CodePages> pages;
    try {
        pages.emplace();
    } catch (const std::exception &) {
        output.say(Message::NoCodePages);
        return kCommandFailed;
    }
    int status = arguments.detect ? detect(arguments, output, *pages) : convert(arguments, output, *pages);
    // Earlier writes may have reached only the stream's buffer, so an error such as a full disk
    // can first show up here. Without this check the run could end with status 0 and its output
    // incomplete.
    if (std::fflush(out) != 0) {
        output.say(Message::WriteFailed);
        worsen(status, kCommandFailed);
    }
    return status;
}

} // namespace orvenka
