// What reading a configuration file costs: CPU time and the memory the process peaks at, for a file
// of random bytes (what a wrongly named file, or a binary given by mistake, amounts to) and for the
// shipped settings repeated to the same size. Each run is a process of its own, so that the peak
// belongs to one reading. The peer is the reading as first written: the joined text parsed anew by
// the straight reader (tests/support) for each of the keys. `config_bench` alternates the files and
// the two readings run by run, and prints the minimum and median of each. `config_bench --read FILE`
// (or `--read-straight FILE`) reads FILE once and prints "cpu_ms peak_growth_kb".

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Config.h"
#include "tests/support/StraightMatch.h"

namespace {

constexpr std::size_t FILE_BYTES = 1024 * 1024;
constexpr int RUNS = 5;

long peakKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

int readOnce(const char* file, bool straight) {
    setenv("GRAVLEN_CONFIG", file, 1);
    const long before = peakKb();
    const std::clock_t start = std::clock();
    gv::Config& config = gv::Config::getInstance();
    if (straight) {
        const std::string text = config.readConfig();
        for (const std::string& key : gv::Config::keys()) {
            gvtest::straightMatch(text, key);
        }
    } else {
        config.loadConfig("");
    }
    const double cpuMs = 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    std::printf("%.1f %ld\n", cpuMs, peakKb() - before);
    return 0;
}

void writeRandomFile(const std::string& name) {
    std::mt19937 dice(2024);
    std::string bytes(FILE_BYTES, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(dice());
    }
    std::ofstream(name, std::ios::binary) << bytes;
}

void writeSettingsFile(const std::string& name, const std::string& shipped) {
    std::ifstream in(shipped);
    const std::string settings((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string text;
    while (!settings.empty() && text.size() < FILE_BYTES) {
        text += settings;
    }
    std::ofstream(name) << text;
}

struct Figures {
    std::vector<double> cpuMs;
    std::vector<double> peakKb;
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void measure(const std::string& command, Figures& figures) {
    FILE* child = popen(command.c_str(), "r");
    double cpu = 0;
    double peak = 0;
    if (child && std::fscanf(child, "%lf %lf", &cpu, &peak) == 2) {
        figures.cpuMs.push_back(cpu);
        figures.peakKb.push_back(peak);
    }
    if (child) {
        pclose(child);
    }
}

void report(const std::string& name, const Figures& figures) {
    if (figures.cpuMs.empty()) {
        std::printf("%-40s no runs\n", name.c_str());
        return;
    }
    std::printf("%-40s cpu ms min %8.1f median %8.1f   peak growth KB min %7.0f median %7.0f   (%zu runs)\n",
                name.c_str(), *std::min_element(figures.cpuMs.begin(), figures.cpuMs.end()),
                median(figures.cpuMs), *std::min_element(figures.peakKb.begin(), figures.peakKb.end()),
                median(figures.peakKb), figures.cpuMs.size());
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && (std::string(argv[1]) == "--read" || std::string(argv[1]) == "--read-straight")) {
        return readOnce(argv[2], std::string(argv[1]) == "--read-straight");
    }
    const std::vector<std::string> files = {"config_bench_random.bin", "config_bench_settings.txt"};
    writeRandomFile(files[0]);
    writeSettingsFile(files[1], GV_SHIPPED_CONFIG);
    const std::vector<std::string> programs = {std::string(argv[0]) + " --read ",
                                               std::string(argv[0]) + " --read-straight "};
    std::vector<std::vector<Figures>> figures(programs.size(), std::vector<Figures>(files.size()));
    for (int run = 0; run < RUNS; run++) {
        for (std::size_t file = 0; file < files.size(); file++) {
            for (std::size_t program = 0; program < programs.size(); program++) {
                measure(programs[program] + files[file], figures[program][file]);
            }
        }
    }
    const char* fileNames[] = {"1 MB of random bytes", "1 MB of settings"};
    for (std::size_t file = 0; file < files.size(); file++) {
        for (std::size_t program = 0; program < programs.size(); program++) {
            report(std::string(fileNames[file]) + (program == 0 ? ", read once" : ", parsed per key"),
                   figures[program][file]);
        }
        std::remove(files[file].c_str());
    }
    return 0;
}
