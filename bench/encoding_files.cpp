// Detection and conversion of whole files, for the encoding benchmark (encoding_detection.sh):
//   encoding_files CORPUS        every file of CORPUS/expected.tsv detected and converted to UTF-8,
//                                a line for each file that does not come back exactly, and the share
//   encoding_files --time FILE   processor seconds to detect FILE, then to convert it from windows-1250
//                                to UTF-8, reading included (iconv's are measured the same way)
#include "catalogue/encoding_detection.hpp"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

using namespace orvenka;

namespace {

// One read's worth in timeFile, 1 MiB; the file is never held whole, so its size does not change
// the memory used.
constexpr std::size_t kChunk = 1 << 20;

// Binary mode keeps line ends as they are, since scoreCorpus compares byte for byte. A file that
// cannot be opened comes back as an empty string.
std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Chunks of an odd size, so that sequences and marks are cut between them.
Finding detectInChunks(std::string_view bytes, const CodePages &pages, std::size_t chunk)
{
    EncodingDetector detector(pages);
    for (std::size_t at = 0; at < bytes.size(); at += chunk)
        detector.feed(bytes.substr(at, chunk));
    return detector.finish();
}

std::string convertInChunks(std::string_view bytes, const Finding &finding, const CodePages &pages, std::size_t chunk)
{
    StreamConverter converter(finding, {}, pages);
    std::string out;
    for (std::size_t at = 0; at < bytes.size(); at += chunk)
        out += converter.feed(bytes.substr(at, chunk));
    // The converter may still hold the start of a sequence cut by the last chunk, so finish() has
    // to come after every feed() and its output goes last.
    return out + converter.finish();
}

int scoreCorpus(const std::string &folder)
{
    const CodePages pages;
    std::ifstream table(folder + "/expected.tsv");
    std::string line;
    int files = 0;
    int right = 0;
    while (std::getline(table, line)) {
        const auto tab = line.find('\t');
        const auto tab2 = line.find('\t', tab + 1);
        const std::string name = line.substr(0, tab);
        // A row is name, expected encoding, name of the original. For "a.txt\tUTF-8\tb.txt" the
        // tabs are at 5 and 11, so this takes 5 characters from 6, and the original's name starts
        // at 12.
        const std::string expected = line.substr(tab + 1, tab2 - tab - 1);
        const std::string bytes = readFile(folder + "/files/" + name);
        const std::string original = readFile(folder + "/originals/" + line.substr(tab2 + 1));
        // Detection cuts at 7 bytes and conversion at 5, so the two mostly split the file at
        // different places.
        const Finding finding = detectInChunks(bytes, pages, 7);
        ++files;
        const bool usable = finding.certainty != Certainty::NotText && finding.certainty != Certainty::Doubtful;
        // Only the converted bytes decide. The expected encoding is never compared, just printed
        // for a file that fails, and a NotText or Doubtful finding fails without being converted.
        if (usable && convertInChunks(bytes, finding, pages, 5) == original) {
            ++right;
            continue;
        }
        std::cout << name << "\texpected " << expected << "\tfound " << finding.description() << '\n';
    }
    std::printf("orvenka\t%d of %d files back exactly\t%.1f %%\n", right, files, files ? 100.0 * right / files : 0.0);
    return 0;
}

int timeFile(const std::string &path)
{
    const CodePages pages;
    std::ifstream in(path, std::ios::binary);
    std::string chunk(kChunk, '\0');
    const auto run = [&](auto &&each) {
        // The run before ended by reading past the end, and seekg does nothing while the fail bit
        // is set, so the state is cleared first.
        in.clear();
        in.seekg(0);
        const std::clock_t start = std::clock();
        // The last, short read sets the fail bit yet still delivers bytes, which gcount() lets
        // through. A file of 2.5 MiB gives 1, 1 and 0.5 MiB; the fourth read gets 0 and ends the
        // loop.
        while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || in.gcount() > 0)
            each(std::string_view(chunk.data(), static_cast<std::size_t>(in.gcount())));
        return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    };
    EncodingDetector detector(pages);
    const double detection = run([&](std::string_view bytes) { detector.feed(bytes); });
    const std::clock_t start = std::clock();
    // Finishing happens outside run(), so it is timed on its own and added to the detection
    // figure.
    const Finding finding = detector.finish();
    const double finishing = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    // The finding is set by hand, so the conversion timed is from windows-1250 whatever the
    // detector found.
    Finding given;
    given.encoding = FileEncoding::Windows1250;
    given.certainty = Certainty::Likely;
    StreamConverter converter(given, {}, pages);
    std::size_t written = 0;
    const double conversion = run([&](std::string_view bytes) { written += converter.feed(bytes).size(); });
    std::printf("detection %.3f s (%s)\nconversion %.3f s (%zu bytes)\n", detection + finishing,
                finding.description().c_str(), conversion, written);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && std::string(argv[1]) == "--time")
        return timeFile(argv[2]);
    if (argc == 2)
        return scoreCorpus(argv[1]);
    std::cerr << "usage: encoding_files CORPUS | encoding_files --time FILE\n";
    return 2;
}
